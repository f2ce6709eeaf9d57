// Reads that wait for the database without holding a thread: each connection's socket is watched by
// the I/O threads, and a read that finds every connection busy waits in a queue.
#pragma once
#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/posix/stream_descriptor.hpp>
#include <boost/asio/thread_pool.hpp>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>

#include "db.hpp"

namespace kc::db {

class AsyncReader {
 public:
  // Answers on an I/O thread: the result, or the error as an exception.
  using Done = std::function<void(std::optional<Result>, std::exception_ptr)>;

  // A new connection is opened on `openers` (the connect waits for the server) and used on `ioc`.
  AsyncReader(boost::asio::io_context& ioc, boost::asio::thread_pool& openers, std::string conninfo, std::size_t size);
  ~AsyncReader();
  // What read_one() does, without a thread waiting for it.
  void read_one(const Identity& who, Statement stmt, Done done);

 private:
  struct Conn;
  struct Job {
    std::vector<Statement> stmts;
    bool authenticated;
    Done done;
  };
  void start(std::shared_ptr<Conn> c, Job job);
  void open_then_start(Job job);
  void await(std::shared_ptr<Conn> c, bool write, std::function<void(std::shared_ptr<Conn>, bool)> next);
  void flush(std::shared_ptr<Conn> c);
  void wait_read(std::shared_ptr<Conn> c);
  void complete(std::shared_ptr<Conn> c, bool broken);
  void release(std::shared_ptr<Conn> c, bool broken);

  boost::asio::io_context& ioc_;
  boost::asio::thread_pool& openers_;
  std::string conninfo_;
  std::size_t size_, open_ = 0;
  std::mutex m_;
  std::vector<std::shared_ptr<Conn>> idle_;
  std::deque<Job> waiting_;
};

}  // namespace kc::db
