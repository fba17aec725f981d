#!/usr/bin/env bash
# The list printout at 100,000 and 1,000,000 lines: to the print dialog, laid
# out whole (what the preview takes), and written to PDF as a printer receives
# it; each case in its own process so that its peak memory is its own.
#   bash bench/report.sh [BUILD_DIR]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$root/build}
bench=$build/bench/bench_report
[[ -x $bench ]] || { echo "bench_report is not built ($bench)"; exit 1; }
uptime
for filter in 'ListToPrintDialog/100000' 'ListToPrintDialog/1000000' 'ListPreparedWhole/100000' \
              'ListToPdf/100000' 'ListToPdf/1000000'; do
  out=$(mktemp)
  /usr/bin/time -f '%M' -o "$out.rss" "$bench" --benchmark_filter="^BM_${filter}/" > "$out" 2>&1 || true
  grep -E '^BM_' "$out" || cat "$out"
  echo "    peak memory: $(( $(tail -1 "$out.rss") / 1024 )) MiB"
  rm -f "$out" "$out.rss"
done
