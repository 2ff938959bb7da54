# SPDX-License-Identifier: MIT
# The host's header-only libraries for a cross build.
# A cross compiler must not see the host's /usr/include, whose C library headers are not its
# own. The header-only libraries that it takes from the host get a folder that holds nothing
# else: a link to each library's own directory.
set(CORVALEN_HOST_HEADERS ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${CORVALEN_HOST_HEADERS})
foreach(library CLI nlohmann fmt)
  file(CREATE_LINK /usr/include/${library} ${CORVALEN_HOST_HEADERS}/${library} SYMBOLIC)
endforeach()
# The host's CMake files of CLI11 and nlohmann/json name /usr/include; these targets name the
# folder above instead.
foreach(target CLI11::CLI11 nlohmann_json::nlohmann_json)
  add_library(${target} INTERFACE IMPORTED)
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${CORVALEN_HOST_HEADERS})
endforeach()
