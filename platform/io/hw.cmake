# Switching hardware: parallel port, FTDI bit-bang, serial line and shell "open".
# Included from platform/CMakeLists.txt; expects the top level to have run
# pkg_check_modules(FTDI1 IMPORTED_TARGET libftdi1).

get_filename_component(QV_HW_REPO_ROOT "${CMAKE_CURRENT_LIST_DIR}/../.." ABSOLUTE)

# The interfaces only: standard library, no platform headers.
add_library(platform_hw_api INTERFACE)
target_include_directories(platform_hw_api INTERFACE ${QV_HW_REPO_ROOT})
target_compile_features(platform_hw_api INTERFACE cxx_std_20)

add_library(platform_hw STATIC
  ${CMAKE_CURRENT_LIST_DIR}/parallel_port.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ftdi.cpp
  ${CMAKE_CURRENT_LIST_DIR}/block_serial.cpp
  ${CMAKE_CURRENT_LIST_DIR}/shell.cpp
)
target_link_libraries(platform_hw PUBLIC platform_hw_api)
if(FTDI1_FOUND)
  target_link_libraries(platform_hw PRIVATE PkgConfig::FTDI1)
  target_compile_definitions(platform_hw PRIVATE QV_HAVE_LIBFTDI1=1)
else()
  message(STATUS "libftdi1 not found: FTDI relay cards will not be found")
endif()

add_library(platform_testing_hw STATIC
  ${QV_HW_REPO_ROOT}/platform/testing/recording_hardware.cpp
)
target_link_libraries(platform_testing_hw PUBLIC platform_hw_api)
