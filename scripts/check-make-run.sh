#!/usr/bin/env bash
# Checks the README's set-up on a fresh clone in a temporary folder: `make run`, called from the
# examples through make -C as the first session does it, builds what a user runs (the program
# and its fit program) and none of the tests, says so in two lines, passes ARGS on and starts
# the program in the folder it was called from, whose files are on drive "A:". Then `make
# install` and `make deb` build only what they install, in a folder of their own, and take the
# examples by name: the files the first session left in examples/ stay out. lintian checks the
# package.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
clone=$work/quentaro

# The files a clone would have, as they are now: tracked and new ones, none that git ignores.
mkdir "$clone"
git -C "$root" ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' file; do [ -e "$root/$file" ] && printf '%s\0' "$file"; done |
    tar -C "$root" --null -T - -cf - | tar -C "$clone" -xf -

fail() {
  echo "fresh clone: $1"
  [ -f "$work/output" ] && sed 's/^/  | /' "$work/output"
  exit 1
}
# Object files or programs of the tests or the benchmarks in a build folder.
built_tests() { find "$1" \( -name 'quentaro_tests*' -o -name 'quentaro_bench*' \) -print -quit; }

cd "$clone/examples"
make --no-print-directory -C .. run ARGS="--keys first-session.keys --plots ." >"$work/output" 2>&1 ||
  fail "make run did not end with status 0"
[ "$(sed -n 1p "$work/output")" = "building build/quentaro" ] || fail "no line saying what it builds"
[ "$(sed -n 2p "$work/output")" = "built $clone/build/quentaro" ] || fail "no line saying what it built"
grep -q "Hit any key to return to menu" "$work/output" || fail "the first session did not reach the display"
grep -q "V2a= 1.7 V2b= 2.5" "$work/output" || fail "the example's model is not on the display"
[ -f plot-001.png ] || fail "no plot in the folder make was called from"
cmp -s MYSITE.PTF TWOLAYER.PTF || fail "the picks were not saved again on drive A:"

cd "$clone"
[ -x build/quentaro ] || fail "no program in build/"
[ -z "$(built_tests build)" ] || fail "make run built the tests or the benchmarks: $(built_tests build)"
build/quentaro fit --help >"$work/output" 2>&1 || fail "build/quentaro fit --help failed"
grep -q -- "--layers" "$work/output" || fail "build/quentaro fit --help shows no help"
build/quentaro fit examples/TWOLAYER.PTF --layers 2 >"$work/output" 2>&1 || fail "the fit failed"
grep -q "Fitted model: 2 layers" "$work/output" || fail "the fit did not fit the example"

examples="README.md TWOLAYER.PTF first-session-display.png first-session.keys"
make install PREFIX="$work/prefix" >"$work/output" 2>&1 || fail "make install failed"
[ -x "$work/prefix/bin/quentaro" ] || fail "make install installed no program"
[ -d build-install ] || fail "make install built in no folder of its own"
[ -z "$(built_tests build-install)" ] || fail "make install built the tests: $(built_tests build-install)"
[ "$(ls "$work/prefix/share/doc/quentaro/examples" | LC_ALL=C sort | tr '\n' ' ')" = "$examples " ] ||
  fail "make install put these examples in share/doc: $(ls "$work/prefix/share/doc/quentaro/examples")"

make deb >"$work/output" 2>&1 || fail "make deb failed"
package=$(ls build-install/package/*.deb)
[ "$(dpkg-deb -c "$package" | awk '{ print $NF }' | sed -n 's|^\./usr/share/doc/quentaro/examples/||p' |
    sed '/^$/d' | LC_ALL=C sort | tr '\n' ' ')" = "$examples " ] || fail "the package holds other examples"
bash tests/install/lintian_check.sh "$package" README.md
echo "fresh clone: make run builds the programs alone and runs them where it was called;" \
  "make install and make deb install what they should"
