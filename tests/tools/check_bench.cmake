# cmake -DTHINK=zandrik-think -DREADME=README.md -P check_bench.cmake
# The signature zandrik-think --bench prints must be the one the README
# gives: a different number means the computer player decides differently.
execute_process(COMMAND ${THINK} --bench OUTPUT_VARIABLE out RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "zandrik-think --bench failed with status ${status}")
endif()
string(REGEX MATCH "signature ([0-9a-f]+)" found "${out}")
set(actual "${CMAKE_MATCH_1}")
file(READ ${README} readme)
string(REGEX MATCH "signature ([0-9a-f]+)" found "${readme}")
set(expected "${CMAKE_MATCH_1}")
if(actual STREQUAL "" OR NOT actual STREQUAL expected)
  message(FATAL_ERROR "zandrik-think --bench gives signature '${actual}', the README '${expected}':\n${out}")
endif()
message(STATUS "signature ${actual} as in the README")
