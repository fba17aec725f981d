#!/usr/bin/env bash
# velorama-cli find on 100,000 deliveries (255 MB) against cat of the same file
# to /dev/null, hot cache, process start included, in one run; peak memory of a
# search on a small and on the large archive; then bench_find (the search pass,
# 100,000 lines into the list, sorting, scrolling).
#   bash bench/find.sh [BUILD_DIR] [WORD]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$root/build}
word=${2:-rossi}
cli=$root/dist/Velorama/velorama-cli
work=$(mktemp -d)
small=$(mktemp -d)
trap 'rm -rf "$work" "$small"' EXIT

"$cli" --folder "$work" generate deliveries 100000 --seed 1 > /dev/null
"$cli" --folder "$small" generate deliveries 1000 --seed 1 > /dev/null
"$cli" --folder "$work" generate customers 100000 --seed 1 > /dev/null   # for sorting in bench_find
archive=$work/Archivio_Vadodivo.pro
ls -l "$archive"
cat "$archive" > /dev/null   # hot cache

ms() { echo $(( ($2 - $1) / 1000000 )); }
best_cat=999999
best_find=999999
# Alternate the two so that both meet the same machine load.
for _ in $(seq 10); do
  s=$(date +%s%N); cat "$archive" > /dev/null; e=$(date +%s%N)
  t=$(ms "$s" "$e"); (( t < best_cat )) && best_cat=$t
  s=$(date +%s%N); "$cli" --folder "$work" find deliveries --Utente "$word" > /dev/null; e=$(date +%s%N)
  t=$(ms "$s" "$e"); (( t < best_find )) && best_find=$t
done
lines=$("$cli" --folder "$work" find deliveries --Utente "$word" | wc -l)
start=$(date +%s%N); "$cli" --folder "$work" --help > /dev/null; end=$(date +%s%N)

echo "cat to /dev/null (best of 10):          ${best_cat} ms"
echo "find deliveries --Utente $word (best of 10): ${best_find} ms, $lines lines"
echo "velorama-cli start alone (--help):      $(ms "$start" "$end") ms"
python3 -c "print('ratio: %.2f x cat' % ($best_find / max($best_cat, 1)))"

rss() { /usr/bin/time -f %M "$cli" --folder "$1" find deliveries "${@:2}" 2>&1 > /dev/null | tail -1; }
echo "peak memory, no line found:   1,000 records $(rss "$small" --Note zzzz) KiB, 100,000 records $(rss "$work" --Note zzzz) KiB"
echo "peak memory, every line:      1,000 records $(rss "$small") KiB, 100,000 records $(rss "$work") KiB"

if [[ -x $build/bench/bench_find ]]; then
  VELORAMA_BENCH_FOLDER=$work "$build/bench/bench_find" --benchmark_format=console
else
  echo "bench_find is not built ($build/bench/bench_find)"
fi
