# Run by cpack after it has staged each package's files: strips the programs as Debian's
# own package builds do, the compiler's .comment and the .note section included, which
# install(... ) stripping leaves in.
file(GLOB programs LIST_DIRECTORIES false "${CPACK_TEMPORARY_DIRECTORY}/*/usr/bin/*")
foreach(program IN LISTS programs)
  execute_process(COMMAND ${CPACK_STRIP_TOOL} --remove-section=.comment --remove-section=.note
                          ${program} COMMAND_ERROR_IS_FATAL ANY)
endforeach()
