#pragma once
#include "app/core/app_export.h"
#include <QStringList>

// Registers the bundled fonts ("Jost", "DM Sans") and the Material icon font with the
// application. Looks in the module's resources first (":/assets/fonts"), then in `extraDirs`
// (tests point at the source tree), and takes the icon font from the system package when the
// resources lack it. Both steps make the system's colour emoji font the substitute of the two text
// families, so an emoji in any text draws in colour. Safe to call more than once; a face is registered once.
//
// Start-up registers in two steps: `loadFirstPage` before the first frame (only the faces the
// splash lays its text out with), `load` right after it (every other face and the icon font,
// which the splash draws only once its fade-in has begun). Each face registered is read and
// indexed, so the faces no first frame needs stay out of the way until the window is up.
class APP_EXPORT AppFonts {
public:
    // The faces of the first page: the two files of the family "Jost" (regular and bold).
    static const QStringList& firstPageFaces();
    static void loadFirstPage(const QStringList& extraDirs = {});
    // Everything: the faces not yet registered and the icon font. Gives the families registered.
    static QStringList load(const QStringList& extraDirs = {});
    // Whether `load` has run to the end (every face and the icon font looked for).
    static bool isComplete();
    // The family of the icon font ("Material Icons"), empty when it could not be loaded.
    static QString iconFamily();
    // The colour emoji family that stands in for the bundled families' missing emoji glyphs.
    static QString emojiFamily();
    // The plain sans that draws the arrows and suits before the emoji family would (empty when
    // none is installed).
    static QString textSymbolFamily();
};
