#!/usr/bin/env bash
# The .xlsx workbook of an archive (velorama-cli export deliveries --format
# xlsx) against gzip -6 of the workbook's own sheet XML, in the same run, with
# the .xls of the same archive and cp of it beside; peak memory of each.
#   bash bench/xlsx.sh FOLDER [deliveries|customers]
# FOLDER holds an archive made with velorama-cli generate (e.g. 100,000 or
# 1,000,000 deliveries). Scratch files go to a temporary folder beside it.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cli=$root/dist/Velorama/velorama-cli
folder=${1:?program folder with the archive}
archive=${2:-deliveries}
work=$(mktemp -d "$folder/../xlsx-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
case $archive in
  deliveries) file=Archivio_Vadodivo.pro; sheet=Riepilogo_Vadodivo ;;
  customers) file=Contatti.pro; sheet=Contatti ;;
esac

uptime
ls -l "$folder/$file"
cat "$folder/$file" > /dev/null # hot cache

secs() { python3 -c "print('%.2f' % (($2 - $1) / 1e9))"; }
timed() { # label command...: wall time and peak memory
  local s e
  s=$(date +%s%N)
  /usr/bin/time -f '%U %S %M' -o "$work/rss" "${@:2}"
  e=$(date +%s%N)
  read -r user sys kib < <(tail -1 "$work/rss")
  printf '%-48s %8s s wall %8.2f s cpu %6d MiB\n' "$1" "$(secs "$s" "$e")" "$(python3 -c "print($user + $sys)")" $(( kib / 1024 ))
}

for round in $(seq "${ROUNDS:-2}"); do
  echo "round $round"
  timed "export $archive --format xlsx" "$cli" --folder "$folder" export "$archive" --format xlsx --output "$work/$sheet.xlsx"
  unzip -p "$work/$sheet.xlsx" xl/worksheets/sheet1.xml > "$work/sheet1.xml"
  timed "gzip -6 of its sheet XML ($(( $(stat -c %s "$work/sheet1.xml") / 1048576 )) MiB)" \
    bash -c "gzip -6 -c '$work/sheet1.xml' > /dev/null"
  timed "export $archive (.xls)" "$cli" --folder "$folder" export "$archive" --output "$work/$sheet.xls"
  timed "cp of the archive" cp "$folder/$file" "$work/copy.pro"
  rm -f "$work/copy.pro" "$work/sheet1.xml"
done
ls -l "$work"
