# SPDX-License-Identifier: MIT
# The host with clang and LLVM's standard library, libc++, in place of libstdc++. Everything
# C++ must be built against it, GoogleTest included.
set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_CXX_FLAGS_INIT -stdlib=libc++)
set(CMAKE_EXE_LINKER_FLAGS_INIT -stdlib=libc++)
