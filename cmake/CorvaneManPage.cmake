# The man page corvane.1, made at build time by help2man (Debian help2man) from the tool's own
# --help and the --help of each subcommand, and installed into man1. Without help2man there is
# none.
find_program(HELP2MAN help2man)
if(HELP2MAN)
  set(corvane_man ${PROJECT_BINARY_DIR}/corvane.1)
  set(corvane_man_commands ${PROJECT_BINARY_DIR}/corvane-commands.h2m)
  add_custom_command(
    OUTPUT ${corvane_man}
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
            ${CMAKE_COMMAND} -DTOOL=$<TARGET_FILE:corvane> -DOUTPUT=${corvane_man_commands}
            -P ${PROJECT_SOURCE_DIR}/cmake/CorvaneManCommands.cmake
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
            ${HELP2MAN} --no-info --section=1 --version-string=${PROJECT_VERSION}
            "--name=convert between RTF and HTML with the Corvane editor controls"
            --include=${corvane_man_commands}
            --include=${PROJECT_SOURCE_DIR}/cmake/corvane.h2m
            --output=${corvane_man} $<TARGET_FILE:corvane>
    DEPENDS corvane ${PROJECT_SOURCE_DIR}/cmake/corvane.h2m
            ${PROJECT_SOURCE_DIR}/cmake/CorvaneManCommands.cmake
    COMMENT "Writing the man page corvane.1"
    VERBATIM)
  add_custom_target(corvane_man_page ALL DEPENDS ${corvane_man})
  install(FILES ${corvane_man} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
else()
  message(STATUS "help2man not found: no man page for corvane")
endif()
