#!/bin/sh
# Compiler launcher of the test files' compile-alone check (tests/CMakeLists.txt): runs the
# compile it is given, which checks the file with -fsyntax-only and so writes no object, then
# writes an empty one in its place, so the build sees the step done and repeats it only when
# the file or a header it includes changes (the compiler still writes the dependency file).
set -e
"$@"
out=
take=
for arg in "$@"; do
  if [ -n "$take" ]; then
    out=$arg
    take=
  elif [ "$arg" = "-o" ]; then
    take=1
  fi
done
[ -z "$out" ] || : > "$out"
