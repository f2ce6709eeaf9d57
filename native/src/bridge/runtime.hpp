#pragma once
// The asynchronous runtime: a pool of worker threads, started on first use, that runs the
// asynchronous commands. Bodies run on it may block (with their own deadlines).
#include <boost/asio/thread_pool.hpp>

namespace kestrova {

boost::asio::thread_pool& async_runtime();

}  // namespace kestrova
