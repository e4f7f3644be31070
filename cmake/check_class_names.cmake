# Checks that every class, struct and union name is defined once in its namespace (run by CTest
# as "class_names"). The app's modules are shared libraries loaded into one process, and each
# test executable links them: two definitions of one name in one namespace there compile and link
# without a word, and then one of them silently takes the other's vtable and inline members.
# A name may repeat in different namespaces, in an unnamed namespace, inside a function, or
# nested in different classes. The sandbox is a program of its own, checked on its own; the
# checks' fixtures under tests/cmake are no program's.
# Usage: cmake -DSOURCE_DIR=<repo> -P check_class_names.cmake
cmake_minimum_required(VERSION 3.25)

find_program(CTAGS NAMES ctags-universal universal-ctags ctags)
if(CTAGS)
  execute_process(COMMAND "${CTAGS}" --version OUTPUT_VARIABLE ctags_version ERROR_QUIET)
endif()
if(NOT ctags_version MATCHES "Universal Ctags")
  message(FATAL_ERROR "class_names needs Universal Ctags (scripts/install-deps installs it)")
endif()

set(failures 0)

# check_group(label folders...): one program's sources, every name's definitions compared.
function(check_group label)
  set(folders)
  foreach(folder IN LISTS ARGN)
    if(IS_DIRECTORY "${SOURCE_DIR}/${folder}")
      list(APPEND folders "${folder}")
    endif()
  endforeach()
  if(NOT folders)
    return()
  endif()
  # One line a definition: kind|scope kind|scope|name|file|line|specialization. Nested classes
  # carry their enclosing class as scope, so only a repeated qualified name is a repeat.
  execute_process(
    COMMAND "${CTAGS}" -R -x "--_xformat=%K|%p|%s|%N|%F|%n|%{C++.specialization}"
            --fields-C++=+{specialization} --languages=C++ --map-C++=+.h --kinds-C++=csu
            --extras=-q --exclude=tests/cmake ${folders}
    WORKING_DIRECTORY "${SOURCE_DIR}"
    OUTPUT_VARIABLE tags
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "ctags failed over ${folders}")
  endif()
  string(REPLACE ";" "," tags "${tags}")
  string(REPLACE "\n" ";" tags "${tags}")
  set(names)
  foreach(tag IN LISTS tags)
    if(NOT tag MATCHES "^([a-z]+)\\|([a-z]*)\\|([^|]*)\\|([^|]+)\\|([^|]+)\\|([0-9]+)\\|(.*)$")
      continue()
    endif()
    set(scope_kind "${CMAKE_MATCH_2}")
    set(scope "${CMAKE_MATCH_3}")
    set(name "${CMAKE_MATCH_4}${CMAKE_MATCH_7}")
    set(where "${CMAKE_MATCH_5}:${CMAKE_MATCH_6}")
    # A local class, or one in an unnamed namespace, is the file's own.
    if(scope_kind MATCHES "^(function|prototype|lambda)$" OR scope MATCHES "__anon")
      continue()
    endif()
    if(scope)
      set(name "${scope}::${name}")
    endif()
    string(MD5 key "${name}")
    if(NOT DEFINED where_${key})
      list(APPEND names "${name}")
    endif()
    list(APPEND where_${key} "${where}")
    string(REGEX REPLACE ":[0-9]+$" "" file "${where}")
    list(APPEND files_${key} "${file}")
  endforeach()
  set(found 0)
  list(SORT names)
  foreach(name IN LISTS names)
    string(MD5 key "${name}")
    list(REMOVE_DUPLICATES files_${key})
    list(LENGTH files_${key} count)
    if(count GREATER 1)
      list(JOIN where_${key} " and " places)
      message("${name} is defined in ${places} (${label}): give each its own namespace "
              "named after its header, an unnamed namespace in a .cpp, or fold them into one")
      math(EXPR found "${found} + 1")
    endif()
  endforeach()
  math(EXPR found "${failures} + ${found}")
  set(failures ${found} PARENT_SCOPE)
endfunction()

check_group("the program, its tests and benchmarks" app engine host tests bench)
check_group("the sandbox" sandbox)

if(failures GREATER 0)
  message(FATAL_ERROR "${failures} class name(s) defined more than once in one namespace")
endif()
