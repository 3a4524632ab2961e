# Builds the sample card database: dbbuild and valmerge run on the sample
# lists in a folder of their own. Run with cmake -P and DBBUILD, VALMERGE,
# DATA (the sample folder) and OUT (the folder to build in).
file(MAKE_DIRECTORY ${OUT})
file(COPY ${DATA}/card.lst ${DATA}/price.lst DESTINATION ${OUT})
file(REMOVE ${OUT}/cardvlt.cvx)
foreach(tool ${DBBUILD} ${VALMERGE})
  # No PATH: the lists of this folder are the ones read.
  execute_process(COMMAND ${CMAKE_COMMAND} -E env PATH= ${tool} x x
    WORKING_DIRECTORY ${OUT} RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${tool} failed (${status}):\n${output}")
  endif()
endforeach()
