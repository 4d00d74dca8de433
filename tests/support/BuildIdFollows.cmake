# The build id follows the tree it is built from: a new commit changes it, a changed tracked file
# marks it dirty (an untracked one does not), a tree without its own repository carries the version
# and "nogit", and an unchanged id leaves the header untouched so nothing recompiles.
#   -DSCRIPT=<scripts/BuildId.cmake> -DWORK=<scratch folder>
# Without git it says so and stops (CTest reads that as a skip).
find_program(GIT git)
if(NOT GIT)
  message("git is not installed; skipping")
  return()
endif()
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/tree" "${WORK}/plain")
set(header "${WORK}/BuildId.h")

function(git)
  execute_process(COMMAND ${GIT} -c user.name=t -c user.email=t@t -c commit.gpgsign=false ${ARGN}
                  WORKING_DIRECTORY "${WORK}/tree" OUTPUT_VARIABLE out OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "git ${ARGN} failed")
  endif()
  set(git_out "${out}" PARENT_SCOPE)
endfunction()

function(build_id source expect)
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${source} -DOUTPUT=${header} -DVERSION=4.5.6
                          -DBUILD_TYPE=Debug -P "${SCRIPT}" RESULT_VARIABLE failed)
  file(STRINGS "${header}" line REGEX "#define TORVANE_BUILD_ID ")
  if(failed OR NOT line STREQUAL "#define TORVANE_BUILD_ID \"${expect}\"")
    message(FATAL_ERROR "expected the id ${expect}, the header says: ${line}")
  endif()
  message(STATUS "${expect}")
endfunction()

git(init -q)
file(WRITE "${WORK}/tree/a.txt" "one\n")
git(add a.txt)
git(commit -q -m one)
git(rev-parse --short=12 HEAD)
set(first "${git_out}")
build_id("${WORK}/tree" "${first}-Debug")

# Run again on the same tree: the header keeps its old time stamp, so its users stay built.
execute_process(COMMAND touch -d "2001-01-01 00:00:00" "${header}")
build_id("${WORK}/tree" "${first}-Debug")
file(TIMESTAMP "${header}" stamp "%Y")
if(NOT stamp STREQUAL "2001")
  message(FATAL_ERROR "an unchanged id rewrote the header")
endif()

file(WRITE "${WORK}/tree/notes.txt" "untracked\n")
build_id("${WORK}/tree" "${first}-Debug")
file(WRITE "${WORK}/tree/a.txt" "two\n")
build_id("${WORK}/tree" "${first}-dirty-Debug")

git(commit -q -a -m two)
git(rev-parse --short=12 HEAD)
if(git_out STREQUAL first)
  message(FATAL_ERROR "the second commit has the first one's id")
endif()
build_id("${WORK}/tree" "${git_out}-Debug")

# A folder inside the repository but not its top: not the repository's tree.
file(MAKE_DIRECTORY "${WORK}/tree/sub")
build_id("${WORK}/tree/sub" "4.5.6-nogit-Debug")
build_id("${WORK}/plain" "4.5.6-nogit-Debug")
