# Build rules shared by every folder: compiler flags, libraries, test and benchmark programs.

# The CI build compiles the test programs' own sources without optimisation: the system's code
# under test keeps the configuration's, and the tests' compile time is nearly halved.
option(TESVANE_LEAN_TESTS "Compile the test programs' own sources with -O0" OFF)

find_program(TESVANE_CCACHE ccache)
if(TESVANE_CCACHE)
  # Relative paths in the cache key, and the build folder left out of it (debug information
  # would otherwise hash it), let several work trees share one cache.
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR}
      CCACHE_NOHASHDIR=1 ${TESVANE_CCACHE})
  set(CMAKE_C_COMPILER_LAUNCHER ${CMAKE_CXX_COMPILER_LAUNCHER})
endif()

find_package(Threads REQUIRED)
# mold links the large sanitized programs in a fraction of the default linker's time.
find_program(TESVANE_MOLD ld.mold)

add_library(tesvane_flags INTERFACE)
# Narrow literals are CP932 in the program, as every stored and shown text is. The fuzz build's
# compiler cannot encode CP932: it builds a copy whose literals are CP932 escapes already.
target_compile_options(tesvane_flags INTERFACE
  $<$<AND:$<COMPILE_LANGUAGE:CXX>,$<NOT:$<BOOL:${TESVANE_FUZZ}>>>:-finput-charset=UTF-8 -fexec-charset=CP932>
  -Wall -Wextra -Wno-unused-parameter -Wno-missing-field-initializers
  # In a batch of sources (tesvane_unity_sources) only the batch is the main file: gcc would take
  # a class that uses its own source's anonymous-namespace types for one defined in a header.
  $<$<COMPILE_LANG_AND_ID:CXX,GNU>:-Wno-subobject-linkage>
  $<$<BOOL:${TESVANE_WERROR}>:-Werror>)
target_include_directories(tesvane_flags INTERFACE ${PROJECT_SOURCE_DIR})
if(TESVANE_MOLD)
  target_link_options(tesvane_flags INTERFACE -fuse-ld=mold)
endif()
if(TESVANE_FUZZ)
  # Coverage for libFuzzer in every library; only the fuzz programs link its main.
  target_compile_options(tesvane_flags INTERFACE -fsanitize=fuzzer-no-link,address,undefined
    -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(tesvane_flags INTERFACE -fsanitize=address,undefined)
elseif(TESVANE_SANITIZE)
  target_compile_options(tesvane_flags INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
    -fno-sanitize-recover=undefined)
  target_link_options(tesvane_flags INTERFACE -fsanitize=address,undefined)
endif()

# tesvane_unity_sources(<target> <sources variable>): replaces the sources by translation units of
# about 16 of them each, which compile in a fraction of the separate sources' time (each batch
# reads the headers once). Names local to a source must therefore be unique in its folder. A batch
# includes its sources by their path from the source root, so that it reads the same in every work
# tree and the compiler cache serves one tree from another's objects.
function(tesvane_unity_sources target sources_var)
  set(sources ${${sources_var}})
  list(LENGTH sources total)
  math(EXPR count "(${total} + 15) / 16")
  math(EXPR last "${count} - 1")
  set(batches "")
  foreach(index RANGE ${last})
    math(EXPR first "${index} * ${total} / ${count}")
    math(EXPR size "(${index} + 1) * ${total} / ${count} - ${first}")
    list(SUBLIST sources ${first} ${size} members)
    set(text "")
    foreach(source IN LISTS members)
      file(RELATIVE_PATH path ${PROJECT_SOURCE_DIR} ${source})
      string(APPEND text "#include \"${path}\"\n")
    endforeach()
    set(batch ${CMAKE_CURRENT_BINARY_DIR}/unity/${target}_${index}.cpp)
    file(CONFIGURE OUTPUT ${batch} CONTENT "${text}" @ONLY)
    list(APPEND batches ${batch})
  endforeach()
  set(${sources_var} ${batches} PARENT_SCOPE)
endfunction()

# tesvane_library(<target> [DEPS <targets>...])
# One static library of the .cpp files in the calling folder (not its sub-folders).
function(tesvane_library target)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(sources)
    tesvane_unity_sources(${target} sources)
    add_library(${target} STATIC ${sources})
    target_link_libraries(${target} PUBLIC tesvane_flags ${ARG_DEPS})
  else()
    add_library(${target} INTERFACE)
    target_link_libraries(${target} INTERFACE tesvane_flags ${ARG_DEPS})
  endif()
endfunction()

# tesvane_program(<target> [DEPS <targets>...]): a program of the .cpp files in the calling folder.
function(tesvane_program target)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  tesvane_unity_sources(${target} sources)
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE tesvane_flags ${ARG_DEPS})
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
  set_property(GLOBAL APPEND PROPERTY TESVANE_PROGRAMS ${target})
endfunction()

# tesvane_tests(<target> [DEPS <targets>...] [ON_X <gtest patterns>...] [ALSO_ON_X <patterns>...]):
# one GoogleTest program of the .cpp files in the calling folder (none yet: no program); every test
# case is one ctest test. The cases matching ON_X (as "Suite.*") run only on the X display of
# TESVANE_X_DISPLAY (the test script starts one), as "x.<case>", and are skipped when there is
# none; those matching ALSO_ON_X run offscreen as well.
function(tesvane_tests target)
  cmake_parse_arguments(ARG "" "" "DEPS;ON_X;ALSO_ON_X" ${ARGN})
  find_package(GTest REQUIRED)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()  # a window folder whose tests are still to come
  endif()
  tesvane_unity_sources(${target} sources)
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE tesvane_flags ${ARG_DEPS} tesvane_testsupport
    GTest::gtest GTest::gmock Threads::Threads)
  if(TESVANE_LEAN_TESTS)
    target_compile_options(${target} PRIVATE -O0)
  endif()
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
  include(GoogleTest)
  # The tests' environment (time zone, offscreen platform, source folder) is set by their main.
  # Each property takes one value here: the discovery script splits a list into separate arguments.
  set(offscreen "")
  if(ARG_ON_X)
    list(JOIN ARG_ON_X ":" offscreen)
    set(offscreen "-${offscreen}")
  endif()
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST TEST_FILTER "${offscreen}"
    WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
  if(ARG_ON_X OR ARG_ALSO_ON_X)
    # The test's main reads TESVANE_TEST_ON_X before the window layer starts. One display, one
    # clipboard, one focus: X runs never overlap one another, and a test that puts a window on the
    # display belongs in this pass.
    list(JOIN ARG_ON_X ":" filter)
    if(ARG_ALSO_ON_X)
      list(JOIN ARG_ALSO_ON_X ":" also)
      set(filter "${also}:${filter}")
    endif()
    gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST TEST_PREFIX "x." TEST_FILTER "${filter}"
      TEST_LIST ${target}_X_TESTS
      WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
      PROPERTIES ENVIRONMENT "TESVANE_TEST_ON_X=1" RESOURCE_LOCK tesvane_x_display)
  endif()
endfunction()

# tesvane_bench(<target> [DEPS <targets>...]): one Google Benchmark program of the calling folder.
function(tesvane_bench target)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  find_package(benchmark REQUIRED)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE tesvane_flags ${ARG_DEPS} benchmark::benchmark_main)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bench)
  # The file benchmarks' folder on the disk.
  target_compile_definitions(${target} PRIVATE TESVANE_BENCH_DISK_FOLDER="${PROJECT_BINARY_DIR}/bench-scratch")
endfunction()

# tesvane_fuzz_target(<name> [DEPS <targets>...]): the libFuzzer program fuzz_<name> of <name>.cpp
# in the calling folder, into fuzz/ of the build; its seeds are tests/data/fuzz/<name>/.
function(tesvane_fuzz_target name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  add_executable(fuzz_${name} ${CMAKE_CURRENT_SOURCE_DIR}/${name}.cpp)
  target_link_libraries(fuzz_${name} PRIVATE tesvane_flags fuzz_support ${ARG_DEPS})
  target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
  set_target_properties(fuzz_${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/fuzz)
  add_dependencies(fuzzers fuzz_${name})
endfunction()

# tesvane_qt_sources(<target>): the target's sources include Qt headers, which need UTF-8 narrow
# literals (<chrono> holds a unit name CP932 cannot encode); only platform/ and its tests use it.
function(tesvane_qt_sources target)
  get_target_property(sources ${target} SOURCES)
  set_property(SOURCE ${sources} APPEND PROPERTY COMPILE_OPTIONS -fexec-charset=UTF-8)
endfunction()
