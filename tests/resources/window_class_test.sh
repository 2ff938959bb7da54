#!/bin/sh
# SPDX-License-Identifier: MIT
# Installs the build into a scratch folder, validates the installed desktop entry and checks that
# its StartupWMClass is the class of the running window, as a desktop matches the two.
set -eu
build_dir=$1
corvalen=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cmake --install "$build_dir" --prefix "$scratch" >/dev/null
entry="$scratch/share/applications/org.example.corvalen.desktop"
desktop-file-validate "$entry"
wanted=$(sed -n 's/^StartupWMClass=//p' "$entry")
[ -n "$wanted" ] || { echo "no StartupWMClass in $entry"; exit 1; }

# WM_CLASS(STRING) = "instance", "class"
# The window starts once the server answers: under load xvfb-run has handed over before that.
# -noreset: without it the server resets when the probe, its last client, leaves, and hangs up on
# the window if it connects meanwhile.
window_class=$(xvfb-run -a -e "$scratch/xvfb.log" -s "-screen 0 1280x1024x24 -noreset" sh -c '
  for _ in $(seq 100); do
    if xprop -root >/dev/null 2>&1; then break; fi
    sleep 0.1
  done
  QT_QPA_PLATFORM=xcb "$0" & pid=$!
  for _ in $(seq 100); do
    if xprop -name "Corvalen V1.1" WM_CLASS 2>/dev/null | grep -q "="; then break; fi
    sleep 0.1
  done
  xprop -name "Corvalen V1.1" WM_CLASS
  kill "$pid"' "$corvalen" | sed -n 's/^WM_CLASS(STRING) = "[^"]*", "\([^"]*\)"$/\1/p')
echo "StartupWMClass=$wanted, window class $window_class"
if [ "$window_class" != "$wanted" ]; then
    echo "The virtual X server said:"
    cat "$scratch/xvfb.log"
    exit 1
fi
