/*
 * Picks the address in two steps. The kernel's route table is parsed into a list of interface
 * names ranked by metric, then the system's address list is searched for each name in that order
 * until one has an IPv4 address.
 */
#include "hub/lan_address.hpp"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace kestrova::hub {

std::vector<std::string> default_route_interfaces(const std::string& route_table) {
    struct Route {
        std::string iface;
        long metric;
    };
    std::vector<Route> routes;
    std::istringstream in(route_table);
    std::string line;
    std::getline(in, line);  // header
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string iface, destination, gateway, flags, refcnt, use, metric;
        // Blank lines and lines with fewer than seven fields are skipped.
        if (!(fields >> iface >> destination >> gateway >> flags >> refcnt >> use >> metric)) continue;
        unsigned long f = 0;
        try {
            f = std::stoul(flags, nullptr, 16);
        } catch (...) {
            continue;
        }
        constexpr unsigned long kRouteUp = 0x1;
        // Flags are hexadecimal: 0003 has the lowest bit set, so that route counts as up.
        if (destination != "00000000" || !(f & kRouteUp)) continue;
        long m = 0;
        try {
            // A metric that cannot be read counts as 0.
            m = std::stol(metric);
        } catch (...) {
        }
        routes.push_back({iface, m});
    }
    // Routes with equal metrics keep the table's order. With wlan0 at 600 and eth0 at 100, the
    // result is eth0, wlan0.
    std::stable_sort(routes.begin(), routes.end(), [](const Route& a, const Route& b) { return a.metric < b.metric; });
    std::vector<std::string> out;
    for (auto& r : routes)
        if (std::find(out.begin(), out.end(), r.iface) == out.end()) out.push_back(r.iface);
    return out;
}

Result<std::string> find_lan_address() {
    std::ifstream file("/proc/net/route");
    if (!file) return make_error(std::string("cannot read the IPv4 route table: ") + std::strerror(errno));
    std::ostringstream text;
    text << file.rdbuf();
    auto interfaces = default_route_interfaces(text.str());
    if (interfaces.empty()) return make_error("no network interface has a default route");

    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0)
        return make_error(std::string("cannot list network interfaces: ") + std::strerror(errno));
    std::string found;
    for (const auto& name : interfaces) {
        for (ifaddrs* a = list; a && found.empty(); a = a->ifa_next) {
            // An interface can be listed without an address, so the pointer is checked before its
            // family is read.
            if (!a->ifa_addr || a->ifa_addr->sa_family != AF_INET || name != a->ifa_name) continue;
            char buf[INET_ADDRSTRLEN];
            auto* sin = reinterpret_cast<sockaddr_in*>(a->ifa_addr);
            if (::inet_ntop(AF_INET, &sin->sin_addr, buf, sizeof buf)) found = buf;
        }
        if (!found.empty()) break;
    }
    ::freeifaddrs(list);
    if (found.empty()) return make_error("the interface " + interfaces.front() + " has no IPv4 address");
    return found;
}

}  // namespace kestrova::hub
