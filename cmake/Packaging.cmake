# Installation and the Debian package of the calculator.
include(GNUInstallDirs)

if(WIN32)
  target_sources(corvalen PRIVATE ${PROJECT_SOURCE_DIR}/resources/corvalen.rc)
endif()

install(TARGETS corvalen RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(UNIX AND NOT APPLE)
  install(FILES ${PROJECT_SOURCE_DIR}/resources/org.example.corvalen.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${PROJECT_SOURCE_DIR}/resources/org.example.corvalen.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  install(FILES ${PROJECT_SOURCE_DIR}/resources/icon/corvalen.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME corvalen)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Corvalen Project")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Design calculator for MC34063 DC-DC converters")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Corvalen Project")
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The faces the form is measured for, the narrow one of the result fields included.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
include(CPack)
