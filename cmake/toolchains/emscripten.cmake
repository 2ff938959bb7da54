# WebAssembly with Debian's Emscripten; the tests run under Node. long double is the 128-bit format
# there, so the software extended type carries the arithmetic.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

# Node by its path: Emscripten's own search looks in its configuration first.
find_program(CORVALEN_NODE node REQUIRED NO_CMAKE_FIND_ROOT_PATH)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CORVALEN_NODE} CACHE FILEPATH "Runs the WebAssembly programs" FORCE)

# The faults travel as C++ exceptions, whose catching Emscripten leaves out unless asked; the
# golden record needs more memory than a program starts with.
set(CMAKE_CXX_FLAGS_INIT -fexceptions)
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fexceptions -sALLOW_MEMORY_GROWTH=1")
