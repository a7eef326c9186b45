#!/usr/bin/env bash
# Starts Varnock on an X11 display with a technology file named on its command line, and reads
# the caption that the display shows: the file's name with the program's name, as X11 desktops
# show a document; with no file, "Untitled" with the program's name. Run under xvfb-run.
# Usage: caption_x11.sh PROGRAM [FILE]
set -euo pipefail

program=$1
file=${2:-}

if [[ -n $file ]]; then
    QT_QPA_PLATFORM=xcb "$program" "$file" &
    want="$(basename "$file") — Varnock"
else
    QT_QPA_PLATFORM=xcb "$program" &
    want="Untitled — Varnock"
fi
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT

names=
# A loaded machine (a sanitizer build, tests side by side) may take its time to show it.
for _ in $(seq 400); do
    names=$(for w in $(xwininfo -root -children | sed -n 's/^ *\(0x[0-9a-f]*\) .*/\1/p'); do
        xprop -id "$w" _NET_WM_NAME 2>/dev/null || true
    done)
    if grep -qxF "_NET_WM_NAME(UTF8_STRING) = \"$want\"" <<<"$names"; then
        echo "caption: $want"
        exit 0
    fi
    kill -0 "$pid" || break
    sleep 0.2
done
echo "FAIL: no window captioned \"$want\"; the display has:" >&2
echo "$names" >&2
exit 1
