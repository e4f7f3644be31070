# moc reads every header a header includes, to learn its macros: for one of ours that is the
# standard library, nlohmann's JSON, simdjson and QCoro, some 400 files, two thirds of its time,
# for about 1,600 headers in a clean build. None of them defines anything the meta-object code
# depends on (the outputs are the same byte for byte), so moc runs through a wrapper that puts a
# folder of empty stand-ins for those headers first on its include path. Qt's own headers stay
# visible. Not on Windows, whose builds here are cross-compiled without moc.
if(NOT UNIX OR NOT TARGET Qt6::moc)
  return()
endif()
get_target_property(pelskora_real_moc Qt6::moc LOCATION)
if(NOT pelskora_real_moc OR NOT EXISTS "${pelskora_real_moc}")
  return()
endif()
set(stub_dir "${CMAKE_BINARY_DIR}/moc_stubs")
set(stubs nlohmann/json.hpp simdjson.h)
foreach(dir IN LISTS CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES)
  if(dir MATCHES "/c\\+\\+/")
    file(GLOB found LIST_DIRECTORIES false RELATIVE "${dir}" "${dir}/*")
    list(APPEND stubs ${found})
  endif()
endforeach()
get_target_property(qcoro_includes QCoro6::Core INTERFACE_INCLUDE_DIRECTORIES)
foreach(dir IN LISTS qcoro_includes)
  file(GLOB found LIST_DIRECTORIES false RELATIVE "${dir}" "${dir}/*")
  list(APPEND stubs ${found})
endforeach()
list(REMOVE_DUPLICATES stubs)
foreach(stub IN LISTS stubs)
  if(NOT EXISTS "${stub_dir}/include/${stub}")
    file(WRITE "${stub_dir}/include/${stub}" "")
  endif()
endforeach()
file(WRITE "${stub_dir}/moc.new" "#!/bin/sh\n# Written by the build (cmake/moc_stubs.cmake).\nexec \"${pelskora_real_moc}\" -I\"${stub_dir}/include\" \"$@\"\n")
file(COPY_FILE "${stub_dir}/moc.new" "${stub_dir}/moc" ONLY_IF_DIFFERENT)
file(CHMOD "${stub_dir}/moc" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set_target_properties(Qt6::moc PROPERTIES IMPORTED_LOCATION "${stub_dir}/moc" IMPORTED_LOCATION_NONE "${stub_dir}/moc"
  IMPORTED_LOCATION_RELEASE "${stub_dir}/moc")
