// libpq connections, a bounded pool, and the per-request transaction that carries the caller's role and claims.
#pragma once
#include <libpq-fe.h>

#include <condition_variable>
#include <functional>
#include <unordered_map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "util.hpp"

namespace kc::db {

using Params = std::vector<std::optional<std::string>>;

class Result {
 public:
  explicit Result(PGresult* r) : r_(r, PQclear) {}
  int rows() const { return PQntuples(r_.get()); }
  bool is_null(int row, int col) const { return PQgetisnull(r_.get(), row, col); }
  std::optional<std::string> get(int row, int col) const {
    if (row >= rows() || is_null(row, col)) return std::nullopt;
    return std::string(PQgetvalue(r_.get(), row, col), PQgetlength(r_.get(), row, col));
  }
  std::string text(int row, int col) const { return get(row, col).value_or(""); }
  ExecStatusType status() const { return PQresultStatus(r_.get()); }
  const PGresult* raw() const { return r_.get(); }
  long long affected() const {
    const char* n = PQcmdTuples(r_.get());
    return n && *n ? std::atoll(n) : 0;
  }

 private:
  std::shared_ptr<PGresult> r_;
};

struct Statement {
  std::string sql;
  Params params;
};

class Connection {
 public:
  explicit Connection(const std::string& conninfo);
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  // Runs one statement, prepared once per connection and reused by its text. Statements queued with
  // defer() go out in the same round trip, ahead of it.
  Result exec(const std::string& sql, const Params& params = {});
  // Several statements in one round trip (a libpq pipeline). Without an explicit BEGIN they share one
  // implicit transaction that ends with them. Throws the first statement's error, if any failed.
  std::vector<Result> pipeline(const std::vector<Statement>& stmts);
  // Statements whose answers nobody reads (BEGIN, settings): sent with the next exec or pipeline.
  void defer(Statement s) { deferred_.push_back(std::move(s)); }
  void drop_deferred() { deferred_.clear(); }
  bool ok() const { return PQstatus(c_) == CONNECTION_OK; }
  PGconn* raw() { return c_; }

 private:
  struct Ref {
    const std::string* sql;
    const Params* params;
  };
  std::vector<Result> run(const std::vector<Ref>& stmts);

 public:
  friend class AsyncReader;
  // A pipeline in flight, for callers that wait on the socket themselves (see AsyncReader).
  struct Pending {
    struct Slot {
      std::size_t stmt;
      bool prepare;
    };
    std::vector<std::string> sqls;        // each statement's text
    std::vector<std::string> fresh;       // prepared in this round trip, else empty
    std::vector<Slot> slots;              // the results to expect, in order
    std::vector<std::optional<Result>> results;
    std::size_t next = 0;
  };
  // Sends the statements and the sync. Throws when the connection is broken.
  Pending send(const std::vector<Ref>& stmts);
  // Takes what has arrived; true once the whole pipeline has answered.
  bool consume(Pending& p);
  // Leaves pipeline mode; the statements' results, or the first one's error.
  std::vector<Result> finish(Pending& p);
  ApiError broken() const;

 private:
  PGconn* c_;
  std::size_t names_ = 0;
  std::unordered_map<std::string, std::string> prepared_;  // statement text → its prepared name
  std::vector<Statement> deferred_;
};

// HTTP status for a SQLSTATE, as PostgREST answers it.
int status_for_sqlstate(const std::string& code, bool authenticated);

class Pool {
 public:
  Pool(std::string conninfo, std::size_t size) : conninfo_(std::move(conninfo)), size_(size) {}
  struct Lease {
    Pool* pool;
    std::unique_ptr<Connection> conn;
    Lease(Pool* p, std::unique_ptr<Connection> c) : pool(p), conn(std::move(c)) {}
    Lease(Lease&&) = default;
    Lease& operator=(Lease&& o) {
      if (this != &o) {
        if (conn) pool->release(std::move(conn));
        pool = o.pool;
        conn = std::move(o.conn);
      }
      return *this;
    }
    ~Lease() {
      if (conn) pool->release(std::move(conn));
    }
    Connection* operator->() { return conn.get(); }
  };
  Lease acquire();
  const std::string& conninfo() const { return conninfo_; }

 private:
  void release(std::unique_ptr<Connection> c);
  std::string conninfo_;
  std::size_t size_, open_ = 0;
  std::mutex m_;
  std::condition_variable cv_;
  std::vector<std::unique_ptr<Connection>> idle_;
};

// Who a statement runs as.
struct Identity {
  std::string role;  // anon, authenticated or service_role
  json claims = json::object();
  bool authenticated() const { return role != "anon"; }
};

// Runs `body` in one transaction; with an identity, as PostgREST does: the role and the JWT claims
// set locally, so row-level security decides. Rolls back on any exception, or when `rollback` is set.
void transaction(Pool& pool, const Identity* who, bool read_only, const std::function<void(Connection&)>& body,
                 bool rollback = false);

// One read-only statement as `who`, in a single round trip: the role, the claims and the statement go
// out together and share one implicit transaction.
Result read_one(Pool& pool, const Identity& who, const Statement& stmt);
// The claims (read-only) followed by `stmt`, as read_one sends them.
std::vector<Statement> read_only_statements(const Identity& who, Statement stmt);

}  // namespace kc::db
