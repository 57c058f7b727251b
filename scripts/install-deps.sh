#!/usr/bin/env bash
# Installs the Debian packages the build needs, and nothing when all are there.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config make
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev libsodium-dev libargon2-dev zlib1g-dev libexpat1-dev
  poppler-utils
  xvfb xauth
  openbox
  # A Wayland compositor, with Qt's platform plugin for it and a reader of
  # its clipboard: the window runs under it once more.
  weston qt6-wayland wl-clipboard
  clang-format
  appstream desktop-file-utils man-db
  strace
  # The completion tests load the scripts into the shells themselves.
  zsh fish
  # The tests open every KeePass database we write with two readers of
  # others: KeePassXC's command-line tool and pykeepass.
  keepassxc python3-pykeepass
)
# Only the benchmarks compare against other generators and tools, and
# measure peak memory with GNU time.
if [[ "${1:-}" == "--bench" ]]; then
  packages+=(pwgen hyperfine time)
fi
# Only the package needs dpkg-shlibdeps, which names the libraries it depends
# on, and lintian, which checks it as Debian checks its own.
if [[ "${1:-}" == "--package" ]]; then
  packages+=(dpkg-dev lintian)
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
