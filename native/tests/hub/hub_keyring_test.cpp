// The salt in a real Secret Service. scripts/tests/40-hub.sh runs these under a private session bus
// with a throw-away keyring and sets KESTROVA_TEST_KEYRING; elsewhere they are skipped, so a
// developer's own keyring is never touched.
#include <cstdlib>

#include "hub_test_support.hpp"

namespace kestrova::hub::test {
namespace {

bool private_keyring() { return std::getenv("KESTROVA_TEST_KEYRING") != nullptr; }

TEST(Keyring, SaltIsStoredUnderTheServiceAndAccountAndSurvivesARestart) {
    if (!private_keyring()) GTEST_SKIP() << "no private keyring";
    ASSERT_TRUE(SecretServiceStore::available());
    auto store = std::make_shared<SecretServiceStore>();
    auto before = store->read(kCredentialService, kLanSaltAccount);
    ASSERT_TRUE(before) << before.error().message;

    std::string salt;
    {
        Hub hub(loopback_options(store));
        ASSERT_TRUE(hub.start_hub("482913"));
        salt = hub.load_lan_salt().value();
    }
    auto stored = SecretServiceStore().read(kCredentialService, kLanSaltAccount);
    ASSERT_TRUE(stored && stored.value());
    EXPECT_EQ(*stored.value(), salt);
    Hub next_run(loopback_options(std::make_shared<SecretServiceStore>()));
    EXPECT_EQ(next_run.load_lan_salt().value(), salt);
}

TEST(Keyring, DefaultStoreUsesTheKeyringAndTakesOverASaltLeftInTheFile) {
    if (!private_keyring()) GTEST_SKIP() << "no private keyring";
    ASSERT_TRUE(SecretServiceStore::available());
    // A salt written while no keyring ran stays the salt once one runs.
    FileStore file(std::filesystem::path(std::getenv("XDG_DATA_HOME")) / "com.kestrova.app" / "credentials");
    ASSERT_TRUE(file.write("Kestrova-test", "from_file", "ZmlsZQ=="));
    auto store = default_credential_store();
    auto got = store->read("Kestrova-test", "from_file");
    ASSERT_TRUE(got && got.value());
    EXPECT_EQ(*got.value(), "ZmlsZQ==");
    auto copied = SecretServiceStore().read("Kestrova-test", "from_file");
    ASSERT_TRUE(copied && copied.value());
    EXPECT_EQ(*copied.value(), "ZmlsZQ==");

    ASSERT_TRUE(store->write("Kestrova-test", "fresh", "a2V5cmluZw=="));
    EXPECT_EQ(*SecretServiceStore().read("Kestrova-test", "fresh").value(), "a2V5cmluZw==");
    EXPECT_FALSE(file.read("Kestrova-test", "fresh").value());
}

}  // namespace
}  // namespace kestrova::hub::test
