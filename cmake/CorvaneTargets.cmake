# Shared libraries with a soname beside the static ones (installed as Corvane::<name>, the
# static ones then as Corvane::<name>_static). The project's own programs and tests link the
# static libraries either way.
option(CORVANE_SHARED "Build shared libraries beside the static ones" ON)

# corvane_library(NAME DIRS dir... [DEPENDS target...])
# A static library of every .cpp in the given folders, and with CORVANE_SHARED a shared library
# NAME_shared of the same objects (libNAME.so.VERSION, soname libNAME.so.MAJOR). Folders are
# globbed so that a new file joins its library without touching the build files.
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
    if(CORVANE_SHARED)
      set(shared_depends)
      foreach(dep IN LISTS ARG_DEPENDS)
        if(dep MATCHES "^corvane_" AND TARGET ${dep}_shared)
          list(APPEND shared_depends ${dep}_shared)
        else()
          list(APPEND shared_depends ${dep})
        endif()
      endforeach()
      add_library(${name}_shared SHARED $<TARGET_OBJECTS:${name}>)
      target_include_directories(${name}_shared PUBLIC $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>
                                                       $<INSTALL_INTERFACE:include/corvane>)
      target_link_libraries(${name}_shared PUBLIC ${shared_depends})
      # Every symbol resolved at link time: a dependency left out fails the build, not a user.
      target_link_options(${name}_shared PRIVATE "LINKER:--no-undefined")
      # Installed, each finds the Corvane libraries it needs beside itself, also when a program
      # names only the one it uses and the prefix is not on the loader's path.
      set_target_properties(${name}_shared PROPERTIES
        OUTPUT_NAME ${name}
        VERSION ${PROJECT_VERSION}
        SOVERSION ${PROJECT_VERSION_MAJOR}
        INSTALL_RPATH "$ORIGIN"
        EXPORT_NAME ${export_name})
      set_target_properties(${name} PROPERTIES EXPORT_NAME ${export_name}_static)
      set_property(GLOBAL APPEND PROPERTY CORVANE_LIBRARIES ${name}_shared)
    else()
      set_target_properties(${name} PROPERTIES EXPORT_NAME ${export_name})
    endif()
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>)
    target_link_libraries(${name} INTERFACE ${ARG_DEPENDS})
    set_target_properties(${name} PROPERTIES EXPORT_NAME ${export_name})
  endif()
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
