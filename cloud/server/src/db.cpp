/*
 * Sends SQL to PostgreSQL through libpq pipelines and turns failures into errors that carry an
 * HTTP status. exec and pipeline put the deferred statements first, then call run, which goes
 * through send, consume until the sync arrives, and finish; a caller that watches the socket
 * itself must keep that order. A Pending holds the state of one round trip, while prepared_ lasts
 * as long as the connection. transaction and read_one borrow a connection through a lease whose
 * destructor returns it. Threads share the pool's idle list and open count under m_.
 */
#include "db.hpp"

#include <poll.h>

#include <chrono>

namespace kc::db {

Connection::Connection(const std::string& conninfo) : c_(PQconnectdb(conninfo.c_str())) {
  if (PQstatus(c_) != CONNECTION_OK) {
    // The text belongs to the connection, so it is copied before PQfinish. A constructor that
    // throws gets no destructor call, so the connection is closed here.
    std::string msg = PQerrorMessage(c_);
    PQfinish(c_);
    c_ = nullptr;
    throw ApiError(503, "PGRST000", "Database connection error", trim(msg));
  }
  PQsetNoticeProcessor(c_, [](void*, const char*) {}, nullptr);
}

Connection::~Connection() {
  if (c_) PQfinish(c_);
}

// Exact codes are tested before their class: 23505 gives 409, while 23514 falls through to class
// 23 and gives 400. An unknown or empty code ends at 400.
int status_for_sqlstate(const std::string& code, bool authenticated) {
  if (code == "42501") return authenticated ? 403 : 401;
  if (code == "23505" || code == "23503" || code == "40001" || code == "40P01") return 409;
  if (code == "42883" || code == "42P01") return 404;
  if (code == "P0001" || code == "42703" || code == "42P10") return 400;
  if (code == "57014") return 500;
  // SQL can choose its own status: PT404 gives 404. PT099 is out of range and falls through to
  // 400.
  if (code.size() == 5 && code.compare(0, 2, "PT") == 0) {
    int s = std::atoi(code.c_str() + 2);
    if (s >= 100 && s < 600) return s;
  }
  std::string cls = code.substr(0, 2);
  if (cls == "08") return 503;
  if (cls == "09" || cls == "0L" || cls == "0P" || cls == "28") return 403;
  if (cls == "22" || cls == "23" || cls == "2F" || cls == "42" || cls == "0B" || cls == "21" || cls == "25") return 400;
  if (cls == "53" || cls == "54" || cls == "55" || cls == "57" || cls == "58" || cls == "XX" || cls == "F0" || cls == "HV")
    return 500;
  return 400;
}

namespace {

// Prepared statements a connection keeps; texts past this many run unprepared.
constexpr std::size_t kPreparedLimit = 512;

std::optional<std::string> error_field(const PGresult* r, int f) {
  const char* v = r ? PQresultErrorField(r, f) : nullptr;
  if (!v) return std::nullopt;
  return std::string(v);
}

}  // namespace

Result Connection::exec(const std::string& sql, const Params& params) {
  std::vector<Ref> refs;
  // The refs point into this local vector, which must outlive run. Emptying the queue first also
  // means a failed run does not send these statements again.
  std::vector<Statement> deferred = std::move(deferred_);
  deferred_.clear();
  for (const auto& d : deferred) refs.push_back({&d.sql, &d.params});
  refs.push_back({&sql, &params});
  return std::move(run(refs).back());
}

std::vector<Result> Connection::pipeline(const std::vector<Statement>& stmts) {
  std::vector<Ref> refs;
  std::vector<Statement> deferred = std::move(deferred_);
  deferred_.clear();
  for (const auto& d : deferred) refs.push_back({&d.sql, &d.params});
  for (const auto& s : stmts) refs.push_back({&s.sql, &s.params});
  auto all = run(refs);
  // With BEGIN and the claims deferred and one statement given, run returns three results and the
  // first two are dropped here.
  all.erase(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(deferred.size()));
  return all;
}

ApiError Connection::broken() const {
  return ApiError(503, "PGRST001", "Database client error. Retrying the connection.", trim(PQerrorMessage(c_)));
}

// A new text takes two slots, prepare and execute; a known or unprepared one takes a single slot.
// A known statement followed by a new one gives {0,false}, {1,true}, {1,false}, the order in which
// the answers arrive.
Connection::Pending Connection::send(const std::vector<Ref>& stmts) {
  if (!PQenterPipelineMode(c_)) throw broken();
  Pending p;
  std::vector<const char*> values;
  bool ok = true;
  for (std::size_t i = 0; i < stmts.size() && ok; ++i) {
    const auto& st = stmts[i];
    values.clear();
    for (const auto& v : *st.params) values.push_back(v ? v->c_str() : nullptr);
    int n = static_cast<int>(values.size());
    p.sqls.push_back(*st.sql);
    p.fresh.emplace_back();
    auto it = prepared_.find(*st.sql);
    if (it != prepared_.end()) {
      ok = PQsendQueryPrepared(c_, it->second.c_str(), n, values.data(), nullptr, nullptr, 0);
    } else if (prepared_.size() < kPreparedLimit) {
      // The counter never goes back, so a text prepared again after its entry was erased does not
      // collide with the old name still held by the server.
      p.fresh.back() = "kc" + std::to_string(++names_);
      p.slots.push_back({i, true});
      ok = PQsendPrepare(c_, p.fresh.back().c_str(), st.sql->c_str(), n, nullptr) &&
           PQsendQueryPrepared(c_, p.fresh.back().c_str(), n, values.data(), nullptr, nullptr, 0);
    } else {
      ok = PQsendQueryParams(c_, st.sql->c_str(), n, nullptr, values.data(), nullptr, nullptr, 0);
    }
    p.slots.push_back({i, false});
  }
  if (!ok || !PQpipelineSync(c_)) {
    // The error text is copied before leaving pipeline mode, which may change it.
    auto e = broken();
    PQexitPipelineMode(c_);
    throw e;
  }
  p.results.resize(p.slots.size());
  return p;
}

// PQgetResult is called only while libpq is not busy, so this does not block. False means more
// input must be read first; a lost connection returns true so that nobody waits for it.
bool Connection::consume(Pending& p) {
  // Each command answers its result and then a null; the sync answers last.
  while (!PQisBusy(c_)) {
    PGresult* r = PQgetResult(c_);
    if (!r) {
      if (!ok()) return true;
      continue;
    }
    if (PQresultStatus(r) == PGRES_PIPELINE_SYNC) {
      PQclear(r);
      return true;
    }
    if (p.next < p.results.size()) p.results[p.next++].emplace(r);
    else PQclear(r);
  }
  return !ok();
}

std::vector<Result> Connection::finish(Pending& p) {
  PQexitPipelineMode(c_);
  const PGresult* failed = nullptr;
  std::size_t failed_at = 0;
  std::vector<Result> out;
  for (std::size_t k = 0; k < p.slots.size(); ++k) {
    const auto& slot = p.slots[k];
    // An empty slot means the connection failed before this answer came.
    if (!p.results[k]) throw broken();
    const Result& r = *p.results[k];
    bool good = r.status() == PGRES_COMMAND_OK || r.status() == PGRES_TUPLES_OK;
    if (slot.prepare) {
      // Recorded only once the server has accepted it. Prepared statements survive a rollback, so
      // the entry holds even if a later statement failed.
      if (good) prepared_.emplace(p.sqls[slot.stmt], p.fresh[slot.stmt]);
    } else {
      out.push_back(r);
    }
    // A failed prepare leaves its statement only "aborted"; the reason is the prepare's.
    if (!good && !failed) {
      failed = r.raw();
      failed_at = slot.stmt;
    }
  }
  if (!failed) return out;
  if (!ok()) throw broken();
  std::string code = error_field(failed, PG_DIAG_SQLSTATE).value_or("XX000");
  std::string msg = error_field(failed, PG_DIAG_MESSAGE_PRIMARY).value_or(trim(PQerrorMessage(c_)));
  // A table changed under a prepared statement: prepare it afresh next time.
  if (code == "0A000") prepared_.erase(p.sqls[failed_at]);
  // The 400 is provisional: callers that know the identity replace it through status_for_sqlstate.
  throw SqlError(400, code, msg, error_field(failed, PG_DIAG_MESSAGE_DETAIL), error_field(failed, PG_DIAG_MESSAGE_HINT),
                 error_field(failed, PG_DIAG_CONSTRAINT_NAME).value_or(""));
}

std::vector<Result> Connection::run(const std::vector<Ref>& stmts) {
  Pending p = send(stmts);
  for (;;) {
    // Leaving the loop on failure lets finish report it through the missing results. Input is
    // consumed before polling, because answers libpq has already buffered would not wake the poll.
    if (PQflush(c_) < 0 || !PQconsumeInput(c_)) break;
    if (consume(p)) break;
    pollfd pfd{PQsocket(c_), POLLIN, 0};
    poll(&pfd, 1, -1);
  }
  return finish(p);
}

// An idle connection is sent nothing but the news that the server ended it (a restart, a terminated
// backend). Checked without a round trip, so a dead connection is not handed out.
static bool alive(Connection& c) {
  if (!c.ok()) return false;
  pollfd pfd{PQsocket(c.raw()), POLLIN, 0};
  return poll(&pfd, 1, 0) == 0;
}

// open_ counts leased, idle and still connecting connections, so it must drop whenever one is
// discarded or fails to open.
Pool::Lease Pool::acquire() {
  std::unique_lock lk(m_);
  for (;;) {
    if (!idle_.empty()) {
      auto c = std::move(idle_.back());
      idle_.pop_back();
      if (alive(*c)) return Lease(this, std::move(c));
      --open_;
      continue;
    }
    if (open_ < size_) {
      ++open_;
      // Connecting can be slow, so the lock is dropped; the count raised beforehand keeps the
      // place reserved.
      lk.unlock();
      try {
        return Lease(this, std::make_unique<Connection>(conninfo_));
      } catch (...) {
        std::lock_guard g(m_);
        --open_;
        cv_.notify_one();
        throw;
      }
    }
    // The ten seconds restart if a woken thread finds the free connection already taken.
    if (cv_.wait_for(lk, std::chrono::seconds(10)) == std::cv_status::timeout && idle_.empty() && open_ >= size_)
      throw ApiError(503, "PGRST003", "Timed out acquiring connection from connection pool.");
  }
}

void Pool::release(std::unique_ptr<Connection> c) {
  std::lock_guard g(m_);
  // A connection still inside a transaction is closed rather than reused, so its open work and
  // local settings cannot reach the next borrower.
  if (c->ok() && PQtransactionStatus(c->raw()) == PQTRANS_IDLE) idle_.push_back(std::move(c));
  else --open_;
  cv_.notify_one();
}

namespace {

// The final true makes each setting local to the transaction, so the role and claims vanish when
// it ends.
const std::string kClaimsSql =
    "SELECT set_config('role', $1, true), set_config('request.jwt.claims', $2, true), "
    "set_config('request.jwt.claim.sub', $3, true), set_config('statement_timeout', '15s', true)";
const std::string kReadOnlyClaimsSql =
    "SELECT set_config('role', $1, true), set_config('request.jwt.claims', $2, true), "
    "set_config('request.jwt.claim.sub', $3, true), set_config('statement_timeout', '15s', true), "
    "set_config('transaction_read_only', 'on', true)";

Params claim_params(const Identity& who) {
  if (who.role != "anon" && who.role != "authenticated" && who.role != "service_role")
    throw ApiError(401, "PGRST301", "role \"" + who.role + "\" is not allowed");
  return {who.role, who.claims.dump(), who.claims.value("sub", std::string())};
}

}  // namespace

void transaction(Pool& pool, const Identity* who, bool read_only, const std::function<void(Connection&)>& body,
                 bool rollback) {
  Params claims;
  // A refused role throws here, before a connection is taken.
  if (who) claims = claim_params(*who);
  auto lease = pool.acquire();
  Connection& c = *lease.conn;
  // BEGIN and the claims travel with the body's first statement.
  c.defer({read_only ? "BEGIN READ ONLY" : "BEGIN", {}});
  if (who) c.defer({kClaimsSql, std::move(claims)});
  try {
    body(c);
    c.exec(rollback ? "ROLLBACK" : "COMMIT");
  } catch (SqlError& e) {
    // If the body threw before running any statement, BEGIN and the claims are still queued and
    // would go out with the next borrower's first statement.
    c.drop_deferred();
    if (c.ok() && PQtransactionStatus(c.raw()) != PQTRANS_IDLE) PQclear(PQexec(c.raw(), "ROLLBACK"));
    // Without an identity the caller counts as authenticated, so 42501 gives 403 rather than 401.
    e.status = status_for_sqlstate(e.sqlstate, who ? who->authenticated() : true);
    throw;
  } catch (...) {
    c.drop_deferred();
    if (c.ok() && PQtransactionStatus(c.raw()) != PQTRANS_IDLE) PQclear(PQexec(c.raw(), "ROLLBACK"));
    throw;
  }
}

// The claims must come first so that the role applies to the statement; callers take the last
// result as the answer.
std::vector<Statement> read_only_statements(const Identity& who, Statement stmt) {
  std::vector<Statement> out{{kReadOnlyClaimsSql, claim_params(who)}};
  // Without BEGIN the two share the implicit transaction that the pipeline's end commits.
  out.push_back(std::move(stmt));
  return out;
}

Result read_one(Pool& pool, const Identity& who, const Statement& stmt) {
  auto stmts = read_only_statements(who, stmt);
  auto lease = pool.acquire();
  Connection& c = *lease.conn;
  try {
    auto results = c.pipeline(stmts);
    return std::move(results.back());
  } catch (SqlError& e) {
    // The sync normally ends the implicit transaction even after an error, so ROLLBACK is sent
    // only if one is still open.
    if (c.ok() && PQtransactionStatus(c.raw()) != PQTRANS_IDLE) PQclear(PQexec(c.raw(), "ROLLBACK"));
    e.status = status_for_sqlstate(e.sqlstate, who.authenticated());
    throw;
  }
}

}  // namespace kc::db
