#!/usr/bin/env bash
# Builds Varnock's .deb with CPack from a build tree, unpacks it into a scratch folder and
# checks it as a Debian desktop would see it: the files in their places under one id, a valid
# desktop entry and metainfo, a file type that the MIME database takes, the licence,
# dependencies that name real packages, a program that starts without Qt Svg and Qt Print
# Support, and finds the plugin that brings them when it writes a PDF or an SVG.
# Usage: check_deb.sh BUILD_DIR SCRATCH_DIR APP_ID TECHNOLOGY_FILE
set -euo pipefail

build=$1
scratch=$2
id=$3
technology=$4

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

rm -rf "$scratch"
mkdir -p "$scratch"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1 ||
    {
        cat "$scratch/cpack.log" >&2
        fail "cpack could not build the package"
    }
debs=("$scratch"/out/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one .deb, got: ${debs[*]}"
deb=${debs[0]}
root=$scratch/root
dpkg-deb -x "$deb" "$root"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = varnock ] || fail "package name is '$(field Package)'"
echo "Depends: $(field Depends)"

# Every file a desktop looks for, under the one id.
share=$root/usr/share
files=(
    usr/bin/varnock
    usr/lib/varnock/plugins/libvarnock_page_writers.so
    "usr/share/applications/$id.desktop"
    "usr/share/metainfo/$id.metainfo.xml"
    "usr/share/icons/hicolor/scalable/apps/$id.svg"
    "usr/share/mime/packages/$id.xml"
    usr/share/doc/varnock/copyright
)
for size in 16 24 32 48 64 128 256; do
    files+=("usr/share/icons/hicolor/${size}x${size}/apps/$id.png")
done
for f in "${files[@]}"; do
    [ -f "$root/$f" ] || fail "$f is missing from the package"
done
[ -x "$root/usr/bin/varnock" ] || fail "usr/bin/varnock is not executable"
file "$root/usr/bin/varnock" | grep -q ', stripped' || fail "usr/bin/varnock is not stripped"
for size in 16 24 32 48 64 128 256; do
    file "$share/icons/hicolor/${size}x${size}/apps/$id.png" | grep -q "PNG image data, $size x $size," ||
        fail "the ${size}x${size} icon is not a PNG of that size"
done
xmllint --noout --xpath '/*[local-name()="svg"]' "$share/icons/hicolor/scalable/apps/$id.svg" \
    >/dev/null || fail "the scalable icon is not an SVG document"

# The desktop entry and the metainfo pass their validators and point at each other.
desktop=$share/applications/$id.desktop
metainfo=$share/metainfo/$id.metainfo.xml
desktop-file-validate "$desktop" || fail "desktop-file-validate rejects the desktop entry"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli rejects the metainfo"
grep -qx "Exec=varnock %f" "$desktop" || fail "the desktop entry does not start varnock with a file"
grep -qx "MimeType=application/x-varnock-technology;" "$desktop" ||
    fail "the desktop entry does not open technology files"
grep -qx "Icon=$id" "$desktop" || fail "the desktop entry does not name the icon $id"
meta() { xmllint --xpath "string($1)" "$metainfo"; }
[ "$(meta /component/id)" = "$id" ] || fail "the metainfo id is '$(meta /component/id)'"
[ "$(meta '/component/launchable[@type="desktop-id"]')" = "$id.desktop" ] ||
    fail "the metainfo does not launch $id.desktop"
[ "$(meta /component/provides/binary)" = varnock ] || fail "the metainfo does not provide varnock"
[ "$(meta '/component/releases/release[1]/@version')" = "$(field Version)" ] ||
    fail "the metainfo's newest release is not the package's version $(field Version)"
[ "$(meta /component/project_license)" = MIT ] || fail "the metainfo does not name the MIT licence"
[ "$(meta /component/provides/mediatype)" = application/x-varnock-technology ] ||
    fail "the metainfo does not provide the technology file type"

# The licence: the MIT text, as Debian's copyright file.
grep -q "^MIT License" "$share/doc/varnock/copyright" &&
    grep -q "Copyright (c) 2026 The Varnock developers" "$share/doc/varnock/copyright" ||
    fail "usr/share/doc/varnock/copyright does not hold the MIT licence"

# The file type, built with the freedesktop.org types into a MIME database of its own as a
# desktop builds the system's: *.tec names, and any file that starts with the format marker,
# with a byte order mark or without, whatever its name; other JSON stays JSON.
mime=$scratch/mime/share/mime
mkdir -p "$mime/packages"
cp "$share/mime/packages/$id.xml" /usr/share/mime/packages/freedesktop.org.xml "$mime/packages/"
update-mime-database "$mime" >/dev/null 2>&1 || fail "update-mime-database rejects the file type"
grep -qx "50:application/x-varnock-technology:\*.tec" "$mime/globs2" ||
    fail "the MIME database does not take *.tec names"
samples=$scratch/mime/samples
mkdir -p "$samples"
printf '{"format":"varnock-technology","version":1}\r\n' >"$samples/stack"
printf '\xef\xbb\xbf{"format":"varnock-technology","version":1}\r\n' >"$samples/stack.json"
printf 'not read for its name\n' >"$samples/board.tec"
printf '{"version":1}\n' >"$samples/other.json"
type_of() {
    XDG_DATA_HOME=$scratch/mime/none XDG_DATA_DIRS=$scratch/mime/share \
        gio info -a standard::content-type "$samples/$1" | sed -n 's/^ *standard::content-type: //p'
}
for sample in stack stack.json board.tec; do
    [ "$(type_of $sample)" = application/x-varnock-technology ] ||
        fail "$sample is taken for $(type_of $sample)"
done
[ "$(type_of other.json)" = application/json ] || fail "other JSON is taken for $(type_of other.json)"

# Dependencies: the libraries the program links, each a real package.
names=$(field Depends | tr ',|' '\n\n' | sed 's/(.*)//' | tr -d ' ')
for p in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6svg6 libqt6printsupport6; do
    grep -qxF "$p" <<<"$names" || fail "Depends lacks $p"
done
for p in $names; do
    dpkg-query -W "$p" >/dev/null 2>&1 || apt-cache show "$p" >/dev/null 2>&1 ||
        fail "Depends names $p, which is no package"
done
[ "$(field Recommends)" = fonts-liberation2 ] ||
    fail "the package does not recommend the font the window is laid out for"

# Qt Svg and Qt Print Support cost every start: only the plugin links them.
needed=$(readelf -d "$root/usr/bin/varnock" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
grep -q '^libQt6Widgets' <<<"$needed" || fail "usr/bin/varnock does not link Qt Widgets: $needed"
! grep -Eq '^libQt6(Svg|PrintSupport)' <<<"$needed" ||
    fail "usr/bin/varnock links Qt Svg or Qt Print Support: $needed"

# The unpacked program finds its plugin where the package puts it, beside nothing else.
for form in pdf svg; do
    "$root/usr/bin/varnock" --export "$scratch/report.$form" "$technology" ||
        fail "the unpacked program could not export a .$form"
done
head -c 5 "$scratch/report.pdf" | grep -q '%PDF-' || fail "the exported PDF is no PDF"
grep -q '<svg' "$scratch/report.svg" || fail "the exported SVG is no SVG"

# The unpacked program starts and keeps running until it is closed, with neither Qt Print
# Support nor the plugin loaded. (Qt Svg may come in with Qt's own SVG image reader, which any
# window with a menu bar loads for the bar's icons.)
QT_QPA_PLATFORM=offscreen "$root/usr/bin/varnock" >"$scratch/run.log" 2>&1 &
pid=$!
sleep 2
if ! kill -0 "$pid" 2>/dev/null; then
    wait "$pid" && status=0 || status=$?
    cat "$scratch/run.log" >&2
    fail "the unpacked program ended by itself (status $status)"
fi
loaded=$(grep -Eo 'libQt6PrintSupport[^ ]*|libvarnock_page_writers[^ ]*' "/proc/$pid/maps" |
    sort -u || true)
[ -z "$loaded" ] || {
    kill "$pid"
    fail "the window loads at start what only export and printing need: $loaded"
}
kill "$pid"
wait "$pid" 2>/dev/null || true
echo "package $(basename "$deb") checked"
