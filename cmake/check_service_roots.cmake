# Checks that every service root defaulting to the local sandbox follows the sandbox's port when
# scripts/run starts the program, and is listed in the README's table with its default (run by
# CTest as "service_roots"). A root that scripts/run leaves out still points at 127.0.0.1:8787
# when the sandbox listens on another SANDBOX_PORT, and the program talks to nothing there.
#  - the roots are the build settings `set(PELSKORA_<NAME> "http://127.0.0.1:8787<path>" CACHE ...)`
#    of every CMakeLists.txt under the source folder;
#  - scripts/run exports each as `export PELSKORA_<NAME>="${PELSKORA_<NAME>:-$base<path>}"`;
#  - the README has the row "| `PELSKORA_<NAME>` | `http://127.0.0.1:8787<path>` |".
# Usage: cmake -DSOURCE_DIR=<repo> -P check_service_roots.cmake
cmake_minimum_required(VERSION 3.25)

set(sandbox "http://127.0.0.1:8787")
file(GLOB_RECURSE lists "${SOURCE_DIR}/CMakeLists.txt")
set(roots)
foreach(list_file IN LISTS lists)
  # Build folders and the tests' fixtures declare no roots of the program.
  file(RELATIVE_PATH relative "${SOURCE_DIR}" "${list_file}")
  if(relative MATCHES "^(build[^/]*|tests)/")
    continue()
  endif()
  file(STRINGS "${list_file}" lines REGEX "^[ \t]*set\\(PELSKORA_[A-Z_]+ \"http://127\\.0\\.0\\.1:8787")
  foreach(line IN LISTS lines)
    string(REGEX MATCH "PELSKORA_([A-Z_]+) \"http://127\\.0\\.0\\.1:8787([^\"]*)\"" _ "${line}")
    list(APPEND roots "PELSKORA_${CMAKE_MATCH_1}|${CMAKE_MATCH_2}")
  endforeach()
endforeach()

file(READ "${SOURCE_DIR}/scripts/run" run)
file(READ "${SOURCE_DIR}/README.md" readme)
set(failures 0)
list(LENGTH roots count)
if(count EQUAL 0)
  message("no service root defaults to ${sandbox}: the check reads nothing")
  set(failures 1)
endif()
foreach(root IN LISTS roots)
  string(REPLACE "|" ";" root "${root}")
  list(GET root 0 name)
  list(LENGTH root parts)
  set(path "")
  if(parts GREATER 1)
    list(GET root 1 path)
  endif()
  string(FIND "${run}" "export ${name}=\"\${${name}:-\$base${path}}\"" at)
  if(at LESS 0)
    message("scripts/run: ${name} does not follow the sandbox's port (export ${name}=\"\${${name}:-\$base${path}}\")")
    math(EXPR failures "${failures} + 1")
  endif()
  string(FIND "${readme}" "| `${name}` | `${sandbox}${path}` |" at)
  if(at LESS 0)
    message("README.md: ${name} is not in the table of service roots with its default ${sandbox}${path}")
    math(EXPR failures "${failures} + 1")
  endif()
endforeach()
if(failures GREATER 0)
  message(FATAL_ERROR "${failures} service root problem(s)")
endif()
message("${count} service roots follow the sandbox's port and are documented")
