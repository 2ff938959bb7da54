#!/bin/sh
# SPDX-License-Identifier: MIT
# The window started without a display, or with one that cannot be reached, says so and ends
# with 1 rather than aborting.
set -u
corvalen=$1
expected="corvalen: cannot open a display (is DISPLAY set?)"
failed=0
check() {
  description=$1
  shift
  output=$("$@" 2>&1)
  status=$?
  if [ "$status" -ne 1 ] || [ "$output" != "$expected" ]; then
    echo "$description: exit $status, output:"
    echo "$output"
    failed=1
  fi
}
check "no display" env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$corvalen"
check "X11 asked for, no display" env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$corvalen"
check "a display that is not there" env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:7913 \
  "$corvalen"
exit $failed
