# Feature modules. Every folder app/modules/<name>/ has a CMakeLists.txt that calls
#
#   app_module(<name> [START] DEPENDS <other modules>… ROUTES <route names>… STORES <store names>…)
#
# which makes two static targets:
#   <name>_store  the folder's store/ sources: stores, records, services of the feature. QtCore and
#                 QtNetwork only (core precompiled header, no widget link), above the API client.
#   <name>_view   the folder's view/ sources and the files at its root (the registration
#                 `<name>_module.cpp` and the public header `<name>.h`): screens and their views,
#                 above the kit and the shell.
# A module's own `<name>_module.cpp` defines `namespace <name>_module { void
# registerModule(ModuleRegistry&); }`.
#
# Start road and loading on first use. START marks a module the first screens need (the splash,
# sign-in, the dashboard shell and home); it and every module it depends on are linked into the
# app library and registered at start. Every other module (the default) becomes a library of its
# own, data/modules/<name>.so (.dll), loaded by the app (app/shell/module_loader.h) the first time
# one of its ROUTES is opened or one of its STORES is looked up, after the modules it depends on.
# So such a module declares here, without being loaded:
#   ROUTES  every route name its registration adds (the start-up wiring test checks the list);
#   STORES  the store names whose first lookup must load it: a store it registers in place of one
#           a start-road module registers (a store only its own code or its dependents ask for
#           needs no entry: those load it first).
# The tests link the static targets as before; the table they use registers every module at once.
# The test build compiles the two targets' sources as one (app_module_one_target below).

function(app_module name)
  cmake_parse_arguments(M "START" "" "DEPENDS;ROUTES;STORES" ${ARGN})
  set(dir "${CMAKE_CURRENT_SOURCE_DIR}")

  glob_sources(store_sources "${dir}/store")
  file(GLOB root_sources CONFIGURE_DEPENDS "${dir}/*.cpp" "${dir}/*.h")
  glob_sources(view_sources "${dir}/view")
  if(PELSKORA_MODULE_ONE_TARGET)
    app_module_one_target(${name} "${store_sources};${root_sources};${view_sources}")
  else()
    app_module_two_targets(${name} "${store_sources}" "${root_sources};${view_sources}")
  endif()

  foreach(dep IN LISTS M_DEPENDS)
    target_link_libraries(${name}_store PUBLIC ${dep}_store)
    target_link_libraries(${name}_view PUBLIC ${dep}_view)
  endforeach()

  set_property(GLOBAL APPEND PROPERTY PELSKORA_MODULES ${name})
  set_property(GLOBAL PROPERTY PELSKORA_MODULE_DEPENDS_${name} "${M_DEPENDS}")
  set_property(GLOBAL PROPERTY PELSKORA_MODULE_DIR_${name} "${dir}")
  set_property(GLOBAL PROPERTY PELSKORA_MODULE_START_${name} ${M_START})
  set_property(GLOBAL PROPERTY PELSKORA_MODULE_ROUTES_${name} "${M_ROUTES}")
  set_property(GLOBAL PROPERTY PELSKORA_MODULE_STORES_${name} "${M_STORES}")
endfunction()

# The two targets of a module, each with its own precompiled header and batches; the store's
# without the widget headers, so a widget in a store fails its compile.
function(app_module_two_targets name store_sources view_sources)
  if(NOT store_sources)
    set(store_sources "${CMAKE_SOURCE_DIR}/cmake/pch_dummy.cpp")
  endif()
  add_library(${name}_store STATIC ${store_sources})
  target_include_directories(${name}_store PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name}_store PUBLIC app_api)
  use_core_pch(${name}_store)
  pelskora_unity(${name}_store)

  add_library(${name}_view STATIC ${view_sources})
  target_include_directories(${name}_view PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name}_view PUBLIC ${name}_store app_shell)
  use_qt_pch(${name}_view)
  pelskora_unity(${name}_view)
endfunction()

# The test build's form (PELSKORA_MODULE_ONE_TARGET, cmake/pch.cmake): every source of the
# module in <name>_store, whose batches then share the module's headers and templates between
# its stores and its screens; <name>_view is an empty archive that links it, so everything that
# names either target links as before. What a store may include is the include check's
# (cmake/check_module_includes.cmake), which the test build runs.
function(app_module_one_target name sources)
  add_library(${name}_store STATIC ${sources})
  target_include_directories(${name}_store PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name}_store PUBLIC app_api app_shell)
  use_qt_pch(${name}_store)
  pelskora_unity(${name}_store)

  add_library(${name}_view STATIC "${CMAKE_SOURCE_DIR}/cmake/pch_dummy.cpp")
  set_target_properties(${name}_view PROPERTIES AUTOMOC OFF)
  target_link_libraries(${name}_view PUBLIC ${name}_store)
endfunction()

# The modules on the start road: those marked START and every module they depend on, in
# dependency order.
function(app_start_modules out)
  app_modules_in_order(modules)
  set(start)
  foreach(m IN LISTS modules)
    get_property(flag GLOBAL PROPERTY PELSKORA_MODULE_START_${m})
    if(flag)
      list(APPEND start ${m})
    endif()
  endforeach()
  set(grown TRUE)
  while(grown)
    set(grown FALSE)
    foreach(m IN LISTS start)
      get_property(deps GLOBAL PROPERTY PELSKORA_MODULE_DEPENDS_${m})
      foreach(d IN LISTS deps)
        if(NOT d IN_LIST start)
          list(APPEND start ${d})
          set(grown TRUE)
        endif()
      endforeach()
    endforeach()
  endwhile()
  set(ordered)
  foreach(m IN LISTS modules)
    if(m IN_LIST start)
      list(APPEND ordered ${m})
    endif()
  endforeach()
  set(${out} ${ordered} PARENT_SCOPE)
endfunction()

# Links the static libraries whole into `target` (every object, not only those its own code
# reaches): the libraries loaded later call into any of them. Given by file, so nothing of their
# own links comes along.
function(app_link_whole target)
  set(items)
  foreach(lib IN LISTS ARGN)
    if(MSVC)
      list(APPEND items "/WHOLEARCHIVE:$<TARGET_FILE:${lib}>")
    else()
      list(APPEND items "$<TARGET_FILE:${lib}>")
    endif()
    add_dependencies(${target} ${lib})
  endforeach()
  if(MSVC)
    target_link_options(${target} PRIVATE ${items})
  else()
    target_link_libraries(${target} PRIVATE "-Wl,--whole-archive" ${items} "-Wl,--no-whole-archive")
  endif()
endfunction()

# The libraries of the modules off the start road. Each holds its own two archives whole and
# takes the layers and the start-road modules from the app library (linked, so one copy of every
# process-wide object), and the modules it depends on from their libraries. All are bound at link
# time (--no-undefined): a symbol missing from the app library fails the build, not the first use.
function(app_add_module_libraries)
  app_modules_in_order(modules)
  app_start_modules(start)
  set(libraries)
  foreach(m IN LISTS modules)
    if(m IN_LIST start)
      continue()
    endif()
    set(entry "${CMAKE_CURRENT_BINARY_DIR}/generated/modules/${m}_entry.cpp")
    file(CONFIGURE OUTPUT "${entry}" CONTENT "// Written by the build (cmake/app_module.cmake); do not edit.
// No Qt header: this is the library's only unit of its own, and a Qt header costs it most of a
// second at every clean build. The export mark is spelled out as Q_DECL_EXPORT would give it.
#if defined(_WIN32)
#define PELSKORA_MODULE_ENTRY extern \"C\" __declspec(dllexport)
#else
#define PELSKORA_MODULE_ENTRY extern \"C\" __attribute__((visibility(\"default\")))
#endif

class ModuleRegistry;
namespace ${m}_module { void registerModule(ModuleRegistry& registry); }

// The module loader (app/shell/module_loader.h) calls this once, after the modules it depends on.
PELSKORA_MODULE_ENTRY void pelskora_module_register_${m}(ModuleRegistry* registry) { ${m}_module::registerModule(*registry); }
" @ONLY)
    add_library(${m}_module SHARED "${entry}")
    # Its sources are in the two archives, whose own targets run moc.
    set_target_properties(${m}_module PROPERTIES AUTOMOC OFF)
    set_target_properties(${m}_module PROPERTIES
      PREFIX "" OUTPUT_NAME ${m}
      LIBRARY_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bin/data/modules"
      RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bin/data/modules"
      BUILD_RPATH "$ORIGIN;$ORIGIN/.."
      INSTALL_RPATH "$ORIGIN;$ORIGIN/..")
    app_link_whole(${m}_module ${m}_store ${m}_view)
    get_property(deps GLOBAL PROPERTY PELSKORA_MODULE_DEPENDS_${m})
    set(dep_libraries)
    foreach(d IN LISTS deps)
      if(NOT d IN_LIST start)
        list(APPEND dep_libraries ${d}_module)
      endif()
    endforeach()
    target_link_libraries(${m}_module PRIVATE app ${dep_libraries} engine
      Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Network Qt6::WebSockets Qt6::Concurrent Qt6::Svg Qt6::SvgWidgets Qt6::Charts
      QCoro6::Core QCoro6::Network QCoro6::WebSockets)
    if(NOT MSVC AND NOT APPLE)
      target_link_options(${m}_module PRIVATE "LINKER:--no-undefined")
    endif()
    list(APPEND libraries ${m}_module)
  endforeach()
  # Every module library, for the targets that run the program (the host, the main-road walk).
  add_custom_target(app_modules)
  if(libraries)
    add_dependencies(app_modules ${libraries})
  endif()
endfunction()

# The modules in dependency order (a module after every module it depends on); fails on an
# unknown dependency or a cycle.
function(app_modules_in_order out)
  get_property(modules GLOBAL PROPERTY PELSKORA_MODULES)
  list(SORT modules)
  set(ordered)
  set(remaining ${modules})
  while(remaining)
    set(progress FALSE)
    foreach(m IN LISTS remaining)
      get_property(deps GLOBAL PROPERTY PELSKORA_MODULE_DEPENDS_${m})
      set(ready TRUE)
      foreach(d IN LISTS deps)
        if(NOT d IN_LIST modules)
          message(FATAL_ERROR "module ${m} depends on unknown module ${d}")
        endif()
        if(NOT d IN_LIST ordered)
          set(ready FALSE)
        endif()
      endforeach()
      if(ready)
        list(APPEND ordered ${m})
        list(REMOVE_ITEM remaining ${m})
        set(progress TRUE)
        break()
      endif()
    endforeach()
    if(NOT progress)
      message(FATAL_ERROR "modules depend on each other in a cycle: ${remaining}")
    endif()
  endwhile()
  set(${out} ${ordered} PARENT_SCOPE)
endfunction()

# Writes the tables that register the service areas (every app/**/<area>_registration.cpp below
# the modules, defining `namespace <area>_registration { void registerModule(ModuleRegistry&); }`)
# and the modules in dependency order:
#   `file`        registerAllModules(): every module at once (the tests' table, app_module_table);
#   `start_file`  registerStartModules(): the start-road modules only (the app library's);
#   `decl_file`   declaredModules(): what the build knows of every module.
function(app_write_module_table file start_file decl_file)
  app_modules_in_order(modules)
  app_start_modules(start)
  file(GLOB_RECURSE registration_files CONFIGURE_DEPENDS
    "${CMAKE_SOURCE_DIR}/app/core/*_registration.cpp"
    "${CMAKE_SOURCE_DIR}/app/services/*_registration.cpp"
    "${CMAKE_SOURCE_DIR}/app/api_service/*_registration.cpp"
    "${CMAKE_SOURCE_DIR}/app/shell/*_registration.cpp")
  set(areas)
  foreach(f IN LISTS registration_files)
    get_filename_component(stem "${f}" NAME_WE)
    list(APPEND areas ${stem})
  endforeach()
  list(SORT areas)
  set(all_units ${areas})
  foreach(m IN LISTS modules)
    list(APPEND all_units ${m}_module)
  endforeach()
  set(start_units ${areas})
  foreach(m IN LISTS start)
    list(APPEND start_units ${m}_module)
  endforeach()

  set(header "// Written by the build (cmake/app_module.cmake); do not edit.\n#include \"app/core/module_registry.h\"\n\n")

  # The tests' table: everything, plus one module by name.
  set(text "${header}")
  foreach(u IN LISTS all_units)
    string(APPEND text "namespace ${u} { void registerModule(ModuleRegistry& registry); }\n")
  endforeach()
  string(APPEND text "\nvoid registerAllModules(ModuleRegistry& registry) {\n")
  foreach(u IN LISTS all_units)
    string(APPEND text "    ${u}::registerModule(registry);\n")
  endforeach()
  string(APPEND text "}\n\nbool registerOneModule(const QString& name, ModuleRegistry& registry) {\n")
  foreach(m IN LISTS modules)
    string(APPEND text "    if (name == QLatin1String(\"${m}\")) {\n        ${m}_module::registerModule(registry);\n        return true;\n    }\n")
  endforeach()
  string(APPEND text "    return false;\n}\n\nQStringList registeredModuleNames() {\n    return {")
  set(first TRUE)
  foreach(m IN LISTS modules)
    if(NOT first)
      string(APPEND text ", ")
    endif()
    string(APPEND text "QStringLiteral(\"${m}\")")
    set(first FALSE)
  endforeach()
  string(APPEND text "};\n}\n")
  file(CONFIGURE OUTPUT "${file}" CONTENT "${text}" @ONLY)

  # The app library's table: the start road only; the other modules load on first use.
  set(text "${header}")
  foreach(u IN LISTS start_units)
    string(APPEND text "namespace ${u} { void registerModule(ModuleRegistry& registry); }\n")
  endforeach()
  string(APPEND text "\nvoid registerStartModules(ModuleRegistry& registry) {\n")
  foreach(u IN LISTS start_units)
    string(APPEND text "    ${u}::registerModule(registry);\n")
  endforeach()
  string(APPEND text "}\n")
  file(CONFIGURE OUTPUT "${start_file}" CONTENT "${text}" @ONLY)

  # The declarations.
  set(text "// Written by the build (cmake/app_module.cmake); do not edit.\n#include \"app/core/module_declaration.h\"\n\n")
  string(APPEND text "QList<ModuleDeclaration> declaredModules() {\n    QList<ModuleDeclaration> modules;\n")
  foreach(m IN LISTS modules)
    get_property(deps GLOBAL PROPERTY PELSKORA_MODULE_DEPENDS_${m})
    get_property(routes GLOBAL PROPERTY PELSKORA_MODULE_ROUTES_${m})
    get_property(stores GLOBAL PROPERTY PELSKORA_MODULE_STORES_${m})
    set(lists)
    foreach(list_name IN ITEMS deps routes stores)
      set(items)
      foreach(item IN LISTS ${list_name})
        list(APPEND items "QStringLiteral(\"${item}\")")
      endforeach()
      list(JOIN items ", " joined)
      list(APPEND lists "{${joined}}")
    endforeach()
    list(JOIN lists ", " fields)
    if(m IN_LIST start)
      set(on_start true)
    else()
      set(on_start false)
      if(NOT routes AND NOT stores)
        set(needed FALSE)
        foreach(other IN LISTS modules)
          get_property(other_deps GLOBAL PROPERTY PELSKORA_MODULE_DEPENDS_${other})
          if(m IN_LIST other_deps)
            set(needed TRUE)
          endif()
        endforeach()
        if(NOT needed)
          message(WARNING "module ${m} is loaded on first use but declares no ROUTES or STORES and no module depends on it: nothing loads it")
        endif()
      endif()
    endif()
    string(APPEND text "    modules.append(ModuleDeclaration{QStringLiteral(\"${m}\"), ${fields}, ${on_start}});\n")
  endforeach()
  string(APPEND text "    return modules;\n}\n")
  file(CONFIGURE OUTPUT "${decl_file}" CONTENT "${text}" @ONLY)

  # The module names and dependencies for the include check.
  set(deps_text "")
  foreach(m IN LISTS modules)
    get_property(deps GLOBAL PROPERTY PELSKORA_MODULE_DEPENDS_${m})
    string(REPLACE ";" " " deps "${deps}")
    string(APPEND deps_text "${m}: ${deps}\n")
  endforeach()
  file(CONFIGURE OUTPUT "${CMAKE_BINARY_DIR}/app_modules.txt" CONTENT "${deps_text}" @ONLY)
endfunction()
