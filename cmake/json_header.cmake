# nlohmann's json.hpp ends with two string-literal operators ("..."_json, "..."_json_pointer):
# inline functions that parse into nlohmann::json, the std::map kind, which this code never uses
# (it reads and writes ordered_json). Every unit that sees them, also one that only loads the
# precompiled header, instantiates that whole parser when it ends: about 0.6 s per unit at -Og,
# for hundreds of units. Nothing here uses the literals, so the build includes a copy of the
# installed header without them, written into the build folder. A header of another shape (a
# later release) is used as installed.
get_target_property(pelskora_json_include nlohmann_json::nlohmann_json INTERFACE_INCLUDE_DIRECTORIES)
find_file(PELSKORA_JSON_HPP nlohmann/json.hpp HINTS ${pelskora_json_include} NO_CACHE)
if(PELSKORA_JSON_HPP)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${PELSKORA_JSON_HPP}")
  file(READ "${PELSKORA_JSON_HPP}" json_text)
  set(literals_begin "inline namespace literals\n")
  set(literals_end "}  // namespace literals\n")
  set(global_literals "#if JSON_USE_GLOBAL_UDLS\n")
  string(FIND "${json_text}" "${literals_begin}" begin)
  string(FIND "${json_text}" "${literals_end}" end)
  string(FIND "${json_text}" "${global_literals}" global)
  if(begin GREATER 0 AND end GREATER begin AND global GREATER end)
    string(LENGTH "${literals_end}" end_length)
    math(EXPR tail "${end} + ${end_length}")
    string(SUBSTRING "${json_text}" 0 ${begin} head)
    string(SUBSTRING "${json_text}" ${tail} -1 rest)
    string(REPLACE "${global_literals}" "#if 0 // the literals are left out (cmake/json_header.cmake)\n" rest "${rest}")
    set(trimmed_dir "${CMAKE_BINARY_DIR}/trimmed_include")
    # Rewritten only when it changes, so a new configure does not rebuild everything.
    file(WRITE "${trimmed_dir}/json.hpp.new"
      "// Written by the build (cmake/json_header.cmake) from ${PELSKORA_JSON_HPP}; do not edit.\n${head}${rest}")
    file(MAKE_DIRECTORY "${trimmed_dir}/nlohmann")
    file(COPY_FILE "${trimmed_dir}/json.hpp.new" "${trimmed_dir}/nlohmann/json.hpp" ONLY_IF_DIFFERENT)
    # Searched before the installed headers; json.hpp's own includes still find theirs there.
    include_directories(BEFORE SYSTEM "${trimmed_dir}")
  endif()
endif()
