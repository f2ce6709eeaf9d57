#pragma once
// Raw printing over TCP (port 9100 printers): the target address of a call.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <boost/asio/ip/address.hpp>

namespace kestrova::printing {

inline constexpr std::uint16_t default_printer_port = 9100;

struct TcpTarget {
    std::string host;     // trimmed, without the brackets of an IPv6 literal: what is resolved
    std::uint16_t port;   // 9100 when none was given
    std::string address;  // "host:port", an IPv6 literal in brackets: what error texts show
};

// nullopt when the host is blank.
std::optional<TcpTarget> tcp_target(std::string_view host, std::optional<std::uint16_t> port);

// Printing reaches only the shop's own network: loopback, private IPv4, link-local and IPv6
// unique-local addresses (IPv4-mapped IPv6 judged as the IPv4 inside), so a typed or synced
// address cannot turn the printer commands into a probe of other hosts.
bool printer_address_allowed(const boost::asio::ip::address& address);
// Ports below 1024 are other services (SSH, mail, web), never a raw printer port.
bool printer_port_allowed(std::uint16_t port);

}  // namespace kestrova::printing
