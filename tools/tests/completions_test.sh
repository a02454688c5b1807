#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# The bash completion in use: options are offered, --keypair completes file
# names, and an option that takes a value never offers other options.
set -euo pipefail
source "$1"
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
touch "$folder/node.key"

complete_words() {  # the completions for the command line "$@" (last word is current)
  COMP_WORDS=(generate_registration_data "$@")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  _generate_registration_data
  printf '%s\n' "${COMPREPLY[@]}"
}

got=$(complete_words --o)
[ "$got" = "--output-json" ] || { echo "--o gave: $got"; exit 1; }
got=$(complete_words --keypair "$folder/no")
[ "$got" = "$folder/node.key" ] || { echo "--keypair gave: $got"; exit 1; }
for option in --family --child --miner-id --nonce; do
  got=$(complete_words "$option" --)
  [ -z "$got" ] || { echo "$option offered: $got"; exit 1; }
done
got=$(complete_words "" | sort | tr '\n' ' ')
[ "$got" = "--child --family --help --keypair --miner-id --nonce --output-json -h " ] ||
  { echo "all options gave: $got"; exit 1; }
echo "bash completion behaves"
