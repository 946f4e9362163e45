# A committed copy of a generated file is what its generator makes now. With COMMAND
# (a list) the generator writes MADE first; then MADE and COMMITTED must be equal.
if(DEFINED COMMAND)
    execute_process(COMMAND ${COMMAND} RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "the generator failed: ${COMMAND}")
    endif()
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${MADE} ${COMMITTED} RESULT_VARIABLE differs)
if(differs)
    message(FATAL_ERROR "${COMMITTED} is not what its generator makes now (${MADE}): copy it over")
endif()
