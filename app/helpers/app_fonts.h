#pragma once
#include <QStringList>

// Registers the bundled fonts ("Jost", "DM Sans") and the Material icon font with the
// application. Looks in the module's resources first (":/assets/fonts"), then in `extraDirs`
// (tests point at the source tree), and takes the icon font from the system package when the
// resources lack it. Safe to call more than once.
class AppFonts {
public:
    static QStringList load(const QStringList& extraDirs = {});
    // The family of the icon font ("Material Icons"), empty when it could not be loaded.
    static QString iconFamily();
};
