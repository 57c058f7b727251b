#!/usr/bin/env bash
# Generation by parvolo-cli beside the system's random source and other
# generators, run by turns in one run (bench/interleaved.sh): a million
# passwords of 10 and of 99 letters and digits against reading the random
# bytes they need from /dev/urandom (goal: at most twice that time), against
# tr over /dev/urandom and against pwgen; a million numbers between 1 and
# 1000000 against shuf -i (goal: 0.8 of its time).
set -euo pipefail
cli=$(realpath "${1:-build/parvolo-cli}")

for tool in pwgen shuf dd; do
  if ! command -v "$tool" >/dev/null; then
    echo "compare_cli.sh needs $tool (make bench installs it)" >&2
    exit 1
  fi
done
source "$(dirname "$0")/interleaved.sh"
none=/dev/null

# The random bytes that `count` characters of a set of 62 take: a byte is
# kept unless it falls among the 256 mod 62 rejected ones.
bytes_for() { awk -v c="$1" 'BEGIN { printf "%d", c * 256 / (256 - 256 % 62) + 1 }'; }

echo
interleaved_header
for length in 10 99; do
  count=$((1000000 * length))
  bytes=$(bytes_for "$count")
  ours="exec $cli generate --quantity 1000000 --length $length"
  interleaved "1000000 x $length" "urandom bytes" $none "$ours" \
    "exec dd if=/dev/urandom of=/dev/null bs=1M count=$((bytes / 1048576)) iflag=fullblock status=none" 2
  interleaved "1000000 x $length" "urandom+tr" $none "$ours" \
    "tr -dc 'A-Za-z0-9' < /dev/urandom | head -c $((count + 1000000))" 1
  # pwgen -s takes minutes for the longer passwords.
  if ((length == 10)); then
    interleaved "1000000 x $length" "pwgen -s" $none "$ours" "exec pwgen -s $length 1000000" 1
  fi
done
interleaved "numbers 1...1000000" "shuf -i -r" $none \
  "exec $cli generate --kind number --lower 1 --upper 1000000 --quantity 1000000" \
  "exec shuf -i 1-1000000 -n 1000000 -r" 0.8
