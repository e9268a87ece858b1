# quelvarn_program(<program>
#     LIBRARY <logic-target> [LINK <targets>...]
#     MAIN <entry-source> [MAIN_LINK <targets>...]
#     SOURCES <logic-sources>...)
#
# One program of the system, in two parts:
#   - its logic, the static library <logic-target> built from SOURCES: it links platform_core
#     (and the header-only interfaces named in LINK, e.g. platform_hw_api), never Qt, so the
#     tests link and run the very code the program runs;
#   - its entry <program>, built from MAIN: the logic plus the Qt backends (platform_qt) and
#     the real hardware backends named in MAIN_LINK (e.g. platform_hw).
# The executable is placed in the install folder ${QV_INSTALL_DIR} (build/Quelvarn/), where
# the tests' install-folder copies (platform/testing/install_copy.h) find it, and
# `cmake --install` puts it at the top of the prefix.
#
# Example:
#   quelvarn_program(Dorventa2 LIBRARY autostarter_lib LINK platform_hw_api
#     MAIN main.cpp MAIN_LINK platform_hw
#     SOURCES dorventa.cpp)
function(quelvarn_program program)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "LIBRARY;MAIN" "LINK;MAIN_LINK;SOURCES")
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "quelvarn_program(${program}): unknown arguments ${arg_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT arg_LIBRARY OR NOT arg_MAIN OR NOT arg_SOURCES)
    message(FATAL_ERROR "quelvarn_program(${program}) needs LIBRARY, MAIN and SOURCES")
  endif()
  foreach(dependency IN LISTS arg_LINK)
    if(dependency MATCHES "^Qt[0-9]*::|^platform_qt")
      message(FATAL_ERROR "quelvarn_program(${program}): the logic must not link ${dependency}; "
                          "Qt belongs to MAIN_LINK")
    endif()
  endforeach()

  add_library(${arg_LIBRARY} STATIC ${arg_SOURCES})
  target_link_libraries(${arg_LIBRARY} PUBLIC platform_core ${arg_LINK})

  add_executable(${program} ${arg_MAIN})
  target_link_libraries(${program} PRIVATE ${arg_LIBRARY} platform_qt ${arg_MAIN_LINK})
  set_target_properties(${program} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${QV_INSTALL_DIR})
  install(TARGETS ${program} RUNTIME DESTINATION .)
  # Loaded at run time from the install folder (platform/qt/chart_print.h).
  add_dependencies(${program} qv_chart_print)
endfunction()
