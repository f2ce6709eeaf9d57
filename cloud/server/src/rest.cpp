// /rest/v1: tables and views by the PostgREST grammar, and /rest/v1/rpc/<fn>.
#include <functional>
#include <iostream>
#include <map>
#include <set>

#include "app.hpp"
#include "db_async.hpp"
#include "query.hpp"
#include "sqlbuild.hpp"

namespace kc {
namespace {

// Query keys that rpc_request leaves out of a GET call's arguments. With ?limit=5&x=1 the function
// is called with x alone, so a parameter bearing one of these names can be passed only in a POST
// body.
const std::set<std::string> kReserved = {"select", "order", "limit", "offset", "on_conflict", "columns"};

// An absent or empty header passes. Any other value must be exactly "public", and one bad header
// out of the two is enough for the 406.
void check_profile(const Request& req) {
  for (const char* h : {"accept-profile", "content-profile"}) {
    std::string v = req.header(h);
    if (!v.empty() && v != "public")
      throw ApiError(406, "PGRST106", "The schema must be one of the following: public", std::nullopt,
                     "Only the public schema is exposed");
  }
}

// A substring test, so the media type also counts when it carries parameters or stands in a list
// with others.
bool wants_object(const Request& req) {
  return req.header("accept").find("application/vnd.pgrst.object+json") != std::string::npos;
}

// A body of nothing but whitespace means "no arguments" to rpc_request and is an error for table
// writes. Valid JSON of any kind is returned, so callers have to test for array or object
// themselves.
json parse_body(const Request& req, bool allow_empty) {
  if (trim(req.body).empty()) {
    if (allow_empty) return json::object();
    throw ParseError("Empty or invalid json", std::nullopt, "PGRST102");
  }
  json j = parse_json(req.body);
  if (j.is_discarded()) throw ParseError("Empty or invalid json", std::nullopt, "PGRST102");
  return j;
}

// Builds the error without throwing it. Callers throw it themselves, and in table_request that
// happens inside the transaction, so the write is undone.
ApiError single_row_error(long long n) {
  return ApiError(406, "PGRST116", "JSON object requested, multiple (or no) rows returned",
                  "The result contains " + std::to_string(n) + " rows");
}

// Runs `build` against the current catalogue; a name it does not know reloads the catalogue once
// (a migration may have added it since).
// On an I/O thread `may_reload` is false: the reload waits for a pooled connection, so the name's
// error goes back to the caller, who hands the request to the workers.
template <typename F>
auto with_catalog(App& app, F build, bool may_reload = true) {
  // build can run twice, so it must not leave changes in captured variables that would spoil the
  // second run. Its result is returned by value and should not point into the catalogue.
  auto cat = app.catalog.get();
  try {
    return build(*cat);
  } catch (const SchemaError&) {
    if (!may_reload) throw;
    auto fresh = app.catalog.refresh();
    // The refresh produced nothing new, so a second try would fail the same way and the first
    // error stands.
    if (fresh == cat) throw;
    return build(*fresh);
  }
}

// Turns the text of a JSON array into the text of its first element: [{"a":1}] gives {"a":1}, and
// [] gives null.
std::string json_first(const std::string& array_text) {
  json a = json::parse(array_text);
  return a.empty() ? "null" : a[0].dump();
}

// A read in two halves: the statement, and what turns its one-row answer into the response. The
// statement may run on a worker or wait on the database's socket.
struct ReadPlan {
  db::Statement stmt;
  // May throw ApiError (416 or 406), so whoever calls it has to be ready to turn that into a
  // response.
  std::function<Response(const db::Result&)> answer;
};

// Throws SchemaError for an unknown table. With may_reload false that happens without a reload,
// which is what handle_rest_read_async relies on.
ReadPlan plan_read(App& app, const Request& req, query::Request q, const std::string& name, bool count_exact,
                   bool single, bool may_reload = true) {
  auto table_of = [&](const Catalog& cat) -> const Table& {
    const Table* t = cat.table(name);
    if (!t)
      throw SchemaError(404, "PGRST205", "Could not find the table 'public." + name + "' in the schema cache");
    return *t;
  };
  // The Range header counts only when the query string gives neither limit nor offset. One that
  // does not parse is ignored and the read goes ahead without it.
  if (!q.limit && !q.offset && !req.header("range").empty()) {
    long long off = 0;
    std::optional<long long> lim;
    if (query::parse_range(req.header("range"), off, lim)) {
      q.offset = off;
      q.limit = lim;
    }
  }
  auto stmt = with_catalog(app, [&](const Catalog& c) { return sql::build_read(c, table_of(c), q, count_exact); }, may_reload);
  long long off = q.offset.value_or(0);
  // Runs after plan_read has returned, possibly on another thread, so it captures plain values and
  // no references. The row it reads holds the total (null when there is none), the number of rows
  // in this page, and the rows as JSON array text.
  auto answer = [off, single](const db::Result& r) {
    Response res;
    std::optional<std::string> total = r.get(0, 0);
    long long n = std::atoll(r.text(0, 1).c_str());
    std::string body = r.text(0, 2);
    // Offset 20 with a total of 12 is a 416. Offset 0 on an empty table is not an error, and
    // without a total an empty page cannot be told from one past the end, so it is answered
    // normally.
    if (total && n == 0 && off > 0 && off >= std::atoll(total->c_str()))
      throw ApiError(416, "PGRST103", "Requested range not satisfiable",
                     "An offset of " + std::to_string(off) + " was requested, but there are only " + *total + " rows.");
    // Both ends are inclusive: offset 10 with 5 rows gives 10-14, and an empty page gives *.
    std::string range = n == 0 ? "*" : std::to_string(off) + "-" + std::to_string(off + n - 1);
    res.headers.emplace_back("Content-Range", range + "/" + total.value_or("*"));
    // 206 says that rows remain after this page: offset 10 with 5 rows is 206 for a total of 40
    // and 200 for a total of 15. With no total it is 200.
    res.status = total && off + n < std::atoll(total->c_str()) ? 206 : 200;
    if (single) {
      if (n != 1) throw single_row_error(n);
      body = json_first(body);
    }
    res.body = std::move(body);
    return res;
  };
  return {{std::move(stmt.text), std::move(stmt.params)}, answer};
}

// The filters of a table request: everything but the key, which may travel as ?apikey=.
query::Request parse_table_query(const Request& req) {
  std::vector<std::pair<std::string, std::string>> params;
  for (const auto& kv : req.query)
    if (kv.first != "apikey") params.push_back(kv);
  return query::parse(params);
}

// Reads share plan_read with the asynchronous path. Writes are first turned into one or more
// statements, which then run in a single transaction.
Response table_request(App& app, const Request& req, const std::string& name, const db::Identity& who) {
  query::Request q = parse_table_query(req);
  query::Prefer pref = query::parse_prefer(req.header_all("prefer"));
  bool single = wants_object(req);
  Response res;
  const std::string& m = req.method;

  auto table_of = [&](const Catalog& cat) -> const Table& {
    const Table* t = cat.table(name);
    if (!t)
      throw SchemaError(404, "PGRST205", "Could not find the table 'public." + name + "' in the schema cache");
    return *t;
  };

  if (m == "GET" || m == "HEAD") {
    auto plan = plan_read(app, req, q, name, pref.count_exact, single);
    return plan.answer(db::read_one(app.pool, who, plan.stmt));
  }

  bool want_rows = pref.ret == query::Prefer::Return::representation;
  json body;
  if (m == "POST" || m == "PATCH") body = parse_body(req, false);
  // Nothing to insert, so the answer is given without building a statement or opening a
  // transaction.
  if (m == "POST" && body.is_array() && body.empty()) {
    res.status = 201;
    res.headers.emplace_back("Content-Range", "*/0");
    if (want_rows) res.body = single ? "null" : "[]";
    return res;
  }
  // With Prefer: missing=default, rows are inserted in groups of the same keys, so that a key a row
  // leaves out takes the column default rather than null. A `columns` list (the client library sends
  // one with every array) says which keys count; the others are ignored, as without the preference.
  std::vector<json> parts;
  query::Request insert_q = q;
  if (m == "POST" && pref.missing_default && body.is_array()) {
    std::set<std::string> listed(q.columns.begin(), q.columns.end());
    // Maps a row's counted keys to its group's index in parts. Rows with keys (a,b), (a), (a,b)
    // give two groups: the first and third row in parts[0], the second in parts[1].
    std::map<std::vector<std::string>, std::size_t> group_of;
    for (const auto& given : body) {
      json row = json::object();
      std::vector<std::string> keys;
      if (given.is_object())
        for (auto it = given.begin(); it != given.end(); ++it)
          if (listed.empty() || listed.count(it.key())) {
            keys.push_back(it.key());
            row[it.key()] = it.value();
          }
      // parts.size() is the index a new group is about to get. If the keys are already known,
      // emplace changes nothing and returns the existing entry with its index.
      auto [it, fresh] = group_of.emplace(keys, parts.size());
      if (fresh) parts.push_back(json::array());
      // An element that is not an object goes in unchanged under the empty key list, which leaves
      // its handling to build_insert.
      parts[it->second].push_back(given.is_object() ? std::move(row) : given);
    }
    // Each group's own keys are its columns; one listed for all would set the missing ones to null again.
    insert_q.columns.clear();
    // A column named on the list but absent from every row still has to exist.
    if (!q.columns.empty())
      with_catalog(app, [&](const Catalog& c) {
        const Table& t = table_of(c);
        for (const auto& col : q.columns)
          if (!t.column(col))
            throw SchemaError(400, "PGRST204", "Could not find the '" + col + "' column of '" + t.name + "' in the schema cache");
        return 0;
      });
  } else {
    // For DELETE the body is a null value. It is still pushed, so that the loop below runs once
    // and builds the statement.
    parts.push_back(body);
  }
  // All statements are built before the transaction opens. A catalogue reload waits for a pooled
  // connection, and inside the transaction it would do so while already holding one.
  std::vector<sql::Statement> stmts = with_catalog(app, [&](const Catalog& c) {
    const Table& t = table_of(c);
    std::vector<sql::Statement> out;
    for (const auto& part : parts) {
      if (m == "POST") out.push_back(sql::build_insert(c, t, insert_q, pref, part, want_rows));
      else if (m == "PATCH") out.push_back(sql::build_update(c, t, q, part, want_rows));
      else if (m == "DELETE") out.push_back(sql::build_delete(c, t, q, want_rows));
      else throw ApiError(405, "PGRST117", "Unsupported HTTP method: " + m);
    }
    return out;
  });
  long long n = 0;
  std::string rows = "[]";
  // One transaction covers all groups, so an error in a later group also undoes the earlier ones.
  db::transaction(app.pool, &who, false, [&](db::Connection& c) {
    json all = json::array();
    for (const auto& stmt : stmts) {
      auto r = c.exec(stmt.text, stmt.params);
      if (stmt.returns_rows) {
        n += std::atoll(r.text(0, 1).c_str());
        // A lone statement's rows pass through as text, with no parsing. Several are merged in
        // group order, which can differ from the request's: for keys (a,b), (a), (a,b) the rows
        // come back as first, third, second.
        if (stmts.size() == 1) rows = r.text(0, 2);
        else for (auto& row : json::parse(r.text(0, 2))) all.push_back(std::move(row));
      } else {
        n += r.affected();
      }
    }
    if (stmts.size() > 1 && want_rows) rows = all.dump();
    // A single-object answer that is not exactly one row undoes the write.
    if (single && want_rows && n != 1) throw single_row_error(n);
  }, pref.tx_rollback);
  res.headers.emplace_back("Content-Range", "*/" + (pref.count_exact ? std::to_string(n) : std::string("*")));
  if (pref.resolution == query::Prefer::Resolution::merge) res.headers.emplace_back("Preference-Applied", "resolution=merge-duplicates");
  if (pref.resolution == query::Prefer::Resolution::ignore) res.headers.emplace_back("Preference-Applied", "resolution=ignore-duplicates");
  if (want_rows) {
    res.status = m == "POST" ? 201 : 200;
    res.body = single ? json_first(rows) : rows;
  } else {
    res.status = m == "POST" ? 201 : 204;
  }
  return res;
}

Response rpc_request(App& app, const Request& req, const std::string& fn, const db::Identity& who) {
  bool read_only = req.method == "GET" || req.method == "HEAD";
  if (!read_only && req.method != "POST") throw ApiError(405, "PGRST101", "Only GET or POST requests are allowed for functions");
  json args = json::object();
  if (read_only) {
    // Arguments from the query string are all strings, and when a key is repeated its last value
    // wins.
    for (const auto& [k, v] : req.query)
      if (!kReserved.count(k) && k != "apikey") args[k] = v;
  } else {
    args = parse_body(req, true);
  }
  // The argument names go to resolve_function to pick the function. A body that is not an object
  // has no names, and the separate flag tells that case from an empty object.
  std::set<std::string> names;
  if (args.is_object())
    for (auto it = args.begin(); it != args.end(); ++it) names.insert(it.key());
  auto stmt = with_catalog(app, [&](const Catalog& c) {
    const Function& f = sql::resolve_function(c, fn, names, args.is_object());
    return sql::build_call(f, args);
  });
  std::string out = "null";
  bool rollback = query::parse_prefer(req.header_all("prefer")).tx_rollback;
  // A plain read takes the shorter read_one path. A POST, or a GET that asks for rollback, needs
  // an explicit transaction.
  if (read_only && !rollback) {
    out = db::read_one(app.pool, who, {std::move(stmt.text), std::move(stmt.params)}).get(0, 0).value_or("null");
  } else {
    db::transaction(app.pool, &who, read_only, [&](db::Connection& c) {
      auto r = c.exec(stmt.text, stmt.params);
      out = r.get(0, 0).value_or("null");
    }, rollback);
  }
  Response res;
  if (wants_object(req)) {
    json j = json::parse(out);
    // A result that is not an array is already a single value and is returned as it is; an array
    // must hold exactly one element, which is unwrapped.
    if (j.is_array()) {
      if (j.size() != 1) throw single_row_error(static_cast<long long>(j.size()));
      out = j[0].dump();
    }
  }
  res.body = out;
  return res;
}

}  // namespace

// Returning true means reply has been called or has been handed to the reader. False means no
// reply was made and the caller must send the request through handle_rest; this covers writes, rpc
// calls, the root path and nested paths.
bool handle_rest_read_async(App& app, db::AsyncReader& reader, const Request& req, const std::string& path,
                            const std::function<void(Response)>& reply) {
  if ((req.method != "GET" && req.method != "HEAD") || path.empty() || path.rfind("rpc/", 0) == 0 ||
      path.find('/') != std::string::npos)
    return false;
  ReadPlan plan;
  db::Identity who;
  try {
    check_profile(req);
    who = identify(app, req);
    query::Request q = parse_table_query(req);
    bool count_exact = query::parse_prefer(req.header_all("prefer")).count_exact;
    plan = plan_read(app, req, std::move(q), path, count_exact, wants_object(req), false);
  } catch (const SchemaError&) {
    return false;  // a name the current list lacks: the workers reload it and answer
  } catch (const ApiError& e) {
    reply(error_response(e));
    return true;
  }
  // The callback owns its copies of answer and reply, since it may run after this function has
  // returned.
  reader.read_one(who, std::move(plan.stmt), [answer = std::move(plan.answer), reply](std::optional<db::Result> r,
                                                                                           std::exception_ptr error) {
    try {
      // Rethrowing puts database failures through the same handlers as errors thrown by answer. It
      // also guards the next line, which reads the result only when there was no error.
      if (error) std::rethrow_exception(error);
      reply(answer(*r));
    } catch (const ApiError& e) {
      reply(error_response(e));
    } catch (const std::exception& e) {
      // The cause goes to the log alone; the client gets a general message.
      std::cerr << "kestrova-cloud: request failed: " << e.what() << "\n";
      reply(json_response(500, {{"code", "PGRST000"}, {"message", "Internal server error"}, {"details", nullptr}, {"hint", nullptr}}));
    }
  });
  return true;
}

Response handle_rest(App& app, const Request& req, const std::string& path) {
  check_profile(req);
  db::Identity who = identify(app, req);
  if (path.empty()) return json_response(200, {{"swagger", "2.0"}, {"info", {{"title", "Kestrova REST"}}}});
  // Must come before the slash test, which would answer rpc paths with 404. Dropping four
  // characters turns "rpc/add" into "add".
  if (path.rfind("rpc/", 0) == 0) return rpc_request(app, req, path.substr(4), who);
  if (path.find('/') != std::string::npos) return json_response(404, {{"message", "no route matched with those values"}});
  return table_request(app, req, path, who);
}

}  // namespace kc
