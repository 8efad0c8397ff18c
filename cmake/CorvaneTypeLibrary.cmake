# The type library files: corvane.idl always (the standard dialect), and corvane.tlb compiled by
# widl when it is installed (Debian mingw-w64-tools, with oaidl.idl and stdole2.tlb from
# libwine-dev), then put into the description's order and flags by corvane_typelib_tool. Both
# go to share/corvane; the module carries the .tlb too (embedded_type_library.cpp, generated).
# Sets CORVANE_TYPELIB_SOURCE, the generated source the module compiles.
add_executable(corvane_typelib_tool ${PROJECT_SOURCE_DIR}/library/typelib_tool/corvane_typelib_tool.cpp)
target_link_libraries(corvane_typelib_tool PRIVATE corvane_library)

set(typelib_dir ${PROJECT_BINARY_DIR}/typelib)
file(MAKE_DIRECTORY ${typelib_dir})
set(tool_env ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0)
add_custom_command(OUTPUT ${typelib_dir}/corvane.idl ${typelib_dir}/corvane-widl.idl
  COMMAND ${tool_env} $<TARGET_FILE:corvane_typelib_tool> idl standard ${typelib_dir}/corvane.idl
  COMMAND ${tool_env} $<TARGET_FILE:corvane_typelib_tool> idl widl ${typelib_dir}/corvane-widl.idl
  DEPENDS corvane_typelib_tool
  COMMENT "Writing the type library's IDL" VERBATIM)

find_program(CORVANE_WIDL NAMES x86_64-w64-mingw32-widl i686-w64-mingw32-widl widl)
find_path(CORVANE_WIDL_INCLUDE oaidl.idl
          PATHS /usr/include/wine/wine/windows /usr/include/wine/windows NO_DEFAULT_PATH)
file(GLOB_RECURSE stdole_candidates /usr/lib/x86_64-linux-gnu/wine/stdole2.tlb
     /usr/lib/i386-linux-gnu/wine/stdole2.tlb /usr/lib/wine/stdole2.tlb /usr/lib64/wine/stdole2.tlb)
set(CORVANE_TYPELIB_SOURCE ${typelib_dir}/embedded_type_library.cpp)
if(CORVANE_WIDL AND CORVANE_WIDL_INCLUDE AND stdole_candidates)
  list(GET stdole_candidates 0 stdole)
  get_filename_component(stdole_dir ${stdole} DIRECTORY)
  add_custom_command(OUTPUT ${typelib_dir}/corvane.tlb ${CORVANE_TYPELIB_SOURCE}
    COMMAND ${CORVANE_WIDL} --win32 -I${CORVANE_WIDL_INCLUDE} -L${stdole_dir} -t
            -o ${typelib_dir}/compiled.tlb ${typelib_dir}/corvane-widl.idl
    COMMAND ${tool_env} $<TARGET_FILE:corvane_typelib_tool> arrange ${typelib_dir}/compiled.tlb
            ${typelib_dir}/corvane.tlb
    COMMAND ${tool_env} $<TARGET_FILE:corvane_typelib_tool> embed ${typelib_dir}/corvane.tlb
            ${CORVANE_TYPELIB_SOURCE}
    DEPENDS ${typelib_dir}/corvane-widl.idl corvane_typelib_tool
    COMMENT "Compiling the type library with widl" VERBATIM)
  set(CORVANE_TYPELIB_FILES ${typelib_dir}/corvane.idl ${typelib_dir}/corvane.tlb)
else()
  message(STATUS "widl, oaidl.idl or stdole2.tlb not found: no binary type library")
  file(WRITE ${CORVANE_TYPELIB_SOURCE}
       "// No binary type library in this build (widl was not found).\n"
       "#include \"library/module/embedded_type_library.h\"\n\n"
       "namespace corvane::library::module {\n\n"
       "std::span<const uint8_t> embeddedTypeLibrary() {\n  return {};\n}\n\n"
       "}  // namespace corvane::library::module\n")
  set(CORVANE_TYPELIB_FILES ${typelib_dir}/corvane.idl)
endif()
add_custom_target(corvane_type_library_files ALL DEPENDS ${CORVANE_TYPELIB_FILES})
set_property(GLOBAL PROPERTY CORVANE_TYPELIB_FILES ${CORVANE_TYPELIB_FILES})
