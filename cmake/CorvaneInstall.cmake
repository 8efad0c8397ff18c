# What `cmake --install` puts in a prefix: the headers under include/corvane, the shared and
# static libraries with a CMake package (find_package(Corvane [1.0] [COMPONENTS qt]), targets
# Corvane::core, ...), the component module corvane.ocx, pkg-config files (corvane.pc and, with
# the Qt front end, corvane-qt.pc), the command-line tool with its man page, the Python binding,
# and the licence and change log under share/doc/corvane.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(CORVANE_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Corvane)
set(CORVANE_MODULE_DIR ${CMAKE_INSTALL_LIBDIR}/corvane)
set(CORVANE_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/corvane)
get_property(corvane_libraries GLOBAL PROPERTY CORVANE_LIBRARIES)

# The Qt front end goes into an export set of its own, which only the qt component loads: a
# headless consumer never needs Qt.
set(corvane_qt_libraries)
foreach(lib IN ITEMS corvane_qt corvane_qt_shared)
  if(TARGET ${lib})
    list(REMOVE_ITEM corvane_libraries ${lib})
    list(APPEND corvane_qt_libraries ${lib})
  endif()
endforeach()

# A sanitizer build's libraries need the sanitizer runtimes in every program that links them,
# so the installed package asks for them.
if(CORVANE_SANITIZE)
  foreach(lib IN ITEMS corvane_core corvane_core_shared)
    if(TARGET ${lib})
      target_link_options(${lib} INTERFACE $<INSTALL_INTERFACE:-fsanitize=address,undefined>)
    endif()
  endforeach()
endif()

install(TARGETS ${corvane_libraries} EXPORT CorvaneTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
# The module is loaded by its path, never linked: it has a folder of its own.
install(TARGETS corvane_module EXPORT CorvaneTargets LIBRARY DESTINATION ${CORVANE_MODULE_DIR})
if(corvane_qt_libraries)
  install(TARGETS ${corvane_qt_libraries} EXPORT CorvaneQtTargets
          ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
          LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
  install(EXPORT CorvaneQtTargets NAMESPACE Corvane:: FILE CorvaneQtTargets.cmake
          DESTINATION ${CORVANE_CMAKE_DIR})
  set(CORVANE_WITH_QT ON)
else()
  set(CORVANE_WITH_QT OFF)
endif()
install(TARGETS corvane RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

set(corvane_header_dirs core host richtext editor sourcebox library pictures platform/headless)
if(CORVANE_WITH_QT)
  list(APPEND corvane_header_dirs platform/qt)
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
# find_package(Corvane 1.0) takes any 1.x.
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
# The editor's library needs the standards HTML import's and its parser, when they are built.
if(TARGET corvane_html5import)
  string(PREPEND CORVANE_PC_EXTRA_LIBS "-lcorvane_html5import -lgumbo ")
endif()
if(CORVANE_SANITIZE)
  string(APPEND CORVANE_PC_EXTRA_LIBS " -fsanitize=address,undefined")
endif()
configure_file(${PROJECT_SOURCE_DIR}/cmake/corvane.pc.in ${PROJECT_BINARY_DIR}/corvane.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/corvane.pc DESTINATION ${CORVANE_PC_DIR})
if(CORVANE_WITH_QT)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/corvane-qt.pc.in ${PROJECT_BINARY_DIR}/corvane-qt.pc
                 @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/corvane-qt.pc DESTINATION ${CORVANE_PC_DIR})
endif()

# The type library: corvane.idl, and corvane.tlb when the build compiled it.
get_property(corvane_typelib_files GLOBAL PROPERTY CORVANE_TYPELIB_FILES)
install(FILES ${corvane_typelib_files} DESTINATION ${CMAKE_INSTALL_DATADIR}/corvane)

# The licence and the change log.
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/CHANGELOG.md
              ${PROJECT_SOURCE_DIR}/docs/licensing.md
        DESTINATION ${CORVANE_DOC_DIR})

include(${PROJECT_SOURCE_DIR}/cmake/CorvaneManPage.cmake)
