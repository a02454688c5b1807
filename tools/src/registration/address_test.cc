// SPDX-License-Identifier: Apache-2.0
#include "registration/address.h"

#include <gtest/gtest.h>

#include "registration/base58.h"
#include "testing/vectors.h"

namespace veska::registration {
namespace {

using testing::from_hex;
using testing::load_vectors;

// The texts parse_account_address must map back to a default-constructed AccountId, and that
// format_account_address must produce for it; ZeroAccountUnderPrefixes42And0 checks both
// directions.
constexpr std::string_view kZeroAccountAddress =
    "5C4hrfjw9DjXZTzV3MwzrrAr9P1MJhSrvWGWqi1eSuyUpnhM";

// Copies the bytes of a hex string from the vector files into an AccountId in order. The size
// check reports a vector of the wrong length as a test failure.
AccountId account_from_hex(std::string_view hex) {
  AccountId account;
  const auto bytes = from_hex(hex);
  EXPECT_EQ(bytes.size(), 32u);
  std::copy(bytes.begin(), bytes.end(), account.bytes.begin());
  return account;
}

// Turns a parse result into a plain string: "accepted" on success, otherwise the error's bare
// name. Each rejection row can then compare against a C string, and a text that is wrongly
// accepted shows up as a mismatch that reads "accepted".
std::string error_of(std::string_view text) {
  const auto result = parse_account_address(text);
  if (result) return "accepted";
  return std::string(address_error_name(result.error()));
}

// The rejection table below compares against these exact names, so they must carry no enum scope
// or other decoration.
TEST(AddressTest, ErrorNamesAreBare) {
  EXPECT_EQ(address_error_name(AddressError::BadBase58), "BadBase58");
  EXPECT_EQ(address_error_name(AddressError::BadLength), "BadLength");
  EXPECT_EQ(address_error_name(AddressError::InvalidChecksum), "InvalidChecksum");
  EXPECT_EQ(address_error_name(AddressError::InvalidPrefix), "InvalidPrefix");
}

TEST(AddressTest, PublishedAddressesDecodeToTheirKeys) {
  const auto vectors = load_vectors("ss58.json");
  // The fixed count catches a truncated or swapped vector file, which the loop alone would pass
  // quietly.
  ASSERT_EQ(vectors.size(), 25u);
  for (const auto& v : vectors) {
    const auto address = v["address"].get<std::string>();
    const auto parsed = parse_account_address(address);
    ASSERT_TRUE(parsed.has_value()) << address;
    EXPECT_EQ(*parsed, account_from_hex(v["public_key_hex"].get<std::string>()))
        << address;
    // Rendering always uses prefix 42, so only those texts come back unchanged.
    if (v["network_prefix"] == 42) {
      EXPECT_EQ(format_account_address(*parsed), address);
    }
    // A two-byte network prefix adds one payload byte, and these vectors show that as 49
    // characters against the 48 that formatting emits for prefix 42.
    if (v["prefix_len"] == 2) {
      EXPECT_EQ(address.size(), 49u) << address;
    }
  }
}

// Reads two groups from one file: published addresses with keys decoded here, and generated
// boundary texts. Only boundary rows whose expect field is "accept" are checked; rows with any
// other value are skipped here.
TEST(AddressTest, SelfComputedBoundaryPrefixes) {
  const auto file = load_vectors("ss58_self_computed.json");
  for (const auto& v : file["published_addresses_self_decoded"]) {
    const auto parsed = parse_account_address(v["address"].get<std::string>());
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(*parsed,
              account_from_hex(v["public_key_hex_SELF_DECODED"].get<std::string>()));
  }
  for (const auto& v : file["boundary_cases_self_generated"]) {
    const auto address = v["address"].get<std::string>();
    if (v["expect"] == "accept") {
      const auto parsed = parse_account_address(address);
      ASSERT_TRUE(parsed.has_value()) << address;
      EXPECT_EQ(*parsed, account_from_hex(v["public_key_hex"].get<std::string>()));
    }
  }
}

TEST(AddressTest, RejectsEachWithItsError) {
  struct Case {
    std::string text;
    const char* error;
    const char* why;
  };
  // Each row gives a text, the error error_of must name, and a reason shown on failure. Base58
  // decoding rejects spaces, non-ASCII bytes and any character outside the alphabet; only then are
  // prefix, length and checksum checked, and "LUv" shows a bad prefix reported before a short
  // length. For example, 132 ones decode to 132 zero bytes, which fits the decoder's limit, so the
  // address layer reports BadLength. With 133 ones, base58_decode fails once its count of leading
  // ones passes 132, which gives BadBase58.
  const Case cases[] = {
      // Published failures.
      {"y9EMHt34JJo4rWLSaxoLGdYXvjgSXEd4zHUnQgfNzwES8b", "BadLength", "too short"},
      {"5GoKvZWG5ZPYL1WUovuHW3zJBWBP5eT8CbqjdRY4Q6iMa9cj", "InvalidChecksum", "checksum"},
      {"5GoKvZWG5ZPYL1WUovuHW3zJBWBP5eT8CbqjdRY4Q6iMaDwU", "InvalidChecksum", "checksum"},
      {"F3opIRbN5ZbjJNU511Kj2TLuzFcDq9BGduA9TgiECafpg29", "BadBase58", "letter I"},
      {"5EnxIUmEbw8DkENKiYuZ1DwQuMoB2UWEQJZZXrTsxoz7SpgG", "BadBase58", "letter I"},
      // Valid SS58, but not 32-byte accounts.
      {"KWCv1L3QX9LDPwY4VzvLmarEmXjVJidUzZcinvVnmxAJJCBou", "BadLength", "33-byte key"},
      {"4pbsSkWcBaYoFHrKJZp5fDVUKbqSYD9dhZZGvpp3vQ5ysVs5ybV", "BadLength", "33-byte key"},
      {"F7NZ", "BadLength", "1-byte account"},
      {"g4b", "BadLength", "1-byte account"},
      {"3xygo", "BadLength", "2-byte account"},
      {"zswfoZa", "BadLength", "4-byte account"},
      {"848Gh2GcGaZia", "BadLength", "8-byte account"},
      // Self-computed corruptions.
      {"DrdoJ1GaDK28eJxL2nsXSLns9pgwAukTSXS9xnC5jMg52F5B", "InvalidPrefix",
       "first byte 128"},
      {"5Gw54ghuAHodDGAS91DUxqvKa6PeT9bhDdns3ztBupY8pSym", "InvalidChecksum",
       "checksum bit"},
      {"5Gw54ghTWinQjyR72W2NHN7H9BcMzxA2cfVkGPnGEEC3qPNp", "InvalidChecksum",
       "account bit"},
      // Edge cases of the decoder's order of checks.
      {"", "BadLength", "empty"},
      {"1", "BadLength", "one zero byte"},
      {"2", "BadLength", "one byte"},
      {"LUv", "InvalidPrefix", "FF FF: prefix is checked before length"},
      // One byte of 0x80 or more: too short to hold a prefix, and the length
      // rule comes first.
      {"3D", "BadLength", "one byte 0x80"},
      {"5Q", "BadLength", "one byte 0xFF"},
      {std::string(132, '1'), "BadLength", "132 zero bytes"},
      {std::string(133, '1'), "BadBase58", "133 zero bytes"},
      {"5C4hrfjw9DjXZTzV3MwzrrAr9P1MJhSrvWGWqi1eSuyUpnhN", "InvalidChecksum",
       "last char"},
      {" 5C4hrfjw9DjXZTzV3MwzrrAr9P1MJhSrvWGWqi1eSuyUpnhM", "BadBase58", "leading space"},
      {"5C4hrfjw9DjXZTzV3MwzrrAr9P1MJhSrvWGWqi1eSuyUpnhM ", "BadBase58",
       "trailing space"},
      {"5C4hrfjw9DjXZTzV3MwzrrAr9P1MJhSrvWGWqi1eSuyUpnh\xC3\xA9", "BadBase58",
       "non-ASCII"},
      {"0x0000000000000000000000000000000000000000000000000000000000000000", "BadBase58",
       "hex form"},
  };
  // The reason text goes into the failure message so a mismatch names its row, and EXPECT lets the
  // remaining rows still run.
  for (const auto& c : cases) EXPECT_EQ(error_of(c.text), c.error) << c.why;
}

TEST(AddressTest, SingleHighBytesDecodeAsWritten) {
  // The texts of the BadLength rows above hold what they claim.
  for (const auto& [text, byte] : {std::pair{"3D", 0x80}, std::pair{"5Q", 0xFF}}) {
    // Worked through the alphabet, '3' is digit 2 and 'D' digit 12, so 2*58+12 = 128 = 0x80; '5'
    // is 4 and 'Q' is 23, so 4*58+23 = 255 = 0xFF. A failed decode becomes an empty Base58Bytes
    // through value_or, so it fails the comparison instead of reading an empty optional.
    const Base58Bytes decoded = base58_decode(text).value_or(Base58Bytes{});
    EXPECT_EQ(std::vector<std::uint8_t>(decoded.bytes().begin(), decoded.bytes().end()),
              std::vector<std::uint8_t>{static_cast<std::uint8_t>(byte)})
        << text;
  }
}

TEST(AddressTest, ZeroAccountUnderPrefixes42And0) {
  const AccountId zero;
  EXPECT_EQ(format_account_address(zero), kZeroAccountAddress);
  EXPECT_EQ(parse_account_address(kZeroAccountAddress), zero);
  // Network prefix 0: 33 zero bytes, then the two checksum bytes.
  const std::string prefix0 = std::string(33, '1') + "HC1";
  // Parsing accepts prefix 0 as well as 42 and gives the same account. Only the prefix-42 text is
  // checked against formatting, because rendering uses 42.
  EXPECT_EQ(parse_account_address(prefix0), zero);
}

TEST(AddressTest, RenderingIsAlways48CharactersStartingWith5) {
  AccountId ones;
  ones.bytes.fill(0xFF);
  // Covers every byte 0x00, every byte 0xFF, and every byte 0x77 from 64 sevens. Each must render
  // to 48 characters starting with '5' and parse back to the same account.
  for (const auto& account :
       {AccountId{}, ones, account_from_hex(std::string(64, '7'))}) {
    const auto text = format_account_address(account);
    EXPECT_EQ(text.size(), 48u);
    EXPECT_EQ(text[0], '5');
    EXPECT_EQ(parse_account_address(text), account);
  }
}

TEST(AddressTest, Blake2bMatchesPublishedVectors) {
  for (const auto& v : load_vectors("rfc7693_blake2b512.json")) {
    const auto digest = blake2b_512("", from_hex(v["input_hex"].get<std::string>()));
    EXPECT_EQ(std::vector<std::uint8_t>(digest.begin(), digest.end()),
              from_hex(v["output"].get<std::string>()));
  }
  const auto kat = load_vectors("blake2b_kat_unkeyed.json");
  // The fixed count guards against a truncated file, and each failure is tagged with the length of
  // its input.
  ASSERT_EQ(kat.size(), 256u);
  for (const auto& v : kat) {
    const auto input = from_hex(v["in"].get<std::string>());
    const auto digest = blake2b_512("", input);
    EXPECT_EQ(std::vector<std::uint8_t>(digest.begin(), digest.end()),
              from_hex(v["out"].get<std::string>()))
        << input.size();
    // The checksum is the same hash with "SS58PRE" in front.
    std::vector<std::uint8_t> prefixed = {'S', 'S', '5', '8', 'P', 'R', 'E'};
    prefixed.insert(prefixed.end(), input.begin(), input.end());
    // address_checksum must equal the whole 64-byte digest of "SS58PRE" followed by the input. The
    // cross-check test appends only its first two bytes when it builds addresses.
    EXPECT_EQ(address_checksum(input), blake2b_512("", prefixed));
  }
}

}  // namespace
}  // namespace veska::registration
