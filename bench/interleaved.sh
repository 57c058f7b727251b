# Sourced by the compare_*.sh scripts: runs a command of ours and its
# counterpart by turns, in one run, so that whatever else loads the machine
# meanwhile weighs on both alike, and prints one line with the medians and
# spreads of their wall times and peak memory.
#
# RUNS (default 5) runs of each after one warm-up run of each; the order of
# the two alternates from run to run.

if ! command -v /usr/bin/time >/dev/null; then
  echo "the comparisons need GNU time (make bench installs it)" >&2
  exit 1
fi

interleaved_dir=$(mktemp -d)
trap 'rm -rf "$interleaved_dir"' EXIT

# The wall time in seconds and the peak memory in KiB of one run of the shell
# command $1 with standard input from $2 and standard output thrown away.
run_once() {
  local command=$1 input=$2 start end
  start=$EPOCHREALTIME
  /usr/bin/time -f %M -o "$interleaved_dir/kib" sh -c "$command" <"$input" >/dev/null
  end=$EPOCHREALTIME
  printf '%s %s\n' "$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.4f", b - a }')" \
    "$(tail -n 1 "$interleaved_dir/kib")"
}

# "median min max" of the numbers on standard input.
spread() {
  sort -g | awk '{ v[NR] = $1 } END {
      m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
      printf "%s %s %s\n", m, v[1], v[NR]
    }'
}

# Prints the table's header.
interleaved_header() {
  printf '%-30s %-16s %-22s %-22s %-20s %6s %9s %9s %9s\n' work against \
    'ours s (min-max)' 'peer s (min-max)' 'ratio (min-max)' goal 'ours MiB' 'peer MiB' \
    'limit MiB'
}

# interleaved NAME AGAINST INPUT OURS PEER GOAL [LIMIT_MIB]: one line of the
# table. The ratio is the ratio of the medians; its spread is that of the
# ratios of the runs made side by side.
interleaved() {
  local name=$1 against=$2 input=$3 ours=$4 peer=$5 goal=$6 limit=${7:-}
  local runs=${RUNS:-5} i first second
  : >"$interleaved_dir/ours" && : >"$interleaved_dir/peer"
  run_once "$ours" "$input" >/dev/null
  run_once "$peer" "$input" >/dev/null
  for ((i = 0; i < runs; i++)); do
    if ((i % 2 == 0)); then first=ours second=peer; else first=peer second=ours; fi
    for side in $first $second; do
      if [[ $side == ours ]]; then
        run_once "$ours" "$input" >>"$interleaved_dir/ours"
      else
        run_once "$peer" "$input" >>"$interleaved_dir/peer"
      fi
    done
  done
  local ours_t peer_t ours_m peer_m ratios
  ours_t=$(cut -d' ' -f1 "$interleaved_dir/ours" | spread)
  peer_t=$(cut -d' ' -f1 "$interleaved_dir/peer" | spread)
  ours_m=$(cut -d' ' -f2 "$interleaved_dir/ours" | spread)
  peer_m=$(cut -d' ' -f2 "$interleaved_dir/peer" | spread)
  ratios=$(paste -d' ' "$interleaved_dir/ours" "$interleaved_dir/peer" |
    awk '{ printf "%.4f\n", $1 / $3 }' | spread)
  awk -v n="$name" -v a="$against" -v ot="$ours_t" -v pt="$peer_t" -v om="$ours_m" \
    -v pm="$peer_m" -v r="$ratios" -v g="$goal" -v l="$limit" 'BEGIN {
      split(ot, o, " "); split(pt, p, " "); split(om, x, " "); split(pm, y, " ")
      split(r, q, " ")
      ratio = o[1] / p[1]
      mark = (g == "" || ratio <= g) ? " " : "!"
      over = (l == "" || x[1] / 1024 <= l) ? "" : "  over the limit"
      printf "%-30s %-16s %7.3f (%.3f-%.3f) %7.3f (%.3f-%.3f) %5.2fx (%.2f-%.2f) %5s%s %9.1f %9.1f %9s%s\n",
        n, a, o[1], o[2], o[3], p[1], p[2], p[3], ratio, q[2], q[3],
        (g == "" ? "" : "<=" g), mark, x[1] / 1024, y[1] / 1024, l, over
    }'
}
