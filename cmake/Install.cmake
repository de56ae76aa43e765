# `cmake --install <build> --prefix <prefix>` puts the program where a desktop
# finds it: bin/nowruz, its content root in share/nowruz/content (the program
# looks there when no content/ sits beside it), the desktop entry and the
# icons in the freedesktop.org places.
include(GNUInstallDirs)
install(TARGETS nowruz RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${NOWRUZ_CONTENT_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/nowruz/content)
install(FILES ${CMAKE_SOURCE_DIR}/app/nowruz.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(px 48 128 256)
  install(FILES ${NOWRUZ_DESKTOP_DIR}/icons/nowruz_${px}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${px}x${px}/apps RENAME nowruz.png)
endforeach()
install(FILES ${NOWRUZ_DESKTOP_DIR}/icons/nowruz.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
