/*
 * Calls the shell's plugin handlers and file helpers directly and compares their results and exact
 * error texts. A handler test packs an app, a command, JSON arguments and scopes into a
 * PluginCall. The handler's answer is optional, so a test first checks that there is one and then
 * whether it succeeded. Scopes for file commands come from the main window's configured grants, so
 * a change to those grants shows up here. Files live in a TempDir that each test using the disk
 * creates for itself, which keeps the tests independent of each other.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "config/app_config.hpp"
#include "config/grants.hpp"
#include "contactpicker-plugin/commands.hpp"
#include "contactpicker-plugin/lib.hpp"
#include "printer-plugin/lib.hpp"
#include "shell/downloads.hpp"
#include "shell/plugins/plugins.hpp"
#include "support_app_handle.hpp"

namespace {
namespace fs = std::filesystem;
using nlohmann::json;

TEST(FsPlugin, BaseFoldersResolveAndStayInScope) {
    kestrova::testing::TempDir tmp;
    fs::path cache = tmp.path() / "cache", temp = tmp.path() / "tmp";
    fs::create_directories(cache);
    fs::create_directories(temp);
    // Maps the scope variables to folders of this test. There is no entry for a document folder,
    // which is what makes the "Document" case below an unknown base.
    kestrova::config::BaseDirs bases = {{"$APPCACHE", cache}, {"$DOWNLOAD", tmp.path() / "dl"}, {"$TEMP", temp}};
    auto scopes = kestrova::config::check_plugin_call(kestrova::config::main_window_grants(), "plugin:fs|write_file",
                                                      "main", true);
    ASSERT_TRUE(scopes.ok());
    // A relative path is joined to its base folder, so bill.pdf under AppCache becomes
    // cache/bill.pdf.
    auto ok = kestrova::shell::scoped_path(scopes.value(), bases, "bill.pdf", std::string("AppCache"));
    ASSERT_TRUE(ok.ok());
    EXPECT_EQ(ok.value(), cache / "bill.pdf");
    // An absolute path needs no base if it already lies in a granted folder, here the temporary
    // one.
    EXPECT_TRUE(kestrova::shell::scoped_path(scopes.value(), bases, (temp / "x.png").string(), std::nullopt).ok());
    struct Case {
        std::string path;
        std::optional<std::string> base;
        std::string error;
    };
    // Messages show the joined path as it was built, without resolving "..". The sub/bill.pdf case
    // shows that the grant covers files directly in the cache folder and not those in subfolders.
    // Joining an absolute path to a base drops the base, so /etc/passwd is reported the same way
    // with AppCache as without it.
    const std::vector<Case> refused = {
        {"../bill.pdf", "AppCache", "forbidden path: " + (cache / "../bill.pdf").string()},
        {"sub/bill.pdf", "AppCache", "forbidden path: " + (cache / "sub/bill.pdf").string()},
        {"/etc/passwd", "AppCache", "forbidden path: /etc/passwd"},
        {"/etc/passwd", std::nullopt, "forbidden path: /etc/passwd"},
        {"bill.pdf", std::nullopt, "forbidden path: bill.pdf"},
        {"bill.pdf", "Document", "unknown base folder Document"},
    };
    for (const auto& c : refused) {
        auto r = kestrova::shell::scoped_path(scopes.value(), bases, c.path, c.base);
        ASSERT_FALSE(r.ok()) << c.path;
        EXPECT_EQ(r.error().message, c.error);
    }
}

TEST(ShellPlugins, ArgumentErrorsReadLikeTheCommandTables) {
    kestrova::testing::TempDir tmp;
    kestrova::testing::FakeApp app(tmp.path());
    auto config = kestrova::config::build_app_config();
    ASSERT_TRUE(config.ok()) << config.error().message;
    auto core = kestrova::shell::core_plugins(config.value());
    auto path = std::find_if(core.begin(), core.end(), [](const auto& p) { return p.name == "path"; });
    // Stops the test before the iterator is dereferenced in the table below.
    ASSERT_NE(path, core.end());
    auto fs_scopes = kestrova::config::check_plugin_call(kestrova::config::main_window_grants(), "plugin:fs|write_file",
                                                         "main", true);
    ASSERT_TRUE(fs_scopes.ok());
    // Empty scopes are enough for the cases that fail while their arguments are read, before any
    // path is checked.
    const kestrova::ScopeValues none;
    struct Case {
        kestrova::PluginHandler handler;
        // A reference, so the scopes have to outlive the table. Both values used are locals
        // declared before it.
        const kestrova::ScopeValues& scopes;
        std::string command;
        json args;
        std::string error;
    };
    // Each message names the top-level argument, the command and then the detail. A fault inside
    // options is therefore reported as `options`, not as baseDir or append. A null url counts as
    // missing. Numbers are checked for range as well as type: 256 is one more than a u8 holds, and
    // 4294967296 lies beyond the i32 maximum of 2147483647. The read_dir case passes no path at
    // all, and its options are still what gets reported.
    const std::vector<Case> cases = {
        {path->handler, none, "resolve_directory", {{"directory", 3}},
         "invalid args `directory` for command `resolve_directory`: invalid type: integer `3`, expected a string"},
        {path->handler, none, "basename", json::object(),
         "invalid args `path` for command `basename`: command basename missing required key path"},
        {kestrova::shell::opener_plugin(false).handler, none, "open_url", {{"url", nullptr}},
         "invalid args `url` for command `open_url`: command open_url missing required key url"},
        {kestrova::shell::fs_plugin().handler, none, "read_text_file", {{"path", {"a"}}},
         "invalid args `path` for command `read_text_file`: invalid type: sequence, expected a string"},
        // the path is in scope, so only the bytes are at fault; nothing is written
        {kestrova::shell::fs_plugin().handler, fs_scopes.value(), "write_file",
         {{"path", "bill.pdf"}, {"options", {{"baseDir", "AppCache"}}}, {"data", {1, 256}}},
         "invalid args `data` for command `write_file`: invalid value: integer `256`, expected u8"},
        // optional arguments of the wrong type are refused, not taken as absent
        {path->handler, none, "resolve_directory", {{"directory", "Temp"}, {"path", 3}},
         "invalid args `path` for command `resolve_directory`: invalid type: integer `3`, expected a string"},
        {path->handler, none, "basename", {{"path", "a/bill.pdf"}, {"ext", true}},
         "invalid args `ext` for command `basename`: invalid type: boolean `true`, expected a string"},
        {kestrova::shell::fs_plugin().handler, fs_scopes.value(), "write_file",
         {{"path", "bill.pdf"}, {"options", {{"baseDir", "AppCache"}, {"append", "yes"}}}, {"data", {1}}},
         "invalid args `options` for command `write_file`: invalid type: string \"yes\", expected a boolean"},
        {kestrova::shell::fs_plugin().handler, fs_scopes.value(), "write_file",
         {{"path", "bill.pdf"}, {"options", "AppCache"}, {"data", {1}}},
         "invalid args `options` for command `write_file`: invalid type: string \"AppCache\", expected a map"},
        {kestrova::shell::fs_plugin().handler, fs_scopes.value(), "read_dir", {{"options", {{"baseDir", 1}}}},
         "invalid args `options` for command `read_dir`: invalid type: integer `1`, expected a string"},
        {kestrova::shell::dialog_plugin().handler, none, "confirm", {{"message", "Delete?"}, {"okButtonLabel", 1}},
         "invalid args `okButtonLabel` for command `confirm`: invalid type: integer `1`, expected a string"},
        {kestrova::shell::dialog_plugin().handler, none, "open", {{"options", {{"multiple", "yes"}}}},
         "invalid args `options` for command `open`: invalid type: string \"yes\", expected a boolean"},
        {kestrova::shell::process_plugin().handler, none, "exit", {{"code", "7"}},
         "invalid args `code` for command `exit`: invalid type: string \"7\", expected i32"},
        {kestrova::shell::process_plugin().handler, none, "exit", {{"code", 4294967296LL}},
         "invalid args `code` for command `exit`: invalid value: integer `4294967296`, expected i32"},
    };
    for (const auto& c : cases) {
        auto r = c.handler(kestrova::PluginCall{app, c.command, c.args, c.scopes});
        // An empty answer would mean that the handler does not know the command, so it must not
        // pass for a refusal.
        ASSERT_TRUE(r && !r->ok()) << c.command;
        EXPECT_EQ(r->error().message, c.error);
    }
    // Three of the cases ask write_file for bill.pdf. If one of them had written before it
    // finished checking its arguments, the file would be here.
    EXPECT_FALSE(fs::exists(app.app_cache_dir().value() / "bill.pdf"));
}

TEST(FsPlugin, WriteFileReplacesWholeAndNeverWritesThroughALink) {
    kestrova::testing::TempDir tmp;
    kestrova::testing::FakeApp app(tmp.path());
    const fs::path cache = app.app_cache_dir().value(), victim = tmp.path() / "victim";
    // FakeApp only names its folders, so the test has to create the cache folder before it can put
    // a link there.
    fs::create_directories(cache);
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // write under test.
    std::ofstream(victim) << "keep me";
    // A link is planted at the partial name beside the target. A write that opened this name and
    // followed the link would replace the victim's text with the two new bytes.
    fs::create_symlink(victim, cache / "bill.pdf.partial");
    auto scopes = kestrova::config::check_plugin_call(kestrova::config::main_window_grants(), "plugin:fs|write_file",
                                                      "main", true);
    ASSERT_TRUE(scopes.ok());
    const std::string command = "write_file";
    const json args = {{"path", "bill.pdf"}, {"options", {{"baseDir", "AppCache"}}}, {"data", {37, 80}}};
    auto r = kestrova::shell::fs_plugin().handler(kestrova::PluginCall{app, command, args, scopes.value()});
    // The message tells an unknown command apart from a failed write.
    ASSERT_TRUE(r && r->ok()) << (r ? r->error().message : "no command");
    std::ifstream written(cache / "bill.pdf"), kept(victim);
    // The two numbers passed as data, 37 and 80, come back as the characters %P and nothing else.
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(written)), {}), "%P");
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(kept)), {}), "keep me");
    // Looks at the link itself and does not follow it, so even a link whose target had gone would
    // be noticed. Neither the planted link nor a partial file may remain.
    EXPECT_FALSE(fs::exists(fs::symlink_status(cache / "bill.pdf.partial")));
}

TEST(ShellPlugins, ABytesBodyIsNamedAsSuch) {
    kestrova::testing::TempDir tmp;
    kestrova::testing::FakeApp app(tmp.path());
    const kestrova::ScopeValues none;
    const json empty = json::object();
    struct Case {
        kestrova::PluginHandler handler;
        std::string command, key;
    };
    // Each case names an argument that its command requires, taken from three different plugins,
    // so they all have to give the same wording.
    const std::vector<Case> cases = {
        {kestrova::printer_plugin::init_printer_plugin().handler, "write_data", "data"},
        {kestrova::contactpicker_plugin::init_contactpicker_plugin().handler, "save_pdf_to_downloads", "payload"},
        {kestrova::shell::opener_plugin(false).handler, "open_url", "url"},
    };
    for (const auto& c : cases) {
        // The last field marks the call's body as raw bytes. The arguments are an empty object, so
        // without that flag the answer would be the "missing required key" text instead.
        auto r = c.handler(kestrova::PluginCall{app, c.command, empty, none, true});
        ASSERT_TRUE(r && !r->ok()) << c.command;
        EXPECT_EQ(r->error().message, "invalid args `" + c.key + "` for command `" + c.command + "`: command " +
                                          c.command + " expected a value for key " + c.key +
                                          " but the IPC call used a bytes payload");
    }
}

TEST(DeepLinkPlugin, KeepsASingleLinkOfItsSchemes) {
    const std::vector<std::string> schemes = {"kestrova", "com.kestrova.app"};
    using V = std::vector<std::string>;
    // The first argument is the program's own name. The link is returned unchanged, query
    // included.
    EXPECT_EQ(kestrova::shell::deep_link_in(V{"k", "kestrova://login-callback?code=1"}, schemes),
              "kestrova://login-callback?code=1");
    // The scheme is matched without regard to case, but the link keeps the spelling it came with.
    EXPECT_EQ(kestrova::shell::deep_link_in(V{"k", "COM.KESTROVA.APP://x"}, schemes), "COM.KESTROVA.APP://x");
    // No link is taken when there is no argument, when the scheme is foreign, when the link is
    // only part of a flag, when there are two links to choose from, or when nothing follows the
    // scheme.
    for (const V& args : {V{"k"}, V{"k", "https://x.y"}, V{"k", "--flag=kestrova://x"}, V{"k", "kestrova://a", "kestrova://b"},
                          V{"k", "kestrova://"}})
        EXPECT_EQ(kestrova::shell::deep_link_in(args, schemes), std::nullopt) << args.back();
}

TEST(ContactPicker, DesktopAnswers) {
    using namespace kestrova::contactpicker_plugin;
    // On the desktop the answer is a status and not a failure. The name and phone keys stay
    // present as null, so a reader finds the same fields.
    EXPECT_EQ(pick_contact(), (json{{"name", nullptr}, {"phone", nullptr}, {"status", "error"}}));
    EXPECT_EQ(request_camera_permission(), (json{{"status", "error"}}));
}

TEST(ContactPicker, SavePdfCopiesAnAppFileIntoDownloadsAndNothingElse) {
    using kestrova::contactpicker_plugin::save_pdf_to_downloads;
    kestrova::testing::TempDir tmp;
    // The downloads folder is only named here and never created by the test, so the first save has
    // to create it.
    fs::path cache = tmp.path() / "cache", downloads = tmp.path() / "Downloads", secrets = tmp.path() / "home";
    fs::create_directories(cache);
    fs::create_directories(secrets);
    std::ofstream(cache / "inv.pdf") << "%PDF-1.7 new";
    std::ofstream(secrets / "id_rsa") << "secret";
    // The folders from which a file may be saved. The home folder is left out, which makes id_rsa
    // a file outside the application.
    const std::vector<fs::path> sources = {cache};

    auto saved = save_pdf_to_downloads((cache / "inv.pdf").string(), "Invoice 7.pdf", downloads, sources);
    ASSERT_TRUE(saved.ok()) << saved.error().message;
    EXPECT_EQ(saved.value()["status"], "ok");
    EXPECT_EQ(saved.value()["displayName"], "Invoice 7.pdf");
    // The address is percent-encoded, so the blank in "Invoice 7.pdf" becomes %20, while the
    // display name keeps the blank.
    EXPECT_EQ(saved.value()["uri"], "file://" + (downloads / "Invoice%207.pdf").string());
    std::ifstream in(downloads / "Invoice 7.pdf");
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), "%PDF-1.7 new");
    // Saving again replaces the file of that name.
    std::ofstream(cache / "inv.pdf") << "%PDF-1.7 newer";
    // Saving under a name already in use overwrites that file. This differs from
    // free_download_path, which moves on to a numbered name.
    ASSERT_TRUE(save_pdf_to_downloads((cache / "inv.pdf").string(), "Invoice 7.pdf", downloads, sources).ok());
    std::ifstream again(downloads / "Invoice 7.pdf");
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(again)), {}), "%PDF-1.7 newer");

    struct Case {
        std::string source, name, error;
    };
    // Every source here exists, so a refusal is never about a missing file. The first three fail
    // on the name alone: one with a folder in it, one that is the parent folder and one that is
    // empty. The last source begins with the cache path but climbs out of it into home, so
    // comparing only the start of the text would let it through.
    const std::vector<Case> refused = {
        {(cache / "inv.pdf").string(), "../escape.pdf", "invalid file name \"../escape.pdf\""},
        {(cache / "inv.pdf").string(), "..", "invalid file name \"..\""},
        {(cache / "inv.pdf").string(), "", "invalid file name \"\""},
        {(secrets / "id_rsa").string(), "k.pdf", "cannot save " + (secrets / "id_rsa").string() + ": not a file of the application"},
        {(cache / ".." / "home" / "id_rsa").string(), "k.pdf",
         "cannot save " + (cache / ".." / "home" / "id_rsa").string() + ": not a file of the application"},
    };
    for (const auto& c : refused) {
        auto r = save_pdf_to_downloads(c.source, c.name, downloads, sources);
        ASSERT_FALSE(r.ok()) << c.source << " " << c.name;
        EXPECT_EQ(r.error().message, c.error);
    }
    // Joined to the downloads folder, "../escape.pdf" would land here, one level up.
    EXPECT_FALSE(fs::exists(tmp.path() / "escape.pdf"));
    // Shows that the refused sources were not copied before the error was returned.
    EXPECT_FALSE(fs::exists(downloads / "k.pdf"));
}

TEST(ContactPicker, SavePdfRejectsBadArgumentsBeforeCopying) {
    kestrova::testing::TempDir tmp;
    kestrova::testing::FakeApp app(tmp.path());
    auto reg = kestrova::contactpicker_plugin::init_contactpicker_plugin();
    // This file is never created, so a call that got as far as copying would fail with a different
    // message from the ones expected below.
    const std::string file = (tmp.path() / "cache" / "com.kestrova.app" / "inv.pdf").string();
    const std::string prefix = "invalid args `payload` for command `save_pdf_to_downloads`: ";
    struct Case {
        json args;
        std::string detail;
    };
    // The cases go from the outside in: no payload, a payload that is not a map, a required field
    // missing, then fields of the wrong type. All of them are reported under `payload`, which is
    // why one prefix serves the whole table.
    const std::vector<Case> cases = {
        {json::object(), "command save_pdf_to_downloads missing required key payload"},
        {{{"payload", "inv.pdf"}}, "invalid type: string \"inv.pdf\", expected a map"},
        {{{"payload", {{"fileName", "k.pdf"}}}}, "command save_pdf_to_downloads missing required key sourcePath"},
        {{{"payload", {{"sourcePath", file}, {"fileName", 7}}}}, "invalid type: integer `7`, expected a string"},
        // bound before the copy is tried: the type error, not "no such file"
        {{{"payload", {{"sourcePath", file}, {"fileName", "k.pdf"}, {"openAfterSave", "yes"}}}},
         "invalid type: string \"yes\", expected a boolean"},
    };
    kestrova::ScopeValues scopes;
    const std::string command = "save_pdf_to_downloads";
    for (const auto& c : cases) {
        auto r = reg.handler(kestrova::PluginCall{app, command, c.args, scopes});
        ASSERT_TRUE(r && !r->ok()) << c.args.dump();
        EXPECT_EQ(r->error().message, prefix + c.detail);
    }
}

}  // namespace

namespace {
TEST(Downloads, OwnBlobsOnlyAndNeverOverAFile) {
    // A blob address counts as the application's own when the application's origin follows
    // "blob:". The refused ones are a blob of another origin, a plain address of the right origin
    // and a data address.
    EXPECT_TRUE(kestrova::shell::is_own_blob("blob:kestrova://app/3f2a", "kestrova://app"));
    EXPECT_FALSE(kestrova::shell::is_own_blob("blob:https://evil.example/3f2a", "kestrova://app"));
    EXPECT_FALSE(kestrova::shell::is_own_blob("kestrova://app/x.pdf", "kestrova://app"));
    EXPECT_FALSE(kestrova::shell::is_own_blob("data:text/plain,hi", "kestrova://app"));

    kestrova::testing::TempDir tmp;
    auto dir = tmp.path();
    struct Case { std::string suggested, want; };
    // The suggested name is cut down to its last part, with both kinds of slash as separators, and
    // loses its leading dot. If nothing usable is left, the name is "download". Two cases expect
    // that same name without a number, which shows that the function picks a path and creates no
    // file.
    for (const Case& c : std::vector<Case>{{"Sales_2026-12-20.xlsx", "Sales_2026-12-20.xlsx"}, {"../../etc/passwd", "passwd"},
                                           {"a\\b.csv", "b.csv"}, {"..", "download"}, {"", "download"}, {".hidden", "hidden"}})
        EXPECT_EQ(kestrova::shell::free_download_path(dir, c.suggested), dir / c.want) << c.suggested;
    // With the plain name and number 1 both taken, the next free name is number 2. The number goes
    // before the extension, so the file type is kept.
    std::ofstream(dir / "Backup.json") << "older";
    std::ofstream(dir / "Backup (1).json") << "older";
    EXPECT_EQ(kestrova::shell::free_download_path(dir, "Backup.json"), dir / "Backup (2).json");
}
}  // namespace
