// SPDX-License-Identifier: Apache-2.0
// Verification against the published Wycheproof Ed25519 cases.
#include <gtest/gtest.h>

#include "registration/node_key.h"
#include "testing/vectors.h"

namespace veska::registration {
namespace {

using testing::from_hex;

// Every case in every group is checked. A case counts as verified only if its key and signature
// decode to exactly 32 and 64 bytes and the signature verifies.
TEST(VerifyTest, WycheproofInvalidCasesFailAndValidOnesPass) {
  const auto file = testing::load_vectors("wycheproof_ed25519_test.json");
  int invalid = 0;
  int valid = 0;
  for (const auto& group : file["testGroups"]) {
    const auto pk = from_hex(group["publicKey"]["pk"].get<std::string>());
    for (const auto& test : group["tests"]) {
      const auto sig = from_hex(test["sig"].get<std::string>());
      const auto msg = from_hex(test["msg"].get<std::string>());
      bool verified = false;
      // A key or signature of the wrong size is never passed in, so it stays unverified, which
      // meets only the expectation for cases marked invalid.
      if (pk.size() == 32 && sig.size() == 64) {
        NodeId id;
        std::copy(pk.begin(), pk.end(), id.bytes.begin());
        NodeSignature signature;
        std::copy(sig.begin(), sig.end(), signature.bytes.begin());
        verified = verify_registration_signature(id, signature, msg);
      }
      // Every result other than "invalid" is expected to verify and is counted as valid.
      if (test["result"] == "invalid") {
        EXPECT_FALSE(verified) << "tcId " << test["tcId"] << " " << test["comment"];
        ++invalid;
      } else {
        EXPECT_TRUE(verified) << "tcId " << test["tcId"] << " " << test["comment"];
        ++valid;
      }
    }
  }
  // The totals pin the vector file: 63 invalid plus 88 others makes 151 cases, so a file with
  // cases added, removed or moved between classes fails here even if each case passes.
  EXPECT_EQ(invalid, 63);
  EXPECT_EQ(valid, 88);
}

}  // namespace
}  // namespace veska::registration
