# SPDX-License-Identifier: MIT
# 64-bit Windows with MinGW-w64; the tests run under Wine.
set(CMAKE_SYSTEM_PROCESSOR AMD64)
set(MINGW_TRIPLE x86_64-w64-mingw32)
# The 64-bit loader itself: Debian's wine script prefers the 32-bit one whenever wine32 is
# installed, and that one cannot start where the kernel runs no 32-bit programs.
set(WINE_LOADER /usr/lib/wine/wine64)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
