// SPDX-License-Identifier: Apache-2.0
// The verifier end to end: it accepts what the generator signs, rejects any
// one-bit change, and speaks the generator's error and usage forms.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <random>

#include "e2e.h"
#include "registration/address.h"

namespace veska::testing {
namespace {

// Runs the verifier as a separate process through launch, with its path from program_under_test
// given an environment variable name and a build default, and checks exit status and exact output.
// Signed inputs come from the generator via run_tool, using random seeds, addresses and nonces
// drawn from a fixed-seed engine, so every run repeats the same rounds. Helpers make one-bit
// changes to each verifier argument that keep it well formed. Two table-style tests pin the error
// lines, usage text and help text byte for byte.
const std::string kVerifier = program_under_test("VESKA_E2E_VERIFIER", VRD_BINARY);

// Always passes all five flags, with the nonce written in decimal.
Finished verify(const std::string& family, const std::string& child, std::uint64_t nonce,
                const std::string& node_id, const std::string& node_sig) {
  return launch({.program = kVerifier,
                 .argv = {"verify_registration_data", "--family", family, "--child",
                          child, "--nonce", std::to_string(nonce), "--node-id", node_id,
                          "--node-sig", node_sig}});
}

std::string random_address(std::mt19937_64& random) {
  registration::AccountId account;
  // Each account byte takes the low 8 bits of its own 64-bit draw.
  for (auto& b : account.bytes) b = static_cast<std::uint8_t>(random());
  return registration::format_account_address(account);
}

// `address` with one bit of its account bytes flipped, still a valid address.
std::string flip_account_bit(const std::string& address, unsigned bit) {
  // value() assumes a parseable address; callers only pass addresses the test formatted itself.
  auto account = registration::parse_account_address(address).value();
  // The byte index wraps modulo 32, so any bit lands in range: bit 77 flips mask 1 << 5 = 0x20 in
  // byte 77 / 8 = 9.
  account.bytes[bit / 8 % 32] ^= static_cast<std::uint8_t>(1u << (bit % 8));
  return registration::format_account_address(account);
}

std::string flip_hex_bit(std::string hex, unsigned bit) {
  // Skips the two-character prefix and wraps over the digits after it: for a 66-character id and
  // bit 300, 300 / 4 = 75, 75 % 64 = 11, so digit 13 has mask 1 << 0 flipped.
  const std::size_t digit = 2 + bit / 4 % (hex.size() - 2);
  const int value = std::stoi(hex.substr(digit, 1), nullptr, 16) ^ (1 << (bit % 4));
  // The XOR mask is below 16, so the result stays a single hex digit; the table always writes it
  // back in lowercase.
  hex[digit] = "0123456789abcdef"[value];
  return hex;
}

TEST(VerifyE2eTest, RoundTripsWithTheGeneratorAndRejectsEveryOneBitChange) {
  ScratchDir dir;
  // The fixed seed makes keys, addresses, nonces and flipped bits the same on every run.
  std::mt19937_64 random(7);
  const std::string bad = "Error: signature does not verify\n";
  for (int round = 0; round < 6; ++round) {
    std::vector<std::uint8_t> seed(32);
    for (auto& b : seed) b = static_cast<std::uint8_t>(random());
    // A file named per round holds the 32-byte seed that is passed as the keypair.
    const std::string key = dir.write("k" + std::to_string(round), seed);
    const std::string family = random_address(random);
    const std::string child = random_address(random);
    const std::uint64_t nonce = random();
    const auto generated = run_tool(
        {"generate_registration_data", "--family", family, "--child", child, "--miner-id",
         "3", "--keypair", key, "--nonce", std::to_string(nonce), "--output-json"});
    ASSERT_EQ(generated.status, 0) << generated.err;
    const auto json = nlohmann::json::parse(generated.out);
    const std::string id = json["node_id"];
    const std::string sig = json["node_sig"];

    const auto ok = verify(family, child, nonce, id, sig);
    EXPECT_EQ(ok.status, 0) << ok.err;
    EXPECT_EQ(ok.out, "valid\n");
    // Hex is accepted in either case.
    std::string upper = sig;
    // Starts at 2 so the prefix stays lowercase and only the digits change case.
    for (std::size_t i = 2; i < upper.size(); ++i)
      upper[i] = static_cast<char>(std::toupper(upper[i]));
    EXPECT_EQ(verify(family, child, nonce, id, upper).status, 0);

    // One draw feeds all five changes, and each helper reduces it to its own width.
    const auto bit = static_cast<unsigned>(random());
    const Finished changed[] = {
        verify(flip_account_bit(family, bit), child, nonce, id, sig),
        verify(family, flip_account_bit(child, bit), nonce, id, sig),
        verify(family, child, nonce ^ (std::uint64_t{1} << (bit % 64)), id, sig),
        verify(family, child, nonce, flip_hex_bit(id, bit), sig),
        verify(family, child, nonce, id, flip_hex_bit(sig, bit)),
    };
    for (const auto& got : changed) {
      EXPECT_EQ(got.status, 1) << round;
      EXPECT_EQ(got.out, "");
      // Every changed input still parses, so each one must fail with the same signature error
      // instead of a parse error.
      EXPECT_EQ(got.err, bad) << round;
    }
  }
}

TEST(VerifyE2eTest, ErrorsAndUsage) {
  // These have the required lengths, so they pass parsing and only signature checking can reject
  // them.
  const std::string id = "0x" + std::string(64, '0');
  const std::string sig = "0x" + std::string(128, '0');
  // Each verifier run happens while the array is built, before any expectation is checked.
  const struct {
    Finished got;
    int status;
    std::string err;
  } cases[] = {
      {verify("0x", "1", 0, id, sig), 1, "Error: invalid family SS58: BadBase58\n"},
      {verify(kFamilyAddress, "1", 0, id, sig), 1,
       "Error: invalid child SS58: BadLength\n"},
      {verify(kFamilyAddress, kChildAddress, 0, "0x12", sig), 1,
       "Error: invalid node id: expected 0x and 64 hexadecimal digits\n"},
      {verify(kFamilyAddress, kChildAddress, 0, id, sig.substr(1)), 1,
       "Error: invalid node signature: expected 0x and 128 hexadecimal digits\n"},
      {verify(kFamilyAddress, kChildAddress, 0, id, sig), 1,
       "Error: signature does not verify\n"},
      {launch(
           {.program = kVerifier, .argv = {"verify_registration_data", "--nonce", "1"}}),
       2,
       "error: the following required arguments were not provided:\n"
       "  --family <FAMILY>\n  --child <CHILD>\n  --node-id <NODE_ID>\n  --node-sig "
       "<NODE_SIG>\n"
       "\nUsage: verify_registration_data --family <FAMILY> --child <CHILD> --node-id "
       "<NODE_ID> --node-sig <NODE_SIG> --nonce <NONCE>\n\nFor more information, try "
       "'--help'.\n"},
  };
  // Only status and stderr are compared here, not stdout.
  for (const auto& c : cases) {
    EXPECT_EQ(c.got.status, c.status);
    EXPECT_EQ(c.got.err, c.err);
  }
}

TEST(VerifyE2eTest, HelpText) {
  const auto got =
      launch({.program = kVerifier, .argv = {"verify_registration_data", "-h"}});
  // Help exits with status 0 and prints to stdout, unlike the usage error above, which exits 2 on
  // stderr.
  EXPECT_EQ(got.status, 0);
  EXPECT_EQ(
      got.out,
      "Verify registration signatures for miners\n"
      "\n"
      "Usage: verify_registration_data [OPTIONS] --family <FAMILY> --child <CHILD> "
      "--node-id <NODE_ID> --node-sig <NODE_SIG>\n"
      "\n"
      "Options:\n"
      "      --family <FAMILY>      Family account SS58 address (parent that manages the "
      "miner)\n"
      "      --child <CHILD>        Child account SS58 address (receives rewards for "
      "this "
      "miner)\n"
      "      --nonce <NONCE>        Node ID nonce the registration was signed with "
      "[default: 0]\n"
      "      --node-id <NODE_ID>    Node public key: 0x and 64 hexadecimal digits\n"
      "      --node-sig <NODE_SIG>  Registration signature: 0x and 128 hexadecimal "
      "digits\n"
      "  -h, --help                 Print help\n");
}

}  // namespace
}  // namespace veska::testing
