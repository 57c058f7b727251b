#!/usr/bin/env bash
# The list operations of parvolo-cli beside their coreutils counterparts, side
# by side: wall time (hyperfine) and peak memory (GNU time) on 1,000,000 lines
# of 10 characters, and the peak memory of every list operation on
# 10,000,000 lines against its limit of 2.5 times the input plus 16 MiB.
# Goals: no slower than the counterpart (reverse: at most twice tac's time).
set -euo pipefail
cli=$(realpath "${1:-build/parvolo-cli}")
lines=${LINES_SMALL:-1000000}
big_lines=${LINES_BIG:-10000000}

for tool in hyperfine /usr/bin/time shuf tac awk; do
  if ! command -v "$tool" >/dev/null; then
    echo "compare_list_ops.sh needs $tool (make bench installs it)" >&2
    exit 1
  fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# `count` lines in `file`: words of 10 characters from all four classes, or
# numbers of 10 characters with two decimals, half of them negative. Made by
# parvolo-cli from custom seeds, so they are the same in every run.
make_lines() {
  local kind=$1 count=$2 file=$3 seed=1
  : >"$file"
  while ((count > 0)); do
    local part=$((count < 1000000 ? count : 1000000))
    if [[ $kind == words ]]; then
      "$cli" generate -s "$seed" -n "$part" -l 10 -c 'Aa1%' >>"$file"
    else
      "$cli" generate -s "$seed" -n $((part - part / 2)) -k mask2 --mask '1111111(.)11' >>"$file"
      "$cli" generate -s "$seed" -n $((part / 2)) -k mask2 --mask '(-)111111(.)11' >>"$file"
    fi
    count=$((count - part))
    seed=$((seed + 1))
  done
}

mib() { awk -v kib="$1" 'BEGIN { printf "%.1f", kib / 1024 }'; }
peak_kib() { /usr/bin/time -f %M sh -c "$1 > /dev/null" 2>&1 >/dev/null | tail -n 1; }
size_of() { stat -c %s "$1"; }

# The mean wall time in seconds of each command, one a line.
wall_times() {
  local csv="$work/times.csv"
  # Its warnings about outliers would break the table.
  hyperfine --warmup 1 --runs "${RUNS:-5}" -N --style none --export-csv "$csv" "$@" >/dev/null 2>&1
  tail -n +2 "$csv" | cut -d, -f2
}

echo "Making $lines lines of words and of numbers..."
make_lines words "$lines" "$work/words.txt"
make_lines numbers "$lines" "$work/numbers.txt"

printf '\n%s lines of 10 characters (%s MiB of words, %s MiB of numbers)\n\n' "$lines" \
  "$(mib $(($(size_of "$work/words.txt") / 1024)))" \
  "$(mib $(($(size_of "$work/numbers.txt") / 1024)))"
printf '%-14s %-22s %9s %9s %7s %6s %9s %9s %9s\n' operation against parvolo/s other/s ratio goal \
  parvolo/MiB other/MiB limit/MiB
compare() {
  local name=$1 input=$2 ours=$3 theirs=$4 against=$5 goal=$6
  local times ours_s theirs_s ours_kib theirs_kib limit
  times=$(wall_times "$ours $input" "$theirs $input")
  ours_s=$(sed -n 1p <<<"$times")
  theirs_s=$(sed -n 2p <<<"$times")
  ours_kib=$(peak_kib "$ours $input")
  theirs_kib=$(peak_kib "$theirs $input")
  limit=$(awk -v b="$(size_of "$input")" 'BEGIN { printf "%.1f", 2.5 * b / 1048576 + 16 }')
  awk -v n="$name" -v a="$against" -v o="$ours_s" -v t="$theirs_s" -v g="$goal" \
    -v om="$(mib "$ours_kib")" -v tm="$(mib "$theirs_kib")" -v l="$limit" 'BEGIN {
      r = o / t
      printf "%-14s %-22s %9.3f %9.3f %6.2fx %5s%s %9s %9s %9s%s\n", n, a, o, t, r, "<=" g,
        (r <= g ? " " : "!"), om, tm, l, (om + 0 <= l + 0 ? "" : "  over the limit")
    }'
}
compare "pattern sort" "$work/words.txt" "$cli sort" "env LC_ALL=C sort" "LC_ALL=C sort" 1
compare "decimal sort" "$work/numbers.txt" "$cli sort --decimal" "env LC_ALL=C sort" \
  "LC_ALL=C sort" 1
compare "numeric sort" "$work/numbers.txt" "$cli sort --numbers" "sort -g" "sort -g" 1
compare "dedupe" "$work/words.txt" "$cli dedupe" "awk '!s[\$0]++'" "awk '!s[\$0]++'" 1
compare "shuffle" "$work/words.txt" "$cli shuffle" "shuf" "shuf" 1
compare "reverse" "$work/words.txt" "$cli reverse" "tac" "tac" 2

echo
echo "Peak memory at $big_lines lines, against 2.5 times the input plus 16 MiB..."
make_lines words "$big_lines" "$work/words.txt"
make_lines numbers "$big_lines" "$work/numbers.txt"
printf '\n%-22s %10s %12s %10s\n' operation input/MiB parvolo/MiB limit/MiB
for entry in "pattern sort|words|sort" "decimal sort|numbers|sort --decimal" \
  "numeric sort|numbers|sort --numbers" "dedupe|words|dedupe" "shuffle|words|shuffle" \
  "shuffle, custom seed|words|shuffle --seed 7" "reverse|words|reverse" \
  "zero point|numbers|zero-point on"; do
  IFS='|' read -r name kind command <<<"$entry"
  input="$work/$kind.txt"
  kib=$(peak_kib "$cli $command $input")
  awk -v n="$name" -v b="$(size_of "$input")" -v m="$(mib "$kib")" 'BEGIN {
      l = 2.5 * b / 1048576 + 16
      printf "%-22s %10.1f %12s %10.1f%s\n", n, b / 1048576, m, l, (m + 0 <= l ? "" : "  over")
    }'
done
