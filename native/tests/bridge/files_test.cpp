#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "bridge/files.hpp"
#include "support_app_handle.hpp"

namespace {
namespace fs = std::filesystem;

std::string content_of(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

TEST(ReplaceFile, WritesAFreshOwnerOnlyFileAndNeverThroughALink) {
    kestrova::testing::TempDir tmp;
    const fs::path target = tmp.path() / "salt", victim = tmp.path() / "victim";
    std::ofstream(victim) << "keep me";
    // A link planted where the new file is first written must not be followed.
    fs::create_symlink(victim, tmp.path() / "salt.tmp");
    ASSERT_TRUE(kestrova::replace_file(target, "secret", 0600).ok());
    EXPECT_EQ(content_of(target), "secret");
    EXPECT_EQ(content_of(victim), "keep me");
    EXPECT_FALSE(fs::is_symlink(target));
    EXPECT_FALSE(fs::exists(fs::symlink_status(tmp.path() / "salt.tmp")));
    struct stat st {};
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    ASSERT_TRUE(kestrova::replace_file(target, "newer", 0600).ok());
    EXPECT_EQ(content_of(target), "newer");
}

TEST(ReplaceFile, FailuresSayWhereAndLeaveNothingBehind) {
    kestrova::testing::TempDir tmp;
    auto missing = kestrova::replace_file(tmp.path() / "no" / "f", "x", 0600);
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error().message, "cannot write " + (tmp.path() / "no" / "f.tmp").string() +
                                           ": No such file or directory");
    // A folder in the target's place cannot be renamed over.
    fs::create_directories(tmp.path() / "dir" / "inside");
    auto over_folder = kestrova::replace_file(tmp.path() / "dir", "x", 0600, ".partial");
    ASSERT_FALSE(over_folder.ok());
    EXPECT_EQ(over_folder.error().message.rfind("cannot replace " + (tmp.path() / "dir").string() + ": ", 0), 0u)
        << over_folder.error().message;
    EXPECT_FALSE(fs::exists(tmp.path() / "dir.partial"));
}

}  // namespace
