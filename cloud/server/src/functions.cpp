// /functions/v1/<name>: the server-side functions the web application calls.
#include <set>

#include "auth.hpp"
#include "sqlbuild.hpp"

namespace kc {
namespace {

Response fn_error(int status, const std::string& message) { return json_response(status, {{"error", message}}); }

void act_as(db::Connection& c, const db::Identity& who) {
  c.exec("SELECT set_config('role', $1, true), set_config('request.jwt.claims', $2, true)", {who.role, who.claims.dump()});
}

// Calls public.<name> with those of `args` the function declares, under the current role.
std::optional<std::string> call_if_present(const Catalog& cat, db::Connection& c, const std::string& name, const json& args) {
  if (!cat.functions.count(name)) return std::nullopt;
  json given = json::object();
  auto [lo, hi] = cat.functions.equal_range(name);
  std::set<std::string> declared, required;
  for (auto it = lo; it != hi; ++it)
    for (const auto& a : it->second.args) {
      declared.insert(a.name);
      if (!a.has_default) required.insert(a.name);
    }
  std::set<std::string> names;
  // A missing value goes as null where the function has no default for it, else the default applies.
  for (auto it = args.begin(); it != args.end(); ++it)
    if (declared.count(it.key()) && (!it->is_null() || required.count(it.key()))) {
      given[it.key()] = *it;
      names.insert(it.key());
    }
  const Function& f = sql::resolve_function(cat, name, names, true);
  auto stmt = sql::build_call(f, given);
  return c.exec(stmt.text, stmt.params).get(0, 0).value_or("null");
}

Response create_staff_user(App& app, const Request& req, const db::Identity& who) {
  json b = parse_json(req.body.empty() ? "{}" : req.body);
  if (!b.is_object()) return fn_error(400, "The body must be a JSON object");
  std::string email = to_lower(trim(b.value("email", "")));
  std::string password = b.value("password", "");
  json meta = b.value("user_metadata", json::object());
  if (!meta.is_object()) meta = json::object();
  if (email.find('@') == std::string::npos) return fn_error(400, "A valid email is required");
  if (password.size() < 6) return fn_error(400, "Password should be at least 6 characters.");
  if (b.contains("store_id") && !meta.contains("store_id")) meta["store_id"] = b["store_id"];
  auto cat = app.catalog.refresh();
  bool attach = cat->functions.count("kestrova_attach_staff_profile") > 0;
  if (!attach && !cat->functions.count("create_staff_user"))
    return fn_error(500, "create_staff_user is not installed in the database");
  json args = {{"p_email", email},
               {"p_password", password},
               {"p_name", meta.value("full_name", json(nullptr))},
               {"p_phone", meta.value("phone", json(nullptr))},
               {"p_permissions", meta.value("permissions", json::object())},
               {"p_permission_scope", meta.value("permission_scope", json(nullptr))},
               {"p_allowed_categories", meta.value("allowed_categories", json(nullptr))},
               {"p_allowed_products", meta.value("allowed_products", json(nullptr))},
               {"p_excluded_categories", meta.value("excluded_categories", json(nullptr))},
               {"p_excluded_products", meta.value("excluded_products", json(nullptr))},
               {"p_allowed_companies", meta.value("allowed_companies", json(nullptr))},
               {"p_store_id", meta.value("store_id", json(nullptr))}};
  json user;
  std::string id;
  db::transaction(app.pool, nullptr, false, [&](db::Connection& c) {
    // The login is created here; the SQL function, run as the caller, decides whether the caller may
    // add staff to the store and writes the profile. A refusal undoes both.
    bool exists = c.exec("SELECT 1 FROM auth.users WHERE lower(email) = $1", {email}).rows() > 0;
    if (!exists) id = auth::create_user(c, email, password, meta, json::object(), true);
    std::optional<std::string> answer;
    if (exists) {
      // A login that is already there (a staff member added before): the schema's procedure decides
      // whether this owner may take it over, and resets its password.
      if (!cat->functions.count("create_staff_user")) throw ApiError(422, "user_already_exists", "User already registered");
      act_as(c, who);
      answer = call_if_present(*cat, c, "create_staff_user", args);
    } else if (attach) {
      // The schema's hook for logins the server made: it checks that the caller owns the store.
      act_as(c, {"service_role", {{"role", "service_role"}}});
      answer = call_if_present(*cat, c, "kestrova_attach_staff_profile",
                               {{"p_owner_id", who.claims.value("sub", "")}, {"p_user_id", id}, {"p_metadata", meta}});
    } else {
      act_as(c, who);
      answer = call_if_present(*cat, c, "create_staff_user", args);
    }
    json a = json::parse(answer.value_or("null"), nullptr, false);
    if (a.is_string() && a.get<std::string>() != id) id = a.get<std::string>();
    c.exec("RESET ROLE");
    user = auth::user_json(c, id);
  });
  return json_response(200, {{"user", user}, {"id", id}});
}

Response delete_staff_user(App& app, const Request& req, const db::Identity& who) {
  json b = parse_json(req.body.empty() ? "{}" : req.body);
  std::string target = b.is_object() ? b.value("user_id", "") : "";
  if (target.size() != 36) return fn_error(400, "user_id is required");
  auto cat = app.catalog.refresh();
  if (!cat->table("profiles")) return fn_error(500, "profiles is not installed in the database");
  bool done = false;
  db::transaction(app.pool, nullptr, false, [&](db::Connection& c) {
    act_as(c, who);
    // The caller must see the staff member's profile under their own rights, and it must not be an owner's.
    auto p = c.exec("SELECT coalesce(to_jsonb(p) ->> 'role', '') FROM public.profiles p WHERE p.id = $1::uuid", {target});
    if (p.rows() == 0) throw ApiError(404, "not_found", "Staff member not found");
    if (p.text(0, 0) == "owner") throw ApiError(403, "forbidden", "An owner account cannot be deleted here");
    if (call_if_present(*cat, c, "delete_staff_user", {{"p_user_id", target}})) done = true;
    else if (call_if_present(*cat, c, "hard_delete_staff_user", {{"target_user_id", target}})) done = true;
    if (!done) throw ApiError(500, "not_installed", "delete_staff_user is not installed in the database");
    c.exec("RESET ROLE");
    c.exec("DELETE FROM auth.users WHERE id = $1::uuid", {target});
  });
  return json_response(200, {{"success", true}, {"user_id", target}});
}

// The owner gives a staff member a new PIN: the login's password changes, so the old PIN stops working.
Response set_staff_pin(App& app, const Request& req, const db::Identity& who) {
  json b = parse_json(req.body.empty() ? "{}" : req.body);
  std::string target = b.is_object() ? b.value("user_id", "") : "";
  std::string password = b.is_object() ? b.value("password", "") : "";
  if (target.size() != 36) return fn_error(400, "user_id is required");
  auto cat = app.catalog.refresh();
  if (!cat->functions.count("kestrova_can_manage_staff")) return fn_error(500, "kestrova_can_manage_staff is not installed in the database");
  db::transaction(app.pool, nullptr, false, [&](db::Connection& c) {
    act_as(c, who);
    // asked under the caller's own rights: only the owner of the member's store may
    auto r = c.exec("SELECT public.kestrova_can_manage_staff($1::uuid)", {target});
    if (r.text(0, 0) != "t") throw ApiError(403, "forbidden", "Only the store owner can change this staff member's PIN");
    c.exec("RESET ROLE");
    auth::set_password(c, target, password);
  });
  return json_response(200, {{"success", true}, {"user_id", target}});
}

// The signed-in user proves the account's password again (the owner before a backup or restore).
Response verify_owner_password(App& app, const Request& req, const db::Identity& who) {
  json b = parse_json(req.body.empty() ? "{}" : req.body);
  std::string password = b.is_object() ? b.value("password", "") : "";
  std::string uid = who.claims.value("sub", "");
  if (password.empty()) return fn_error(400, "password is required");
  if (!auth::verify_own_password(app, req, uid, password)) return json_response(400, {{"ok", false}, {"error", "Invalid password"}});
  // deleting an employee or a payout looks for this grant in the next minutes
  db::transaction(app.pool, nullptr, false, [&](db::Connection& c) { c.exec("SELECT kestrova_private.grant_owner_reauth($1::uuid)", {uid}); });
  return json_response(200, {{"ok", true}});
}

}  // namespace

Response handle_functions(App& app, const Request& req, const std::string& name) {
  try {
    db::Identity who = identify(app, req);
    if (req.method != "POST") return fn_error(405, "Use POST");
    if (who.role != "authenticated") return fn_error(401, "A signed-in user is required");
    if (name == "create-staff-user") return create_staff_user(app, req, who);
    if (name == "delete-staff-user") return delete_staff_user(app, req, who);
    if (name == "set-staff-pin") return set_staff_pin(app, req, who);
    if (name == "verify-owner-password") return verify_owner_password(app, req, who);
    bool handled = false;
    Response shop = handle_shop_function(app, req, who, name, handled);
    if (handled) return shop;
    return fn_error(404, "Function not found");
  } catch (const ApiError& e) {
    return json_response(e.status, {{"error", e.what()}, {"code", e.code}});
  }
}

}  // namespace kc
