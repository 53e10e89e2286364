# Installs the built tree into a scratch prefix, builds the C program
# against it with find_package(rir) and runs it on the memory driver.
# Expects BUILD_DIR, SOURCE_DIR, WORK_DIR and FLAGS (extra compile and link
# flags, such as the sanitizers the libraries were built with).
file(REMOVE_RECURSE ${WORK_DIR})
function(run)
  execute_process(COMMAND ${ARGV} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${ARGV}\n${out}\n${err}")
  endif()
  set(output "${out}" PARENT_SCOPE)
endfunction()
run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${WORK_DIR}/prefix)
run(${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${WORK_DIR}/build -DCMAKE_PREFIX_PATH=${WORK_DIR}/prefix
    "-DCMAKE_C_FLAGS=${FLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${FLAGS}")
run(${CMAKE_COMMAND} --build ${WORK_DIR}/build)
run(${CMAKE_COMMAND} -E env RIR20DRV=memory ${WORK_DIR}/build/oldbgi)
if(NOT output STREQUAL "640x480 driver 9\n")
  message(FATAL_ERROR "unexpected output: ${output}")
endif()
