// SPDX-License-Identifier: Apache-2.0
// Reading the node's key file into its key pair, by the one set of rules
// that every program reading a key follows: the status (following symbolic
// links), exactly 32 bytes, the permission warning, a bounded read of the
// file opened afresh, and the derivation.
#pragma once

#include <cstdint>
#include <expected>
#include <string>
#include <string_view>

#include "base/error_value.h"
#include "bin/common/key_file.h"
#include "diagnostics/log.h"
#include "registration/node_key.h"

namespace veska::bin {

// "Keypair file {path} has insecure permissions (mode {octal bits}).
// Consider: chmod 600 {path}", for `path` as displayed.
std::string permission_warning(std::string_view path, std::uint32_t mode);

// Reads the key pair from the key file at `path`. The first failure is the
// error value: "stat keypair: {path}" or "read keypair: {path}" with the
// system's error as cause, "Keypair file must be exactly 32 bytes, got {n}
// bytes", or "invalid keypair: {key error}" when the bytes read are not 32
// after all. A file that group or others may access is still read, after
// the permission warning is emitted at `warning_site`. Key errors record
// their place when `record_location` is set.
std::expected<registration::NodeKeypair, base::ErrorValue> load_node_keypair(
    const std::string& path, KeyFileAccess& files,
    const diagnostics::EventSite& warning_site, bool record_location);

}  // namespace veska::bin
