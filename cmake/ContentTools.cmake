# nowruz_add_content(<target>): a custom target that writes generated content
# into ${NOWRUZ_CONTENT_DIR}; the build's `content` target depends on it.
function(nowruz_add_content target)
  set_property(GLOBAL APPEND PROPERTY NOWRUZ_CONTENT_TARGETS ${target})
endfunction()
