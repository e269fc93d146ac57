# cmake --install: the programs, the default program folder's data, a desktop entry, an icon and the
# manual page of vezdar-cli, in the places GNUInstallDirs names. An installed program works in a
# per-user folder made from <datadir>/vezdar (src/platform/ProgramFolder.h).
include(GNUInstallDirs)

install(TARGETS vezdar-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(VEZDAR_BUILD_UI)
  install(TARGETS vezdar RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES resources/install/vezdar.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES resources/icons/vezdar.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
endif()
install(FILES resources/install/vezdar-cli.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The default data is staged at install time by the same script as the build folder's (the
# dictionary is built from the thesaurus once and kept in the build folder for later installs).
set(VEZDAR_DEFAULT_DATA ${CMAKE_BINARY_DIR}/default-data)
install(CODE "
  execute_process(COMMAND \${CMAKE_COMMAND} -E env VEZDAR_CLI=$<TARGET_FILE:vezdar-cli>
                          bash ${CMAKE_SOURCE_DIR}/scripts/stage.sh ${VEZDAR_DEFAULT_DATA}
                  RESULT_VARIABLE staged OUTPUT_QUIET)
  if(NOT staged EQUAL 0)
    message(FATAL_ERROR \"staging the default data into ${VEZDAR_DEFAULT_DATA} failed\")
  endif()
")
install(DIRECTORY ${VEZDAR_DEFAULT_DATA}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/vezdar
        PATTERN ".dict-build*" EXCLUDE PATTERN ".keep" EXCLUDE PATTERN "vezdar-cli" EXCLUDE)
