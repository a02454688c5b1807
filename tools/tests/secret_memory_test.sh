#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Nothing of the secret key stays in the process's memory at exit: for each
# way a run can end, gdb stops the program at exit_group and searches every
# writable mapping for the seed, the clamped scalar and the nonce prefix.
#   secret_memory_test.sh PROGRAM
set -uo pipefail
program=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
seed=$(head -c 32 /dev/urandom | od -An -tx1 | tr -d ' \n')
family=5GrwvaEF5zXb26Fz9rcQpDWS57CtERHpNehXCPcNoHGKutQY
child=5DA4D4GL5iakrn22h5uKoevgvo18Pqj5BcdEUv8etEDPdijA

passed=0 failed=0
# form name, expected exit status, environment for the scan, extra options
scan() {
  local name=$1 status=$2 key="$work/$1.key"
  shift 2
  (umask 077 && printf '%s' "$seed" | xxd -r -p >"$key")
  local report
  report=$(env -i PATH="$PATH" SCAN_SEED="$seed" SCAN_STDOUT="$work/$name.out" \
    "$@" SCAN_KEY="$key" gdb -q -batch -nx -x "$here/secret_memory_scan.py" \
    --args "$program" --family "$family" --child "$child" --miner-id 1 \
    --keypair "$key" ${EXTRA:-} 2>&1)
  local exit_line result
  exit_line=$(grep -m1 '^exit ' <<<"$report")
  result=$(grep -E '^(clean|found )' <<<"$report")
  if [ "$exit_line" = "exit $status" ] && [ "$result" = clean ]; then
    passed=$((passed + 1))
    echo "$name: $exit_line, $(grep -m1 '^scanned ' <<<"$report") bytes, clean"
  else
    failed=$((failed + 1))
    printf 'FAILED: %s (expected exit %s)\n%s\n' "$name" "$status" "$report"
  fi
}

scan human 0
EXTRA=--output-json scan json 0
scan dev_full 101 SCAN_STDOUT=/dev/full
# The key file grows to 64 bytes between its status and the read.
scan grown 1 SCAN_GROW="$work/grown.key"
echo "secret memory: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
