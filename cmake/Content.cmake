# Assembles the content root of this build in ${NOWRUZ_CONTENT_DIR}:
#  - authored files (assets/, data/, i18n/, scenes/, shaders/) are copied;
#  - generated files are written by the tools, which register their outputs
#    with nowruz_add_content(<target>) so that `content` depends on them.
set(CONTENT_FOLDERS assets data i18n scenes shaders)
set(AUTHORED_STAMPS)
foreach(folder ${CONTENT_FOLDERS})
  file(GLOB_RECURSE files CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/${folder}/*)
  foreach(f ${files})
    if(f MATCHES "(^|/)\\.gitkeep$")
      continue()
    endif()
    set(out ${NOWRUZ_CONTENT_DIR}/${f})
    add_custom_command(OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/${f} ${out}
      DEPENDS ${CMAKE_SOURCE_DIR}/${f} COMMENT "" VERBATIM)
    list(APPEND AUTHORED_STAMPS ${out})
  endforeach()
endforeach()
add_custom_target(content_authored DEPENDS ${AUTHORED_STAMPS})
file(MAKE_DIRECTORY ${NOWRUZ_CONTENT_DIR})

get_property(GENERATED_CONTENT_TARGETS GLOBAL PROPERTY NOWRUZ_CONTENT_TARGETS)
add_custom_target(content ALL DEPENDS content_authored)
if(GENERATED_CONTENT_TARGETS)
  add_dependencies(content ${GENERATED_CONTENT_TARGETS})
endif()
