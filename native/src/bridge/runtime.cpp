/*
 * Hands every caller one pool of at least four threads, even when hardware_concurrency() answers
 * 0.
 */
#include "bridge/runtime.hpp"

#include <algorithm>
#include <thread>

namespace kestrova {

boost::asio::thread_pool& async_runtime() {
    static boost::asio::thread_pool pool(std::max(4u, std::thread::hardware_concurrency()));
    return pool;
}

}  // namespace kestrova
