#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "auth/pkce_backup.hpp"
#include "support_app_handle.hpp"

namespace {
namespace fs = std::filesystem;
using namespace kestrova::auth;

std::optional<std::string> read(kestrova::AppHandle& app) {
    auto r = oauth_pkce_backup_read(app);
    EXPECT_TRUE(r.ok()) << (r.ok() ? "" : r.error().message);
    return r.ok() ? r.value() : std::nullopt;
}

mode_t mode_of(const fs::path& p) {
    struct stat st {};
    ::stat(p.c_str(), &st);
    return st.st_mode & 0777;
}

TEST(PkceBackup, WriteReadClearRoundTripOwnerOnly) {
    kestrova::testing::TempDir tmp;
    kestrova::testing::FakeApp app(tmp.path());
    const fs::path dir = app.app_data_dir().value(), file = dir / "oauth_pkce_verifier.pending";
    EXPECT_EQ(read(app), std::nullopt);  // no backup: null, not an error

    ASSERT_TRUE(oauth_pkce_backup_write(app, "  verifier-one\n").ok());
    EXPECT_EQ(read(app), "verifier-one");
    std::ifstream in(file);
    std::string stored((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(stored, "verifier-one");  // trimmed, no line break
    EXPECT_EQ(mode_of(file), 0600u);
    EXPECT_EQ(mode_of(dir), 0700u);

    ASSERT_TRUE(oauth_pkce_backup_write(app, "verifier-two").ok());
    EXPECT_EQ(read(app), "verifier-two");
    EXPECT_FALSE(fs::exists(dir / "oauth_pkce_verifier.pending.tmp"));

    ASSERT_TRUE(oauth_pkce_backup_clear(app).ok());
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(read(app), std::nullopt);
    EXPECT_TRUE(oauth_pkce_backup_clear(app).ok());  // nothing to clear is fine too
}

TEST(PkceBackup, BlankVerifierWritesNothingAndBlankFileReadsAsNull) {
    kestrova::testing::TempDir tmp;
    kestrova::testing::FakeApp app(tmp.path());
    ASSERT_TRUE(oauth_pkce_backup_write(app, " \t\n ").ok());
    EXPECT_FALSE(fs::exists(app.app_data_dir().value()));  // the disk was not touched
    EXPECT_EQ(read(app), std::nullopt);

    fs::create_directories(app.app_data_dir().value());
    std::ofstream(app.app_data_dir().value() / "oauth_pkce_verifier.pending") << "  \n";
    EXPECT_EQ(read(app), std::nullopt);
}

TEST(PkceBackup, FolderFailuresRejectWriteAndReadButNotClear) {
    kestrova::testing::TempDir tmp;
    kestrova::testing::FakeApp app(tmp.path());
    app.fail_data_dir = true;
    auto w = oauth_pkce_backup_write(app, "v");
    ASSERT_FALSE(w.ok());
    EXPECT_EQ(w.error().message, "cannot resolve the user data folder");
    EXPECT_FALSE(oauth_pkce_backup_read(app).ok());
    EXPECT_TRUE(oauth_pkce_backup_clear(app).ok());

    // A file where the folder should be: creating the folder fails with its reason.
    kestrova::testing::FakeApp blocked(tmp.path() / "blocked");
    fs::create_directories(tmp.path() / "blocked" / "data");
    std::ofstream(tmp.path() / "blocked" / "data" / "com.kestrova.app") << "x";
    auto b = oauth_pkce_backup_write(blocked, "v");
    ASSERT_FALSE(b.ok());
    EXPECT_NE(b.error().message.find("cannot create"), std::string::npos) << b.error().message;
}

}  // namespace
