# Configures the program file's resource script into <out_dir>: the same script serves the
# Windows build of the program and the MinGW check in tests/windows.
function(configure_windows_resources out_dir out_var)
  set(PELSKORA_PRODUCT "pelskora_lms")
  # The version texts carry the build suffix as the app shows it; the fixed version is numeric.
  set(PELSKORA_VERSION_TEXT "${PELSKORA_APP_VERSION}")
  set(PELSKORA_VERSION_QUAD "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.${PELSKORA_BUILD_NUMBER}")
  set(PELSKORA_VERSION_COMMAS "${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},${PROJECT_VERSION_PATCH},${PELSKORA_BUILD_NUMBER}")
  set(windows_dir "${CMAKE_SOURCE_DIR}/host/windows")
  set(PELSKORA_ICON_FILE "${windows_dir}/pelskora_lms.ico")
  set(PELSKORA_MANIFEST_FILE "${out_dir}/pelskora_lms.manifest")
  configure_file("${windows_dir}/pelskora_lms.manifest" "${PELSKORA_MANIFEST_FILE}" @ONLY)
  configure_file("${windows_dir}/pelskora_lms.rc.in" "${out_dir}/pelskora_lms.rc" @ONLY)
  set(${out_var} "${out_dir}/pelskora_lms.rc" PARENT_SCOPE)
endfunction()
