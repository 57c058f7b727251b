#!/usr/bin/env bash
# parvolo-cli beside pwgen and a plain shell pipeline: a million passwords of
# ten letters and digits from the system's random source.
set -euo pipefail
cli=${1:-build/parvolo-cli}

if ! command -v hyperfine >/dev/null || ! command -v pwgen >/dev/null; then
  echo "compare_cli.sh needs hyperfine and pwgen (make bench installs them)" >&2
  exit 1
fi

table=$(mktemp)
trap 'rm -f "$table"' EXIT
hyperfine --warmup 1 --runs 5 --style basic --export-markdown "$table" \
  -n parvolo-cli "$cli generate --quantity 1000000 --length 10 > /dev/null" \
  -n 'tr | head' "tr -dc 'A-Za-z0-9' < /dev/urandom | head -c 10000000 > /dev/null" \
  -n pwgen "pwgen -s 10 1000000 > /dev/null"
cat "$table"
