#!/usr/bin/env bash
# Builds the editor, starts it on a virtual X server and saves a picture of its
# window (without frame: there is no window manager) to docs/screenshot.png,
# or to the file given. With a font file as second argument, the window opens it
# first (through its own open dialog, typed into with xdotool) and shows its
# character 65, "A".
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath -m "${1:-docs/screenshot.png}")
font=${2:+$(realpath "$2")}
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
    # The main window is the one whose title ends in the program name.
    main_window() { xdotool search --name " — Rastrel\$" 2> /dev/null | head -1; }
    for _ in $(seq 100); do
        [ -n "$(main_window)" ] && break
        sleep 0.1
    done
    # Let the first paint finish before taking the picture.
    sleep 1
    if [ -n "$2" ]; then
        window=$(main_window)
        xdotool windowfocus --sync "$window"
        # Through XTEST to the focused window for every key: the open dialog shows before
        # the keys are released, and with --window the releases would go to the main
        # window as sent events, leaving Ctrl and O held down in the server.
        xdotool key ctrl+o
        sleep 1.5
        xdotool type --delay 20 "$2"
        xdotool key Return
        sleep 1
        # The strip starts 24 pixels below the menu bar, inside a 2-pixel frame; "A" is
        # the second row, second column. The frame is the first dark pixel down the middle
        # of the window, past the menu bar and the toolbar, which end before it.
        strip=$(xwd -id "$window" -silent | convert xwd:- -crop 1x200+400+0 txt:- |
                sed -n "s/^0,\([0-9]*\): (\([0-9]*\),.*/\1 \2/p" | awk "\$2 < 200 { print \$1; exit }")
        menu=$((strip - 24))
        xdotool mousemove --window "$window" $((2 + 24 + 12)) $((menu + 24 + 2 + 24 + 12)) click 1
        sleep 0.5
    fi
    xwd -id "$(main_window)" -silent | convert xwd:- png:"$out"
' screenshot "$out" "$font"
echo "saved $out"
