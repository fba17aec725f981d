#!/usr/bin/env bash
# "Cerca" in the delivery find window to the painted list of every delivery
# (bench_find's BM_WindowListsAllDeliveries, five iterations a round) against
# `cat` of the same archive, one right after the other, three rounds; prints
# each round, the medians and the load. The folder is only read. With
# BEFORE=path/to/an/earlier/bench_find, that build is timed in each round too.
#   bash bench/findwindow.sh [FOLDER] [BUILD_DIR]   # default /work/bigdata/m1, build
set -euo pipefail
folder=${1:-/work/bigdata/m1}
build=${2:-build}
archive="$folder/Archivio_Vadodivo.pro"
[[ -f $archive ]] || { echo "no $archive" >&2; exit 1; }
records=$(( $(stat -c %s "$archive") / 2551 ))
cat "$archive" > /dev/null # hot cache
median() { printf '%s\n' "$@" | sort -n | sed -n "$(( ($# + 1) / 2 ))p"; }
before=${BEFORE:-}
cats=() windows=() cpus=() befores=()
run() { # bench_find binary -> "wall cpu" in ms
  VELORAMA_BENCH_FOLDER="$folder" VELORAMA_BENCH_RECORDS=$records \
    "$1" --benchmark_filter='^BM_WindowListsAllDeliveries/' 2>/dev/null \
    | awk '/^BM_WindowListsAllDeliveries/ {print int($2), int($4)}'
}
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
for round in 1 2 3; do
  start=$(date +%s%N); cat "$archive" > /dev/null; end=$(date +%s%N)
  c=$(( (end - start) / 1000000 ))
  read -r w u < <(run "$build/bench/bench_find")
  cats+=("$c") windows+=("$w") cpus+=("$u")
  extra=""
  if [[ -n $before ]]; then
    read -r bw bu < <(run "$before")
    befores+=("$bw"); extra=", earlier build ${bw} ms (${bu} ms CPU)"
  fi
  echo "round $round: cat ${c} ms, Cerca to the painted list ${w} ms (window's thread ${u} ms CPU)$extra"
done
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "median: cat $(median "${cats[@]}") ms, Cerca $(median "${windows[@]}") ms, window's thread $(median "${cpus[@]}") ms CPU ($records deliveries)"
[[ -z $before ]] || echo "median of the earlier build: $(median "${befores[@]}") ms"
