// SPDX-License-Identifier: Apache-2.0
// Making a new node key file safely: fresh random bytes, a file that did not
// exist before, mode 600 whatever the umask, and on disk before success.
#pragma once

#include <expected>
#include <string>

#include "base/error_value.h"
#include "registration/node_key.h"

namespace veska::generate_node_key {

// Creates the key file `path` holding 32 bytes from libsodium's random
// source, and returns the node ID of that key. The steps: create the file
// exclusively (an existing path, a dangling symbolic link included, is an
// error), set mode 600, write all, sync the file, close it, sync its folder.
// The first failing step is the error: "create key file: {path}" when the
// file could not be made, else "create key file: {path}: {step}", with the
// system's error as cause; a file this call made is then removed. The key
// bytes are locked in memory where the system allows and wiped on release.
std::expected<registration::NodeId, base::ErrorValue> create_key_file(
    const std::string& path);

}  // namespace veska::generate_node_key
