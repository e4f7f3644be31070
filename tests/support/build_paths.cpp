/*
 * Puts a root and a slash before the given path; the root macros must be string literals to join
 * at compile time.
 */
#include "tests/support/build_paths.h"

namespace build_paths {

QString source(const QString& relative) { return QStringLiteral(BUILD_PATHS_SOURCE_DIR "/") + relative; }

QString built(const QString& relative) { return QStringLiteral(BUILD_PATHS_BINARY_DIR "/") + relative; }

QString appFonts() { return source(QStringLiteral("app/assets/fonts")); }

}  // namespace build_paths
