/*
 * Builds a model of the public schema from PostgreSQL's system catalogs and keeps one snapshot of
 * it for all threads. load_catalog reads columns first, because the keys read next are attached to
 * tables already found, and then functions. CatalogCache hands out the held snapshot and loads
 * when there is none or a refresh is asked for. A reload swaps in a new object, so a caller still
 * holding the old one is not disturbed.
 */
#include "catalog.hpp"

namespace kc {

Catalog load_catalog(db::Connection& c) {
  Catalog cat;
  auto cols = c.exec(R"SQL(
    SELECT c.relname, a.attname, format_type(a.atttypid, a.atttypmod), t.typname, a.atthasdef, a.attgenerated <> ''
    FROM pg_class c
    JOIN pg_namespace n ON n.oid = c.relnamespace
    JOIN pg_attribute a ON a.attrelid = c.oid AND a.attnum > 0 AND NOT a.attisdropped
    JOIN pg_type t ON t.oid = a.atttypid
    WHERE n.nspname = 'public' AND c.relkind IN ('r', 'v', 'm', 'p', 'f')
    ORDER BY c.relname, a.attnum)SQL");
  for (int i = 0; i < cols.rows(); ++i) {
    // The first column row creates the entry, so a table without columns never appears.
    Table& t = cat.tables[cols.text(i, 0)];
    t.name = cols.text(i, 0);
    t.columns.push_back({cols.text(i, 1), cols.text(i, 2), cols.text(i, 3), cols.text(i, 4) == "t", cols.text(i, 5) == "t"});
  }
  // WITH ORDINALITY keeps the key columns in their declared order, so local and referenced columns
  // pair up by position. The joins on the referenced table are LEFT because a primary key has
  // none.
  auto cons = c.exec(R"SQL(
    SELECT con.conname, con.contype, c.relname, coalesce(rc.relname, ''),
      (SELECT json_agg(a.attname ORDER BY k.ord) FROM unnest(con.conkey) WITH ORDINALITY k(att, ord)
        JOIN pg_attribute a ON a.attrelid = con.conrelid AND a.attnum = k.att)::text,
      coalesce((SELECT json_agg(a.attname ORDER BY k.ord) FROM unnest(con.confkey) WITH ORDINALITY k(att, ord)
        JOIN pg_attribute a ON a.attrelid = con.confrelid AND a.attnum = k.att), '[]')::text,
      coalesce(rn.nspname, '')
    FROM pg_constraint con
    JOIN pg_class c ON c.oid = con.conrelid
    JOIN pg_namespace n ON n.oid = c.relnamespace
    LEFT JOIN pg_class rc ON rc.oid = con.confrelid
    LEFT JOIN pg_namespace rn ON rn.oid = rc.relnamespace
    WHERE n.nspname = 'public' AND con.contype IN ('p', 'f'))SQL");
  for (int i = 0; i < cons.rows(); ++i) {
    auto it = cat.tables.find(cons.text(i, 2));
    if (it == cat.tables.end()) continue;
    auto local = json::parse(cons.text(i, 4)).get<std::vector<std::string>>();
    if (cons.text(i, 1) == "p") {
      it->second.primary_key = local;
    } else if (cons.text(i, 6) == "public") {
      // Only keys into public get here, since tables of other schemas are not in the model.
      ForeignKey fk{cons.text(i, 0), cons.text(i, 2), cons.text(i, 3), local,
                    json::parse(cons.text(i, 5)).get<std::vector<std::string>>()};
      it->second.foreign_keys.push_back(std::move(fk));
    }
  }
  // proallargtypes is null when all arguments are inputs; proargtypes then serves, and it counts
  // from 0, hence i - 1.
  auto fns = c.exec(R"SQL(
    SELECT p.proname,
      coalesce((SELECT json_agg(json_build_object(
          'name', coalesce(p.proargnames[i], ''),
          'type', format_type(coalesce(p.proallargtypes[i], p.proargtypes[i - 1]), NULL),
          'mode', coalesce(p.proargmodes[i], 'i')) ORDER BY i)
        FROM generate_series(1, coalesce(array_length(p.proallargtypes, 1), p.pronargs)) AS i), '[]')::text,
      p.pronargdefaults, p.proretset, format_type(p.prorettype, NULL),
      p.prorettype = 'void'::regtype, (t.typtype = 'c' OR p.prorettype = 'record'::regtype), p.provolatile
    FROM pg_proc p
    JOIN pg_namespace n ON n.oid = p.pronamespace
    JOIN pg_type t ON t.oid = p.prorettype
    WHERE n.nspname = 'public' AND p.prokind = 'f')SQL");
  for (int i = 0; i < fns.rows(); ++i) {
    Function f;
    f.name = fns.text(i, 0);
    json args = json::parse(fns.text(i, 1));
    for (const auto& a : args) {
      std::string mode = a["mode"];
      // Output and table columns are results, not something a caller passes.
      if (mode == "o" || mode == "t") continue;
      f.args.push_back({a["name"], a["type"], false});
    }
    int defaults = std::atoi(fns.text(i, 2).c_str());
    // PostgreSQL allows defaults only on the last inputs, so marking runs backwards: 2 defaults on
    // (a, b, c) mark c, then b.
    for (int k = 0; k < defaults && k < static_cast<int>(f.args.size()); ++k) f.args[f.args.size() - 1 - k].has_default = true;
    f.returns_set = fns.text(i, 3) == "t";
    f.return_type = fns.text(i, 4);
    f.returns_void = fns.text(i, 5) == "t";
    f.returns_row = fns.text(i, 6) == "t";
    f.volatility = fns.text(i, 7).empty() ? 'v' : fns.text(i, 7)[0];
    cat.functions.emplace(f.name, std::move(f));
  }
  return cat;
}

CatalogPtr CatalogCache::get() {
  {
    // The lock ends with this block because refresh takes m_ itself, and a std::mutex cannot be
    // locked twice by one thread.
    std::lock_guard g(m_);
    if (cur_) return cur_;
  }
  return refresh();
}

CatalogPtr CatalogCache::refresh() {
  // One load at a time, but readers of the current list never wait for it: a load can wait seconds
  // for a pooled connection, and every request asks for the list.
  std::lock_guard one_load(load_m_);
  // Read after the wait for load_m_, so callers queued behind a load can share it: if it began at
  // 0 ms and ended at 50, the next one finds 50 < 300 and returns that snapshot. After a 400 ms
  // load it loads again.
  auto now = std::chrono::steady_clock::now();
  {
    std::lock_guard g(m_);
    if (cur_ && now - loaded_ < std::chrono::milliseconds(300)) return cur_;
  }
  auto lease = pool_.acquire();
  // Runs without m_. If it throws, cur_ and loaded_ stay as they were.
  auto fresh = std::make_shared<Catalog>(load_catalog(*lease.conn));
  std::lock_guard g(m_);
  cur_ = std::move(fresh);
  // The age counts from before the queries ran, so a slow load does not look newer than its data.
  loaded_ = now;
  return cur_;
}

}  // namespace kc
