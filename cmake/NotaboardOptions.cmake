# Warnings and sanitizers for every target of the project.
add_compile_options(-Wall -Wextra -Wno-unused-parameter)

if(NOTABOARD_SANITIZE)
  foreach(s IN LISTS NOTABOARD_SANITIZE)
    add_compile_options(-fsanitize=${s})
    add_link_options(-fsanitize=${s})
  endforeach()
  add_compile_options(-fno-omit-frame-pointer -fno-sanitize-recover=undefined)
endif()

# nb_add_gtest(NAME SOURCES a.cpp b.cpp LIBS lib... [LABELS l...] [DEPENDS target...])
# One GoogleTest executable; its cases are discovered when the tests run,
# so a build never executes test code.
include(GoogleTest)
function(nb_add_gtest name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;LABELS;DEPENDS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main Threads::Threads)
  if(T_DEPENDS)
    add_dependencies(${name} ${T_DEPENDS})
  endif()
  set(labels ${T_LABELS})
  if(NOT labels)
    set(labels unit)
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES LABELS "${labels}"
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
endfunction()

# nb_add_bench(NAME SOURCES a.cpp LIBS lib...)
function(nb_add_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark benchmark::benchmark_main Threads::Threads)
endfunction()

if(NOTABOARD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(NOTABOARD_BENCH AND NOT NOTABOARD_SANITIZE)
  find_package(benchmark REQUIRED)
endif()
