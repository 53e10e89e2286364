# Man pages are installed compressed, as Debian's man expects them and
# lintian checks: pcaview_install_man(docs/name.1) gzips the page into the
# build tree (without a time stamp, so a rebuild gives the same bytes) and
# installs name.1.gz under man1.
function(pcaview_install_man page)
  get_filename_component(name ${page} NAME)
  set(source ${PROJECT_SOURCE_DIR}/${page})
  set(packed ${PROJECT_BINARY_DIR}/man/${name}.gz)
  add_custom_command(OUTPUT ${packed}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/man
    COMMAND gzip -9n -c ${source} > ${packed}
    DEPENDS ${source} VERBATIM)
  add_custom_target(man_${name} ALL DEPENDS ${packed})
  install(FILES ${packed} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endfunction()
