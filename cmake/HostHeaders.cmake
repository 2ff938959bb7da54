# A cross compiler must not see the host's /usr/include, whose C library headers are not its
# own. The header-only libraries that it takes from the host get a folder that holds nothing
# else: a link to each library's own directory.
set(CORVALEN_HOST_HEADERS ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${CORVALEN_HOST_HEADERS})
foreach(library boost)
  file(CREATE_LINK /usr/include/${library} ${CORVALEN_HOST_HEADERS}/${library} SYMBOLIC)
endforeach()
set(Boost_INCLUDE_DIR ${CORVALEN_HOST_HEADERS})
set(Boost_NO_BOOST_CMAKE ON)
