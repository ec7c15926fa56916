# What `cmake --install build --prefix P` puts under P: the two programs, the
# desktop entry, the desktop metadata, the record file type, the icons, the
# manual pages and the copyright under share/. The desktop entry, the icon and
# the metadata all carry the one id ZANDRIK_APP_ID. The programs are built in
# other parts of the tree, so each is installed only when its target is part
# of this build.
include(GNUInstallDirs)

# The programs go to bin/ under any prefix but /usr. Under /usr, where the
# Debian package puts them, they go to games/ as Debian does with games (their
# manual pages are in section 6 too). The choice is made when installing, so
# one build serves both `make install` (/usr/local/bin) and the package
# (/usr/games).
install(CODE "
  string(REGEX REPLACE \"/+$\" \"\" zandrik_prefix \"\${CMAKE_INSTALL_PREFIX}\")
  if(zandrik_prefix STREQUAL \"/usr\")
    set(zandrik_programdir games)
  else()
    set(zandrik_programdir \"${CMAKE_INSTALL_BINDIR}\")
  endif()")
foreach(program zandrik zandrik-think)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION "\${zandrik_programdir}")
  endif()
endforeach()

install(FILES ${PROJECT_SOURCE_DIR}/data/${ZANDRIK_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

configure_file(${PROJECT_SOURCE_DIR}/data/${ZANDRIK_APP_ID}.metainfo.xml.in
               ${PROJECT_BINARY_DIR}/data/${ZANDRIK_APP_ID}.metainfo.xml @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/data/${ZANDRIK_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# shared-mime-info reads every file of mime/packages; the name is the
# package's.
install(FILES ${PROJECT_SOURCE_DIR}/data/zandrik-mime.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
        RENAME zandrik.xml)

set(ZANDRIK_ICON_SIZES 16 32 48 64 128 256)
foreach(size ${ZANDRIK_ICON_SIZES})
  install(FILES ${PROJECT_SOURCE_DIR}/data/icons/zandrik-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${ZANDRIK_APP_ID}.png)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/data/icons/zandrik.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${ZANDRIK_APP_ID}.svg)

install(FILES ${PROJECT_SOURCE_DIR}/man/zandrik.6 ${PROJECT_SOURCE_DIR}/man/zandrik-think.6
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
# The English pages, which man finds under an English locale.
install(FILES ${PROJECT_SOURCE_DIR}/man/en/zandrik.6 ${PROJECT_SOURCE_DIR}/man/en/zandrik-think.6
        DESTINATION ${CMAKE_INSTALL_MANDIR}/en/man6)

# Where Debian looks for a package's licence.
install(FILES ${PROJECT_SOURCE_DIR}/data/copyright
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/zandrik)

install(CODE "set(zandrik_datadir \"${CMAKE_INSTALL_DATADIR}\")")
install(SCRIPT ${PROJECT_SOURCE_DIR}/cmake/UpdateDesktopCaches.cmake)
