# cmake -DBUILD=<build dir> -DPREFIX=<empty folder> -P check_install.cmake
# Installs the build into PREFIX and checks that the program, its content,
# the desktop entry and the icons are where a desktop looks, and that the
# installed program finds its content.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX} RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${rc}")
endif()

foreach(f bin/nowruz share/nowruz/content/scenes/overview.json share/applications/nowruz.desktop
    share/icons/hicolor/scalable/apps/nowruz.svg)
  if(NOT EXISTS ${PREFIX}/${f})
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()
# Each PNG has the size of its folder (width and height from the header).
foreach(px 48 128 256)
  set(png ${PREFIX}/share/icons/hicolor/${px}x${px}/apps/nowruz.png)
  if(NOT EXISTS ${png})
    message(FATAL_ERROR "not installed: ${png}")
  endif()
  file(READ ${png} header OFFSET 16 LIMIT 8 HEX)
  math(EXPR expected "${px}" OUTPUT_FORMAT HEXADECIMAL)
  string(SUBSTRING ${header} 0 8 w)
  string(SUBSTRING ${header} 8 8 h)
  math(EXPR w "0x${w}")
  math(EXPR h "0x${h}")
  if(NOT w EQUAL px OR NOT h EQUAL px)
    message(FATAL_ERROR "${png} is ${w}x${h}, not ${px}x${px}")
  endif()
endforeach()
file(READ ${PREFIX}/share/icons/hicolor/scalable/apps/nowruz.svg svg)
if(NOT svg MATCHES "^<svg xmlns=\"http://www.w3.org/2000/svg\"")
  message(FATAL_ERROR "the SVG icon does not start as an SVG document")
endif()

find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
if(DESKTOP_FILE_VALIDATE)
  execute_process(COMMAND ${DESKTOP_FILE_VALIDATE} ${PREFIX}/share/applications/nowruz.desktop RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "desktop-file-validate rejects the desktop entry")
  endif()
endif()

# The installed program, with nothing beside it, finds its content root.
execute_process(COMMAND ${PREFIX}/bin/nowruz --headless --frames=1 --size=64x36
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0 OR out MATCHES "missing")
  message(FATAL_ERROR "the installed program did not start cleanly (${rc}):\n${out}")
endif()
file(REMOVE_RECURSE ${PREFIX})
message(STATUS "installed and started")
