# cmake -P script: installs BUILD_DIR into WORK_DIR/prefix, then configures, builds and runs the
# consumer project against it, and checks the pkg-config file.
file(REMOVE_RECURSE ${WORK_DIR})
set(prefix ${WORK_DIR}/prefix)

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "failed (${status}): ${ARGN}\n${out}\n${err}")
  endif()
  set(last_output "${out}" PARENT_SCOPE)
endfunction()

run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})
foreach(file include/corvane/editor/vellora.h include/corvane/platform/headless/headless_host.h
             include/corvane/library/component_abi.h lib/libcorvane_core.a lib/corvane/corvane.ocx
             lib/cmake/Corvane/CorvaneConfig.cmake lib/pkgconfig/corvane.pc)
  if(NOT EXISTS ${prefix}/${file})
    message(FATAL_ERROR "the install lacks ${file}")
  endif()
endforeach()

run(${CMAKE_COMMAND} -S ${SOURCE_DIR}/tests/library/consumer -B ${WORK_DIR}/consumer
    -G ${GENERATOR} -DCMAKE_CXX_COMPILER=${CXX_COMPILER} -DCMAKE_BUILD_TYPE=${BUILD_TYPE}
    -DCMAKE_PREFIX_PATH=${prefix} -DEXAMPLE_SOURCE=${SOURCE_DIR}/examples/host_demo.cpp)
run(${CMAKE_COMMAND} --build ${WORK_DIR}/consumer)
run(${WORK_DIR}/consumer/host_demo)
if(NOT last_output MATCHES "resized to 9000 x 4000")
  message(FATAL_ERROR "host_demo printed something else:\n${last_output}")
endif()
run(${WORK_DIR}/consumer/library_probe)

find_program(PKG_CONFIG pkg-config pkgconf)
if(PKG_CONFIG)
  set(ENV{PKG_CONFIG_PATH} ${prefix}/lib/pkgconfig)
  run(${PKG_CONFIG} --cflags --libs corvane)
  if(NOT last_output MATCHES "include/corvane" OR NOT last_output MATCHES "-lcorvane_core")
    message(FATAL_ERROR "pkg-config gives: ${last_output}")
  endif()
endif()
message(STATUS "installed package: host_demo and library_probe built and ran")
file(REMOVE_RECURSE ${WORK_DIR})
