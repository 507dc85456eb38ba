# Precompiled headers: most of a fresh build's time goes into parsing the same
# standard, GoogleTest and Qt headers again for every source file. Each target
# with enough sources to pay for it gets one precompiled header of its own,
# made of the heavy headers it can reach:
#   every C++ target:          the standard library headers used throughout
#   targets that link GTest:   <gtest/gtest.h>
#   targets that reach Qt:     the Qt Core/Gui/Widgets headers (and QTest)
# Logic libraries never reach Qt, so their precompiled header holds none of it.
# -DVESK_PRECOMPILED_HEADERS=OFF builds without them.

option(VESK_PRECOMPILED_HEADERS "Precompile the heavy headers of each target" ON)

set(_VESK_PCH_STD
  <algorithm> <array> <chrono> <cstdint> <cstdio> <deque> <filesystem> <fstream>
  <functional> <map> <memory> <mutex> <optional> <set> <sstream> <string>
  <string_view> <utility> <vector>)
set(_VESK_PCH_GTEST <gtest/gtest.h>)
set(_VESK_PCH_QT
  <QApplication> <QEvent> <QImage> <QLabel> <QLineEdit> <QListWidget> <QPainter>
  <QString> <QTimer> <QWidget>)
set(_VESK_PCH_QTGUI <QGuiApplication> <QImage> <QPainter> <QString>)
set(_VESK_PCH_QTEST <QTest>)

# Targets with fewer C++ sources than this compile faster without one.
set(_VESK_PCH_MIN_SOURCES 3)

function(_vesk_precompile target)
  get_target_property(type ${target} TYPE)
  if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  list(LENGTH sources count)
  if(count LESS _VESK_PCH_MIN_SOURCES)
    return()
  endif()
  set(all "")
  _vesk_collect_links(${target} all)
  set(headers ${_VESK_PCH_STD})
  if(all MATCHES "GTest::")
    list(APPEND headers ${_VESK_PCH_GTEST})
  endif()
  if(all MATCHES "Qt6::Widgets")
    list(APPEND headers ${_VESK_PCH_QT})
  elseif(all MATCHES "Qt6::Gui")
    list(APPEND headers ${_VESK_PCH_QTGUI})
  endif()
  if(all MATCHES "Qt6::Test")
    list(APPEND headers ${_VESK_PCH_QTEST})
  endif()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()

# Gives every target defined in the given folders and their subfolders its
# precompiled header.
function(vesk_precompile_headers)
  if(NOT VESK_PRECOMPILED_HEADERS)
    return()
  endif()
  foreach(dir IN LISTS ARGN)
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(t IN LISTS targets)
      _vesk_precompile(${t})
    endforeach()
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    if(subdirs)
      vesk_precompile_headers(${subdirs})
    endif()
  endforeach()
endfunction()
