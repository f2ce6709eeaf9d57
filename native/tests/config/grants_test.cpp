#include <gtest/gtest.h>

#include <fstream>

#include "config/grants.hpp"
#include "support_app_handle.hpp"

namespace {
namespace fs = std::filesystem;
using namespace kestrova::config;

TEST(Grants, PluginCallsAreCheckedAgainstTheMainWindowTable) {
    const Grants& g = main_window_grants();
    struct Case {
        const char* name;
        const char* window;
        bool local;
        bool allowed;
    };
    const std::vector<Case> cases = {
        {"plugin:window|set_title", "main", true, true},
        {"plugin:window|set_size", "main", true, false},
        {"plugin:share|share_file", "main", true, true},  // granted; the plugin then has no such command
        {"plugin:contactpicker|save_pdf_to_downloads", "main", true, true},
        {"plugin:fs|write_file", "main", true, true},
        {"plugin:fs|remove", "main", true, false},
        {"plugin:updater|download_and_install", "main", true, true},
        {"plugin:process|restart", "main", true, true},
        {"plugin:app|version", "main", true, true},
        {"plugin:Window|set_title", "main", true, false},
        {"plugin:window|set_title", "other", true, false},
        {"plugin:window|set_title", "main", false, false},  // remote pages hold no grants
        {"plugin:nope|x", "main", true, false},
    };
    for (const auto& c : cases) {
        auto r = check_plugin_call(g, c.name, c.window, c.local);
        EXPECT_EQ(r.ok(), c.allowed) << c.name << " from " << c.window;
        if (!r.ok()) {
            EXPECT_EQ(r.error().message, std::string("Command ") + c.name + " not allowed by ACL");
        }
    }
}

TEST(Grants, OpenUrlScopesCombineTheCommandScopeAndTheGlobalScope) {
    auto scopes = check_plugin_call(main_window_grants(), "plugin:opener|open_url", "main", true);
    ASSERT_TRUE(scopes.ok());
    for (const char* url : {"https://wa.me/919999999999?text=hi", "whatsapp://send?phone=91999", "sms:+919999999999",
                            "smsto:+91999", "mailto:shop@example.com", "tel:+9180", "http://example.com/a",
                            "https://any.host.example/x?y#z"})
        EXPECT_TRUE(url_allowed(scopes.value(), url)) << url;
    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "ftp://example.com/", "kestrova://x", "https:",
                            "data:text/html,x"})
        EXPECT_FALSE(url_allowed(scopes.value(), url)) << url;
    // Other opener commands see only the global scope.
    auto reveal = check_plugin_call(main_window_grants(), "plugin:opener|reveal_item_in_dir", "main", true);
    ASSERT_TRUE(reveal.ok());
    EXPECT_FALSE(url_allowed(reveal.value(), "whatsapp://send"));
}

TEST(Grants, UrlPatternsKeepHostWildcardsInsideTheHost) {
    struct Case {
        const char* pattern;
        const char* url;
        bool matches;
    };
    const std::vector<Case> cases = {
        {"https://*.kestrova.app/*", "https://shop.kestrova.app/bill", true},
        {"https://*.kestrova.app/*", "https://evil.example/x.kestrova.app/", false},
        {"https://wa.me", "https://wa.me/", true},
        {"https://wa.me", "https://wa.me/91999", false},
        {"https://wa.me/*", "https://wa.me/91999", true},
        {"https://wa.me/*", "https://WA.ME/91999", true},
        {"https://*", "https://x.y/z", true},
        {"https://*", "http://x.y/z", false},
        {"mailto:*", "MAILTO:a@b", true},
    };
    for (const auto& c : cases) EXPECT_EQ(url_pattern_matches(c.pattern, c.url), c.matches) << c.pattern << " " << c.url;
}

TEST(Grants, FileScopesAdmitOnlyFilesDirectlyInsideTheirFolders) {
    kestrova::testing::TempDir tmp;
    fs::path cache = tmp.path() / "cache", downloads = tmp.path() / "Downloads", temp = tmp.path() / "tmp",
             documents = tmp.path() / "Documents";
    for (const auto& d : {cache, downloads, temp, documents, cache / "sub"}) fs::create_directories(d);
    fs::create_symlink(documents, cache / "link");
    fs::create_symlink(documents / "secret.txt", cache / "secret.txt");
    BaseDirs bases = {{"$APPCACHE", cache}, {"$DOWNLOAD", downloads}, {"$TEMP", temp}};
    auto scopes = check_plugin_call(main_window_grants(), "plugin:fs|write_file", "main", true);
    ASSERT_TRUE(scopes.ok());
    struct Case {
        fs::path path;
        bool allowed;
    };
    const std::vector<Case> cases = {
        {cache / "invoice.pdf", true},
        {downloads / "report.xlsx", true},
        {temp / "share.png", true},
        {cache / "sub" / "invoice.pdf", false},
        {documents / "invoice.pdf", false},
        {cache / ".." / "Documents" / "x", false},
        {cache / "sub" / ".." / "x", false},
        {cache / "link" / "x", false},
        {cache / "secret.txt", false},  // a link in the folder that leads out of it
        {cache, false},
        {fs::path("invoice.pdf"), false},
    };
    for (const auto& c : cases) EXPECT_EQ(path_allowed(scopes.value(), c.path, bases), c.allowed) << c.path;
}

TEST(Grants, PermissionNamesHyphenateTheCommand) {
    EXPECT_EQ(allow_permission("save_pdf_to_downloads"), "allow-save-pdf-to-downloads");
    EXPECT_EQ(deny_permission("pick_contact"), "deny-pick-contact");
}

}  // namespace
