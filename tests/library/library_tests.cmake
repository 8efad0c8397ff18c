# Included by tests/CMakeLists.txt after the test folders are made.
if(TARGET test_library)
  # The tests load the component module and run the command-line tool.
  add_dependencies(test_library corvane_module corvane)
  target_compile_definitions(test_library PRIVATE
    CORVANE_MODULE_PATH="$<TARGET_FILE:corvane_module>"
    CORVANE_TOOL_PATH="$<TARGET_FILE:corvane>")
endif()

# Installs the build into a fresh prefix and builds a consumer of each kind against the installed
# package (CMake headless and with Qt, pkg-config, the C host, Python). It needs the whole build
# and installs everything, so it runs alone.
find_program(CORVANE_C_COMPILER NAMES cc gcc)
find_package(Python3 COMPONENTS Interpreter QUIET)
set(corvane_preload "")
if(CORVANE_SANITIZE)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libasan.so
                  OUTPUT_VARIABLE asan OUTPUT_STRIP_TRAILING_WHITESPACE)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libubsan.so
                  OUTPUT_VARIABLE ubsan OUTPUT_STRIP_TRAILING_WHITESPACE)
  set(corvane_preload "${asan}:${ubsan}")
endif()
get_property(corvane_typelib_files GLOBAL PROPERTY CORVANE_TYPELIB_FILES)
if(corvane_typelib_files MATCHES "corvane\\.tlb")
  set(corvane_with_tlb ON)
else()
  set(corvane_with_tlb OFF)
endif()
if(TARGET corvane_qt)
  set(corvane_with_qt ON)
else()
  set(corvane_with_qt OFF)
endif()
add_test(NAME library.InstalledPackage
         COMMAND ${CMAKE_COMMAND}
                 -DBUILD_DIR=${PROJECT_BINARY_DIR}
                 -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
                 -DWORK_DIR=${CMAKE_CURRENT_BINARY_DIR}/install-test
                 -DGENERATOR=${CMAKE_GENERATOR}
                 -DCXX_COMPILER=${CMAKE_CXX_COMPILER}
                 -DC_COMPILER=${CORVANE_C_COMPILER}
                 -DBUILD_TYPE=${CMAKE_BUILD_TYPE}
                 -DWITH_QT=${corvane_with_qt}
                 -DWITH_TLB=${corvane_with_tlb}
                 -DSANITIZE=${CORVANE_SANITIZE}
                 -DSHARED=${CORVANE_SHARED}
                 -DPYTHON=${Python3_EXECUTABLE}
                 -DPRELOAD=${corvane_preload}
                 -P ${CMAKE_CURRENT_SOURCE_DIR}/library/installed_package_test.cmake)
set_tests_properties(library.InstalledPackage PROPERTIES RUN_SERIAL TRUE TIMEOUT 600)

# The C host example against the built module, in a temporary folder of its own.
if(TARGET example_c_host)
  file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/tmp)
  add_test(NAME examples.CHost
           COMMAND example_c_host $<TARGET_FILE:corvane_module> ${CMAKE_CURRENT_BINARY_DIR}/tmp)
endif()
