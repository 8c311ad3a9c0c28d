#!/usr/bin/env bash
# The Debian package that `make deb` makes: built by CPack into a temporary directory, its
# contents (the program, the manual page, the documentation, the completion), its version and
# its computed dependencies; then installed into a scratch root with dpkg --root, run there and
# removed again, which leaves nothing behind. The machine's own dpkg database is not touched.
# Usage: package_check.sh BUILD_DIRECTORY VERSION SOURCE_DIRECTORY
set -euo pipefail
build=$(cd "$1" && pwd)
version=$2
source=$3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "package check: $*" >&2
    failures=$((failures + 1))
}

cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 || {
    cat "$work/cpack.log" >&2
    exit 1
}
packages=("$work"/out/*.deb)
[ ${#packages[@]} -eq 1 ] || { echo "package check: not one package: ${packages[*]}" >&2; exit 1; }
package=${packages[0]}

check_contents() {
    local contents wanted
    contents=$(dpkg-deb -c "$package" | awk '{ print $NF }')
    for wanted in ./usr/bin/quentaro ./usr/libexec/quentaro/quentaro-fit \
        ./usr/share/man/man1/quentaro.1.gz ./usr/share/doc/quentaro/README.md \
        ./usr/share/doc/quentaro/copyright ./usr/share/doc/quentaro/changelog.gz \
        ./usr/share/bash-completion/completions/quentaro; do
        grep -qxF "$wanted" <<<"$contents" || fail "the package lacks $wanted"
    done
    if [ -d "$source/examples" ]; then
        grep -q '^\./usr/share/doc/quentaro/examples/.' <<<"$contents" ||
            fail "the package lacks the examples"
    fi
}

check_fields() {
    [ "$(dpkg-deb -f "$package" Package)" = quentaro ] || fail "the package is not named quentaro"
    [ "$(dpkg-deb -f "$package" Version)" = "$version" ] ||
        fail "the package's version is $(dpkg-deb -f "$package" Version), not $version"
    local depends library
    depends=$(dpkg-deb -f "$package" Depends)
    for library in libc6 libncursesw6 zlib1g libsixel1; do
        [[ $depends == *"$library "* ]] || fail "the computed dependencies lack $library: $depends"
    done
}

# The Maintainer field is QUENTARO_PACKAGE_MAINTAINER, a name and an address; the copyright
# file is in the machine-readable format, carries LICENSE, and names every library package the
# programs depend on; the changelog's entry is the package's version.
check_maintainer_copyright_changelog() {
    local maintainer
    maintainer=$(dpkg-deb -f "$package" Maintainer)
    [ "$maintainer" = "$(sed -n 's/^QUENTARO_PACKAGE_MAINTAINER:STRING=//p' "$build/CMakeCache.txt")" ] ||
        fail "the Maintainer field '$maintainer' is not QUENTARO_PACKAGE_MAINTAINER"
    [[ $maintainer =~ ^[^\<\>]+\ \<[^@\ ]+@[^\>\ ]+\>$ ]] || fail "the Maintainer '$maintainer' has no address"
    local unpacked=$work/unpacked
    dpkg-deb -x "$package" "$unpacked"
    local copyright=$unpacked/usr/share/doc/quentaro/copyright
    [ "$(sed -n 1p "$copyright")" = \
        "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ] ||
        fail "the copyright file does not open with the machine-readable format's line"
    # The licence's text, indented by one space, with " ." for its empty lines.
    sed -n '/^License: Expat$/,$p' "$copyright" | sed '1d; s/^ //; s/^\.$//' >"$work/license"
    diff -q "$work/license" <(sed -e :a -e '/^\n*$/{$d;N;ba' -e '}' "$source/LICENSE") >/dev/null ||
        fail "the copyright file does not carry LICENSE"
    local depends library
    depends=$(dpkg-deb -f "$package" Depends | tr ',|' '\n\n' | sed 's/(.*)//; s/ //g' | grep -v '\.so\.')
    for library in $depends; do
        grep -qF -e "($library," -e "($library)" -e " $library," -e " $library)" "$copyright" || fail "the copyright file names no licence for $library"
    done
    local changelog
    changelog=$(gzip -dc "$unpacked/usr/share/doc/quentaro/changelog.gz" | sed -n 1p)
    [ "$changelog" = "quentaro ($version) unstable; urgency=medium" ] ||
        fail "the changelog opens with '$changelog', not with version $version"
}

check_install_and_removal() {
    local root=$work/root said
    mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
    touch "$root/var/lib/dpkg/status"
    # The scratch root has no packages, so its dependencies cannot be met there.
    dpkg --force-not-root --force-depends --root="$root" -i "$package" >"$work/dpkg.log" 2>&1 ||
        fail "dpkg -i failed: $(cat "$work/dpkg.log")"
    said=$("$root/usr/bin/quentaro" --version) || fail "the installed program does not run"
    [ "$said" = "quentaro $version" ] || fail "the installed program says '$said'"
    dpkg --force-not-root --root="$root" -r quentaro >"$work/dpkg.log" 2>&1 ||
        fail "dpkg -r failed: $(cat "$work/dpkg.log")"
    local left
    left=$(cd "$root" && find . -path ./var -prune -o -print | grep -vx '\.' || true)
    [ -z "$left" ] || fail "dpkg -r left files behind: $left"
}

check_contents
check_fields
check_maintainer_copyright_changelog
if command -v dpkg >/dev/null; then check_install_and_removal; fi
if [ "$failures" -gt 0 ]; then
    echo "package check: $failures failures" >&2
    exit 1
fi
echo "package check: $(basename "$package") holds the program, the manual page, the docs and the completion"
