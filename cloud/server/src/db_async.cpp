#include "db_async.hpp"

#include <poll.h>

namespace kc::db {

namespace net = boost::asio;

struct AsyncReader::Conn {
  std::unique_ptr<Connection> db;
  net::posix::stream_descriptor socket;
  Connection::Pending pending;
  Job job;
  Conn(net::io_context& ioc, const std::string& conninfo)
      : db(std::make_unique<Connection>(conninfo)), socket(ioc) {
    PQsetnonblocking(db->raw(), 1);
    socket.assign(PQsocket(db->raw()));
  }
  ~Conn() {
    // libpq owns the descriptor and closes it.
    socket.release();
  }
};

AsyncReader::AsyncReader(net::io_context& ioc, net::thread_pool& openers, std::string conninfo, std::size_t size)
    : ioc_(ioc), openers_(openers), conninfo_(std::move(conninfo)), size_(size) {}

AsyncReader::~AsyncReader() = default;

void AsyncReader::read_one(const Identity& who, Statement stmt, Done done) {
  Job job{read_only_statements(who, std::move(stmt)), who.authenticated(), std::move(done)};
  std::shared_ptr<Conn> c;
  {
    std::unique_lock lock(m_);
    while (!idle_.empty() && !c) {
      c = std::move(idle_.back());
      idle_.pop_back();
      // An idle connection is sent nothing but the news that the server ended it.
      pollfd pfd{PQsocket(c->db->raw()), POLLIN, 0};
      if (!c->db->ok() || poll(&pfd, 1, 0) != 0) {
        --open_;
        c.reset();
      }
    }
    if (!c) {
      if (open_ >= size_) {
        waiting_.push_back(std::move(job));
        return;
      }
      ++open_;
    }
  }
  if (!c) return open_then_start(std::move(job));
  start(std::move(c), std::move(job));
}

// Connecting waits for the database (and its authentication), so it runs off the I/O thread; the
// read goes on from the I/O thread once the connection is there.
void AsyncReader::open_then_start(Job job) {
  net::post(openers_, [this, job = std::move(job)]() mutable {
    std::shared_ptr<Conn> c;
    std::exception_ptr error;
    try {
      c = std::make_shared<Conn>(ioc_, conninfo_);
    } catch (...) {
      error = std::current_exception();
    }
    net::post(ioc_, [this, c = std::move(c), error, job = std::move(job)]() mutable {
      if (!error) return start(std::move(c), std::move(job));
      {
        std::lock_guard g(m_);
        --open_;
      }
      job.done(std::nullopt, error);
    });
  });
}

void AsyncReader::start(std::shared_ptr<Conn> c, Job job) {
  c->job = std::move(job);
  std::vector<Connection::Ref> refs;
  for (const auto& s : c->job.stmts) refs.push_back({&s.sql, &s.params});
  try {
    c->pending = c->db->send(refs);
  } catch (...) {
    auto done = std::move(c->job.done);
    release(c, true);
    done(std::nullopt, std::current_exception());
    return;
  }
  flush(std::move(c));
}

// The reactor reports edges: readiness that came before the wait was queued would never be reported.
// So once queued, the socket is polled; if it is ready already, the wait is cancelled, and its
// handler, called once either way, goes on as if woken.
void AsyncReader::await(std::shared_ptr<Conn> c, bool write, std::function<void(std::shared_ptr<Conn>, bool)> next) {
  auto kind = write ? net::posix::stream_descriptor::wait_write : net::posix::stream_descriptor::wait_read;
  c->socket.async_wait(kind, [c, next](boost::system::error_code ec) mutable {
    next(std::move(c), !ec || ec == net::error::operation_aborted);
  });
  pollfd pfd{PQsocket(c->db->raw()), static_cast<short>(write ? POLLOUT : POLLIN), 0};
  if (poll(&pfd, 1, 0) > 0) c->socket.cancel();
}

void AsyncReader::flush(std::shared_ptr<Conn> c) {
  int f = PQflush(c->db->raw());
  if (f < 0) return complete(std::move(c), true);
  if (f == 0) return wait_read(std::move(c));
  await(std::move(c), true, [this](std::shared_ptr<Conn> c, bool ok) {
    if (!ok) return complete(std::move(c), true);
    flush(std::move(c));
  });
}

void AsyncReader::wait_read(std::shared_ptr<Conn> c) {
  await(std::move(c), false, [this](std::shared_ptr<Conn> c, bool ok) {
    if (!ok || !PQconsumeInput(c->db->raw())) return complete(std::move(c), true);
    if (c->db->consume(c->pending)) return complete(std::move(c), false);
    // The whole request may not have gone out yet.
    if (PQflush(c->db->raw()) < 0) return complete(std::move(c), true);
    wait_read(std::move(c));
  });
}

void AsyncReader::complete(std::shared_ptr<Conn> c, bool broken) {
  auto done = std::move(c->job.done);
  bool authenticated = c->job.authenticated;
  c->job = Job{};
  std::optional<Result> result;
  std::exception_ptr error;
  try {
    if (broken) throw c->db->broken();
    auto results = c->db->finish(c->pending);
    result = std::move(results.back());
  } catch (SqlError& e) {
    e.status = status_for_sqlstate(e.sqlstate, authenticated);
    error = std::current_exception();
  } catch (...) {
    error = std::current_exception();
  }
  c->pending = {};
  bool idle = c->db->ok() && PQtransactionStatus(c->db->raw()) == PQTRANS_IDLE;
  release(std::move(c), broken || !idle);
  done(std::move(result), error);
}

void AsyncReader::release(std::shared_ptr<Conn> c, bool broken) {
  Job next;
  {
    std::lock_guard g(m_);
    if (broken) {
      --open_;
      c.reset();
    }
    if (waiting_.empty()) {
      if (c) idle_.push_back(std::move(c));
      return;
    }
    next = std::move(waiting_.front());
    waiting_.pop_front();
    if (!c) ++open_;
  }
  if (!c) return open_then_start(std::move(next));
  start(std::move(c), std::move(next));
}

}  // namespace kc::db
