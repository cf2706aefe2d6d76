# Shared build helpers: one library per source folder, tests and benchmarks by folder.

set(AX_WARNINGS -Wall -Wextra -Wpedantic -Wno-unused-parameter)

# Precompiled headers: the Qt and standard headers every folder parses dominate compile
# time. ccache takes them with the sloppiness set in the top CMakeLists.txt.
option(AX_PCH "Precompile the common Qt, standard and test headers" ON)
# gcc cannot take a header precompiled for another target, so each of some ninety targets
# would carry its own copy (about 14 GB in all): its builds go without.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  set(AX_PCH OFF)
endif()

# ax_pch_holder(<out> <header> <flags> <libs>): the target that precompiles <header> with
# <flags> (clang). One holder per header and set of code-generation options: clang takes a
# header only precompiled with the same optimisation level, sanitizers and coverage.
function(ax_pch_holder out header flags libs)
  string(MAKE_C_IDENTIFIER "${header}${flags}" id)
  set(holder ax_pch_${id})
  if(NOT TARGET ${holder})
    file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/pch/${id}.cpp CONTENT "// builds the precompiled header\n")
    add_library(${holder} OBJECT ${CMAKE_BINARY_DIR}/pch/${id}.cpp)
    set_target_properties(${holder} PROPERTIES AUTOMOC OFF)
    target_compile_options(${holder} PRIVATE ${AX_WARNINGS} ${flags})
    target_link_libraries(${holder} PRIVATE ${libs})
    target_precompile_headers(${holder} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/${header})
  endif()
  set(${out} ${holder} PARENT_SCOPE)
endfunction()

# ax_use_pch(<target> <header> [FLAGS <compile options>] [LIBS <targets>]): FLAGS are the
# target's own options that change code generation, LIBS what the header needs to compile.
# With clang one target per header builds it, and every library or test program reuses it:
# clang takes a header precompiled elsewhere as long as no macro is defined differently, and
# forty test programs each building the same header would cost minutes on a small machine.
function(ax_use_pch target header)
  if(NOT AX_PCH)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "FLAGS;LIBS" ${ARGN})
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    ax_pch_holder(holder ${header} "${ARG_FLAGS}" "${ARG_LIBS}")
    target_precompile_headers(${target} REUSE_FROM ${holder})
    return()
  endif()
  target_precompile_headers(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/${header})
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND AX_CCACHE)
    # ccache can only hash a PCH build when gcc reports the header it used.
    target_compile_options(${target} PRIVATE -fpch-preprocess)
  endif()
endfunction()

# Test code: optimised lightly and without debug tables in the plain builds (failure
# messages carry file and line anyway). In the sanitizer build it is not optimised and
# has no fuzzing coverage, which halves its compile time; the sanitizers check it alike.
# It has no line tables there either (a tenth of a suite's batch, measured): a report's
# frames in test code name their functions, those in the libraries their lines too.
set(AX_TEST_FLAGS)
if(AX_SANITIZE OR AX_FUZZ)
  set(AX_TEST_FLAGS -O0 -g0)
elseif(NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
  set(AX_TEST_FLAGS -O1 -g0)
endif()

# Unity builds, for the sanitizer build of CI (scripts/test.sh): each library and each test
# suite compiles its sources in batches, one translation unit each, which roughly halves the
# compile time (the headers, and the inline and template code every file compiles again,
# once a batch instead of once a file). Sixteen to a batch took no less than eight: the
# sanitizers' code generation, not the headers, is most of a batch's time. Every other build
# compiles file by file, so code is written and checked as separate files. A source that
# does not compile in a batch (it defines a file-local name that another source of its
# library defines too, as each file alone may) is listed in cmake/AxUnitySkip.txt and
# compiles on its own; a library or test suite (ax_test_<folder>)
# named in AX_UNITY_OFF compiles file by file, which scripts/test.sh sets by itself for one
# whose batch fails.
option(AX_UNITY "Compile each library and test suite in batches of its sources (CI's sanitizer build)" OFF)
set(AX_UNITY_OFF "" CACHE STRING "Libraries and test suites compiled file by file in spite of AX_UNITY")
set(AX_UNITY_BATCH 8 CACHE STRING "Sources in one batch of a unity build")
if(AX_UNITY)
  file(STRINGS ${PROJECT_SOURCE_DIR}/cmake/AxUnitySkip.txt ax_unity_listed REGEX "^[^#]")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/cmake/AxUnitySkip.txt)
  set(AX_UNITY_SKIPPED ${ax_unity_listed})
endif()

# ax_unity(<target> <sources...>): with AX_UNITY, compiles the target's sources in batches,
# except those listed in cmake/AxUnitySkip.txt and every source of a target in AX_UNITY_OFF.
function(ax_unity target)
  if(NOT AX_UNITY OR target IN_LIST AX_UNITY_OFF)
    return()
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${AX_UNITY_BATCH})
  foreach(src ${ARGN})
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${src})
    if(rel IN_LIST AX_UNITY_SKIPPED)
      set_source_files_properties(${src} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
endfunction()

# Shared libraries, for the sanitizer build of CI: linked statically, every test program,
# benchmark and fuzz target carried its own copy of the whole client (some 220 MB each under
# the sanitizers, 9 GB for the test programs alone), and the links of a warm build ran out
# of room together. Shared, the client's code is on disk once and each link is its own
# code only. The plain builds stay static: the benchmarks measure the code as it ships.
if(AX_SANITIZE OR AX_FUZZ)
  set(ax_shared_default ON)
else()
  set(ax_shared_default OFF)
endif()
option(AX_SHARED_LIBS "Build the libraries of src/ and tools/ as shared libraries" ${ax_shared_default})
if(AX_SHARED_LIBS)
  # One folder for all of them: each program then searches one folder at start-up.
  set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/lib)
endif()

function(ax_add_subdir dir)
  if(EXISTS ${PROJECT_SOURCE_DIR}/${dir}/CMakeLists.txt)
    add_subdirectory(${PROJECT_SOURCE_DIR}/${dir})
  endif()
endfunction()

# ax_moc_if_needed(<target>): moc runs only for a target whose sources declare a meta-object
# (Q_OBJECT, Q_GADGET, Q_NAMESPACE). For the others AUTOMOC's scan of every source and its
# empty translation unit, compiled under the sanitizers like any other, were a step each of
# 170 targets' builds for nothing. Judged when the folder's CMakeLists.txt is done, so that
# sources a folder adds to the target after creating it count too.
function(ax_moc_if_needed target)
  cmake_language(EVAL CODE "cmake_language(DEFER CALL ax_moc_judge [[${target}]])")
endfunction()
function(ax_moc_judge target)
  get_target_property(srcs ${target} SOURCES)
  get_target_property(dir ${target} SOURCE_DIR)
  foreach(src ${srcs})
    if(NOT IS_ABSOLUTE "${src}")
      set(src "${dir}/${src}")
    endif()
    if(src MATCHES "\\.(h|hpp|cpp|cc|cxx)$" AND EXISTS "${src}")
      file(STRINGS "${src}" meta REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE" LIMIT_COUNT 1)
      if(meta)
        return()
      endif()
    endif()
  endforeach()
  set_target_properties(${target} PROPERTIES AUTOMOC OFF)
endfunction()

# ax_library(<target> [DEPS <targets...>])
# Collects the .cpp/.h files of the calling folder and its subfolders that are
# not libraries of their own (a subfolder with a CMakeLists.txt is its own library).
function(ax_library target)
  cmake_parse_arguments(ARG "" "" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  file(GLOB_RECURSE sublists ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  foreach(sub ${sublists})
    get_filename_component(subdir ${sub} DIRECTORY)
    list(FILTER srcs EXCLUDE REGEX "^${subdir}/")
  endforeach()
  foreach(ex ${ARG_EXCLUDE})
    list(FILTER srcs EXCLUDE REGEX "${ex}")
  endforeach()
  if(AX_SHARED_LIBS)
    add_library(${target} SHARED ${srcs})
  else()
    add_library(${target} STATIC ${srcs})
  endif()
  ax_moc_if_needed(${target})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  string(FIND "${CMAKE_CURRENT_SOURCE_DIR}/" "${PROJECT_SOURCE_DIR}/tools/" under_tools)
  if(under_tools EQUAL 0 AND (AX_SANITIZE OR AX_FUZZ))
    # The test peer and its servers are test code: in the sanitizer build compiled as the
    # tests are (no fuzz target links them). Elsewhere the benchmarks measure against them.
    target_compile_options(${target} PRIVATE ${AX_WARNINGS} ${AX_TEST_FLAGS})
    ax_use_pch(${target} AxPch.h FLAGS ${AX_TEST_FLAGS} LIBS Qt6::Core)
  else()
    target_compile_options(${target} PRIVATE ${AX_WARNINGS})
    ax_use_pch(${target} AxPch.h LIBS Qt6::Core)
    set_property(GLOBAL APPEND PROPERTY AX_LIBRARIES ${target})
  endif()
  ax_unity(${target} ${srcs})
endfunction()

# Test cases run one process each, but a test program of the shared sanitizer build spends
# about 0.35 s starting (the loader binding some 150 libraries): over two thousand cases
# that is a quarter of CI's test time on two cores. There a fixture's cases run in batches,
# one process and one CTest test ("Fixture" or "Fixture.partN") per batch, and fixtures
# smaller than a batch share one ("FixtureA+FixtureB"); see cmake/AxTestBatches.cmake.
if(AX_SHARED_LIBS)
  set(ax_test_batch_default 8)
else()
  set(ax_test_batch_default 1)
endif()
set(AX_TEST_BATCH ${ax_test_batch_default} CACHE STRING "Cases of one fixture run in one process (1: each case alone)")

# ax_test_dir([WEB_VIEWS] [BATCH <n>] <libs...>): one GoogleTest executable for the calling
# tests/ folder. WEB_VIEWS marks a suite that opens web views (sanitizer options of its own).
# BATCH caps the cases of one batch below AX_TEST_BATCH, for a suite whose cases are long.
function(ax_test_dir)
  cmake_parse_arguments(ARG "WEB_VIEWS" "BATCH" "" ${ARGN})
  get_filename_component(name ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(ARG_WEB_VIEWS AND (AX_SANITIZE OR AX_FUZZ))
    list(APPEND srcs ${PROJECT_SOURCE_DIR}/tests/support/sanitizer/WebEngineOptions.cpp)
  endif()
  set(target ax_test_${name})
  add_executable(${target} ${srcs})
  ax_moc_if_needed(${target})
  target_compile_options(${target} PRIVATE ${AX_WARNINGS} ${AX_TEST_FLAGS})
  target_link_libraries(${target} PRIVATE ax_testsupport ${ARG_UNPARSED_ARGUMENTS})
  ax_use_pch(${target} AxTestPch.h FLAGS ${AX_TEST_FLAGS}
             LIBS Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Network GTest::gtest GTest::gmock)
  ax_unity(${target} ${srcs})
  set(env "QT_QPA_PLATFORM=offscreen;AX_TEST_ARTIFACTS=${CMAKE_BINARY_DIR}/test-artifacts")
  if(AX_TEST_BATCH GREATER 1)
    set(batch ${AX_TEST_BATCH})
    if(ARG_BATCH AND ARG_BATCH LESS batch)
      set(batch ${ARG_BATCH})
    endif()
    # Listed when CTest starts, like the cases below, but one test per batch of cases.
    set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_batches_include.cmake)
    file(GENERATE OUTPUT ${include_file} CONTENT
"set(AX_EXE [=[$<TARGET_FILE:${target}>]=])
set(AX_BATCH ${batch})
set(AX_OUT [=[${CMAKE_CURRENT_BINARY_DIR}/${target}_batches.cmake]=])
set(AX_ENV [=[${env}]=])
set(AX_TIMEOUT 300)
include([=[${PROJECT_SOURCE_DIR}/cmake/AxTestBatches.cmake]=])
")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
    return()
  endif()
  gtest_discover_tests(${target}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "${env}"
               TIMEOUT 300)
endfunction()

# ax_bench(<name> <source> [LIBS <libs...>]): a benchmark, also run by CTest in a short mode.
function(ax_bench name source)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  set(target ax_bench_${name})
  add_executable(${target} ${source})
  ax_moc_if_needed(${target})
  target_compile_options(${target} PRIVATE ${AX_WARNINGS})
  if(AX_SANITIZE OR AX_FUZZ)
    # Under the sanitizers the short runs only show that each benchmark still works.
    target_compile_options(${target} PRIVATE ${AX_TEST_FLAGS})
  endif()
  target_link_libraries(${target} PRIVATE benchmark::benchmark ${ARG_LIBS})
  if(AX_BUILD_TESTS)
    add_test(NAME bench.${name} COMMAND ${target} --benchmark_min_time=0.01)
    set_tests_properties(bench.${name} PROPERTIES LABELS bench TIMEOUT 600
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  endif()
endfunction()

# ax_fuzz(<name> <source> [LIBS <libs...>]): a libFuzzer target (clang, AX_FUZZ=ON only).
function(ax_fuzz name source)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  set(target fuzz_${name})
  add_executable(${target} ${source})
  ax_moc_if_needed(${target})
  target_compile_options(${target} PRIVATE -fsanitize=fuzzer)
  target_link_options(${target} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${target} PRIVATE ${ARG_LIBS})
  set_property(GLOBAL APPEND PROPERTY AX_FUZZ_TARGETS ${target})
  set_property(GLOBAL APPEND PROPERTY AX_FUZZED_LIBS ${ARG_LIBS})
endfunction()

# ax_cover_fuzzed(): with AX_FUZZ, the libraries a fuzz target names (where its decoders
# live) compile with libFuzzer's coverage, which steers the fuzzing; nothing else carries
# it. Coverage is a quarter of a sanitizer build's code generation, and the pages, which no
# fuzz target drives, are half the client's code. Called once every fuzz target is known.
function(ax_cover_fuzzed)
  get_property(libs GLOBAL PROPERTY AX_FUZZED_LIBS)
  get_property(ours GLOBAL PROPERTY AX_LIBRARIES)
  list(REMOVE_DUPLICATES libs)
  foreach(lib ${libs})
    if(NOT lib IN_LIST ours)
      continue()
    endif()
    target_compile_options(${lib} PRIVATE -fsanitize=fuzzer-no-link)
    if(AX_PCH AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
      ax_pch_holder(holder AxPch.h "-fsanitize=fuzzer-no-link" Qt6::Core)
      set_target_properties(${lib} PROPERTIES PRECOMPILE_HEADERS_REUSE_FROM ${holder})
    endif()
  endforeach()
endfunction()

# ax_link_pages(<target> <libs...>): links page libraries with every object kept. Pages
# and services register themselves with the component factory from their own object
# files, which nothing else refers to, so a plain archive link would drop them. The
# archives go in one whole-archive group (as one option, so CMake keeps it together) and
# are linked again as targets for their dependencies; the second pass pulls nothing new.
function(ax_link_pages target)
  if(AX_SHARED_LIBS)
    # A shared library is loaded whole, registrations included, as long as the program
    # names it: never dropped as unneeded although nothing refers to it.
    target_link_options(${target} PRIVATE "LINKER:--no-as-needed")
    target_link_libraries(${target} PRIVATE ${ARGN})
    return()
  endif()
  set(files)
  foreach(lib ${ARGN})
    list(APPEND files "$<TARGET_FILE:${lib}>")
  endforeach()
  list(JOIN files " " joined)
  target_link_options(${target} PRIVATE "SHELL:-Wl,--whole-archive ${joined} -Wl,--no-whole-archive")
  target_link_libraries(${target} PRIVATE ${ARGN})
endfunction()
