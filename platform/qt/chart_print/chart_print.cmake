# The chart module: everything that touches Qt Charts and Qt PrintSupport, as a shared library
# in the install folder next to the programs, which load it on first use (chart_print.h).
# Only its entry is exported.
add_library(qv_chart_print SHARED
  ${CMAKE_CURRENT_LIST_DIR}/module.cpp
  ${CMAKE_CURRENT_LIST_DIR}/chart_scene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/chart_view.cpp
  ${CMAKE_CURRENT_LIST_DIR}/printer_device.cpp
)
target_link_libraries(qv_chart_print PRIVATE platform_core Qt6::Widgets Qt6::Charts
                      Qt6::PrintSupport)
# platform_core is linked in; its symbols stay the module's own.
target_link_options(qv_chart_print PRIVATE -Wl,--exclude-libs,ALL)
set_target_properties(qv_chart_print PROPERTIES
  OUTPUT_NAME qv_chart_print
  LIBRARY_OUTPUT_DIRECTORY ${QV_INSTALL_DIR}
  CXX_VISIBILITY_PRESET hidden
  VISIBILITY_INLINES_HIDDEN ON)
# Installed beside the programs, which load it from their own folder.
install(TARGETS qv_chart_print LIBRARY DESTINATION .)
set_target_properties(platform_core PROPERTIES POSITION_INDEPENDENT_CODE ON)

# quelvarn_link_chart_print(<target>): a test or tool that draws charts or prints in its own
# process links the module directly, and the loader finds it loaded; it may look into the
# module's Qt Charts and Qt PrintSupport objects too.
function(quelvarn_link_chart_print target)
  # Nothing calls into the module by name, so it must stay needed.
  target_link_libraries(${target} PRIVATE -Wl,--push-state,--no-as-needed qv_chart_print
                        -Wl,--pop-state Qt6::Charts Qt6::PrintSupport)
endfunction()
