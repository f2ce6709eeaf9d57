/*
 * Checks the two gates an update passes: its signature and the feed that offers it. Signer makes a
 * fresh key pair and builds key and signature texts in the minisign layout, so valid and damaged
 * inputs can be produced without stored keys. The signature test feeds these to verify_minisign,
 * and the feed test alters one field at a time of a valid feed for parse_feed. Both compare exact
 * messages, so an input must fail at the expected check and not merely fail.
 */
#include <gtest/gtest.h>
#include <sodium.h>

#include "shell/plugins/updater.hpp"

namespace {
using namespace kestrova::shell::updater;

std::string b64(const std::string& bin) {
    // The length macro counts the closing zero byte that libsodium writes, so the last character
    // is dropped below. Three bytes give a buffer of 5 and a text of 4.
    std::string out(sodium_base64_ENCODED_LEN(bin.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(out.data(), out.size(), reinterpret_cast<const unsigned char*>(bin.data()), bin.size(),
                      sodium_base64_VARIANT_ORIGINAL);
    out.resize(out.size() - 1);
    return out;
}

// Returns the bare 64-byte signature without the message. The key must come from a Signer, whose
// constructor also starts libsodium.
std::string sign(const std::string& msg, const unsigned char* sk) {
    unsigned char sig[crypto_sign_BYTES];
    crypto_sign_detached(sig, nullptr, reinterpret_cast<const unsigned char*>(msg.data()), msg.size(), sk);
    return std::string(reinterpret_cast<char*>(sig), sizeof sig);
}

// A minisign key pair and signatures, made the way the minisign tool makes them.
struct Signer {
    unsigned char pk[crypto_sign_PUBLICKEYBYTES], sk[crypto_sign_SECRETKEYBYTES];
    std::string key_id;
    Signer() {
        // Only a negative result is a failure. A second Signer gets 1, which means the library was
        // already started.
        if (sodium_init() < 0) throw std::runtime_error("libsodium did not start");
        crypto_sign_keypair(pk, sk);
        key_id.resize(8);
        randombytes_buf(key_id.data(), 8);
    }
    // The key line holds 42 bytes before encoding: 2 for the algorithm, 8 for the key id and 32
    // for the key. The whole two-line file is then encoded once more, as the updater's setting
    // expects.
    std::string public_key_setting() const {
        std::string file = "untrusted comment: minisign public key\n" +
                           b64("Ed" + key_id + std::string(reinterpret_cast<const char*>(pk), sizeof pk)) + "\n";
        return b64(file);
    }
    // Builds the four-line signature file. The prehashed form signs the 64-byte BLAKE2b hash of
    // the data and is marked "ED"; the other signs the data itself and is marked "Ed". Passing an
    // id puts another key's id on this signer's signature.
    std::string signature(const std::string& data, bool prehashed = true, std::string comment = "timestamp:1 file:k",
                          std::string id = "") const {
        std::string message = data;
        if (prehashed) {
            unsigned char h[64];
            crypto_generichash(h, 64, reinterpret_cast<const unsigned char*>(data.data()), data.size(), nullptr, 0);
            message.assign(reinterpret_cast<char*>(h), 64);
        }
        std::string sig = sign(message, sk);
        // The second signature covers the first one together with the trusted comment, so neither
        // can be exchanged on its own.
        std::string global = sign(sig + comment, sk);
        std::string file = "untrusted comment: signature from minisign secret key\n" +
                           b64((prehashed ? "ED" : "Ed") + (id.empty() ? key_id : id) + sig) + "\ntrusted comment: " +
                           comment + "\n" + b64(global) + "\n";
        return b64(file);
    }
};

TEST(Updater, MinisignSignaturesAreVerifiedBeforeInstalling) {
    Signer s, other;
    const std::string package = "new program bytes";
    EXPECT_TRUE(verify_minisign(s.public_key_setting(), s.signature(package), package).ok());
    EXPECT_TRUE(verify_minisign(s.public_key_setting(), s.signature(package, false), package).ok());

    struct Case {
        const char* what;
        std::string key, signature, data, error;
    };
    const std::string key = s.public_key_setting();
    std::string forged_comment = s.signature(package);
    {
        // Same signature lines, trusted comment changed afterwards.
        std::string text(forged_comment.size(), '\0');
        size_t len = 0;
        // The outer encoding has to come off before the comment can be edited. Decoded text is
        // shorter than its encoding, so a buffer of the encoded size is large enough.
        sodium_base642bin(reinterpret_cast<unsigned char*>(text.data()), text.size(), forged_comment.data(),
                          forged_comment.size(), nullptr, &len, nullptr, sodium_base64_VARIANT_ORIGINAL);
        text.resize(len);
        // The number 11 is the length of "timestamp:1". Base64 has no colon, so the search cannot
        // hit one of the signature lines.
        text.replace(text.find("timestamp:1"), 11, "timestamp:2");
        forged_comment = b64(text);
    }
    // The cases stop at different checks. A foreign key with its own id is refused on the id,
    // while the same key under the expected id gets past that and fails on the signature itself.
    // The forged comment leaves the package signature valid, so only the second signature gives it
    // away.
    const std::vector<Case> cases = {
        {"tampered package", key, s.signature(package), package + "!",
         "the update's signature does not match: the package was not installed"},
        {"other key, same id", key, other.signature(package, true, "c", s.key_id), package,
         "the update's signature does not match: the package was not installed"},
        {"other key id", key, other.signature(package), package, "the update was signed with another key"},
        {"changed trusted comment", key, forged_comment, package, "the update signature's trusted comment does not match"},
        {"no key in this build", "", s.signature(package), package, "this build has no update public key"},
        {"not a key", "bm90IGEga2V5", s.signature(package), package, "the update public key is not a minisign key"},
        {"not a signature", key, "%%%", package, "the update signature is not base64"},
        {"truncated signature", key, b64("untrusted comment: x\nRUQ=\n"), package,
         "the update signature is not a minisign signature"},
    };
    for (const auto& c : cases) {
        auto r = verify_minisign(c.key, c.signature, c.data);
        ASSERT_FALSE(r.ok()) << c.what;
        EXPECT_EQ(r.error().message, c.error) << c.what;
    }
}

TEST(Updater, FeedOffersOnlyNewerHttpsPackagesWithSignatures) {
    const auto current = kestrova::config::parse_version("1.1.7").value();
    // A complete offer, newer than 1.1.7 and for this platform. The variants below are copies with
    // one thing changed.
    nlohmann::json feed = {{"version", "1.2.0"},
                           {"notes", "Faster billing"},
                           {"pub_date", "2026-12-01T00:00:00Z"},
                           {"platforms", {{"linux-x86_64", {{"url", "https://dl.example/k.bin"}, {"signature", "c2ln"}}}}}};
    auto r = parse_feed(feed, current);
    ASSERT_TRUE(r.ok() && r.value());
    EXPECT_EQ(r.value()->url, "https://dl.example/k.bin");
    EXPECT_EQ(r.value()->notes, "Faster billing");

    auto same = feed;
    same["version"] = "1.1.7";
    // An equal version is not an error: the parse succeeds and holds no offer.
    EXPECT_FALSE(parse_feed(same, current).value().has_value());
    auto http = feed;
    http["platforms"]["linux-x86_64"]["url"] = "http://dl.example/k.bin";
    EXPECT_EQ(parse_feed(http, current).error().message, "the update package address is not https");
    auto unsigned_feed = feed;
    unsigned_feed["platforms"]["linux-x86_64"].erase("signature");
    EXPECT_EQ(parse_feed(unsigned_feed, current).error().message, "the update package has no signature");
    auto windows_only = feed;
    windows_only["platforms"] = {{"windows-x86_64", feed["platforms"]["linux-x86_64"]}};
    // A newer version without a package for this platform is an error, unlike the equal version
    // above.
    EXPECT_FALSE(parse_feed(windows_only, current).ok());
    EXPECT_FALSE(parse_feed(nlohmann::json{{"version", "soon"}}, current).ok());
    // Feeds often carry null notes; a field of the wrong type must not throw out of the parser.
    auto nulls = feed;
    nulls["notes"] = nullptr;
    nulls["pub_date"] = nullptr;
    auto with_nulls = parse_feed(nulls, current);
    ASSERT_TRUE(with_nulls.ok() && with_nulls.value());
    EXPECT_EQ(with_nulls.value()->notes, "");
    auto numeric = feed;
    numeric["platforms"]["linux-x86_64"]["signature"] = 5;
    // A signature that is not a string is treated as if there were none, so the message is the
    // same as for the erased field.
    EXPECT_EQ(parse_feed(numeric, current).error().message, "the update package has no signature");
}

}  // namespace
