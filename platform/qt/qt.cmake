# The Qt backends for the programs' main: real timers, real boxes and the window that shows
# a form. Included from platform/CMakeLists.txt.
add_library(platform_qt STATIC
  ${CMAKE_CURRENT_LIST_DIR}/qt_scheduler.cpp
  ${CMAKE_CURRENT_LIST_DIR}/end_signals.cpp
  ${CMAKE_CURRENT_LIST_DIR}/exit_guard.cpp
  ${CMAKE_CURRENT_LIST_DIR}/qt_dialogs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fonts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/form_view.cpp
  ${CMAKE_CURRENT_LIST_DIR}/render.cpp
  ${CMAKE_CURRENT_LIST_DIR}/chart_print_loader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/qt_printer.cpp
  # One adapter per control kind, listed in adapters/table.cpp.
  ${CMAKE_CURRENT_LIST_DIR}/adapters/adapter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/adapters/table.cpp
  ${CMAKE_CURRENT_LIST_DIR}/adapters/button.cpp
  ${CMAKE_CURRENT_LIST_DIR}/adapters/chart.cpp
  ${CMAKE_CURRENT_LIST_DIR}/adapters/check_box.cpp
  ${CMAKE_CURRENT_LIST_DIR}/adapters/combo_box.cpp
  ${CMAKE_CURRENT_LIST_DIR}/adapters/date_time_picker.cpp
  ${CMAKE_CURRENT_LIST_DIR}/adapters/edit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/adapters/gauge.cpp
  ${CMAKE_CURRENT_LIST_DIR}/adapters/group_box.cpp
  ${CMAKE_CURRENT_LIST_DIR}/adapters/image.cpp
  ${CMAKE_CURRENT_LIST_DIR}/adapters/label.cpp
  ${CMAKE_CURRENT_LIST_DIR}/adapters/memo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/adapters/page_control.cpp
  ${CMAKE_CURRENT_LIST_DIR}/adapters/panel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/adapters/string_grid.cpp
  ${CMAKE_CURRENT_LIST_DIR}/adapters/track_bar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/adapters/web_browser.cpp
  # The custom widgets the adapters show.
  ${CMAKE_CURRENT_LIST_DIR}/widgets/bevel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/widgets/chart_widget.cpp
  ${CMAKE_CURRENT_LIST_DIR}/widgets/choice_box.cpp
  ${CMAKE_CURRENT_LIST_DIR}/widgets/image_widget.cpp
  ${CMAKE_CURRENT_LIST_DIR}/widgets/message_list.cpp
  ${CMAKE_CURRENT_LIST_DIR}/widgets/panel_widget.cpp
)
# Qt Charts and Qt PrintSupport are the chart module's (chart_print/chart_print.cmake): the
# programs load it when a chart is first shown or the printer first used.
target_link_libraries(platform_qt PUBLIC platform_core platform_qtgui Qt6::Widgets ${CMAKE_DL_LIBS})

include(${CMAKE_CURRENT_LIST_DIR}/chart_print/chart_print.cmake)
