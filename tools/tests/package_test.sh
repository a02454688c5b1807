#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# The built packages: lintian accepts the .deb without an error or warning,
# its extracted programs run against the system's shared libraries, and the
# .tar.gz holds fully static programs that run as they are.
#   package_test.sh PACKAGE.deb PACKAGE.tar.gz
set -uo pipefail
deb=$1 tgz=$2
passed=0 failed=0
check() {  # name, command...
  local name=$1
  shift
  if out=$("$@" 2>&1); then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    printf 'FAILED: %s\n%s\n' "$name" "$out"
  fi
}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Root is what CI runs as; lintian's remark about it is not about the package.
lintian_clean() {
  local report
  report=$(lintian --pedantic --fail-on error,warning "$deb" 2>&1) || { echo "$report"; return 1; }
  grep -v '^running with root privileges is not recommended!$' <<<"$report" | grep -q . &&
    { echo "$report"; return 1; }
  return 0
}
check "lintian reports nothing" lintian_clean

dpkg-deb -x "$deb" "$work/deb"
tar -xzf "$tgz" -C "$work"
tgz_root=$(find "$work" -maxdepth 1 -name 'veska-tools_*' -type d)
for program in generate_registration_data verify_registration_data generate_node_key; do
  check "$program from the .deb runs" "$work/deb/usr/bin/$program" --help
  check "$program from the .deb is linked dynamically" \
    sh -c "file -L '$work/deb/usr/bin/$program' | grep -q 'dynamically linked'"
  check "$program from the .tar.gz runs" "$tgz_root/usr/bin/$program" --help
  check "$program from the .tar.gz is static and stripped" \
    sh -c "file -L '$tgz_root/usr/bin/$program' | grep 'statically linked' | grep -q ', stripped'"
done
check "manual pages are gzipped" test -s "$work/deb/usr/share/man/man1/verify_registration_data.1.gz"
echo "package: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
