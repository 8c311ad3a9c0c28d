#!/usr/bin/env bash
# Checks `make run` as the README promises it, called from another folder through make -C: it
# builds the program alone, says so in two lines, passes ARGS on, and starts the program in the
# folder it was called from, whose files are on drive "A:". Runs the README's first session
# there on a copy of the example.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$root/examples/TWOLAYER.PTF" "$root/examples/first-session.keys" "$work/"
cd "$work"

fail() {
  echo "make run: $1"
  sed 's/^/  | /' output
  exit 1
}

make --no-print-directory -C "$root" run BUILD="$work/build" \
  ARGS="--keys first-session.keys --plots ." >output 2>&1 || fail "did not end with status 0"
[ "$(sed -n 1p output)" = "building $work/build/quentaro" ] || fail "no line saying what it builds"
[ "$(sed -n 2p output)" = "built $work/build/quentaro" ] || fail "no line saying what it built"
grep -q "Hit any key to return to menu" output || fail "the first session did not reach the display"
grep -q "V2a= 1.7 V2b= 2.5" output || fail "the example's model is not on the display"
[ -f plot-001.png ] || fail "no plot in the folder make was called from"
cmp -s MYSITE.PTF TWOLAYER.PTF || fail "the picks were not saved again on drive A:"
[ -x build/quentaro ] || fail "no program in $work/build"
[ ! -e build/quentaro_tests ] || fail "the tests were built too"
echo "make run: builds the program alone and runs it where it was called"
