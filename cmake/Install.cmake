# What `cmake --install build --prefix P` puts under P: the two programs in
# bin/, the desktop entry, the record file type, the icons and the manual
# pages under share/. The programs are built in other parts of the tree, so
# each is installed only when its target is part of this build.
include(GNUInstallDirs)

foreach(program zandrik zandrik-think)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endforeach()

install(FILES ${PROJECT_SOURCE_DIR}/data/zandrik.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

# shared-mime-info reads every file of mime/packages; the name is ours.
install(FILES ${PROJECT_SOURCE_DIR}/data/zandrik-mime.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
        RENAME zandrik.xml)

set(ZANDRIK_ICON_SIZES 16 32 48 64 128 256)
foreach(size ${ZANDRIK_ICON_SIZES})
  install(FILES ${PROJECT_SOURCE_DIR}/data/icons/zandrik-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME zandrik.png)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/data/icons/zandrik.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

install(FILES ${PROJECT_SOURCE_DIR}/man/zandrik.6 ${PROJECT_SOURCE_DIR}/man/zandrik-think.6
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

install(CODE "set(zandrik_datadir \"${CMAKE_INSTALL_DATADIR}\")")
install(SCRIPT ${PROJECT_SOURCE_DIR}/cmake/UpdateDesktopCaches.cmake)
