#include "db.hpp"

#include <chrono>

namespace kc::db {

Connection::Connection(const std::string& conninfo) : c_(PQconnectdb(conninfo.c_str())) {
  if (PQstatus(c_) != CONNECTION_OK) {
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

int status_for_sqlstate(const std::string& code, bool authenticated) {
  if (code == "42501") return authenticated ? 403 : 401;
  if (code == "23505" || code == "23503" || code == "40001" || code == "40P01") return 409;
  if (code == "42883" || code == "42P01") return 404;
  if (code == "P0001" || code == "42703" || code == "42P10") return 400;
  if (code == "57014") return 500;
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

Result Connection::exec(const std::string& sql, const Params& params) {
  std::vector<const char*> values;
  values.reserve(params.size());
  for (const auto& p : params) values.push_back(p ? p->c_str() : nullptr);
  PGresult* r = PQexecParams(c_, sql.c_str(), static_cast<int>(params.size()), nullptr, values.data(), nullptr, nullptr, 0);
  Result res(r);
  auto st = PQresultStatus(r);
  if (st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK) return res;
  auto field = [&](int f) -> std::optional<std::string> {
    const char* v = PQresultErrorField(r, f);
    if (!v) return std::nullopt;
    return std::string(v);
  };
  std::string code = field(PG_DIAG_SQLSTATE).value_or("XX000");
  std::string msg = field(PG_DIAG_MESSAGE_PRIMARY).value_or(trim(PQerrorMessage(c_)));
  if (!ok()) throw ApiError(503, "PGRST001", "Database client error. Retrying the connection.", msg);
  throw SqlError(400, code, msg, field(PG_DIAG_MESSAGE_DETAIL), field(PG_DIAG_MESSAGE_HINT),
                 field(PG_DIAG_CONSTRAINT_NAME).value_or(""));
}

Pool::Lease Pool::acquire() {
  std::unique_lock lk(m_);
  for (;;) {
    if (!idle_.empty()) {
      auto c = std::move(idle_.back());
      idle_.pop_back();
      if (c->ok()) return Lease(this, std::move(c));
      --open_;
      continue;
    }
    if (open_ < size_) {
      ++open_;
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
    if (cv_.wait_for(lk, std::chrono::seconds(10)) == std::cv_status::timeout && idle_.empty() && open_ >= size_)
      throw ApiError(503, "PGRST003", "Timed out acquiring connection from connection pool.");
  }
}

void Pool::release(std::unique_ptr<Connection> c) {
  std::lock_guard g(m_);
  if (c->ok() && PQtransactionStatus(c->raw()) == PQTRANS_IDLE) idle_.push_back(std::move(c));
  else --open_;
  cv_.notify_one();
}

void transaction(Pool& pool, const Identity* who, bool read_only, const std::function<void(Connection&)>& body,
                 bool rollback) {
  auto lease = pool.acquire();
  try {
    lease.conn->exec(read_only ? "BEGIN READ ONLY" : "BEGIN");
  } catch (const ApiError&) {
    // An idle connection the database dropped (a restart) fails here first; nothing ran yet, so take a fresh one.
    if (lease.conn->ok()) throw;
    lease = pool.acquire();
    lease.conn->exec(read_only ? "BEGIN READ ONLY" : "BEGIN");
  }
  Connection& c = *lease.conn;
  try {
    if (who) {
      if (who->role != "anon" && who->role != "authenticated" && who->role != "service_role")
        throw ApiError(401, "PGRST301", "role \"" + who->role + "\" is not allowed");
      c.exec("SELECT set_config('role', $1, true), set_config('request.jwt.claims', $2, true), "
             "set_config('request.jwt.claim.sub', $3, true), set_config('statement_timeout', '15s', true)",
             {who->role, who->claims.dump(), who->claims.value("sub", std::string())});
    }
    body(c);
    c.exec(rollback ? "ROLLBACK" : "COMMIT");
  } catch (SqlError& e) {
    if (c.ok()) c.exec("ROLLBACK");
    e.status = status_for_sqlstate(e.sqlstate, who ? who->authenticated() : true);
    throw;
  } catch (...) {
    if (c.ok() && PQtransactionStatus(c.raw()) != PQTRANS_IDLE) PQclear(PQexec(c.raw(), "ROLLBACK"));
    throw;
  }
}

}  // namespace kc::db
