#!/usr/bin/env bash
# The list operations of parvolo-cli beside their coreutils counterparts, run
# by turns in one run (bench/interleaved.sh): wall time and peak memory,
# medians and spreads, on LINES_SMALL (1,000,000) and LINES_BIG (10,000,000;
# 0 leaves them out) lines. The inputs: words of 10 characters from all four
# classes; the same with one pair of items that rank equal but are written
# differently, and with many such pairs; numbers of 10 characters, half of
# them negative, also with -0 and 0 among them; one-digit lines; and the
# words through a pipe. Each line names its goal (a ratio to the
# counterpart's time) and the memory limit: the input, 8 bytes an item and
# 16 MiB.
set -euo pipefail
cli=$(realpath "${1:-build/parvolo-cli}")
sizes=("${LINES_SMALL:-1000000}" "${LINES_BIG:-10000000}")

for tool in /usr/bin/time shuf tac awk; do
  if ! command -v "$tool" >/dev/null; then
    echo "compare_list_ops.sh needs $tool (make bench installs it)" >&2
    exit 1
  fi
done
source "$(dirname "$0")/interleaved.sh"
work=$interleaved_dir

# `count` lines in `file`, made by parvolo-cli from custom seeds, so they
# are the same in every run: words of 10 characters from all four classes,
# numbers of 10 characters with two decimals (half of them negative), or
# one digit.
make_lines() {
  local kind=$1 count=$2 file=$3 seed=1
  : >"$file"
  while ((count > 0)); do
    local part=$((count < 1000000 ? count : 1000000))
    case $kind in
      words) "$cli" generate -s "$seed" -n "$part" -l 10 -c 'Aa1%' >>"$file" ;;
      digits) "$cli" generate -s "$seed" -n "$part" -l 1 -c 1 >>"$file" ;;
      numbers)
        "$cli" generate -s "$seed" -n $((part - part / 2)) -k mask2 --mask '1111111(.)11' >>"$file"
        "$cli" generate -s "$seed" -n $((part / 2)) -k mask2 --mask '(-)111111(.)11' >>"$file"
        ;;
    esac
    count=$((count - part))
    seed=$((seed + 1))
  done
}

size_of() { stat -c %s "$1"; }
# The memory limit of an operation on `file`: the input, 8 bytes an item, 16 MiB.
limit_of() {
  awk -v b="$(size_of "$1")" -v n="$(wc -l <"$1")" \
    'BEGIN { printf "%.1f", (b + 8 * n) / 1048576 + 16 }'
}

for lines in "${sizes[@]}"; do
  ((lines > 0)) || continue
  echo "Making $lines lines of each kind..." >&2
  make_lines words "$lines" "$work/words.txt"
  make_lines numbers "$lines" "$work/numbers.txt"
  make_lines digits "$lines" "$work/digits.txt"
  # One pair that ranks equal under every pattern but differs (é and è
  # in UTF-8: bytes outside the four classes), near the start and the end.
  awk -v n="$lines" 'NR == 3 { print "caf\xc3\xa9" } NR == n - 3 { print "caf\xc3\xa8" } 1' \
    "$work/words.txt" >"$work/one-tie.txt"
  # Every tenth word also with a blank and a tab in its fifth place: pairs
  # that rank equal and differ, all through the list.
  awk 'NR % 10 == 0 { print substr($0, 1, 4) " " substr($0, 6); print substr($0, 1, 4) "\t" substr($0, 6) } 1' \
    "$work/words.txt" >"$work/many-ties.txt"
  # -0 and 0 once in every thousand numbers; and the same with every number
  # below zero, so that selection sort's order is played out for all of them.
  awk 'NR % 1000 == 0 { print "-0" } NR % 1000 == 500 { print "0" } 1' \
    "$work/numbers.txt" >"$work/zeros.txt"
  awk '!/^-/ { $0 = "-" $0 } NR % 1000 == 0 { print "-0" } NR % 1000 == 500 { print "0" } 1' \
    "$work/numbers.txt" >"$work/zeros-below.txt"

  printf '\n%s lines: %.1f MiB of words, %.1f MiB of numbers, %.1f MiB of digits\n\n' "$lines" \
    "$(awk -v b="$(size_of "$work/words.txt")" 'BEGIN { print b / 1048576 }')" \
    "$(awk -v b="$(size_of "$work/numbers.txt")" 'BEGIN { print b / 1048576 }')" \
    "$(awk -v b="$(size_of "$work/digits.txt")" 'BEGIN { print b / 1048576 }')"
  interleaved_header
  row() { # name against file ours peer goal
    interleaved "$1" "$2" "$work/$3" "$4" "$5" "$6" "$(limit_of "$work/$3")"
  }
  row "pattern sort" "LC_ALL=C sort" words.txt "exec $cli sort" "LC_ALL=C exec sort" 0.7
  row "pattern sort, one tie" "LC_ALL=C sort" one-tie.txt "exec $cli sort" \
    "LC_ALL=C exec sort" 0.7
  row "pattern sort, many ties" "LC_ALL=C sort" many-ties.txt "exec $cli sort" \
    "LC_ALL=C exec sort" 0.7
  row "decimal sort" "LC_ALL=C sort" numbers.txt "exec $cli sort --decimal" \
    "LC_ALL=C exec sort" 1
  row "numeric sort" "sort -g" numbers.txt "exec $cli sort --numbers" "exec sort -g" 1
  row "numeric sort" "sort -n" numbers.txt "exec $cli sort --numbers" "exec sort -n" 0.4
  row "numeric sort, -0 and 0" "sort -n" zeros.txt "exec $cli sort --numbers" \
    "exec sort -n" 0.4
  row "numeric sort, -0 and 0, all below zero" "sort -n" zeros-below.txt \
    "exec $cli sort --numbers" "exec sort -n" 0.4
  row "dedupe" "awk '!s[\$0]++'" words.txt "exec $cli dedupe" "exec awk '!s[\$0]++'" 1
  row "dedupe" "sort -u" words.txt "exec $cli dedupe" "LC_ALL=C exec sort -u" 1
  row "shuffle" "shuf" words.txt "exec $cli shuffle" "exec shuf" 1
  row "shuffle --seed 7" "shuf" words.txt "exec $cli shuffle --seed 7" "exec shuf" 0.8
  row "reverse" "tac" words.txt "exec $cli reverse" "exec tac" 1
  row "reverse from a pipe" "tac" words.txt "cat | $cli reverse" "cat | tac" 1
  row "shuffle from a pipe" "shuf" words.txt "cat | $cli shuffle" "cat | shuf" 1
  row "pattern sort, one digit" "LC_ALL=C sort" digits.txt "exec $cli sort" \
    "LC_ALL=C exec sort" 1
  row "numeric sort, one digit" "sort -n" digits.txt "exec $cli sort --numbers" \
    "exec sort -n" 1
  row "dedupe, one digit" "awk '!s[\$0]++'" digits.txt "exec $cli dedupe" \
    "exec awk '!s[\$0]++'" 1
  row "shuffle --seed 7, one digit" "shuf" digits.txt "exec $cli shuffle --seed 7" \
    "exec shuf" 1
  row "reverse, one digit" "tac" digits.txt "exec $cli reverse" "exec tac" 1
done
