# corvane_library(NAME DIRS dir... [DEPENDS target...])
# A static library of every .cpp in the given folders. Folders are globbed so that a new file
# joins its library without touching the build files.
function(corvane_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;DEPENDS" ${ARGN})
  set(sources)
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB dir_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${dir_sources})
  endforeach()
  # Installed and exported as Corvane::<name without the corvane_ prefix>, e.g. Corvane::core.
  string(REGEX REPLACE "^corvane_" "" export_name ${name})
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>
                                              $<INSTALL_INTERFACE:include/corvane>)
    target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>)
    target_link_libraries(${name} INTERFACE ${ARG_DEPENDS})
  endif()
  set_target_properties(${name} PROPERTIES EXPORT_NAME ${export_name})
  add_library(Corvane::${export_name} ALIAS ${name})
  set_property(GLOBAL APPEND PROPERTY CORVANE_LIBRARIES ${name})
endfunction()

# corvane_test_folder(DIR LIBS...) - one GoogleTest executable of every .cpp in tests/DIR,
# linked with LIBS, each test a ctest test so that ctest -j runs them in parallel.
function(corvane_test_folder dir)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  set(target test_${dir})
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE corvane_test_support ${ARGN} GTest::gtest_main
                                          GTest::gmock)
  target_compile_definitions(${target} PRIVATE
    CORVANE_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    CORVANE_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data"
    CORVANE_BINARY_DIR="${PROJECT_BINARY_DIR}")
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT
                       "CORVANE_TEST_TMP=${CMAKE_CURRENT_BINARY_DIR}/tmp;QT_QPA_PLATFORM=offscreen")
endfunction()
