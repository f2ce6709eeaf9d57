/*
 * Gives a test a private folder that disappears with it, and an application handle that names its
 * data and cache folders below a given root without creating them.
 */
#pragma once
// An AppHandle for tests: folders under a temporary root, no window.
#include <filesystem>
#include <string>

#include "bridge/app_handle.hpp"

namespace kestrova::testing {

class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kestrova-test-XXXXXX").string();
        // mkdtemp replaces the six X characters in place, so it needs a writable string.
        path_ = ::mkdtemp(pattern.data());
    }
    ~TempDir() {
        // Owner rights are restored first, because a folder made unreadable by a test could not be
        // emptied. The error code keeps the destructor from throwing.
        std::error_code ec;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

class FakeApp : public AppHandle {
public:
    explicit FakeApp(std::filesystem::path root) : root_(std::move(root)) {}
    Result<std::filesystem::path> app_data_dir() const override {
        if (fail_data_dir) return make_error("cannot resolve the user data folder");
        return root_ / "data" / "com.kestrova.app";
    }
    Result<std::filesystem::path> app_cache_dir() const override { return root_ / "cache" / "com.kestrova.app"; }
    WebKitWebView* main_web_view() const override { return nullptr; }
    Result<void> run_on_main_thread(const std::function<void()>& job) override {
        job();
        return success();
    }
    bool fail_data_dir = false;

private:
    std::filesystem::path root_;
};

}  // namespace kestrova::testing
