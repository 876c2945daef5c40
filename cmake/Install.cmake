# Installation and packages. On Linux: the three programs under bin/, the desktop entry,
# the icon, the AppStream metadata, the manual page of tessaline-cli (made from its --help
# texts) and the README and user guide; CPack makes a .deb of them. On Windows: the
# programs (linked statically, so they need no DLL of the compiler) beside the README and
# the guide in a zip, and an installer when makensis is found.
include(GNUInstallDirs)

set(CPACK_PACKAGE_NAME tessaline)
set(CPACK_PACKAGE_VENDOR "Tessaline")
set(CPACK_PACKAGE_CONTACT "Tessaline maintainers <tessaline@example.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Configuration tool for T052/T054 flow-rate indicators (Modbus master)")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/packages)
set(CPACK_STRIP_FILES ON)

if(WIN32)
  set(tessaline_windows_programs tessaline-cli)
  foreach(program tessaline tessaline-sim)
    if(TARGET ${program})
      list(APPEND tessaline_windows_programs ${program})
    endif()
  endforeach()
  install(TARGETS ${tessaline_windows_programs} RUNTIME DESTINATION .)
  install(FILES README.md docs/guide.md DESTINATION doc)
  install(DIRECTORY docs/images DESTINATION doc)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_SYSTEM_NAME windows-x64)
  set(CPACK_PACKAGE_INSTALL_DIRECTORY Tessaline)
  find_program(MAKENSIS_PROGRAM makensis)
  if(MAKENSIS_PROGRAM)
    list(APPEND CPACK_GENERATOR NSIS)
    set(CPACK_NSIS_DISPLAY_NAME Tessaline)
    set(CPACK_NSIS_PACKAGE_NAME Tessaline)
    set(CPACK_NSIS_MODIFY_PATH ON)
  endif()
  include(CPack)
  return()
endif()

foreach(program tessaline tessaline-cli tessaline-sim)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endforeach()

set(tessaline_docs ${CMAKE_INSTALL_DATADIR}/doc/tessaline)
install(FILES README.md docs/guide.md docs/building.md docs/architecture.md docs/glossary.md
              docs/figures.md
        DESTINATION ${tessaline_docs})
install(DIRECTORY docs/images DESTINATION ${tessaline_docs})

# The manual pages: tessaline-cli's and tessaline-sim's from their own --help texts, the
# window's written once.
if(TARGET tessaline-sim)
  set(man ${CMAKE_BINARY_DIR}/man)
  add_custom_command(
    OUTPUT ${man}/tessaline-cli.1.gz ${man}/tessaline-sim.1.gz ${man}/tessaline.1.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${man}
    COMMAND ${PROJECT_SOURCE_DIR}/scripts/man-page.sh $<TARGET_FILE:tessaline-cli>
            ${man}/tessaline-cli.1 $<TARGET_FILE:tessaline-sim> ${man}/tessaline-sim.1
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/packaging/tessaline.1 ${man}
    COMMAND gzip -9 -n -f ${man}/tessaline-cli.1 ${man}/tessaline-sim.1 ${man}/tessaline.1
    DEPENDS tessaline-cli tessaline-sim ${PROJECT_SOURCE_DIR}/scripts/man-page.sh
            ${PROJECT_SOURCE_DIR}/packaging/tessaline.1
    COMMENT "Writing the manual pages")
  add_custom_target(tessaline_man_pages ALL
                    DEPENDS ${man}/tessaline-cli.1.gz ${man}/tessaline-sim.1.gz)
  install(FILES ${man}/tessaline-cli.1.gz ${man}/tessaline-sim.1.gz ${man}/tessaline.1.gz
          DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()

if(TARGET tessaline)
  install(FILES packaging/tessaline.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES packaging/tessaline.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  install(FILES packaging/io.github.tessaline.tessaline.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
endif()

# Debian: the libraries' packages found by dpkg-shlibdeps; the changelog and copyright
# file that Debian policy asks for.
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# CPack puts the summary above the description as its first line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Tessaline connects to T052 and T054 flow-rate indicators and totalizers over a\n\
serial line or a Modbus TCP gateway, reads their configuration, edits it and\n\
writes it back with a read-back check. tessaline-cli runs the same operations\n\
from the command line; tessaline-sim simulates a device for trials.")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/packaging/changelog.Debian.gz
  COMMAND gzip -9 -n -c ${PROJECT_SOURCE_DIR}/packaging/changelog.Debian
          > ${CMAKE_BINARY_DIR}/packaging/changelog.Debian.gz
  DEPENDS ${PROJECT_SOURCE_DIR}/packaging/changelog.Debian)
add_custom_target(tessaline_changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog.Debian.gz)
install(FILES packaging/copyright ${CMAKE_BINARY_DIR}/packaging/changelog.Debian.gz
        DESTINATION ${tessaline_docs})
include(CPack)
