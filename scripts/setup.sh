#!/usr/bin/env bash
# Installs the Debian packages that building and testing need, only those that are missing.
# Quiet when everything is present. As root it runs apt-get, otherwise sudo where that works
# without a password; failing both, it prints the exact command to run.
set -euo pipefail

packages=(g++ cmake make ninja-build pkg-config libncurses-dev libgtest-dev libpng-dev libsixel-dev
  tmux scdoc libtomlplusplus-dev nlohmann-json3-dev libceres-dev libeigen3-dev
  libbenchmark-dev libcairo2-dev libsegyio-dev)
# What `make deb` needs: dpkg-shlibdeps computes the dependencies, with file.
package_tools=(dpkg-dev file)
if [ "${1:-}" = "--package" ]; then
  packages+=("${package_tools[@]}")
fi
if [ "${1:-}" = "--test" ]; then
  packages+=(clang libclang-rt-14-dev libsixel-bin man-db groff-base lintian librsvg2-bin poppler-utils
    "${package_tools[@]}")
fi

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [ "$status" = "install ok installed" ] || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

install=(apt-get install -y --no-install-recommends "${missing[@]}")
if [ "$(id -u)" -eq 0 ]; then
  runner=()
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
  runner=(sudo -n)
else
  echo "quentaro needs these Debian packages: ${missing[*]}" >&2
  echo "run: sudo apt-get update && sudo ${install[*]}" >&2
  exit 1
fi
echo "installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${runner[@]}" apt-get update -q >/dev/null
"${runner[@]}" "${install[@]}" </dev/null
