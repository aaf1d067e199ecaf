#!/usr/bin/env bash
# Builds the editor, starts it on a virtual X server and saves a picture of its
# window (without frame: there is no window manager) to docs/screenshot.png,
# or to the file given.
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath -m "${1:-docs/screenshot.png}")
scripts/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build build --target rastrel -j"$(nproc)"
mkdir -p "$(dirname "$out")"

xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
    set -euo pipefail
    out=$1
    QT_QPA_PLATFORM=xcb build/rastrel 2> /dev/null &
    program=$!
    trap "kill $program 2> /dev/null || true" EXIT
    for _ in $(seq 100); do
        xwd -name Rastrel -silent > /dev/null 2>&1 && break
        sleep 0.1
    done
    # Let the first paint finish before taking the picture.
    sleep 1
    xwd -name Rastrel -silent | convert xwd:- png:"$out"
' screenshot "$out"
echo "saved $out"
