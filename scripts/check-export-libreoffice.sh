#!/usr/bin/env bash
# Opens the spreadsheet exports in LibreOffice (headless, converted to CSV) and
# checks that it reads back every header and every cell exactly: generated
# archives plus a few cards with leading zeros, accented letters and the
# characters HTML gives a meaning to. A run of blanks inside a text is read as
# one blank, as HTML tables always are: those cells are counted, not failed.
# Skipped, with the reason, where
# LibreOffice is not installed.
#   bash scripts/check-export-libreoffice.sh [PROGRAM_FOLDER_WITH_velorama-cli]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cli=${1:-$root/dist/Velorama}/velorama-cli
office=$(command -v soffice || command -v libreoffice || true)
if [[ -z "$office" ]]; then
  echo "SKIPPED: LibreOffice (soffice) is not installed, so the exports cannot be read back here."
  exit 0
fi
[[ -x "$cli" ]] || { echo "velorama-cli not found at $cli: build first (bash scripts/setup.sh)"; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
folder=$work/program
mkdir -p "$folder"

"$cli" --folder "$folder" generate customers 300 --seed 11 > /dev/null
"$cli" --folder "$folder" generate deliveries 300 --seed 11 > /dev/null
"$cli" --folder "$folder" append customers > /dev/null <<'JSON'
{"Cliente": "Rossi & Figli <srl>", "ComuneNasc": "Forlì", "ProvNasc": "FC", "IndirizzoRes": "Via dell'Abbondanza 1", "ComuneRes": "Cantù", "ProvRes": "CO", "TelCel": "0813753590", "PartitaIva": "00743110157", "Estremi": "Bonifico \"urgente\", più €", "Note": "1 < 2 > 0 && vero", "CapRes": "00100"}
{"Cliente": "Esposito Gennaro", "ComuneNasc": "Napoli", "ComuneRes": "Napoli", "IndirizzoRes": "Via Toledo 5", "TelCel": "007", "Carta": "0000123412341234"}
JSON
"$cli" --folder "$folder" append deliveries > /dev/null <<'JSON'
{"Data": "05/03/2024", "Ore": "09", "Minuti": "05", "Ora": "09:05", "Utente": "Caffè <Bar> & Co", "CelUte": "0039333123456", "Guasto": "2 caffè, 1 cornetto", "Luogo": "Piazza Plebiscito", "Tipo": "Contanti", "Tecnico": "Niccolò", "CelTec": "0471000000", "Terminato": "Sì"}
JSON

status=0
for archive in customers deliveries; do
  "$cli" --folder "$folder" export "$archive" --output "$work/$archive.xls"
  "$cli" --folder "$folder" dump "$archive" > "$work/$archive.jsonl"
  "$office" -env:UserInstallation="file://$work/profile" --headless \
    --convert-to "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false,false" \
    --outdir "$work" "$work/$archive.xls" > "$work/soffice.log" 2>&1 || { cat "$work/soffice.log"; exit 2; }
  python3 - "$archive" "$work/$archive.csv" "$work/$archive.jsonl" <<'PY' || status=1
import csv, json, re, sys
archive, csv_path, dump_path = sys.argv[1:]
columns = {
  'customers': [('Cognome e nome', 'Cliente'), ('Data di nascita', 'DataNasc'),
                ('Comune di nascita', ('ComuneNasc', 'ProvNasc')), ('Tel. preferenziale', 'Recapito'),
                ('Indirizzo di residenza', 'IndirizzoRes'), ('Comune di residenza', ('ComuneRes', 'ProvRes')),
                ('Modalità di pagamento', 'Estremi'), ('Tel. casa', 'TelCasa'), ('Tel. ufficio', 'TelUff'),
                ('Tel. cellulare', 'TelCel'), ('PEC', 'Fax'), ('E-mail', 'Email'), ('Codice fiscale', 'CodFisc'),
                ('Partita IVA', 'PartitaIva'), ('Carta di credito n.', 'Carta'), ('Scadenza', 'ScadeCarta'),
                ('IBAN', 'Iban'), ('Estremi documento', 'Documento'), ('Occupazione', 'Occupazione'),
                ('Stato civile', 'Civile'), ('Titoli e qualifiche', 'Titoli'),
                ('Prodotti e servizi di interesse', 'Prodotti'), ('Zona', 'Zona'),
                ('Questioni in sospeso', 'Questioni'), ('Note', 'Note')],
  'deliveries': [('Data ordine', 'Data'), ('Ora', 'Ora'), ('Operatore', 'Operatore'), ('Cliente', 'Utente'),
                 ('Tel. cellulare', 'CelUte'), ('Prodotti ordinati', 'Guasto'), ('Luogo consegna', 'Luogo'),
                 ('Pagamento', 'Tipo'), ('Corriere incaricato', 'Tecnico'), ('Tel. cellulare', 'CelTec'),
                 ('Note', 'Note'), ('Consegna effettuata', 'Terminato')],
}[archive]
def cell(record, source):
    if isinstance(source, tuple):
        return ' '.join(record[f].strip() for f in source).strip()
    return record[source].strip()
with open(csv_path, encoding='utf-8', newline='') as f:
    rows = list(csv.reader(f))
records = [json.loads(line) for line in open(dump_path, encoding='utf-8')]
problems = []
collapsed = 0
if rows[0] != [c[0] for c in columns]:
    problems.append('headers: %r' % rows[0])
if len(rows) - 1 != len(records):
    problems.append('%d data rows for %d records' % (len(rows) - 1, len(records)))
cells = 0
for record, row in zip(records, rows[1:]):
    expected = [cell(record, c[1]) for c in columns]
    # LibreOffice leaves empty trailing cells out of a CSV line.
    row = row + [''] * (len(expected) - len(row))
    for (header, _), want, got in zip(columns, expected, row):
        cells += 1
        if want != got and ' '.join(want.split(' ')) != got and re.sub(' +', ' ', want) == got:
            # An HTML table reads a run of blanks inside a text as one blank.
            collapsed += 1
        elif want != got:
            problems.append('record %s, %s: wrote %r, LibreOffice read %r' % (record['position'], header, want, got))
for p in problems[:20]:
    print('  ' + p)
print('%s: %d records, %d cells compared, %d differences; %d cells with a run of blanks read as one blank'
      % (archive, len(records), cells, len(problems), collapsed))
sys.exit(1 if problems else 0)
PY
done
[[ $status == 0 ]] && echo "OK: LibreOffice reads back every header and cell of both exports as written (a run of blanks as one blank)." || echo "FAILED: see the differences above."
exit $status
