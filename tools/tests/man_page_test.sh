#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Each manual page renders without a single groff warning.
#   man_page_test.sh PAGE...
set -uo pipefail
status=0
for page in "$@"; do
  out=$(groff -ww -man -Tutf8 "$page" 2>&1 >/dev/null)
  if [ -n "$out" ]; then
    printf '%s:\n%s\n' "$page" "$out"
    status=1
  fi
done
exit $status
