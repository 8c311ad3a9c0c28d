#!/usr/bin/env bash
# Debian's package checker on a package: no error, and every warning it gives is one the
# README's packaging paragraph names, in backquotes, with its reason. Prints lintian's output.
# Usage: lintian_check.sh PACKAGE.deb README
set -euo pipefail
package=$1
readme=$2

command -v lintian >/dev/null ||
    { echo "lintian check: lintian is not installed (scripts/setup.sh --test installs it)" >&2; exit 1; }
# As root lintian says that it should not be; that line is no finding.
# lintian ends with status 2 both for errors found and for a package it could not check: only
# the absence of any finding tells the second.
status=0
output=$(lintian "$package" 2>&1) || status=$?
output=$(grep -v '^running with root privileges' <<<"$output" || true)
if [ "$status" -ne 0 ] && ! grep -q '^E: ' <<<"$output"; then
    printf '%s\n' "$output" >&2
    echo "lintian check: lintian could not check $package" >&2
    exit 1
fi
[ -n "$output" ] && printf '%s\n' "$output"

failures=0
while read -r kind _ tag _; do
    case $kind in
        E:) echo "lintian check: error $tag" >&2; failures=$((failures + 1)) ;;
        W:) grep -qF "\`$tag\`" "$readme" ||
                { echo "lintian check: warning $tag is not explained in the README" >&2
                  failures=$((failures + 1)); } ;;
    esac
done <<<"$output"
[ "$failures" -eq 0 ] || exit 1
echo "lintian check: $(basename "$package") has no errors and no unexplained warnings"
