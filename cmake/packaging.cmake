# What an installation carries besides the programs (the menu entry, the icon at the sizes of the
# icon theme, the software centre's page, the man page, the bash completion), and the Debian
# package that cpack builds from it (scripts/package).

# The icon at the sizes the hicolor theme looks for, scaled from our 256-pixel picture.
set(MOVRA_ICON_SIZES 16 22 24 32 48 64 128 256)
add_executable(movra-icon-sizes tools/icon_sizes_main.cpp)
target_link_libraries(movra-icon-sizes PRIVATE Qt6::Gui)
set(MOVRA_ICON_FILES)
foreach(size IN LISTS MOVRA_ICON_SIZES)
  list(APPEND MOVRA_ICON_FILES ${CMAKE_BINARY_DIR}/icons/${size}x${size}/movra.png)
endforeach()
add_custom_command(
  OUTPUT ${MOVRA_ICON_FILES}
  COMMAND movra-icon-sizes ${PROJECT_SOURCE_DIR}/resources/movra.png ${CMAKE_BINARY_DIR}/icons
          ${MOVRA_ICON_SIZES}
  DEPENDS movra-icon-sizes ${PROJECT_SOURCE_DIR}/resources/movra.png
  COMMENT "Scaling the icon to the icon theme's sizes"
  VERBATIM)
add_custom_target(movra-icons ALL DEPENDS ${MOVRA_ICON_FILES})
foreach(size IN LISTS MOVRA_ICON_SIZES)
  install(FILES ${CMAKE_BINARY_DIR}/icons/${size}x${size}/movra.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES resources/movra.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# The software centre's page. AppStream takes screenshots only from the web: they are published
# under MOVRA_SCREENSHOT_URL (docs/browser.png and docs/player.png of this repository).
set(MOVRA_APPSTREAM_ID "io.movra.viewer")
set(MOVRA_HOMEPAGE "https://movra.example.org/" CACHE STRING "movra's web page")
set(MOVRA_SCREENSHOT_URL "https://movra.example.org/docs" CACHE STRING
  "Where docs/browser.png and docs/player.png are published")
set(MOVRA_PROJECT_LICENSE "LicenseRef-proprietary" CACHE STRING "SPDX expression of movra's license")
set(MOVRA_METAINFO ${CMAKE_BINARY_DIR}/${MOVRA_APPSTREAM_ID}.metainfo.xml)
configure_file(resources/movra.metainfo.xml.in ${MOVRA_METAINFO} @ONLY)

install(FILES resources/movra.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${MOVRA_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES docs/movra-cli.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES resources/completion/movra-cli
  DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)

# The menu entry and the page pass the desktop's own validators.
find_program(MOVRA_DESKTOP_FILE_VALIDATE desktop-file-validate)
find_program(MOVRA_APPSTREAMCLI appstreamcli)
if(MOVRA_DESKTOP_FILE_VALIDATE)
  add_test(NAME desktop_file_valid
    COMMAND ${MOVRA_DESKTOP_FILE_VALIDATE} ${PROJECT_SOURCE_DIR}/resources/movra.desktop)
endif()
if(MOVRA_APPSTREAMCLI)
  add_test(NAME metainfo_valid
    COMMAND ${MOVRA_APPSTREAMCLI} validate --no-net --pedantic ${MOVRA_METAINFO})
endif()

# cpack -G DEB: movra_VERSION_ARCH.deb, its library dependencies found by dpkg-shlibdeps.
set(CPACK_PACKAGE_NAME movra)
set(CPACK_PACKAGE_VENDOR movra)
set(CPACK_PACKAGE_CONTACT "movra developers <movra@movra.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "viewer for the memory card of a dash camera with a G-sensor")
# The synopsis line is the summary above; this is the long description under it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "movra lists the recordings of a dash camera's card as thumbnails with their\n\
peak G and plays them back as video beside a G-force graph. It checks a card,\n\
keeps a verified copy, writes incident packages, edits the camera's settings\n\
and updates its firmware. movra-cli gives the same numbers on the command line.")
set(CPACK_DEBIAN_PACKAGE_SECTION video)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The Japanese texts need a CJK font; the disk service offers inserted cards; the standard
# buttons' Japanese comes from Qt's translations.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-cjk, udisks2, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${MOVRA_HOMEPAGE})
set(CPACK_STRIP_FILES ON)
include(CPack)
