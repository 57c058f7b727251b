#!/usr/bin/env bash
# Installs the Debian packages the build needs, and nothing when all are there.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config make
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev libsodium-dev
  poppler-utils
  xvfb xauth
  openbox
  clang-format
  appstream desktop-file-utils man-db
  strace
)
# Only the benchmarks compare against other generators and tools, and
# measure peak memory with GNU time.
if [[ "${1:-}" == "--bench" ]]; then
  packages+=(pwgen hyperfine time)
fi
# Only the package needs dpkg-shlibdeps, which names the libraries it depends on.
if [[ "${1:-}" == "--package" ]]; then
  packages+=(dpkg-dev)
fi
# Only the fuzzers need clang and its libFuzzer runtime.
if [[ "${1:-}" == "--fuzz" ]]; then
  packages+=(clang libclang-rt-dev)
fi

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)
  if [[ "$status" != "installed" ]]; then
    missing+=("$package")
  fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
if [[ $(id -u) -ne 0 ]]; then
  sudo=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
