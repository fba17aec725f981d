#!/usr/bin/env bash
# Puts Velorama in the user's application menu: the menu entry and the icon go
# into the XDG folders under the home folder (no root needed), and the entry
# starts the program from its program folder.
#
#   bash scripts/install-desktop.sh [PROGRAM_FOLDER]
#
# PROGRAM_FOLDER defaults to the folder this script sits in when it is the
# program folder (the copy shipped beside velorama), else dist/Velorama.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
if [ $# -ge 1 ]; then
  folder=$1
elif [ -x "$here/velorama" ]; then
  folder=$here
else
  folder=$here/../dist/Velorama
fi
folder=$(cd "$folder" && pwd)
for needed in velorama velorama.desktop icons/velorama.svg; do
  if [ ! -e "$folder/$needed" ]; then
    echo "install-desktop: $folder/$needed is missing (build the program first)" >&2
    exit 2
  fi
done

data=${XDG_DATA_HOME:-$HOME/.local/share}
apps=$data/applications
icons=$data/icons/hicolor
mkdir -p "$apps" "$icons/scalable/apps"
cp "$folder/icons/velorama.svg" "$icons/scalable/apps/velorama.svg"
for png in "$folder"/icons/velorama-*.png; do
  [ -e "$png" ] || continue
  size=${png##*/velorama-}
  size=${size%.png}
  mkdir -p "$icons/${size}x${size}/apps"
  cp "$png" "$icons/${size}x${size}/apps/velorama.png"
done

# Desktop-entry escaping: inside the quoted Exec argument \ " ` $ take a
# backslash; then every value doubles its backslashes; % is doubled in Exec.
quoted=$folder/velorama
quoted=${quoted//\\/\\\\}
quoted=${quoted//\"/\\\"}
quoted=${quoted//\`/\\\`}
quoted=${quoted//\$/\\\$}
quoted=${quoted//\\/\\\\}
quoted=${quoted//%/%%}
path=${folder//\\/\\\\}

entry=$apps/velorama.desktop
while IFS= read -r line; do
  case $line in
    Exec=*) printf 'Exec="%s"\n' "$quoted" ;;
    TryExec=*|Path=*) ;;
    *) printf '%s\n' "$line" ;;
  esac
  [ "${line%%=*}" = Exec ] && printf 'Path=%s\n' "$path"
done < "$folder/velorama.desktop" > "$entry.tmp"
mv "$entry.tmp" "$entry"
chmod 644 "$entry"

# Menus built from caches pick the new entry up sooner; both tools are optional.
command -v update-desktop-database >/dev/null 2>&1 && update-desktop-database -q "$apps" || true
command -v gtk-update-icon-cache >/dev/null 2>&1 && gtk-update-icon-cache -q -t "$icons" || true
echo "Menu entry: $entry"
