#pragma once
#include <QString>

// Where this build's sources and outputs are. The two roots are compiled into one file only:
// as compile definitions of a whole target they would differ between two checkouts in every
// file of it, and the shared compiler cache could serve none of those files to the other.
namespace build_paths {

// A path under the source tree, e.g. source("sandbox/data").
QString source(const QString& relative);
// A path under the build tree, e.g. built("bin/sandbox").
QString built(const QString& relative);
// The app's bundled fonts, which screen tests load so that their screenshots look like the app.
QString appFonts();

}  // namespace build_paths
