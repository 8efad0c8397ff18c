# cmake -P script: installs BUILD_DIR into WORK_DIR/prefix, checks what the prefix holds, then
# builds and runs a consumer of each kind against it: CMake headless (on a machine without Qt as
# far as CMake can tell), CMake with the qt component, pkg-config, the C host and Python.
# Inputs: BUILD_DIR SOURCE_DIR WORK_DIR GENERATOR CXX_COMPILER C_COMPILER BUILD_TYPE WITH_QT
# WITH_TLB SHARED SANITIZE PYTHON PRELOAD (the sanitizer runtimes for a sanitizer build's module, or empty).
file(REMOVE_RECURSE ${WORK_DIR})
set(prefix ${WORK_DIR}/prefix)

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "failed (${status}): ${ARGN}\n${out}\n${err}")
  endif()
  set(last_output "${out}" PARENT_SCOPE)
endfunction()

function(expect_output pattern what)
  if(NOT last_output MATCHES "${pattern}")
    message(FATAL_ERROR "${what} printed something else:\n${last_output}")
  endif()
endfunction()

run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})
set(expected
    include/corvane/editor/vellora.h include/corvane/platform/headless/headless_host.h
    include/corvane/library/component_abi.h include/corvane/library/corvane_c.h
    lib/libcorvane_core.a
    lib/corvane/corvane.ocx lib/cmake/Corvane/CorvaneConfig.cmake
    lib/cmake/Corvane/CorvaneConfigVersion.cmake lib/pkgconfig/corvane.pc
    share/doc/corvane/LICENSE share/doc/corvane/CHANGELOG.md
    share/corvane/python/corvane.py share/corvane/corvane.idl bin/corvane)
if(WITH_TLB)
  list(APPEND expected share/corvane/corvane.tlb)
endif()
if(SHARED)
  list(APPEND expected lib/libcorvane_core.so lib/libcorvane_core.so.1)
endif()
if(WITH_QT)
  list(APPEND expected lib/libcorvane_qt.a lib/pkgconfig/corvane-qt.pc
       lib/cmake/Corvane/CorvaneQtTargets.cmake include/corvane/platform/qt/vellora_widget.h)
endif()
find_program(HELP2MAN help2man)
if(HELP2MAN)
  list(APPEND expected share/man/man1/corvane.1)
endif()
foreach(file IN LISTS expected)
  if(NOT EXISTS ${prefix}/${file})
    message(FATAL_ERROR "the install lacks ${file}")
  endif()
endforeach()
file(GLOB leftover ${prefix}/include/corvane/library/module ${prefix}/include/corvane/*/module)
if(leftover)
  message(FATAL_ERROR "the install holds the module's private headers: ${leftover}")
endif()

# CMake, headless: Qt must not be needed, and the version file takes 1.0 but not 2.0.
set(consumer_args -G ${GENERATOR} -DCMAKE_CXX_COMPILER=${CXX_COMPILER}
    -DCMAKE_BUILD_TYPE=${BUILD_TYPE} -DCMAKE_PREFIX_PATH=${prefix})
run(${CMAKE_COMMAND} -S ${SOURCE_DIR}/tests/library/consumer -B ${WORK_DIR}/consumer
    ${consumer_args} -DCMAKE_DISABLE_FIND_PACKAGE_Qt6=TRUE
    -DEXAMPLE_SOURCE=${SOURCE_DIR}/examples/host_demo.cpp)
run(${CMAKE_COMMAND} --build ${WORK_DIR}/consumer)
run(${WORK_DIR}/consumer/host_demo)
expect_output("resized to 9000 x 4000" "host_demo")
run(${WORK_DIR}/consumer/library_probe)
find_program(READELF readelf)
if(READELF AND SHARED)
  run(${READELF} -d ${WORK_DIR}/consumer/host_demo)
  expect_output("libcorvane_headless\\.so\\.1" "readelf of host_demo (the shared libraries)")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR}/tests/library/consumer
                        -B ${WORK_DIR}/consumer-v2 ${consumer_args} -DCORVANE_WANTED=2.0
                        -DEXAMPLE_SOURCE=${SOURCE_DIR}/examples/host_demo.cpp
                RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
if(status EQUAL 0)
  message(FATAL_ERROR "find_package(Corvane 2.0) accepted version 1")
endif()

# CMake with the qt component.
if(WITH_QT)
  run(${CMAKE_COMMAND} -S ${SOURCE_DIR}/tests/library/consumer_qt -B ${WORK_DIR}/consumer-qt
      ${consumer_args})
  run(${CMAKE_COMMAND} --build ${WORK_DIR}/consumer-qt)
  run(${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ${WORK_DIR}/consumer-qt/qt_probe)
  expect_output("qt probe: .*installed" "qt_probe")
endif()

# pkg-config: a C++ host built with the flags corvane.pc gives, and a Qt one with corvane-qt.pc.
find_program(PKG_CONFIG NAMES pkg-config pkgconf)
if(PKG_CONFIG)
  set(ENV{PKG_CONFIG_PATH} ${prefix}/lib/pkgconfig)
  run(${PKG_CONFIG} --cflags --libs corvane)
  expect_output("include/corvane.*-lcorvane_core" "pkg-config corvane")
  string(STRIP "${last_output}" flags)
  separate_arguments(flags UNIX_COMMAND "${flags}")
  run(${CXX_COMPILER} -std=c++20 ${SOURCE_DIR}/examples/host_demo.cpp ${flags}
      -Wl,-rpath,${prefix}/lib -o ${WORK_DIR}/pkg_host_demo)
  run(${WORK_DIR}/pkg_host_demo)
  expect_output("resized to 9000 x 4000" "host_demo built with pkg-config")
  if(WITH_QT)
    run(${PKG_CONFIG} --cflags --libs corvane-qt)
    expect_output("-lcorvane_qt.*-lcorvane_core.*Qt6Widgets" "pkg-config corvane-qt")
    string(STRIP "${last_output}" qt_flags)
    separate_arguments(qt_flags UNIX_COMMAND "${qt_flags}")
    run(${CXX_COMPILER} -std=c++20 ${SOURCE_DIR}/tests/library/consumer_qt/qt_probe.cpp
        ${qt_flags} -Wl,-rpath,${prefix}/lib -o ${WORK_DIR}/pkg_qt_probe)
    run(${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ${WORK_DIR}/pkg_qt_probe)
    expect_output("qt probe: .*installed" "qt_probe built with pkg-config")
  endif()
endif()

# The C host, compiled as C11 against the installed headers, loading the installed module.
set(c_flags -Wall -Wextra -Werror -std=c11)
if(SANITIZE)
  list(APPEND c_flags -fsanitize=address,undefined)
endif()
run(${C_COMPILER} ${c_flags} -I${prefix}/include/corvane ${SOURCE_DIR}/examples/c_host.c
    -ldl -o ${WORK_DIR}/c_host)
file(MAKE_DIRECTORY ${WORK_DIR}/c_host_tmp)
run(${WORK_DIR}/c_host ${prefix}/lib/corvane/corvane.ocx ${WORK_DIR}/c_host_tmp)
expect_output("c_host: ok" "c_host")

# Python, from the installed place only: the binding finds the module beside it.
if(PYTHON)
  file(MAKE_DIRECTORY ${WORK_DIR}/python_tmp)
  set(python_env --unset=CORVANE_MODULE PYTHONPATH=${prefix}/share/corvane/python
      PYTHONDONTWRITEBYTECODE=1 TMPDIR=${WORK_DIR}/python_tmp)
  if(PRELOAD)
    list(APPEND python_env "LD_PRELOAD=${PRELOAD}" ASAN_OPTIONS=detect_leaks=0)
  endif()
  file(WRITE ${WORK_DIR}/probe.py
       "import corvane\n"
       "with open('${SOURCE_DIR}/tests/data/rtf/pandoc_basic.rtf') as rtf:\n"
       "    print(corvane.rtf_to_html(rtf.read())[:60])\n")
  run(${CMAKE_COMMAND} -E env ${python_env} ${PYTHON} ${WORK_DIR}/probe.py)
  expect_output("^<p>" "the Python binding")
endif()

message(STATUS "installed package: every kind of consumer built and ran")
file(REMOVE_RECURSE ${WORK_DIR})
