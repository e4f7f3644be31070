# Feature modules. Every folder app/modules/<name>/ has a CMakeLists.txt that calls
#
#   app_module(<name> DEPENDS <other modules>…)
#
# which makes two static targets:
#   <name>_store  the folder's store/ sources: stores, records, services of the feature. QtCore and
#                 QtNetwork only (core precompiled header, no widget link), above the API client.
#   <name>_view   the folder's view/ sources and the files at its root (the registration
#                 `<name>_module.cpp` and the public header `<name>.h`): screens and their views,
#                 above the kit and the shell.
# A module's own `<name>_module.cpp` defines `namespace <name>_module { void
# registerModule(ModuleRegistry&); }`; the build writes the table that calls every registration
# in dependency order (see app_write_module_table below).

function(app_module name)
  cmake_parse_arguments(M "" "" "DEPENDS" ${ARGN})
  set(dir "${CMAKE_CURRENT_SOURCE_DIR}")

  glob_sources(store_sources "${dir}/store")
  if(NOT store_sources)
    set(store_sources "${CMAKE_SOURCE_DIR}/cmake/pch_dummy.cpp")
  endif()
  add_library(${name}_store STATIC ${store_sources})
  target_include_directories(${name}_store PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name}_store PUBLIC app_api)
  use_core_pch(${name}_store)
  pelskora_unity(${name}_store)

  file(GLOB root_sources CONFIGURE_DEPENDS "${dir}/*.cpp" "${dir}/*.h")
  glob_sources(view_sources "${dir}/view")
  add_library(${name}_view STATIC ${root_sources} ${view_sources})
  target_include_directories(${name}_view PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name}_view PUBLIC ${name}_store app_shell)
  use_qt_pch(${name}_view)
  pelskora_unity(${name}_view)

  foreach(dep IN LISTS M_DEPENDS)
    target_link_libraries(${name}_store PUBLIC ${dep}_store)
    target_link_libraries(${name}_view PUBLIC ${dep}_view)
  endforeach()

  set_property(GLOBAL APPEND PROPERTY PELSKORA_MODULES ${name})
  set_property(GLOBAL PROPERTY PELSKORA_MODULE_DEPENDS_${name} "${M_DEPENDS}")
  set_property(GLOBAL PROPERTY PELSKORA_MODULE_DIR_${name} "${dir}")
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

# Writes the table that registers the service areas (every app/**/<area>_registration.cpp below
# the modules, defining `namespace <area>_registration { void registerModule(ModuleRegistry&); }`)
# and then the modules in dependency order.
function(app_write_module_table file)
  app_modules_in_order(modules)
  file(GLOB_RECURSE registration_files CONFIGURE_DEPENDS
    "${CMAKE_SOURCE_DIR}/app/core/*_registration.cpp"
    "${CMAKE_SOURCE_DIR}/app/services/*_registration.cpp"
    "${CMAKE_SOURCE_DIR}/app/api_service/*_registration.cpp"
    "${CMAKE_SOURCE_DIR}/app/shell/*_registration.cpp")
  set(units)
  foreach(f IN LISTS registration_files)
    get_filename_component(stem "${f}" NAME_WE)
    list(APPEND units ${stem})
  endforeach()
  list(SORT units)
  foreach(m IN LISTS modules)
    list(APPEND units ${m}_module)
  endforeach()

  set(text "// Written by the build (cmake/app_module.cmake); do not edit.\n#include \"app/core/module_registry.h\"\n\n")
  foreach(u IN LISTS units)
    string(APPEND text "namespace ${u} { void registerModule(ModuleRegistry& registry); }\n")
  endforeach()
  string(APPEND text "\nvoid registerAllModules(ModuleRegistry& registry) {\n")
  foreach(u IN LISTS units)
    string(APPEND text "    ${u}::registerModule(registry);\n")
  endforeach()
  string(APPEND text "}\n\nQStringList registeredModuleNames() {\n    return {")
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

  # The module names and dependencies for the include check.
  set(deps_text "")
  foreach(m IN LISTS modules)
    get_property(deps GLOBAL PROPERTY PELSKORA_MODULE_DEPENDS_${m})
    string(REPLACE ";" " " deps "${deps}")
    string(APPEND deps_text "${m}: ${deps}\n")
  endforeach()
  file(CONFIGURE OUTPUT "${CMAKE_BINARY_DIR}/app_modules.txt" CONTENT "${deps_text}" @ONLY)
endfunction()
