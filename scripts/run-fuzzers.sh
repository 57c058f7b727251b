#!/usr/bin/env bash
# Runs each reader's fuzzer from build-fuzz/ for SECONDS, JOBS at a time,
# starting from fuzz/corpus/<reader>; what it adds goes to
# build-fuzz/corpus/<reader>, what fails to build-fuzz/artifacts/, its output
# to build-fuzz/logs/<reader>.log. Every reader runs even when an earlier one
# fails; the failures are listed, with the end of their logs, and the script
# fails, at the end.
set -uo pipefail
seconds=${1:?seconds}
jobs=${2:?jobs}
shift 2
cd "$(dirname "$0")/.."
mkdir -p build-fuzz/artifacts build-fuzz/logs

fuzz_one() {
  local reader=$1 seconds=$2
  mkdir -p "build-fuzz/corpus/$reader"
  if ./build-fuzz/fuzz/"fuzz_$reader" -max_total_time="$seconds" -timeout=10 \
      -malloc_limit_mb=64 -print_final_stats=1 \
      -artifact_prefix="build-fuzz/artifacts/$reader-" \
      "build-fuzz/corpus/$reader" "fuzz/corpus/$reader" >"build-fuzz/logs/$reader.log" 2>&1; then
    local runs
    runs=$(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "build-fuzz/logs/$reader.log" |
      grep -o '[0-9]*$')
    echo "fuzzed $reader${runs:+: $runs runs}"
  else
    echo "FAILED $reader"
  fi
}
export -f fuzz_one

results=$(printf '%s\n' "$@" | xargs -P "$jobs" -I{} bash -c 'fuzz_one "$1" "$2"' _ {} "$seconds")
echo "$results"
failed=$(echo "$results" | sed -n 's/^FAILED //p' | tr '\n' ' ')
if [ -n "$failed" ]; then
  for reader in $failed; do
    echo "--- the end of build-fuzz/logs/$reader.log" >&2
    tail -n 30 "build-fuzz/logs/$reader.log" >&2
  done
  echo "fuzzing failed: $failed(inputs in build-fuzz/artifacts/)" >&2
  exit 1
fi
echo "fuzzing passed: $*"
