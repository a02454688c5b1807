#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Installing a build tree into a staging prefix puts every file where the
# packages expect it.
#   install_test.sh BUILD_DIR
set -euo pipefail
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
cmake --install "$1" --prefix "$stage/usr" >/dev/null
cd "$stage/usr"
ls bin/generate_registration_data bin/verify_registration_data bin/generate_node_key \
  share/man/man1/generate_registration_data.1.gz \
  share/man/man1/verify_registration_data.1.gz share/man/man1/generate_node_key.1.gz \
  share/bash-completion/completions/generate_node_key \
  share/zsh/vendor-completions/_generate_node_key \
  share/fish/vendor_completions.d/generate_node_key.fish \
  share/bash-completion/completions/generate_registration_data \
  share/zsh/vendor-completions/_generate_registration_data \
  share/fish/vendor_completions.d/generate_registration_data.fish \
  share/doc/veska-tools/README.md share/doc/veska-tools/registration.schema.json \
  share/doc/veska-tools/copyright share/doc/veska-tools/changelog.gz
