/*
 * Loads the JWT secret and the two keys signed with it from a JSON file in the data directory, or
 * creates and saves them when the file does not exist. A damaged file is an error, since tokens
 * signed with the old secret would fail under a new one.
 */
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "app.hpp"
#include "jwt.hpp"

namespace kc {

Keys load_or_create_keys(const std::string& data_dir) {
  namespace fs = std::filesystem;
  fs::create_directories(data_dir);
  ::chmod(data_dir.c_str(), 0700);
  fs::path file = fs::path(data_dir) / "keys.json";
  if (fs::exists(file)) {
    std::ifstream in(file);
    json j = json::parse(in, nullptr, false);
    if (j.is_object() && j.contains("jwt_secret") && j.contains("anon_key") && j.contains("service_role_key"))
      return {j["jwt_secret"], j["anon_key"], j["service_role_key"]};
    throw std::runtime_error("the key file " + file.string() + " is damaged; remove it to generate new keys");
  }
  Keys k;
  k.jwt_secret = random_token(48);
  std::int64_t iat = now_seconds(), exp = iat + 10LL * 365 * 24 * 3600;
  k.anon_key = jwt::sign({{"iss", "kestrova"}, {"role", "anon"}, {"iat", iat}, {"exp", exp}}, k.jwt_secret);
  k.service_role_key = jwt::sign({{"iss", "kestrova"}, {"role", "service_role"}, {"iat", iat}, {"exp", exp}}, k.jwt_secret);
  json j = {{"jwt_secret", k.jwt_secret}, {"anon_key", k.anon_key}, {"service_role_key", k.service_role_key}};
  fs::path tmp = file;
  tmp += ".tmp";
  {
    // The mask applies when the file is created, so it is owner-only from its first byte.
    mode_t old = ::umask(077);
    std::ofstream out(tmp, std::ios::trunc);
    ::umask(old);
    out << j.dump(2) << "\n";
    if (!out) throw std::runtime_error("cannot write " + tmp.string());
  }
  ::chmod(tmp.c_str(), 0600);
  // Renaming a finished file keeps a failed write from leaving half of one under the real name.
  fs::rename(tmp, file);
  return k;
}

}  // namespace kc
