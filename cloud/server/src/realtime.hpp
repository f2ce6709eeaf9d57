// Realtime: the channel protocol over WebSocket (join, heartbeat, leave, broadcast, access tokens),
// the HTTP broadcast endpoint, and database change events fed by NOTIFY from row triggers.
#pragma once
#include <boost/asio.hpp>
#include <boost/beast.hpp>

#include "app.hpp"

namespace kc::realtime {

void accept(App& app, boost::asio::ip::tcp::socket socket,
            boost::beast::http::request<boost::beast::http::string_body> req);

class Hub;
std::shared_ptr<Hub> start_hub(App& app);
void stop_hub(Hub& hub);

}  // namespace kc::realtime
