#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# The fish completion in use, and the zsh completion's syntax (zsh needs a
# live terminal to complete, so only its parse is checked here).
#   completions_fish_zsh_test.sh FISH_FILE ZSH_FILE NODE_KEY_FISH_FILE NODE_KEY_ZSH_FILE
set -euo pipefail
fish_file=$1
zsh_file=$2
node_key_fish_file=$3
node_key_zsh_file=$4
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
touch "$folder/node.key"

fish_complete() { fish --no-config -c "source '$fish_file'; complete -C '$1'" | cut -f1; }

got=$(fish_complete 'generate_registration_data --o')
[ "$got" = "--output-json" ] || { echo "fish --o gave: $got"; exit 1; }
got=$(fish_complete "generate_registration_data --keypair $folder/no")
[ "$got" = "$folder/node.key" ] || { echo "fish --keypair gave: $got"; exit 1; }
for option in --family --child --miner-id --nonce; do
  got=$(fish_complete "generate_registration_data $option ")
  [ -z "$got" ] || { echo "fish $option offered: $got"; exit 1; }
done
got=$(fish --no-config -c "source '$node_key_fish_file'; complete -C 'generate_node_key --keypair $folder/no'" | cut -f1)
[ "$got" = "$folder/node.key" ] || { echo "fish generate_node_key --keypair gave: $got"; exit 1; }
got=$(fish --no-config -c "source '$node_key_fish_file'; complete -C 'generate_node_key --s'" | cut -f1)
[ "$got" = "--show" ] || { echo "fish generate_node_key --s gave: $got"; exit 1; }
echo "fish completions behave"

zsh -n "$zsh_file"
zsh -n "$node_key_zsh_file"
echo "zsh completions parse"
