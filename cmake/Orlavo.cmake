# orlavo_library(<target> [DEPS <libs...>])
# One static library per folder, made of every .cpp/.h in that folder (not sub-folders).
function(orlavo_library target)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(NOT sources)
    # A folder not yet filled still gives a library its dependents can link.
    set(stub ${CMAKE_CURRENT_BINARY_DIR}/${target}_empty.cpp)
    file(WRITE ${stub} "// no sources yet\n")
    set(sources ${stub})
  endif()
  add_library(${target} STATIC ${sources} ${headers})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${ARG_DEPS})
endfunction()

# orlavo_test(<name> [TIMEOUT <seconds>] [DEPS <libs...>])
# One GoogleTest executable per test folder, made of every .cpp in it. CTest
# runs it whole, as one process, twice: <name>.ordem in the file order and
# <name>.embaralhado shuffled (--gtest_shuffle; the seed is GTEST_RANDOM_SEED
# of the environment, which scripts/test.sh takes from the commit). Each run
# has a folder of its own as working folder and home, the time zone
# America/Sao_Paulo, the C.UTF-8 locale, and TIMEOUT seconds
# sized for the whole binary on a busy machine: the argument, else
# ORLAVO_TEST_TIMEOUT_<name> (tests/CMakeLists.txt), else 600.
function(orlavo_test name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  if(NOT ARG_TIMEOUT AND DEFINED ORLAVO_TEST_TIMEOUT_${name})
    set(ARG_TIMEOUT ${ORLAVO_TEST_TIMEOUT_${name}})
  endif()
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 600)
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} orlavo_testsupport GTest::gtest GTest::gmock GTest::gtest_main)
  foreach(modo ordem embaralhado)
    set(pasta ${CMAKE_CURRENT_BINARY_DIR}/execucao/${modo})
    file(MAKE_DIRECTORY ${pasta}/home)
    set(args)
    if(modo STREQUAL "embaralhado")
      set(args --gtest_shuffle)
    endif()
    add_test(NAME ${name}.${modo} COMMAND ${name} ${args} WORKING_DIRECTORY ${pasta})
    # The same surroundings on every machine: headless, the office's time
    # zone, a plain UTF-8 locale, a home folder of the run's own.
    set_tests_properties(${name}.${modo} PROPERTIES
      TIMEOUT ${ARG_TIMEOUT}
      LABELS inteiro
      ENVIRONMENT_MODIFICATION
        "QT_QPA_PLATFORM=set:offscreen;TZ=set:America/Sao_Paulo;LC_ALL=set:C.UTF-8;LANGUAGE=unset:;ORLAVO_TEST_DATA=set:${PROJECT_SOURCE_DIR}/tests/data;HOME=set:${pasta}/home")
  endforeach()
endfunction()
