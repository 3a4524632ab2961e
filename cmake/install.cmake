# What `cmake --install` puts under the prefix: the seven programs in bin/,
# the sample workspace (with its card database built and priced) and the
# format files in share/cardvault/, a manual page per program in
# share/man/man1/.
set(cv_programs CardVault dbbuild valmerge webtab cardimport deckconv deckcheck)
install(TARGETS ${cv_programs} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

file(GLOB cv_sample_files CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/data/*.tek ${PROJECT_SOURCE_DIR}/data/*.lst ${PROJECT_SOURCE_DIR}/data/*.cfg
  ${PROJECT_SOURCE_DIR}/data/*.gif ${PROJECT_SOURCE_DIR}/data/formats/*.fmt)
set(cv_sample_database ${PROJECT_BINARY_DIR}/sample-database/cardvlt.cvx)
add_custom_command(OUTPUT ${cv_sample_database}
  COMMAND ${CMAKE_COMMAND} -DDBBUILD=$<TARGET_FILE:dbbuild> -DVALMERGE=$<TARGET_FILE:valmerge>
          -DDATA=${PROJECT_SOURCE_DIR}/data -DOUT=${PROJECT_BINARY_DIR}/sample-database
          -P ${PROJECT_SOURCE_DIR}/cmake/sample_database.cmake
  DEPENDS dbbuild valmerge ${PROJECT_SOURCE_DIR}/data/card.lst ${PROJECT_SOURCE_DIR}/data/price.lst
          ${PROJECT_SOURCE_DIR}/cmake/sample_database.cmake
  COMMENT "Building the sample card database"
  VERBATIM)
add_custom_target(cv_sample_database ALL DEPENDS ${cv_sample_database})
install(FILES ${cv_sample_files} ${cv_sample_database}
  DESTINATION ${CMAKE_INSTALL_DATADIR}/cardvault)

# The manual pages: man/NAME.1.in with the parts every page shares (the
# exit statuses, the data file search) put in.
file(READ ${PROJECT_SOURCE_DIR}/man/exit-status.part CARDVAULT_EXIT_STATUS)
file(READ ${PROJECT_SOURCE_DIR}/man/data-files.part CARDVAULT_DATA_FILES)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/man/exit-status.part ${PROJECT_SOURCE_DIR}/man/data-files.part)
foreach(program ${cv_programs})
  configure_file(${PROJECT_SOURCE_DIR}/man/${program}.1.in ${PROJECT_BINARY_DIR}/man/${program}.1 @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/man/${program}.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${PROJECT_SOURCE_DIR}/data/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME data-files.md)
