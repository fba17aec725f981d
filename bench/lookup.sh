#!/usr/bin/env bash
# The lookup of a caller by telephone number over 100,000 customers (337 MB),
# against cat of the customer archive to /dev/null, hot cache, in one run:
# velorama-cli lookup and cat alternated (process start included, median of
# 11, with the tool's start alone beside), then bench_lookup (the lookup inside the program, three rounds of ten
# alternated with cat). The folder is only read.
#   bash bench/lookup.sh [FOLDER] [BUILD_DIR]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
folder=${1:-/work/bigdata/k100}
build=${2:-$root/build}
cli=$root/dist/Velorama/velorama-cli
archive=$folder/Contatti.pro
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

ls -l "$archive"
cat "$archive" > /dev/null   # hot cache
# The mobile of the customer half-way down, written the international way.
count=$(( $(stat -c %s "$archive") / 3372 ))
mobile=$(dd if="$archive" bs=3372 skip=$(( count / 2 )) count=1 status=none | python3 -c "
import sys; r = sys.stdin.buffer.read(); n = r[613]; print(r[614:614 + n].decode('cp1252').strip())")
number="+39 $mobile"
echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"

ms() { echo $(( ($2 - $1) / 1000000 )); }
cats=(); lookups=(); starts=()
for _ in $(seq 11); do
  s=$(date +%s%N); "$cli" --help > /dev/null; e=$(date +%s%N); starts+=("$(ms "$s" "$e")")
  s=$(date +%s%N); cat "$archive" > /dev/null; e=$(date +%s%N); cats+=("$(ms "$s" "$e")")
  s=$(date +%s%N); "$cli" --folder "$folder" lookup "$number" > "$work/found" || true; e=$(date +%s%N)
  lookups+=("$(ms "$s" "$e")")
done
median() { printf '%s\n' "$@" | sort -n | sed -n "$(( ($# + 1) / 2 ))p"; }
mc=$(median "${cats[@]}"); ml=$(median "${lookups[@]}"); ms0=$(median "${starts[@]}")
echo "number looked up: $number ($(wc -l < "$work/found") customer(s))"
echo "cat Contatti.pro to /dev/null (median of 11):   ${mc} ms   [${cats[*]}]"
echo "velorama-cli lookup (median of 11):            ${ml} ms   [${lookups[*]}]"
echo "velorama-cli start alone (--help, median):    ${ms0} ms"
python3 -c "print('ratio: %.2f x cat (process start included)' % ($ml / max($mc, 1)))"

if [[ -x $build/bench/bench_lookup ]]; then
  VELORAMA_BENCH_FOLDER=$folder "$build/bench/bench_lookup" --benchmark_format=console
else
  echo "bench_lookup is not built ($build/bench/bench_lookup)"
fi
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
