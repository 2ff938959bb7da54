# SPDX-License-Identifier: MIT
# Shared by the two Windows toolchains: MINGW_TRIPLE names the target and WINE_LOADER the Wine
# that runs its programs. The -posix compilers, because GoogleTest does not build with the
# win32 thread model.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_C_COMPILER ${MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The run-time libraries linked in, so that the programs start under Wine without DLL paths.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

# ctest runs the programs under Wine: a prefix of the build's own, no debug chatter, no display
# (CI has none; console programs do not need one) and no offer to install Mono or Gecko.
set(CMAKE_CROSSCOMPILING_EMULATOR
    env -u DISPLAY WINEPREFIX=${CMAKE_BINARY_DIR}/wineprefix WINEDEBUG=-all
    WINEDLLOVERRIDES=mscoree,mshtml= ${WINE_LOADER})
