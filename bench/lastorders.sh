#!/usr/bin/env bash
# The customer's last orders on the delivery archive of FOLDER (read only),
# against cat of the same file to /dev/null, hot cache, all in one run of
# bench_lastorders, repeated three times; prints the medians and the ratios.
#   bash bench/lastorders.sh FOLDER [BUILD_DIR]
# e.g. bash bench/lastorders.sh /work/bigdata/m1
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source_folder=$(cd "${1:?usage: lastorders.sh FOLDER [BUILD_DIR]}" && pwd)
build=${2:-$root/build}
archive=$source_folder/Archivio_Vadodivo.pro
[[ -f $archive ]] || { echo "no $archive" >&2; exit 2; }

# The program folder of the run links the archive, so that nothing the card
# does (Ordini.ini on close) lands in FOLDER.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ln -s "$archive" "$work/Archivio_Vadodivo.pro"
ls -lL "$work/Archivio_Vadodivo.pro"
cat "$archive" > /dev/null   # hot cache
echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"

VELORAMA_BENCH_FOLDER=$work "$build/bench/bench_lastorders" --benchmark_repetitions=3 \
  --benchmark_format=console --benchmark_out="$work/lastorders.json" --benchmark_out_format=json
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"

python3 - "$work/lastorders.json" <<'PY'
import json, sys
runs = json.load(open(sys.argv[1]))["benchmarks"]
median = {b["run_name"].split("/")[0]: b["real_time"] for b in runs if b.get("aggregate_name") == "median"}
orders = {b["run_name"].split("/")[0]: b.get("orders") for b in runs if b.get("aggregate_name") == "median"}
cat = median["BM_CatArchive"]
print("median of 3, wall time:")
print("  cat to /dev/null:            %8.1f ms" % cat)
for name, label in (("BM_LastOrdersPass", "last-orders pass"), ("BM_LastOrdersOnCard", "F8 to the list painted")):
    print("  %-28s %8.1f ms = %.2f x cat (%d orders listed)" % (label + ":", median[name], median[name] / cat, orders[name]))
PY
