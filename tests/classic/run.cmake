# Installs the built tree into a scratch prefix, builds the classic programs
# against it with find_package(rir) and runs them on the memory driver, keys
# coming from standard input. Expects BUILD_DIR, SOURCE_DIR, WORK_DIR and
# FLAGS (extra compile and link flags, such as the sanitizers the libraries
# were built with).
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
function(run)
  execute_process(COMMAND ${ARGV} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err
                  WORKING_DIRECTORY ${WORK_DIR})
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${ARGV}\n${out}\n${err}")
  endif()
  set(output "${out}" PARENT_SCOPE)
endfunction()
function(expect_output command want)
  run(${CMAKE_COMMAND} -E env RIR20DRV=memory sh -c "${command}")
  if(NOT output STREQUAL "${want}\n")
    message(FATAL_ERROR "${command}: unexpected output: ${output}")
  endif()
endfunction()

run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${WORK_DIR}/prefix)
run(${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${WORK_DIR}/build -DCMAKE_PREFIX_PATH=${WORK_DIR}/prefix
    "-DCMAKE_C_FLAGS=${FLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${FLAGS}")
run(${CMAKE_COMMAND} --build ${WORK_DIR}/build)
set(bin ${WORK_DIR}/build)

# The end of input reads as Return: the demo pages through to its end.
expect_output("${bin}/demo < /dev/null" "6 pages on 640 x 480, 16 colours, 0 checks failed")
# A key waiting stops the animation before its first frame and is read.
expect_output("printf x | ${bin}/animate" "0 frames, key 120, grid whole")
# With standard input open but silent, no key comes: it runs its frames.
# (No semicolons: CMake would split the command at them.)
expect_output("mkfifo keys
${bin}/animate 40 < keys &
exec 3> keys
wait $!" "40 frames, key 0, grid whole")
