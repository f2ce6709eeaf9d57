// Loads the schema model from pg_catalog and keeps it, reloading when a request names something unknown.
#pragma once
#include <chrono>
#include <mutex>

#include "db.hpp"
#include "schema_model.hpp"

namespace kc {

Catalog load_catalog(db::Connection& c);

class CatalogCache {
 public:
  explicit CatalogCache(db::Pool& pool) : pool_(pool) {}
  CatalogPtr get();
  // Reloads unless the last load is very recent; answers the (possibly new) snapshot.
  CatalogPtr refresh();

 private:
  db::Pool& pool_;
  std::mutex m_;       // cur_ and loaded_
  std::mutex load_m_;  // one load at a time
  CatalogPtr cur_;
  std::chrono::steady_clock::time_point loaded_{};
};

}  // namespace kc
