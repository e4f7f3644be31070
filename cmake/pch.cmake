# Precompiled headers, one per layer kind, each built once and reused by every target of its
# kind (this keeps the build short on small CI machines):
#   core_pch    QtCore, QtNetwork, QCoro and nlohmann-json: models, services, the API client and
#               the feature stores. It has no QtGui or QtWidgets, so nothing there can lean on a
#               widget header by accident.
#   qt_pch      core_pch plus QtGui and QtWidgets: the kit, the shell, feature views, benchmarks.
#   test_pch    qt_pch plus QtTest, for the test executables (tests/CMakeLists.txt).
set(PELSKORA_CORE_PCH_HEADERS
  <QtCore/QObject> <QtCore/QString> <QtCore/QList> <QtCore/QHash> <QtCore/QMap> <QtCore/QVariant>
  <QtCore/QDateTime> <QtCore/QTimer> <QtCore/QPointer> <QtCore/QDebug>
  <QCoroTask> <nlohmann/json.hpp>
  <functional> <memory> <optional> <vector> <string>)

add_library(core_pch STATIC "${CMAKE_CURRENT_LIST_DIR}/pch_dummy.cpp")
set_target_properties(core_pch PROPERTIES AUTOMOC OFF)
target_link_libraries(core_pch PUBLIC Qt6::Core Qt6::Network QCoro6::Core nlohmann_json::nlohmann_json)
target_precompile_headers(core_pch PUBLIC ${PELSKORA_CORE_PCH_HEADERS})

add_library(qt_pch STATIC "${CMAKE_CURRENT_LIST_DIR}/pch_dummy.cpp")
set_target_properties(qt_pch PROPERTIES AUTOMOC OFF)
target_link_libraries(qt_pch PUBLIC Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Network QCoro6::Core nlohmann_json::nlohmann_json)
set(PELSKORA_QT_PCH_HEADERS ${PELSKORA_CORE_PCH_HEADERS}
  <QtGui/QColor> <QtGui/QFont> <QtGui/QPainter>
  <QtWidgets/QWidget> <QtWidgets/QLabel> <QtWidgets/QBoxLayout>)
target_precompile_headers(qt_pch PUBLIC ${PELSKORA_QT_PCH_HEADERS})
# The same two for the code linked into the app module, compiled with its hidden visibility
# (app_hidden_symbols in app/CMakeLists.txt): what the headers declare inline (Qt's and the
# standard library's templates) then stays inside the module instead of filling its export
# tables. The loaded feature libraries keep the default ones: there the templates' instantiations
# must keep the visibility of the classes that hold them.
foreach(pch core_pch qt_pch)
  add_library(${pch}_hidden STATIC "${CMAKE_CURRENT_LIST_DIR}/pch_dummy.cpp")
  set_target_properties(${pch}_hidden PROPERTIES AUTOMOC OFF)
  target_link_libraries(${pch}_hidden PUBLIC $<TARGET_PROPERTY:${pch},INTERFACE_LINK_LIBRARIES>)
  set_target_properties(${pch}_hidden PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
endforeach()
target_precompile_headers(core_pch_hidden PUBLIC ${PELSKORA_CORE_PCH_HEADERS})
target_precompile_headers(qt_pch_hidden PUBLIC ${PELSKORA_QT_PCH_HEADERS})

# Unity builds: each target compiles its sources in batches, which cuts the time spent on the
# same Qt and JSON headers again and again. A file that cannot share a batch sets
# SKIP_UNITY_BUILD_INCLUSION.
option(PELSKORA_UNITY_BUILD "Compile each target's sources in batches" ON)
# The test build (-Og) batches twice as many: there a unit's own code is cheap next to the
# headers it shares with its neighbours. The release build keeps the batches its start-up
# figures were measured with (a batch decides what its -O2 code may inline).
if(PELSKORA_OPTIMIZE STREQUAL "-Og")
  set(PELSKORA_UNITY_BATCH 24 CACHE STRING "Sources per unity batch")
else()
  set(PELSKORA_UNITY_BATCH 12 CACHE STRING "Sources per unity batch")
endif()

# The test build (scripts/test) is the one at -Og; the options below default to its form there.
if(PELSKORA_OPTIMIZE STREQUAL "-Og")
  set(pelskora_test_build ON)
else()
  set(pelskora_test_build OFF)
endif()

# The test build compiles each feature module's store and view sources in one target
# (cmake/app_module.cmake): a module's stores and screens share most of their headers and
# templates, and one set of batches compiles them once instead of twice.
option(PELSKORA_MODULE_ONE_TARGET "Compile each feature module's store and view sources as one target" ${pelskora_test_build})

# Test code (tests/, and the sandbox server the tests talk to) is compiled at -O1 in the release
# build: it drives the code under test, is not itself measured, and compiles in about three
# quarters of the -O2 time. The app, the host and the benchmarks keep the release flags. The
# test build (scripts/test) sets both flags to -Og.
set(PELSKORA_TEST_OPTIMIZE "-O1" CACHE STRING "Optimisation flag of test code and the sandbox")

# pelskora_unity(target [batch]): a target whose sources are heavier or lighter than most may
# give its own batch size.
function(pelskora_unity target)
  set(batch ${PELSKORA_UNITY_BATCH})
  if(ARGC GREATER 1)
    set(batch ${ARGV1})
  endif()
  if(PELSKORA_UNITY_BUILD)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${batch})
    pelskora_fold_moc(${target})
  endif()
endfunction()

# The meta-object code of a target is compiled on its own, in <target>_autogen/mocs_compilation.cpp.
# Most of that unit's time is loading the precompiled header and finishing the templates it left
# pending (about a second at -Og), more than the code itself, and there is one per target. With
# PELSKORA_FOLD_MOC a generated source includes it instead, so it is compiled inside the target's
# last unity batch. The test build folds (its code is never measured); the release build keeps
# the separate unit, whose code layout the start-up figures were measured with.
option(PELSKORA_FOLD_MOC "Compile each unity target's meta-object code in its last batch" ${pelskora_test_build})

# pelskora_fold_moc(target): called for every unity target.
function(pelskora_fold_moc target)
  get_target_property(automoc ${target} AUTOMOC)
  if(NOT PELSKORA_FOLD_MOC OR NOT automoc)
    return()
  endif()
  get_target_property(binary_dir ${target} BINARY_DIR)
  set(mocs "${binary_dir}/${target}_autogen/mocs_compilation.cpp")
  set(fold "${binary_dir}/${target}_moc_fold.cpp")
  file(CONFIGURE OUTPUT "${fold}" CONTENT "// Written by the build (cmake/pch.cmake); do not edit.\n#include \"${mocs}\"\n")
  target_sources(${target} PRIVATE "${fold}")
  # Autogen adds mocs_compilation.cpp to the target when the build system is generated; a source
  # marked here is the one it adds, so the mark keeps it from being compiled a second time.
  set_source_files_properties("${mocs}" TARGET_DIRECTORY ${target} PROPERTIES HEADER_FILE_ONLY ON GENERATED ON)
  set_source_files_properties("${fold}" TARGET_DIRECTORY ${target} PROPERTIES SKIP_AUTOMOC ON)
endfunction()

# use_core_pch(target): QtCore/QtNetwork targets.
function(use_core_pch target)
  target_precompile_headers(${target} REUSE_FROM core_pch)
  target_link_libraries(${target} PRIVATE Qt6::Core Qt6::Network QCoro6::Core nlohmann_json::nlohmann_json)
endfunction()

# use_qt_pch(target): widget targets.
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
