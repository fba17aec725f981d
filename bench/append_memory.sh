#!/usr/bin/env bash
# Peak memory of `velorama-cli append` as the input grows: the append streams
# its input, so the peak stays flat (target: under 64 MB for 1,000,000 lines).
# Each run appends N customer lines into a fresh temporary program folder
# (1,000,000 customers make a 3.4 GB archive: the folder is removed after).
#
#   bash bench/append_memory.sh [N ...]     default: 1000 200000 1000000
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cli=${VELORAMA_CLI:-$root/dist/Velorama/velorama-cli}
[ -x /usr/bin/time ] || { echo "needs /usr/bin/time (package time)"; exit 2; }
counts=("$@")
[ ${#counts[@]} -eq 0 ] && counts=(1000 200000 1000000)
line='{"Cliente": "x", "IndirizzoRes": "Via Roma 1", "ComuneRes": "Milano", "TelCel": "3331234567", "Ricontatta": "No"}'
for n in "${counts[@]}"; do
    folder=$(mktemp -d)
    input=$folder/input.jsonl
    awk -v n="$n" -v l="$line" 'BEGIN { for (i = 0; i < n; i++) print l }' > "$input"
    start=$(date +%s.%N)
    /usr/bin/time -v "$cli" --folder "$folder" append customers < "$input" > "$folder/positions" 2> "$folder/time"
    end=$(date +%s.%N)
    peak=$(grep 'Maximum resident set size' "$folder/time" | grep -o '[0-9]*$')
    written=$(wc -l < "$folder/positions")
    size=$(stat -c %s "$folder/Contatti.pro")
    printf '%8d lines: peak %6.1f MB (%d kB), %d positions, archive %d bytes, %.1f s\n' \
        "$n" "$(echo "$peak / 1024" | bc -l)" "$peak" "$written" "$size" "$(echo "$end - $start" | bc -l)"
    rm -rf "$folder"
done
