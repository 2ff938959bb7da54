# SPDX-License-Identifier: MIT
# WebAssembly with Debian's Emscripten; the tests run under Node. long double is the 128-bit format
# there, so the software extended type carries the arithmetic.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

# Node by its path: Emscripten's own search looks in its configuration first. This Emscripten's
# loader takes Node's fetch, new since Node 18, for a browser's and cannot fetch a file path with
# it; without fetch it reads the WebAssembly from the disk.
find_program(CORVALEN_NODE node REQUIRED NO_CMAKE_FIND_ROOT_PATH)
set(CMAKE_CROSSCOMPILING_EMULATOR "${CORVALEN_NODE};--no-experimental-fetch"
    CACHE STRING "Runs the WebAssembly programs" FORCE)

# The faults travel as C++ exceptions, whose catching Emscripten leaves out unless asked.
# WebAssembly's own exceptions: Emscripten's JavaScript ones send every call that may throw
# through JavaScript, which made a design with its review half as fast and the page's script a
# fifth larger. The software extended type's operations are small functions in their own file,
# so the code is optimised as a whole at the link. Copies and fills are WebAssembly's own bulk
# memory instructions, which every browser with its exceptions has: the advice's texts are
# mostly copies, and a design with its review took a twentieth longer through the library's
# loops. The golden record needs more memory than a program starts with.
set(CMAKE_CXX_FLAGS_INIT "-fwasm-exceptions -mbulk-memory -flto")
set(CMAKE_EXE_LINKER_FLAGS_INIT
    "-fwasm-exceptions -mbulk-memory -flto -O3 -sALLOW_MEMORY_GROWTH=1")

# Emscripten's linker runs Node scripts that need Debian's acorn, which sits where Debian's own
# Node looks but not every Node does.
set(CMAKE_CXX_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
