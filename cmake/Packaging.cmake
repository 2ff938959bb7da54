# SPDX-License-Identifier: MIT
# The install rules and the Debian package.
# Installation and the Debian package of the calculator and its command-line program.
include(GNUInstallDirs)

set(corvalen_contact "Corvalen Project <maintainers@corvalen.example.org>")

if(WIN32)
  target_sources(corvalen PRIVATE ${PROJECT_SOURCE_DIR}/resources/corvalen.rc)
endif()

install(TARGETS corvalen RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET corvalen-cli)
  install(TARGETS corvalen-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

# The version is project()'s; the files that cannot take it from there must agree with it.
file(STRINGS ${PROJECT_SOURCE_DIR}/resources/debian/changelog changelog_head LIMIT_COUNT 1)
file(STRINGS ${PROJECT_SOURCE_DIR}/resources/corvalen.rc rc_version REGEX "^FILEVERSION ")
string(REPLACE "." "," rc_expected "FILEVERSION ${PROJECT_VERSION}")
if(NOT changelog_head MATCHES "^corvalen \\(${PROJECT_VERSION}\\) " OR
   NOT rc_version STREQUAL rc_expected)
  message(FATAL_ERROR "resources/debian/changelog and resources/corvalen.rc must name version "
                      "${PROJECT_VERSION}, as project() does")
endif()

if(UNIX AND NOT APPLE)
  install(FILES ${PROJECT_SOURCE_DIR}/resources/org.example.corvalen.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  set(CORVALEN_METAINFO ${CMAKE_CURRENT_BINARY_DIR}/org.example.corvalen.metainfo.xml)
  configure_file(${PROJECT_SOURCE_DIR}/resources/org.example.corvalen.metainfo.xml.in
                 ${CORVALEN_METAINFO} @ONLY)
  install(FILES ${CORVALEN_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  foreach(size 16 24 32 48 64 128 256)
    set(icon_file corvalen-${size}.png)
    if(size EQUAL 32)
      set(icon_file corvalen.png)
    endif()
    install(FILES ${PROJECT_SOURCE_DIR}/resources/icon/${icon_file}
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME corvalen.png)
  endforeach()

  # Debian's documentation: the copyright file in the machine-readable format, built from
  # LICENSE, and the changelog and man pages compressed without a time stamp.
  find_program(CORVALEN_GZIP gzip REQUIRED)
  set(copyright_file ${CMAKE_CURRENT_BINARY_DIR}/debian/copyright)
  file(READ ${PROJECT_SOURCE_DIR}/LICENSE license_text)
  string(REGEX REPLACE "\n$" "" license_text "${license_text}")
  string(REGEX REPLACE "\n\n" "\n.\n" license_text "${license_text}")
  string(REGEX REPLACE "\n" "\n " license_text "${license_text}")
  file(WRITE ${copyright_file}
    "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
    "Upstream-Name: Corvalen\n"
    "Upstream-Contact: ${corvalen_contact}\n"
    "\n"
    "Files: *\n"
    "Copyright: 2026 the Corvalen authors\n"
    "License: Expat\n"
    " ${license_text}\n")
  install(FILES ${copyright_file} DESTINATION ${CMAKE_INSTALL_DOCDIR})

  set(compressed)
  macro(corvalen_gzip input output destination)
    get_filename_component(output_dir ${output} DIRECTORY)
    add_custom_command(OUTPUT ${output}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${output_dir}
      COMMAND sh -c "\"$0\" -9nc \"$1\" > \"$2\"" ${CORVALEN_GZIP} ${input} ${output}
      DEPENDS ${input}
      VERBATIM)
    list(APPEND compressed ${output})
    install(FILES ${output} DESTINATION ${destination})
  endmacro()
  corvalen_gzip(${PROJECT_SOURCE_DIR}/resources/debian/changelog
                ${CMAKE_CURRENT_BINARY_DIR}/debian/changelog.gz ${CMAKE_INSTALL_DOCDIR})
  set(man_pages corvalen)
  if(TARGET corvalen-cli)
    list(APPEND man_pages corvalen-cli)
  endif()
  foreach(page ${man_pages})
    configure_file(${PROJECT_SOURCE_DIR}/docs/man/${page}.1.in
                   ${CMAKE_CURRENT_BINARY_DIR}/man/${page}.1 @ONLY)
    corvalen_gzip(${CMAKE_CURRENT_BINARY_DIR}/man/${page}.1
                  ${CMAKE_CURRENT_BINARY_DIR}/man/${page}.1.gz ${CMAKE_INSTALL_MANDIR}/man1)
  endforeach()
  add_custom_target(corvalen_compressed_docs ALL DEPENDS ${compressed})
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME corvalen)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Corvalen Project")
set(CPACK_PACKAGE_CONTACT "${corvalen_contact}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Design calculator for MC34063 DC-DC converters")
# The extended description; CPack puts the summary before it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Corvalen sizes the parts and the timing of a switching DC-DC converter built
on the MC34063 controller: step-down, step-up and inverter. From the input
and output voltages, ripple, diode and switch drops, timing capacitor, output
current and feedback resistor it computes the switching frequency, on-time,
off-time, inductor, output capacitor, current-sense resistor and R2, checks
the design against the ratings of the chip, its diode and its packages, and
picks standard part values from the E-series.
.
The package holds the calculator window and corvalen-cli, the same
calculator on the command line, with JSON output and a CSV batch mode for
scripts.")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${corvalen_contact}")
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The faces the form is measured for, the narrow one of the result fields included.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The package and CPack's work folder go into the build folder, wherever cpack runs.
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR})
# The package carries optimised binaries without their debugging information.
set(CPACK_STRIP_FILES ON)
include(CPack)
