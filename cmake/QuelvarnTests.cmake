# quelvarn_tests(<binary> <tier> [<gtest_discover_tests options>...])
#
# Registers the GoogleTest binary <binary> with ctest, in place of gtest_discover_tests (the
# options after <tier> go to it unchanged). Every test of the binary, one added later too,
# carries the label of its tier and the tier's time-out, generous enough for a busy machine
# and a sanitizer build:
#   rules     pure rules by tables                                             60 s
#   form      forms and the layer on virtual time, real files and scripts     120 s
#   view      the Qt view, scheduler and dialogs on the offscreen platform    180 s
#   process   the real programs, processes and pseudo-terminals on real time  300 s
# A test named in QUELVARN_SLOW_TESTS (set in tests/CMakeLists.txt) carries the label slow
# beside its tier's and a time-out of 900 s, so that `ctest -LE slow` leaves it out.
#
# The names of the tests are known only once the binary is built and lists them, so the
# labels are set by a small ctest script that runs after the discovered tests are read.
#
# Example:
#   quelvarn_tests(controller_tests form PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
set(QUELVARN_TEST_TIMEOUT_rules 60)
set(QUELVARN_TEST_TIMEOUT_form 120)
set(QUELVARN_TEST_TIMEOUT_view 180)
set(QUELVARN_TEST_TIMEOUT_process 300)
set(QUELVARN_TEST_TIMEOUT_slow 900)

function(quelvarn_tests binary tier)
  if(tier STREQUAL "slow" OR NOT DEFINED QUELVARN_TEST_TIMEOUT_${tier})
    message(FATAL_ERROR "quelvarn_tests(${binary}): the tier is one of rules, form, view, "
                        "process, not '${tier}'; slow tests go by name into QUELVARN_SLOW_TESTS")
  endif()
  if("TEST_LIST" IN_LIST ARGN)
    message(FATAL_ERROR "quelvarn_tests(${binary}): the labels need the default TEST_LIST")
  endif()
  gtest_discover_tests(${binary} ${ARGN})

  set(timeout ${QUELVARN_TEST_TIMEOUT_${tier}})
  set(slow_timeout ${QUELVARN_TEST_TIMEOUT_slow})
  set(slow "")
  foreach(name IN LISTS QUELVARN_SLOW_TESTS)
    string(APPEND slow " [==[${name}]==]")
  endforeach()
  set(script "${CMAKE_CURRENT_BINARY_DIR}/${binary}_tier.cmake")
  file(CONFIGURE OUTPUT "${script}" @ONLY CONTENT [[
# The tier of @binary@'s tests (cmake/QuelvarnTests.cmake).
if(NOT "${@binary@_TESTS}" STREQUAL "")
  set_tests_properties(${@binary@_TESTS} PROPERTIES LABELS @tier@ TIMEOUT @timeout@)
  foreach(name IN ITEMS@slow@)
    list(FIND @binary@_TESTS "${name}" at)
    if(NOT at EQUAL -1)
      set_tests_properties("${name}" PROPERTIES LABELS "@tier@;slow" TIMEOUT @slow_timeout@)
    endif()
  endforeach()
endif()
]])
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${script}")
endfunction()
