#!/usr/bin/env bash
# The board's refresh against cat of the same deliveries archive, for each
# program folder given (100,000 and 1,000,000 deliveries), in one run, three
# rounds; prints each round and the medians, and the window's refresh (to the
# board painted) with the CPU time its own thread spends.
#   bash bench/board.sh [FOLDER...]     (default /work/bigdata/k100 /work/bigdata/m1)
# The folders are only read.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${BUILD:-$root/build}
folders=("$@")
(( ${#folders[@]} )) || folders=(/work/bigdata/k100 /work/bigdata/m1)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
joined=$(IFS=:; echo "${folders[*]}")

for f in "${folders[@]}"; do cat "$f/Archivio_Vadodivo.pro" > /dev/null; done   # hot cache
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
for round in 1 2 3; do
  VELORAMA_BENCH_FOLDERS=$joined "$build/bench/bench_board" --benchmark_format=console \
    --benchmark_out="$work/round$round.json" --benchmark_out_format=json
done
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
python3 - "$work" <<'PY'
import json, statistics, sys, glob
rounds = [json.load(open(p))['benchmarks'] for p in sorted(glob.glob(sys.argv[1] + '/round*.json'))]
names = []
for b in rounds[0]:
    folder = b['name'].split('/')[1]
    if folder not in names:
        names.append(folder)
for folder in names:
    catb = [next(b for b in r if b['name'].startswith('Cat/' + folder)) for r in rounds]
    cat = [b['real_time'] for b in catb]
    passes = [next(b for b in r if b['name'].startswith('PendingPass/' + folder)) for r in rounds]
    board = [next(b for b in r if b['name'].startswith('BoardRefresh/' + folder)) for r in rounds]
    times = [b['real_time'] for b in board]
    ratios = [t / c for t, c in zip(times, cat)]
    print(f"{folder}: {int(board[0]['lines'])} deliveries under way, {int(board[0]['couriers'])} couriers")
    print(f"  cat   ms per round: {', '.join('%.0f' % c for c in cat)}  median {statistics.median(cat):.0f}")
    print(f"  board ms per round: {', '.join('%.0f' % t for t in times)}  median {statistics.median(times):.0f}")
    print(f"  pass alone ms per round: {', '.join('%.0f' % b['real_time'] for b in passes)}  median {statistics.median(b['real_time'] for b in passes):.0f}")
    print(f"  ratio per round: {', '.join('%.2f' % x for x in ratios)}  median {statistics.median(ratios):.2f} x cat (goal <= 1.5)")
    window = [next(b for b in r if b['name'].startswith('BoardWindow/' + folder)) for r in rounds]
    print(f"  window, refresh to painted, ms per round: {', '.join('%.0f' % b['real_time'] for b in window)}  median {statistics.median(b['real_time'] for b in window):.0f}"
          f"; its own thread's CPU ms: {', '.join('%.0f' % b['main_ms'] for b in window)}  median {statistics.median(b['main_ms'] for b in window):.0f}")
    cpu_ratio = [b['cpu_ms'] / max(c['cpu_ms'], 1e-9) for b, c in zip(board, catb)]
    print(f"  cpu ms, cat / board (all threads): {', '.join('%.0f/%.0f' % (c['cpu_ms'], b['cpu_ms']) for b, c in zip(board, catb))}  median ratio {statistics.median(cpu_ratio):.2f}")
PY
