# Warnings and sanitizers for every target of the project.

# Rebuilds on the same machine (CI runs, presets side by side) reuse objects.
# The test programs' precompiled header is included with -include, which
# ccache caches only with these sloppiness settings, and hashes in its place
# the checksum written next to it (see below). Paths are hashed relative to
# the source root and the working folder not at all, so that a clone in
# another folder reuses the objects of the first.
find_program(NB_CCACHE ccache)
if(NB_CCACHE)
  set(NB_LAUNCHER env CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
      CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_PCH_EXTSUM=1 ${NB_CCACHE})
  set(CMAKE_C_COMPILER_LAUNCHER ${NB_LAUNCHER})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${NB_LAUNCHER})
endif()
# The same warnings for the product's code and the tests'. The CI presets
# make every warning an error (CMAKE_COMPILE_WARNING_AS_ERROR), so that a new
# one fails the build where it is made; system headers (GoogleTest, cairo,
# X11 and the rest, found as imported targets) stay out of it.
add_compile_options(-Wall -Wextra -Wno-unused-parameter)
# A unity batch includes each source into one file, so gcc takes a source's
# own classes for a header's and warns that they use its anonymous namespace.
if(CMAKE_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options(-Wno-subobject-linkage)
endif()

if(NOTABOARD_SANITIZE)
  foreach(s IN LISTS NOTABOARD_SANITIZE)
    add_compile_options(-fsanitize=${s})
    add_link_options(-fsanitize=${s})
  endforeach()
  add_compile_options(-fno-omit-frame-pointer -fno-sanitize-recover=undefined)
endif()

# nb_add_gtest(NAME SOURCES a.cpp b.cpp LIBS lib... [LABELS l...] [DEPENDS target...] [BUILD_ONLY])
# One GoogleTest executable; its cases are discovered when the tests run,
# so a build never executes test code. Case names start with the
# executable's name, so `ctest -R <name>` picks one executable.
# BUILD_ONLY: compiled and linked but not registered, for a program this
# build cannot run.
include(GoogleTest)
# The thread-sanitizer build needs only the tests labelled "concurrency".
add_custom_target(concurrency_tests)
# NOTABOARD_TEST_LABELS: when set, only the test programs carrying one of
# these labels are registered (CI splits the runs between its builds); the
# others are still built, so that each CI build's compiler, gcc or clang,
# sees every test source with warnings as errors.
set(NOTABOARD_TEST_LABELS "" CACHE STRING "Register only the test programs with one of these labels (empty: all)")
# NOTABOARD_TEST_PER_PROGRAM: one test per program, its cases in one process,
# instead of one process per case. A sanitizer build spends about half a
# second of CPU starting and leak-checking each process, more than most
# cases take, so its CI stages run each program once.
option(NOTABOARD_TEST_PER_PROGRAM "Run each test program's cases in one process" OFF)

# GoogleTest and GoogleMock parsed once per build: every test program reuses
# this precompiled header (an executable, so that its code-model flags match).
if(NOTABOARD_TESTS)
  set(NB_GTEST_PCH_SOURCE ${CMAKE_BINARY_DIR}/nb_gtest_pch.cpp)
  file(CONFIGURE OUTPUT ${NB_GTEST_PCH_SOURCE} CONTENT "int main() { return 0; }\n")
  add_executable(nb_gtest_pch EXCLUDE_FROM_ALL ${NB_GTEST_PCH_SOURCE})
  target_link_libraries(nb_gtest_pch PRIVATE GTest::gtest GTest::gmock Threads::Threads)
  target_precompile_headers(nb_gtest_pch PRIVATE <gtest/gtest.h> <gmock/gmock.h>)
  # -pthread (which defines _REENTRANT) comes with GLib and Pango: every
  # test program compiles with it so that none of them refuses the header.
  target_compile_options(nb_gtest_pch PRIVATE -pthread)
  # ccache caches clang's header only without the header's time stamp. The
  # users name the header with the driver's -include, which finds the .pch
  # beside it: ccache makes that path relative to the source root, but not
  # one passed behind -Xclang, as CMake does by default.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    target_compile_options(nb_gtest_pch PRIVATE "SHELL:-Xclang -fno-pch-timestamp")
    set(CMAKE_CXX_COMPILE_OPTIONS_USE_PCH -include <PCH_HEADER>)
    set(pch_file ${CMAKE_BINARY_DIR}/CMakeFiles/nb_gtest_pch.dir/cmake_pch.hxx.pch)
  else()
    set(pch_file ${CMAKE_BINARY_DIR}/CMakeFiles/nb_gtest_pch.dir/cmake_pch.hxx.gch)
  endif()
  # The flags that decide what the header preprocesses to.
  string(TOUPPER "${CMAKE_BUILD_TYPE}" build_type)
  separate_arguments(pch_flags UNIX_COMMAND "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${build_type}} -pthread")
  foreach(s IN LISTS NOTABOARD_SANITIZE)
    list(APPEND pch_flags -fsanitize=${s})
  endforeach()
  add_custom_command(TARGET nb_gtest_pch POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DCXX=${CMAKE_CXX_COMPILER} "-DFLAGS=${pch_flags}"
            -DHEADER=${CMAKE_BINARY_DIR}/CMakeFiles/nb_gtest_pch.dir/cmake_pch.hxx -DOUT=${pch_file}.sum
            -P ${PROJECT_SOURCE_DIR}/cmake/NotaboardPchSum.cmake
    VERBATIM)
endif()

function(nb_add_gtest name)
  if(NOT NOTABOARD_TESTS)
    return()
  endif()
  cmake_parse_arguments(T "BUILD_ONLY" "" "SOURCES;LIBS;LABELS;DEPENDS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main Threads::Threads)
  target_precompile_headers(${name} REUSE_FROM nb_gtest_pch)
  target_compile_options(${name} PRIVATE -pthread)
  if(T_DEPENDS)
    add_dependencies(${name} ${T_DEPENDS})
  endif()
  set(labels ${T_LABELS})
  if(NOT labels)
    set(labels unit)
  endif()
  if(T_BUILD_ONLY)
    return()
  endif()
  if(NOTABOARD_TEST_LABELS)
    list(JOIN NOTABOARD_TEST_LABELS "|" any)
    set(wanted ${labels})
    list(FILTER wanted INCLUDE REGEX "^(${any})$")
    if(NOT wanted)
      return()
    endif()
  endif()
  if("concurrency" IN_LIST labels)
    add_dependencies(concurrency_tests ${name})
  endif()
  if("x11" IN_LIST labels)
    # Window tests read pixels back and type through XTEST: each process
    # gets an X server of its own, so that tests run at once never meet.
    set_target_properties(${name} PROPERTIES
      CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/tests/support/own-x-server.sh)
  endif()
  if(NOTABOARD_TEST_PER_PROGRAM)
    add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    # A whole program on a loaded two-core machine may need more than the
    # ten minutes one case gets.
    set_tests_properties(${name} PROPERTIES LABELS "${labels}" TIMEOUT 1800)
    return()
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    TEST_PREFIX "${name}."
    DISCOVERY_TIMEOUT 120
    PROPERTIES LABELS "${labels}"
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
endfunction()

# nb_program_relative(OUT NAME PATH): OUT becomes the compile definition
# NAME="P", P being PATH (a folder or a file, generator expressions allowed)
# relative to the folder of the target compiled with it (of the consuming
# program in an INTERFACE definition); test_support::programPath
# (tests/support/ProgramPath.h) makes it absolute at run time. Absolute
# paths in a definition are the one part of a compile line that ccache
# cannot make relative to its base_dir: a clone in another folder would miss
# the cache for every object compiled with one.
function(nb_program_relative out name path)
  set(${out} "${name}=\"$<PATH:RELATIVE_PATH,${path},$<TARGET_FILE_DIR:$<TARGET_PROPERTY:NAME>>>\"" PARENT_SCOPE)
endfunction()

# nb_add_bench(NAME [X11] SOURCES a.cpp LIBS lib...)
# X11: the program opens windows, so its smoke run gets an X server of its
# own (tests/support/own-x-server.sh), one that does not reset between the
# cases: an Xvfb started without -noreset resets once its last client has
# left, and refuses the next case's window while it does. A sanitizer build
# (ci-asan, for clang's view of the sources) builds the program without its
# smoke run (`if(TEST bench.NAME)` before setting more of its properties).
function(nb_add_bench name)
  cmake_parse_arguments(B "X11" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark benchmark::benchmark_main Threads::Threads)
  if(NOTABOARD_SANITIZE)
    return()
  endif()
  set(launcher)
  if(B_X11)
    set(launcher ${PROJECT_SOURCE_DIR}/tests/support/own-x-server.sh)
  endif()
  # The smoke run: every benchmark once, briefly, so that none rots unseen;
  # a case that ends in an error (SkipWithError) fails it.
  add_test(NAME bench.${name} COMMAND ${launcher} $<TARGET_FILE:${name}> --benchmark_min_time=0.001)
  set_tests_properties(bench.${name} PROPERTIES LABELS bench TIMEOUT 600 FAIL_REGULAR_EXPRESSION "ERROR OCCURRED")
endfunction()

if(NOTABOARD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(NOTABOARD_BENCH)
  find_package(benchmark REQUIRED)
endif()

# NOTABOARD_PRODUCT_FLAGS: compile options for the product's code and the
# fuzz targets but not for the tests' own code (tests/ drops them), so that
# a sanitizer build can run the fuzzers on optimised libraries while the
# many test sources compile quickly (ci-asan: -O1).
set(NOTABOARD_PRODUCT_FLAGS "" CACHE STRING "Compile options for the product's code, not the tests' own code")
add_compile_options(${NOTABOARD_PRODUCT_FLAGS})

# A fuzz build instruments every library for coverage, so that a fuzzer
# sees the code under test and not only its harness; only the fuzz targets
# link the fuzzer's main (and instrument their own sources with it). Test
# programs built beside them (ci-asan) stay uninstrumented: the sanitizer
# runtime answers the libraries' coverage calls.
if(NOTABOARD_FUZZ)
  add_compile_options($<$<NOT:$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>>:-fsanitize=fuzzer-no-link>)
endif()

# nb_add_fuzz(NAME SOURCES a.cpp LIBS lib... [SECONDS n])
# A libFuzzer target (LLVMFuzzerTestOneInput), built only in the fuzz preset,
# with the sanitizer's defaults of tests/core/FuzzAllocator.cpp. Builds with
# tests but without libFuzzer (gcc's among them) compile its sources into an
# object library, NAME_sources, that nothing links: every compiler sees them.
# Its checked-in inputs live beside its sources: seeds/NAME (the start of
# every run) and findings/NAME (inputs that once failed). Two tests: NAME.findings
# (label fuzz) runs every checked-in input once, the same inputs on the same
# code each time, so that it passes or fails alike on every run; NAME (label
# fuzz-explore) fuzzes for a bounded time from the seeds (new inputs go to a
# corpus in the build folder, failures to NAME-crash-* there). libFuzzer's
# choices follow the coverage it sees, which threads and timing vary, so
# what a bounded run reaches differs from run to run: CI reports what it
# finds without failing on it (scripts/run-tests.sh).
add_custom_target(fuzz_targets)
function(nb_add_fuzz name)
  cmake_parse_arguments(F "" "SECONDS" "SOURCES;LIBS" ${ARGN})
  if(NOT NOTABOARD_FUZZ)
    if(NOTABOARD_TESTS)
      add_library(${name}_sources OBJECT ${F_SOURCES} ${PROJECT_SOURCE_DIR}/tests/core/FuzzAllocator.cpp)
      target_link_libraries(${name}_sources PRIVATE ${F_LIBS})
    endif()
    return()
  endif()
  if(NOT F_SECONDS)
    set(F_SECONDS 30)
  endif()
  add_executable(${name} ${F_SOURCES} ${PROJECT_SOURCE_DIR}/tests/core/FuzzAllocator.cpp)
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer ${NOTABOARD_PRODUCT_FLAGS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE ${F_LIBS})
  add_dependencies(fuzz_targets ${name})
  set(corpus ${CMAKE_CURRENT_BINARY_DIR}/${name}-corpus)
  set(seeds ${CMAKE_CURRENT_SOURCE_DIR}/seeds/${name})
  set(findings ${CMAKE_CURRENT_SOURCE_DIR}/findings/${name})
  foreach(dir ${seeds} ${findings})
    if(NOT IS_DIRECTORY ${dir})
      message(FATAL_ERROR "fuzz target ${name}: ${dir} is missing")
    endif()
  endforeach()
  file(MAKE_DIRECTORY ${corpus})
  add_test(NAME ${name}
    COMMAND $<TARGET_FILE:${name}> -max_total_time=${F_SECONDS} -rss_limit_mb=2048 -print_final_stats=1
            -artifact_prefix=${CMAKE_CURRENT_BINARY_DIR}/${name}- ${corpus} ${seeds})
  set_tests_properties(${name} PROPERTIES LABELS fuzz-explore)
  add_test(NAME ${name}.findings
    COMMAND $<TARGET_FILE:${name}> -runs=0 -rss_limit_mb=2048 ${findings} ${seeds})
  set_tests_properties(${name}.findings PROPERTIES LABELS fuzz)
endfunction()
