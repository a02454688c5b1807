// SPDX-License-Identifier: Apache-2.0
#include "registration/node_key.h"

#include <gtest/gtest.h>

#include <new>

#include "registration/hex.h"
#include "testing/vectors.h"

namespace veska::registration {
namespace {

using testing::from_hex;
using testing::load_vectors;

// Throws on failure so that a bad vector stops the test. std::move is needed because NodeKeypair
// cannot be copied: NodeSecretKey deletes its copy operations.
NodeKeypair keypair_from_hex(std::string_view hex) {
  auto derived = derive_node_keypair(from_hex(hex));
  if (!derived) throw std::runtime_error("derive failed");
  return std::move(*derived);
}

std::string signature_hex(const NodeKeypair& keypair,
                          const std::vector<std::uint8_t>& m) {
  const auto sig = sign_registration_message(keypair, m);
  return testing::to_hex({sig.bytes.begin(), sig.bytes.end()});
}

TEST(NodeKeyTest, Rfc8032Section71) {
  const auto vectors = load_vectors("rfc8032_ed25519.json");
  // Each of the five vectors checks both the derived public key and the exact signature bytes,
  // which works because signing is deterministic.
  ASSERT_EQ(vectors.size(), 5u);
  for (const auto& v : vectors) {
    const auto keypair = keypair_from_hex(v["secret"].get<std::string>());
    EXPECT_EQ(to_prefixed_hex(keypair.node_id().bytes),
              "0x" + v["public"].get<std::string>())
        << v["name"];
    EXPECT_EQ(signature_hex(keypair, from_hex(v["message"].get<std::string>())),
              v["signature"].get<std::string>())
        << v["name"];
  }
}

TEST(NodeKeyTest, WycheproofLegacyValidSignaturesAreReproduced) {
  const auto file = load_vectors("wycheproof_legacy_eddsa_test.json");
  int checked = 0;
  for (const auto& group : file["testGroups"]) {
    const auto keypair = keypair_from_hex(group["key"]["sk"].get<std::string>());
    EXPECT_EQ(to_prefixed_hex(keypair.node_id().bytes),
              "0x" + group["key"]["pk"].get<std::string>());
    for (const auto& test : group["tests"]) {
      // Only rows marked valid are signed here, and each must reproduce the listed signature
      // exactly from the group's key.
      if (test["result"] != "valid") continue;
      EXPECT_EQ(signature_hex(keypair, from_hex(test["msg"].get<std::string>())),
                test["sig"].get<std::string>())
          << "tcId " << test["tcId"];
      ++checked;
    }
  }
  // The count catches groups or tests that are missing from the file, which the loop alone would
  // not notice.
  EXPECT_EQ(checked, 84);
}

TEST(NodeKeyTest, AllZeroKeyIsValidAndSigningIsDeterministic) {
  const std::vector<std::uint8_t> zeros(32, 0);
  const auto keypair = keypair_from_hex(std::string(64, '0'));
  const std::vector<std::uint8_t> message(121, 0xAB);
  // Signing the same message twice must give identical bytes, and changing every message byte by
  // one must change the signature.
  EXPECT_EQ(signature_hex(keypair, message), signature_hex(keypair, message));
  EXPECT_NE(signature_hex(keypair, message),
            signature_hex(keypair, std::vector<std::uint8_t>(121, 0xAC)));
  EXPECT_NE(keypair.node_id(), NodeId{});
}

TEST(NodeKeyTest, WrongLengthsGiveTheKeyError) {
  // Covers lengths on both sides of 32, including empty and 64 (the size of ExpandedSecretKey). By
  // default no location is recorded.
  for (std::size_t size : {0, 1, 31, 33, 64}) {
    const auto result = derive_node_keypair(std::vector<std::uint8_t>(size, 7));
    ASSERT_FALSE(result.has_value()) << size;
    EXPECT_FALSE(result.error().location().has_value()) << size;
  }
  // The caller decides whether the place is recorded: here, in node_key.cc.
  const auto located = derive_node_keypair(std::vector<std::uint8_t>(31, 0), true);
  ASSERT_FALSE(located.has_value());
  const std::string head = "NodeKeyError (tools/src/registration/node_key.cc:";
  EXPECT_EQ(located.error().report().substr(0, head.size()), head);
}

TEST(NodeKeyTest, ReportsInBothForms) {
  EXPECT_EQ(NodeKeyError(false, std::source_location::current()).report(),
            "signature error\n"
            "Caused by:\n"
            "    SecretKey must be 32 bytes in length");

  // Captured on its own line so the expected text can be rebuilt from the same file, line and
  // column that the error stores.
  const auto here = std::source_location::current();
  const NodeKeyError located(true, here);
  EXPECT_EQ(located.report(), "NodeKeyError (" + std::string(here.file_name()) + ":" +
                                  std::to_string(here.line()) + ":" +
                                  std::to_string(here.column()) +
                                  ")\n"
                                  "Caused by:\n"
                                  "    signature error\n"
                                  "    SecretKey must be 32 bytes in length");
  // Recorded names are relative to the project, not to the build machine.
  EXPECT_EQ(std::string_view(here.file_name()).substr(0, 6), "tools/");
}

TEST(NodeKeyTest, ReleasedSecretStorageHoldsZeros) {
  alignas(NodeKeypair) unsigned char storage[sizeof(NodeKeypair)];
  // Placement new and an explicit destructor call leave the storage readable after destruction.
  // The secret's offset is measured from its own pointer, not assumed.
  auto* keypair = new (storage) NodeKeypair(keypair_from_hex(std::string(64, 'f')));
  const auto* secret =
      reinterpret_cast<const unsigned char*>(keypair->secret().bytes().data());
  const std::size_t offset = static_cast<std::size_t>(secret - storage);
  ASSERT_LE(offset + 32, sizeof storage);
  // The 'f' seed puts 0xFF in the first secret byte, which shows the key was present before
  // destruction.
  EXPECT_EQ(storage[offset], 0xFF);
  keypair->~NodeKeypair();
  for (std::size_t i = 0; i < 32; ++i) EXPECT_EQ(storage[offset + i], 0) << i;
}

TEST(NodeKeyTest, ReleasedExpandedSecretHoldsZeros) {
  alignas(ExpandedSecretKey) unsigned char storage[sizeof(ExpandedSecretKey)];
  auto* expanded = new (storage) ExpandedSecretKey();
  // Filled with a non-zero pattern, so the zeros read afterwards can only come from the
  // destructor.
  expanded->bytes.fill(0xC3);
  const auto offset = static_cast<std::size_t>(
      reinterpret_cast<unsigned char*>(expanded->bytes.data()) - storage);
  expanded->~ExpandedSecretKey();
  for (std::size_t i = 0; i < 64; ++i) EXPECT_EQ(storage[offset + i], 0) << i;
}

TEST(NodeKeyTest, MoveAssigningAKeypairWipesTheSource) {
  NodeKeypair target = keypair_from_hex(std::string(64, '1'));
  NodeKeypair source = keypair_from_hex(std::string(64, 'e'));
  const NodeId source_id = source.node_id();
  // NodeKeypair's implicit move assignment moves its NodeSecretKey member, which zeros the
  // source's seed. The NodeId is copied and stays in the source.
  target = std::move(source);
  EXPECT_EQ(target.node_id(), source_id);
  for (auto b : target.secret().bytes()) EXPECT_EQ(b, 0xEE);
  // NOLINTNEXTLINE(bugprone-use-after-move,clang-analyzer-cplusplus.Move)
  for (auto b : source.secret().bytes()) EXPECT_EQ(b, 0);
}

TEST(NodeKeyTest, MovingWipesTheSource) {
  std::vector<std::uint8_t> bytes(32, 0x5A);
  NodeSecretKey source(std::span<const std::uint8_t, 32>(bytes.data(), 32));
  // The move constructor copies the bytes and then zeros the source, so the source is read
  // afterwards on purpose.
  NodeSecretKey moved(std::move(source));
  // NOLINTNEXTLINE(bugprone-use-after-move,clang-analyzer-cplusplus.Move)
  for (auto b : source.bytes()) EXPECT_EQ(b, 0);
  for (auto b : moved.bytes()) EXPECT_EQ(b, 0x5A);
}

}  // namespace
}  // namespace veska::registration
