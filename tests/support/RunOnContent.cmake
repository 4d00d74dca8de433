# Runs the game on a copy of the content folder with some files replaced by broken ones, and
# checks its exit code and what it says. A crash or a silent success fails the test.
#   -DGAME=<executable> -DCONTENT=<content folder, or empty for none> -DOVERLAY=<replacements>
#   -DWORK=<folder for the copy> -DARGS="<arguments, space separated>" -DEXIT=<code> -DEXPECT=<regex>
file(REMOVE_RECURSE "${WORK}")
if(CONTENT)
  file(COPY "${CONTENT}/" DESTINATION "${WORK}")
  if(OVERLAY)
    # Copied file by file: file(COPY) skips a file whose time stamp matches the one it would
    # replace, which a fresh checkout makes likely.
    file(GLOB_RECURSE broken RELATIVE "${OVERLAY}" "${OVERLAY}/*")
    foreach(f ${broken})
      get_filename_component(dir "${WORK}/${f}" DIRECTORY)
      file(MAKE_DIRECTORY "${dir}")
      file(COPY_FILE "${OVERLAY}/${f}" "${WORK}/${f}")
    endforeach()
  endif()
endif()
separate_arguments(args UNIX_COMMAND "${ARGS}")
execute_process(COMMAND "${CMAKE_COMMAND}" -E env "TORVANE_CONTENT_DIR=${WORK}" "${GAME}" ${args}
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code STREQUAL EXIT)
  message(FATAL_ERROR "exit ${code}, not ${EXIT}\n${out}${err}")
endif()
if(NOT "${out}${err}" MATCHES "${EXPECT}")
  message(FATAL_ERROR "the output does not match \"${EXPECT}\":\n${out}${err}")
endif()
message(STATUS "exit ${code}: ${err}")
