#!/bin/sh
# Writes the linker version script that limits the app library's dynamic exports to the symbols
# the libraries and programs linked against it name: those they call (undefined in their
# objects) and those they define weakly as well (inline functions' statics, template statics,
# vtables and type information), which must resolve to the app's one copy so that process-wide
# state stays single. Written only when it changed, so an edit that names nothing new relinks
# nothing.
#
#   app_export_list.sh NM OUTPUT KEEP-NAMES --defined ARCHIVES... --used FILES...
#
# KEEP-NAMES (comma-separated) are exported whatever the users name: the entry point the host
# looks up by name. Only the names the app's own archives define are listed.
set -eu
if [ $# -lt 4 ]; then
  echo "app_export_list.sh: usage: NM OUTPUT KEEP-NAMES --defined ARCHIVES... --used FILES..." >&2
  exit 2
fi
nm_tool=$1
output=$2
keep=$3
shift 3
if ! command -v "$nm_tool" >/dev/null 2>&1; then
  echo "app_export_list.sh: the symbol lister '$nm_tool' was not found (set CMAKE_NM)" >&2
  exit 1
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/app_exports.XXXXXX")
trap 'rm -rf "$work"' EXIT INT TERM
: >"$work/defined.files"
: >"$work/used.files"
list=
for arg in "$@"; do
  case $arg in
    --defined) list=defined ;;
    --used) list=used ;;
    *)
      if [ -z "$list" ]; then
        echo "app_export_list.sh: '$arg' comes before --defined or --used" >&2
        exit 2
      fi
      printf '%s\n' "$arg" >>"$work/$list.files"
      ;;
  esac
done

# Prints the symbol names the given files define globally, or name at all (second argument).
names() {
  [ -s "$1" ] || return 0
  xargs "$nm_tool" -P --no-sort <"$1" >"$work/nm.out" 2>"$work/nm.err" || {
    cat "$work/nm.err" >&2
    echo "app_export_list.sh: '$nm_tool' failed" >&2
    exit 1
  }
  # Archive member headers ("lib.a[x.o]:") have one field. Upper-case types are global; of the
  # lower-case ones only GNU unique (u) is a global definition, and weak references (v, w)
  # count as naming a symbol.
  if [ "$2" = defined ]; then
    awk 'NF >= 2 && $2 ~ /^[A-TV-Zu]$/ { print $1 }' "$work/nm.out"
  else
    awk 'NF >= 2 && $2 ~ /^[A-Zuvw]$/ { print $1 }' "$work/nm.out"
  fi
}

# Not in a pipeline, so that a failure stops the script.
names "$work/defined.files" defined >"$work/defined.all"
names "$work/used.files" used >"$work/used.all"
LC_ALL=C sort -u "$work/defined.all" >"$work/defined"
LC_ALL=C sort -u "$work/used.all" >"$work/used"
printf '%s\n' "$keep" | tr ',' '\n' | sed '/^$/d' >"$work/keep"

{
  echo "/* Written by the build (cmake/app_export_list.sh); do not edit. */"
  echo "{"
  echo "  global:"
  LC_ALL=C comm -12 "$work/defined" "$work/used" | cat - "$work/keep" | LC_ALL=C sort -u | sed 's/^/    /; s/$/;/'
  echo "  local: *;"
  echo "};"
} >"$work/script"

if [ -f "$output" ] && cmp -s "$work/script" "$output"; then
  exit 0
fi
mkdir -p "$(dirname "$output")"
mv "$work/script" "$output"
