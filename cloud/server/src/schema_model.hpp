// What the server knows of the database's tables and functions (filled from pg_catalog).
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kc {

struct Column {
  std::string name;
  std::string type;  // format_type, e.g. "text[]", "timestamp with time zone"
  std::string udt;   // pg_type.typname, e.g. "_text", "timestamptz"
  bool has_default = false;
  bool generated = false;
};

struct ForeignKey {
  std::string name;
  std::string table, ref_table;
  std::vector<std::string> columns, ref_columns;
};

struct Table {
  std::string name;
  std::vector<Column> columns;
  std::vector<std::string> primary_key;
  std::vector<ForeignKey> foreign_keys;  // outgoing
  const Column* column(const std::string& n) const {
    for (const auto& c : columns)
      if (c.name == n) return &c;
    return nullptr;
  }
};

struct FunctionArg {
  std::string name, type;
  bool has_default = false;
};

struct Function {
  std::string name;
  std::vector<FunctionArg> args;
  std::string return_type;
  bool returns_set = false, returns_row = false, returns_void = false;
  char volatility = 'v';
};

struct Catalog {
  std::map<std::string, Table> tables;  // schema public
  std::multimap<std::string, Function> functions;
  const Table* table(const std::string& n) const {
    auto it = tables.find(n);
    return it == tables.end() ? nullptr : &it->second;
  }
};

using CatalogPtr = std::shared_ptr<const Catalog>;

}  // namespace kc
