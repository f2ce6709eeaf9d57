// Addresses of the customer signing page and of a signed image. Pure.
#pragma once
#include <string>

#include "util.hpp"

namespace kc::signing {

inline std::string trim_host(std::string host) {
  while (!host.empty() && host.back() == '/') host.pop_back();
  return host;
}
inline std::string page_url(const std::string& host, const std::string& share) {
  return trim_host(host) + "/invoice-api/sign.php?id=" + url_encode(share);
}
inline std::string image_url(const std::string& host, const std::string& share) {
  return trim_host(host) + "/invoice-api/signature.php?id=" + url_encode(share);
}

}  // namespace kc::signing
