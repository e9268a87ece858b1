# The Qt backends for the programs' main: real timers, real boxes and the window that shows
# a form. Included from platform/CMakeLists.txt.
add_library(platform_qt STATIC
  ${CMAKE_CURRENT_LIST_DIR}/qt_scheduler.cpp
  ${CMAKE_CURRENT_LIST_DIR}/qt_dialogs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/form_view.cpp
  ${CMAKE_CURRENT_LIST_DIR}/render.cpp
)
target_link_libraries(platform_qt PUBLIC platform_core platform_qtgui Qt6::Widgets)
