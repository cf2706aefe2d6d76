# Run as `cmake -P`: puts a made-up program's cases into batches with cmake/AxTestBatches.cmake
# and checks that every enabled case runs exactly once, no batch holds more than AX_BATCH
# cases, a large fixture's cases are dealt out in turn and small fixtures share batches.
#   AX_SOURCE_DIR: the project's folder; AX_WORK: a folder of the check's own.
file(REMOVE_RECURSE "${AX_WORK}")
file(MAKE_DIRECTORY "${AX_WORK}")
set(listing "Big.\n")
foreach(i RANGE 0 12)
  string(APPEND listing "  Case${i}\n")
endforeach()
string(APPEND listing "Table/Rows.\n  Each/a  # GetParam() = [1; 2]\n  Each/b  # GetParam() = [3]\n"
  "Two.\n  One\n  DISABLED_Off\n  Other\nDISABLED_Gone.\n  Never\nAlone.\n  Only\n"
  "Four.\n  F0\n  F1\n  F2\n  F3\n")
file(WRITE "${AX_WORK}/listing.txt" "${listing}")
file(WRITE "${AX_WORK}/program" "#!/bin/sh\ncat '${AX_WORK}/listing.txt'\n")
file(CHMOD "${AX_WORK}/program" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)

function(add_test name program filter)
  string(REGEX REPLACE "^--gtest_filter=" "" filter "${filter}")
  set_property(GLOBAL APPEND PROPERTY check_names "${name}")
  set_property(GLOBAL PROPERTY "check_filter_${name}" "${filter}")
endfunction()
function(set_tests_properties)
endfunction()

set(AX_EXE "${AX_WORK}/program")
set(AX_BATCH 5)
set(AX_OUT "${AX_WORK}/batches.cmake")
set(AX_ENV "")
set(AX_TIMEOUT 300)
include("${AX_SOURCE_DIR}/cmake/AxTestBatches.cmake")

set(expected
  "Big.part1=Big.Case0:Big.Case3:Big.Case6:Big.Case9:Big.Case12"
  "Big.part2=Big.Case1:Big.Case4:Big.Case7:Big.Case10"
  "Big.part3=Big.Case2:Big.Case5:Big.Case8:Big.Case11"
  "Table/Rows+Two+Alone=Table/Rows.Each/a:Table/Rows.Each/b:Two.One:Two.Other:Alone.Only"
  "Four=Four.F0:Four.F1:Four.F2:Four.F3")
set(got "")
get_property(check_names GLOBAL PROPERTY check_names)
foreach(name IN LISTS check_names)
  get_property(filter GLOBAL PROPERTY "check_filter_${name}")
  list(APPEND got "${name}=${filter}")
endforeach()
if(NOT got STREQUAL expected)
  list(JOIN expected "\n  " e)
  list(JOIN got "\n  " g)
  message(FATAL_ERROR "batches differ:\nexpected\n  ${e}\ngot\n  ${g}")
endif()
message(STATUS "batches as expected: ${check_names}")
