// SPDX-License-Identifier: Apache-2.0
#include "registration/registration_message.h"

#include <gtest/gtest.h>

#include "registration/hex.h"

namespace veska::registration {
namespace {

// Builds an account with every byte set to value, so each 32-byte field is easy to spot in the
// encoded message.
AccountId filled_account(std::uint8_t value) {
  AccountId account;
  account.bytes.fill(value);
  return account;
}

// The node id bytes run 0xC0, 0xC1 and onwards, so a shifted or reversed copy would show up at a
// specific offset.
TEST(RegistrationMessageTest, LaysOutTheFieldsInOrder) {
  NodeId node_id;
  for (std::size_t i = 0; i < node_id.bytes.size(); ++i) {
    node_id.bytes[i] = static_cast<std::uint8_t>(0xC0 + i);
  }
  const auto message = encode_registration_message(
      filled_account(0x11), filled_account(0x22), node_id, 0x0102030405060708);
  const auto& b = message.bytes;
  // The offsets 17, 49, 81 and 113 are written as literal numbers, not taken from the header
  // constants, so a change to those constants fails here.
  EXPECT_EQ(std::string(b.begin(), b.begin() + 17), "VESKA_NODE_REG_V1");
  for (std::size_t i = 17; i < 49; ++i) EXPECT_EQ(b[i], 0x11) << i;
  for (std::size_t i = 49; i < 81; ++i) EXPECT_EQ(b[i], 0x22) << i;
  for (std::size_t i = 81; i < 113; ++i) EXPECT_EQ(b[i], 0xC0 + (i - 81)) << i;
  // The nonce 0x0102030405060708 must appear reversed, as 08 down to 01, because it is stored
  // little-endian.
  EXPECT_EQ(to_prefixed_hex(std::span(b).subspan(113)), "0x0807060504030201");
}

TEST(RegistrationMessageTest, NonceIsLittleEndian) {
  struct Case {
    std::uint64_t nonce;
    const char* bytes;
  };
  // A nonce of 256 checks the carry into the second byte, which encodes as 00 01. UINT64_MAX
  // checks that all eight bytes are written.
  const Case cases[] = {
      {0, "0x0000000000000000"},
      {1, "0x0100000000000000"},
      {256, "0x0001000000000000"},
      {UINT64_MAX, "0xffffffffffffffff"},
  };
  for (const auto& c : cases) {
    // Empty braces give all-zero accounts and node id, so only the nonce changes between cases.
    const auto message = encode_registration_message({}, {}, {}, c.nonce);
    EXPECT_EQ(to_prefixed_hex(std::span(message.bytes).subspan(kNonceOffset)), c.bytes);
  }
}

// Equal family and child are encoded without complaint, so the 32 bytes at offsets 17 to 48 must
// equal those at 49 to 80.
TEST(RegistrationMessageTest, SameFamilyAndChildAreAccepted) {
  const auto message =
      encode_registration_message(filled_account(0x33), filled_account(0x33), {}, 0);
  EXPECT_TRUE(std::equal(message.bytes.begin() + 17, message.bytes.begin() + 49,
                         message.bytes.begin() + 49));
}

// Empty input gives just the prefix. 0x0f checks that a leading zero nibble is kept, and 0xa5
// checks that the digits are lowercase.
TEST(HexTest, PrefixedLowercaseHighNibbleFirst) {
  EXPECT_EQ(to_prefixed_hex({}), "0x");
  const std::uint8_t bytes[] = {0x00, 0x0f, 0xa5, 0xff};
  EXPECT_EQ(to_prefixed_hex(bytes), "0x000fa5ff");
}

}  // namespace
}  // namespace veska::registration

namespace veska::registration {
namespace {

TEST(HexTest, ParsesPrefixedHexOfTheExactLength) {
  std::array<std::uint8_t, 2> out{};
  // Upper-case digits are accepted on input even though the output is always lowercase.
  EXPECT_TRUE(parse_prefixed_hex("0x0fA5", out));
  EXPECT_EQ(out, (std::array<std::uint8_t, 2>{0x0f, 0xa5}));
  // These are rejected: no prefix, a capital X prefix, too few or too many digits for the 2-byte
  // buffer, a non-hex digit, a space and the empty string.
  for (const char* bad :
       {"0fa5", "0X0fa5", "0x0fa", "0x0fa5ff", "0x0fg5", "0x 0fa", ""}) {
    EXPECT_FALSE(parse_prefixed_hex(bad, out)) << bad;
  }
}

}  // namespace
}  // namespace veska::registration
