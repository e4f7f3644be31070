#include "app/helpers/app_fonts.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>

#include "app/helpers/helpers_log.h"

namespace {

QStringList gFamilies;
QString gIconFamily;
bool gLoaded = false;

const QStringList kSystemIconFonts = {
    QStringLiteral("/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf"),
    QStringLiteral("/usr/share/fonts/woff/material-design-icons-iconfont/MaterialIcons-Regular.woff"),
};

QStringList addFolder(const QString& folder) {
    QStringList families;
    QDir dir(folder);
    for (const QString& name : dir.entryList({QStringLiteral("*.ttf"), QStringLiteral("*.otf"), QStringLiteral("*.woff")},
                                             QDir::Files, QDir::Name)) {
        const int id = QFontDatabase::addApplicationFont(dir.filePath(name));
        if (id < 0) {
            qCWarning(lcHelpers) << "[fonts] could not load" << name;
            continue;
        }
        families << QFontDatabase::applicationFontFamilies(id);
    }
    return families;
}

}  // namespace

QStringList AppFonts::load(const QStringList& extraDirs) {
    if (gLoaded) return gFamilies;
    QStringList folders{QStringLiteral(":/assets/fonts")};
    folders << extraDirs;
    for (const QString& folder : folders) {
        if (gFamilies.contains(QStringLiteral("Jost"))) break;
        gFamilies << addFolder(folder);
    }
    for (const QString& family : std::as_const(gFamilies)) {
        if (family.contains(QLatin1String("Material"))) gIconFamily = family;
    }
    for (const QString& path : kSystemIconFonts) {
        if (!gIconFamily.isEmpty()) break;
        if (!QFile::exists(path)) continue;
        const int id = QFontDatabase::addApplicationFont(path);
        if (id >= 0 && !QFontDatabase::applicationFontFamilies(id).isEmpty()) {
            gIconFamily = QFontDatabase::applicationFontFamilies(id).first();
            gFamilies << gIconFamily;
        }
    }
    gFamilies.removeDuplicates();
    gLoaded = gFamilies.contains(QStringLiteral("Jost"));
    if (!gLoaded) qCWarning(lcHelpers) << "[fonts] the bundled fonts were not found; the system font is used";
    return gFamilies;
}

QString AppFonts::iconFamily() { return gIconFamily; }
