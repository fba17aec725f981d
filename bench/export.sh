#!/usr/bin/env bash
# The spreadsheet export over 100,000 customers (about 337 MB), in one run:
#   - velorama-cli export customers against cp of the archive, hot cache;
#   - the export window's grid: time to appear filled and the process's peak
#     memory against the archive's size (bench_export).
#   bash bench/export.sh [BUILD_DIR]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$root/build}
cli=$root/dist/Velorama/velorama-cli
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$cli" --folder "$work" generate customers 100000 --seed 1
archive=$work/Contatti.pro
archive_bytes=$(stat -c %s "$archive")
echo "archive: $archive_bytes bytes"
cat "$archive" > /dev/null   # hot cache

now_ms() { echo $(( $(date +%s%N) / 1000000 )); }
best_cp=999999
best_export=999999
for _ in 1 2 3 4 5; do
  start=$(now_ms); cp "$archive" "$work/copia.pro"; end=$(now_ms)
  (( end - start < best_cp )) && best_cp=$(( end - start ))
  rm -f "$work/copia.pro"
  rm -f "$work/Contatti.xls"   # a new file each time, as cp makes one
  start=$(now_ms); "$cli" --folder "$work" export customers; end=$(now_ms)
  (( end - start < best_export )) && best_export=$(( end - start ))
done
echo "cp of the archive (best of 5):                  ${best_cp} ms"
echo "velorama-cli export customers (best of 5):      ${best_export} ms ($(stat -c %s "$work/Contatti.xls") bytes written)"
python3 -c "print('ratio: %.2f x cp (target: at most 3)' % ($best_export / max($best_cp, 1)))"
rm -f "$work/Contatti.xls"

VELORAMA_BENCH_FOLDER=$work "$build/bench/bench_export" --benchmark_format=console \
  --benchmark_out="$work/export.json" --benchmark_out_format=json
python3 - "$work/export.json" "$archive_bytes" <<'PY'
import json, sys
data = json.load(open(sys.argv[1]))
archive_mb = int(sys.argv[2]) / (1024 * 1024)
show = [b for b in data['benchmarks'] if b['name'].startswith('BM_ShowCustomerGrid')][0]
grid = [b for b in data['benchmarks'] if b['name'].startswith('BM_ExportCustomerGrid')][0]
print('grid shown filled: %.0f ms for %d rows (target: under 1000 ms)' % (show['real_time'], show['rows']))
print('grid storage: %.1f MB; peak memory of the process: %.1f MB; archive: %.1f MB (target: peak below archive)'
      % (show['grid_MB'], show['peak_rss_MB'], archive_mb))
print('export from the window\'s grid: %.0f ms' % grid['real_time'])
PY
