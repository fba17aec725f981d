#!/usr/bin/env bash
# Peak memory (maximum resident set, /usr/bin/time) of every path that reads a
# whole archive, on the archives of one program folder; run it on a folder of
# 100,000 and one of 1,000,000 records of each archive (velorama-cli generate)
# to see whether memory stays flat as the archive grows.
#   bash bench/memory.sh FOLDER [BUILD_DIR]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
folder=${1:?program folder with the archives}
build=${2:-$root/build}
cli=$root/dist/Velorama/velorama-cli
out=$(mktemp -d "$folder/../memory-bench.XXXXXX")
trap 'rm -rf "$out"' EXIT
uptime
ls -l "$folder"/*.pro

peak() { # label command...: peak memory in MiB and wall time
  local s e
  s=$(date +%s%N)
  /usr/bin/time -f '%M' -o "$out/rss" "${@:2}" > /dev/null 2>&1 || echo "  ($1 exited non-zero)"
  e=$(date +%s%N)
  printf '%-52s %6d MiB %8.2f s\n' "$1" $(( $(tail -1 "$out/rss") / 1024 )) "$(python3 -c "print(($e - $s) / 1e9)")"
}

peak "cli find deliveries, no line found"      "$cli" --folder "$folder" find deliveries --Note zzzzzz
peak "cli find deliveries, every line"         "$cli" --folder "$folder" find deliveries
peak "cli find customers, every line (sorted)" "$cli" --folder "$folder" find customers
peak "cli pending (summary)"                   "$cli" --folder "$folder" pending
peak "cli recontact (summary, sorted)"         "$cli" --folder "$folder" recontact
peak "cli export deliveries (.xls writer)"     "$cli" --folder "$folder" export deliveries --output "$out/d.xls"
peak "cli export customers (.xls writer)"      "$cli" --folder "$folder" export customers --output "$out/c.xls"
peak "cli export deliveries --format xlsx"     "$cli" --folder "$folder" export deliveries --format xlsx --output "$out/d.xlsx"
peak "cli dump deliveries"                     "$cli" --folder "$folder" dump deliveries
peak "cli verify"                              "$cli" --folder "$folder" verify
rm -f "$out"/*.xls "$out"/*.xlsx
if [[ -x $build/bench/bench_find ]]; then
  n=$(( $(stat -c %s "$folder/Archivio_Vadodivo.pro") / 2551 )) # bytes a delivery
  peak "find window: Cerca, every delivery listed" env VELORAMA_BENCH_FOLDER="$folder" VELORAMA_BENCH_RECORDS=$n \
    "$build/bench/bench_find" --benchmark_filter='^BM_WindowListsAllDeliveries/'
fi
if [[ -x $build/bench/bench_export ]]; then
  peak "export window: customer grid filled" env VELORAMA_BENCH_FOLDER="$folder" \
    "$build/bench/bench_export" --benchmark_filter='^BM_ShowCustomerGrid/'
fi
