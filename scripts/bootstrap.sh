#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks, builds Varnock, then starts it ("run") or
# runs the whole test suite ("test").
set -euo pipefail
cd "$(dirname "$0")/.."

mode=${1:-run}
case "$mode" in
run | test) ;;
*)
    echo "usage: $0 run|test" >&2
    exit 2
    ;;
esac

mapfile -t packages < <(grep -v '^#' scripts/packages.txt | tr -s ' \t' '\n' | grep -v '^$')
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
        "${missing[@]}"
fi

if [ "$mode" = run ]; then
    cmake --preset release -DVARNOCK_TESTS=OFF -DVARNOCK_BENCH=OFF
    cmake --build --preset release
    exec build/release/app/varnock
fi

# Warnings fail the build here, so that none slips in unnoticed.
cmake --preset default -DVARNOCK_WERROR=ON
cmake --build --preset default
QT_QPA_PLATFORM=offscreen ctest --preset default

# Everything once more under AddressSanitizer and UndefinedBehaviorSanitizer.
cmake --preset asan -DVARNOCK_WERROR=ON
cmake --build --preset asan
ctest --preset asan
