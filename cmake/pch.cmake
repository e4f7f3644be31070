# Precompiled Qt headers shared by every target that opts in. One PCH target is built and the
# others reuse it, which keeps the build short on small CI machines.
add_library(qt_pch STATIC "${CMAKE_CURRENT_LIST_DIR}/pch_dummy.cpp")
target_link_libraries(qt_pch PUBLIC Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Network QCoro6::Core nlohmann_json::nlohmann_json)
target_precompile_headers(qt_pch PUBLIC
  <QtCore/QObject> <QtCore/QString> <QtCore/QList> <QtCore/QHash> <QtCore/QMap> <QtCore/QVariant>
  <QtCore/QDateTime> <QtCore/QTimer> <QtCore/QPointer> <QtCore/QDebug>
  <QtGui/QColor> <QtGui/QFont> <QtGui/QPainter>
  <QtWidgets/QWidget> <QtWidgets/QLabel> <QtWidgets/QBoxLayout>
  <QCoroTask> <nlohmann/json.hpp>
  <functional> <memory> <optional> <vector> <string>)

# use_qt_pch(target): reuse the shared precompiled header.
function(use_qt_pch target)
  target_precompile_headers(${target} REUSE_FROM qt_pch)
  target_link_libraries(${target} PRIVATE Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Network QCoro6::Core nlohmann_json::nlohmann_json)
endfunction()

# glob_sources(var dir...): every .cpp/.h under the folders, recursively. New files are picked
# up at the next build without editing any CMakeLists.
function(glob_sources var)
  set(files)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${dir}/*.cpp" "${dir}/*.h")
    list(APPEND files ${found})
  endforeach()
  set(${var} ${files} PARENT_SCOPE)
endfunction()
