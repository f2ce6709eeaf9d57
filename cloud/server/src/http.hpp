// HTTP listener on Boost.Beast: parses requests, answers CORS, routes to the protocol handlers,
// and hands WebSocket upgrades of the realtime path to the realtime hub.
#pragma once
#include <boost/asio.hpp>
#include <boost/beast.hpp>

#include "app.hpp"

namespace kc {

// Binds and starts accepting; throws when the address cannot be bound.
void start_listener(App& app, const std::vector<std::unique_ptr<boost::asio::io_context>>& iocs);

Response route(App& app, const Request& req);

}  // namespace kc
