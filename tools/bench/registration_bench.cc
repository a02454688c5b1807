// SPDX-License-Identifier: Apache-2.0
// Micro-benchmarks of the hot operations, each beside the bare libsodium
// calls it is built on, so the overhead of our own code shows as a ratio.
#include <benchmark/benchmark.h>
#include <sodium.h>

#include <array>
#include <string>

#include "diagnostics/filter.h"
#include "registration/address.h"
#include "registration/node_key.h"
#include "registration/registration_message.h"

namespace {

using namespace veska;

// A 48-character address starting with '5', the shape format_account_address must produce;
// BM_FormatAccountAddress dereferences its parse result, so it has to parse.
const std::string kAddress = "5GrwvaEF5zXb26Fz9rcQpDWS57CtERHpNehXCPcNoHGKutQY";

void BM_ParseAccountAddress(benchmark::State& state) {
  for (auto _ : state)
    benchmark::DoNotOptimize(registration::parse_account_address(kAddress));
}
BENCHMARK(BM_ParseAccountAddress);

void BM_FormatAccountAddress(benchmark::State& state) {
  // Parsed once outside the loop, so only formatting is timed.
  const registration::AccountId account = *registration::parse_account_address(kAddress);
  for (auto _ : state)
    benchmark::DoNotOptimize(registration::format_account_address(account));
}
BENCHMARK(BM_FormatAccountAddress);

// The hash both address operations rest on.
void BM_BareChecksum(benchmark::State& state) {
  // The remaining 33 bytes after the first are zero-filled by aggregate initialization, so the
  // hashed input has the same length on every run.
  std::array<unsigned char, 7 + 33> input{'S', 'S', '5', '8', 'P', 'R', 'E', 42};
  std::array<unsigned char, 64> digest;
  for (auto _ : state) {
    // Asks crypto_generichash for a 64-byte digest with no key.
    crypto_generichash(digest.data(), digest.size(), input.data(), input.size(), nullptr,
                       0);
    benchmark::DoNotOptimize(digest);
  }
}
BENCHMARK(BM_BareChecksum);

void BM_RejectHugeAddress(benchmark::State& state) {
  // 131072 bytes, far past the 48 characters of kAddress, to time how the parser copes with
  // oversized input.
  const std::string huge(std::size_t{128} * 1024, 'z');
  for (auto _ : state)
    benchmark::DoNotOptimize(registration::parse_account_address(huge));
}
BENCHMARK(BM_RejectHugeAddress);

void BM_DeriveAndSign(benchmark::State& state) {
  // Only the first three bytes are set; the other 29 are zero, as in BM_BareDeriveAndSign's seed.
  const std::array<std::uint8_t, 32> seed{1, 2, 3};
  const registration::RegistrationMessage message{};
  for (auto _ : state) {
    // The key pair is derived inside the loop so each iteration pays for derivation and signing,
    // as in the bare version below.
    const auto keypair = registration::derive_node_keypair(seed);
    benchmark::DoNotOptimize(
        registration::sign_registration_message(*keypair, message.bytes));
  }
}
BENCHMARK(BM_DeriveAndSign);

void BM_BareDeriveAndSign(benchmark::State& state) {
  const std::array<unsigned char, 32> seed{1, 2, 3};
  // 121 zero bytes, the same length as the registration message that floor.c signs.
  const std::array<unsigned char, 121> message{};
  std::array<unsigned char, 32> pk;
  std::array<unsigned char, 64> sk;
  std::array<unsigned char, 64> sig;
  for (auto _ : state) {
    // pk and sk are overwritten on every iteration; only sig goes to DoNotOptimize.
    crypto_sign_seed_keypair(pk.data(), sk.data(), seed.data());
    crypto_sign_detached(sig.data(), nullptr, message.data(), message.size(), sk.data());
    benchmark::DoNotOptimize(sig);
  }
}
BENCHMARK(BM_BareDeriveAndSign);

void BM_InstallFilterOf10000Directives(benchmark::State& state) {
  std::string text;
  // Built once, outside the timed loop; the trailing comma leaves an empty last piece.
  for (int i = 0; i < 10000; ++i) text += "target" + std::to_string(i) + "=warn,";
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        diagnostics::LogFilter::parse(text, [](std::string_view) {}));
  }
}
BENCHMARK(BM_InstallFilterOf10000Directives)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // libsodium must be initialised before any benchmark calls it.
  if (sodium_init() < 0) return 1;
  // Takes the benchmark library's own flags out of argv before the run.
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
