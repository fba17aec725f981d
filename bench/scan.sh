#!/usr/bin/env bash
# Full scan of 100,000 deliveries (255 MB) decoding every field, against cat of
# the same file to /dev/null, hot cache, in one run.
#   bash bench/scan.sh [BUILD_DIR]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$root/build}
cli=$root/dist/Velorama/velorama-cli
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$cli" --folder "$work" generate deliveries 100000 --seed 1
archive=$work/Archivio_Vadodivo.pro
ls -l "$archive"
cat "$archive" > /dev/null   # hot cache

best_cat=999999
for _ in 1 2 3 4 5 6 7 8 9 10; do
  start=$(date +%s%N); cat "$archive" > /dev/null; end=$(date +%s%N)
  ms=$(( (end - start) / 1000000 )); (( ms < best_cat )) && best_cat=$ms
done

VELORAMA_BENCH_ARCHIVE=$archive "$build/bench/bench_scan" --benchmark_format=console \
  --benchmark_out="$work/scan.json" --benchmark_out_format=json
scan=$(python3 -c "import json,sys; d=json.load(open('$work/scan.json')); print(round([b for b in d['benchmarks'] if b['name'].startswith('BM_ScanDecodeEveryField')][0]['real_time']))")
echo "cat to /dev/null (best of 10): ${best_cat} ms"
echo "scan decoding every field:    ${scan} ms (mean of the benchmark's iterations)"
python3 -c "print('ratio: %.2f x cat' % ($scan / max($best_cat, 1)))"
