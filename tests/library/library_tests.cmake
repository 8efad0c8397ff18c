# Included by tests/CMakeLists.txt after the test folders are made.
if(TARGET test_library)
  # The tests load the component module and run the command-line tool.
  add_dependencies(test_library corvane_module corvane)
  target_compile_definitions(test_library PRIVATE
    CORVANE_MODULE_PATH="$<TARGET_FILE:corvane_module>"
    CORVANE_TOOL_PATH="$<TARGET_FILE:corvane>")
endif()

# Installs the build into a fresh prefix and builds a small host program against the installed
# package with find_package(Corvane) and with pkg-config. It needs the whole build and installs
# everything, so it runs alone.
add_test(NAME library.InstalledPackage
         COMMAND ${CMAKE_COMMAND}
                 -DBUILD_DIR=${PROJECT_BINARY_DIR}
                 -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
                 -DWORK_DIR=${CMAKE_CURRENT_BINARY_DIR}/install-test
                 -DGENERATOR=${CMAKE_GENERATOR}
                 -DCXX_COMPILER=${CMAKE_CXX_COMPILER}
                 -DBUILD_TYPE=${CMAKE_BUILD_TYPE}
                 -P ${CMAKE_CURRENT_SOURCE_DIR}/library/installed_package_test.cmake)
set_tests_properties(library.InstalledPackage PROPERTIES RUN_SERIAL TRUE TIMEOUT 600)

# The C host example against the built module, in a temporary folder of its own.
if(TARGET example_c_host)
  file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/tmp)
  add_test(NAME examples.CHost
           COMMAND example_c_host $<TARGET_FILE:corvane_module> ${CMAKE_CURRENT_BINARY_DIR}/tmp)
endif()
