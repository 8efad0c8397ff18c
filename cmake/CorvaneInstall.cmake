# What `cmake --install` puts in a prefix: the headers under include/corvane, the static
# libraries with a CMake package (find_package(Corvane), targets Corvane::core, ...), the
# component module corvane.ocx, a pkg-config file and the command-line tool.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(CORVANE_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Corvane)
set(CORVANE_MODULE_DIR ${CMAKE_INSTALL_LIBDIR}/corvane)
get_property(corvane_libraries GLOBAL PROPERTY CORVANE_LIBRARIES)

# A sanitizer build's static libraries need the sanitizer runtimes in every program that links
# them, so the installed package asks for them.
if(CORVANE_SANITIZE)
  target_link_options(corvane_core INTERFACE
                      $<INSTALL_INTERFACE:-fsanitize=address,undefined>)
endif()

install(TARGETS ${corvane_libraries} corvane_module EXPORT CorvaneTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
        LIBRARY DESTINATION ${CORVANE_MODULE_DIR})
install(TARGETS corvane RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

set(corvane_header_dirs core host richtext editor sourcebox library pictures platform/headless)
# The Qt front end, when it was built, is installed too (Corvane::qt).
if(TARGET corvane_qt)
  list(APPEND corvane_header_dirs platform/qt)
  set(CORVANE_WITH_QT ON)
else()
  set(CORVANE_WITH_QT OFF)
endif()
foreach(dir IN LISTS corvane_header_dirs)
  get_filename_component(parent ${dir} DIRECTORY)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/${dir}
          DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/corvane/${parent}
          FILES_MATCHING PATTERN "*.h"
          PATTERN "module" EXCLUDE
          PATTERN "component_internal.h" EXCLUDE)
endforeach()

install(EXPORT CorvaneTargets NAMESPACE Corvane:: FILE CorvaneTargets.cmake
        DESTINATION ${CORVANE_CMAKE_DIR})
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/CorvaneConfig.cmake.in
                              ${PROJECT_BINARY_DIR}/CorvaneConfig.cmake
                              INSTALL_DESTINATION ${CORVANE_CMAKE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/CorvaneConfigVersion.cmake
                                 COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/CorvaneConfig.cmake
              ${PROJECT_BINARY_DIR}/CorvaneConfigVersion.cmake
        DESTINATION ${CORVANE_CMAKE_DIR})

# pkg-config: the prefix is found from the file's own place, so the package can be installed
# into any prefix (cmake --install --prefix).
set(CORVANE_PC_DIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
file(RELATIVE_PATH CORVANE_PC_TO_PREFIX /prefix/${CORVANE_PC_DIR} /prefix)
set(CORVANE_PC_EXTRA_LIBS "${CORVANE_FONT_LIBS}")
if(CORVANE_SANITIZE)
  string(APPEND CORVANE_PC_EXTRA_LIBS " -fsanitize=address,undefined")
endif()
configure_file(${PROJECT_SOURCE_DIR}/cmake/corvane.pc.in ${PROJECT_BINARY_DIR}/corvane.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/corvane.pc DESTINATION ${CORVANE_PC_DIR})
