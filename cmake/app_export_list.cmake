# The app library's dynamic exports. Its layers mark with APP_EXPORT whatever a library loaded
# later may use, which exports every member of those classes; the libraries and programs linked
# against it use a fraction of them. Limiting the export table to the names they actually use
# keeps the rest out of the tables the loader maps and searches at every start. The list is
# written at build time from the users' own archives and objects, so a new module or a new call
# into the app needs nothing by hand; a symbol left out fails that user's link (--no-undefined).
#
#   app_export_list(<app target> ARCHIVES <the app's own archives>… KEEP <names>…)
#   app_exports_used_by(<app target> <static or object library>…)
#
# The first writes the list (ELF platforms only) and links the app with it; the second adds the
# archives or objects of a library or program that links the app.

function(app_export_list app)
  cmake_parse_arguments(E "" "" "ARCHIVES;KEEP" ${ARGN})
  if(MSVC OR APPLE)
    return()
  endif()
  if(NOT CMAKE_NM)
    message(FATAL_ERROR "The app library's export list is written with nm, which was not found (set CMAKE_NM)")
  endif()
  find_program(PELSKORA_SH sh REQUIRED)
  set(defined)
  foreach(lib IN LISTS E_ARCHIVES)
    list(APPEND defined "$<TARGET_FILE:${lib}>")
  endforeach()
  list(JOIN E_KEEP "," keep)
  set(used "$<GENEX_EVAL:$<TARGET_PROPERTY:${app},PELSKORA_EXPORTS_USED_BY>>")
  set(script "${CMAKE_CURRENT_BINARY_DIR}/generated/${app}_exports.map")
  add_custom_command(OUTPUT "${script}"
    COMMAND "${PELSKORA_SH}" "${CMAKE_SOURCE_DIR}/cmake/app_export_list.sh" "${CMAKE_NM}" "${script}" "${keep}"
            --defined ${defined} --used "${used}"
    DEPENDS "${CMAKE_SOURCE_DIR}/cmake/app_export_list.sh" ${E_ARCHIVES} "${used}"
    COMMENT "Listing the app library's exports"
    COMMAND_EXPAND_LISTS VERBATIM)
  add_custom_target(${app}_export_list DEPENDS "${script}")
  add_dependencies(${app} ${app}_export_list)
  target_link_options(${app} PRIVATE "LINKER:--version-script=${script}")
  set_property(TARGET ${app} APPEND PROPERTY LINK_DEPENDS "${script}")
endfunction()

function(app_exports_used_by app)
  if(MSVC OR APPLE)
    return()
  endif()
  foreach(lib IN LISTS ARGN)
    get_target_property(type ${lib} TYPE)
    if(type STREQUAL "OBJECT_LIBRARY")
      set_property(TARGET ${app} APPEND PROPERTY PELSKORA_EXPORTS_USED_BY "$<TARGET_OBJECTS:${lib}>")
    else()
      set_property(TARGET ${app} APPEND PROPERTY PELSKORA_EXPORTS_USED_BY "$<TARGET_FILE:${lib}>")
    endif()
    # The list needs the user's code built first (it does not link the app).
    add_dependencies(${app}_export_list ${lib})
  endforeach()
endfunction()
