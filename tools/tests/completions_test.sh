#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# The bash completions in use: options are offered, --keypair completes file
# names, and an option that takes a value never offers other options.
#   completions_test.sh GENERATE_REGISTRATION_DATA_FILE GENERATE_NODE_KEY_FILE
set -euo pipefail
source "$1"
source "$2"
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
touch "$folder/node.key"

complete_words() {  # the completions of generate_registration_data "$@" (last word is current)
  complete_program generate_registration_data "$@"
}
complete_program() {  # program, words
  COMP_WORDS=("$@")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  "_$1"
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
got=$(complete_program generate_node_key --keypair "$folder/no")
[ "$got" = "$folder/node.key" ] || { echo "generate_node_key --keypair gave: $got"; exit 1; }
got=$(complete_program generate_node_key "" | sort | tr '\n' ' ')
[ "$got" = "--help --keypair --output-json --show -h " ] ||
  { echo "generate_node_key options gave: $got"; exit 1; }
echo "bash completions behave"
