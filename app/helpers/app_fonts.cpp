#include "app/helpers/app_fonts.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QResource>
#include <QSet>

#include "app/helpers/helpers_log.h"

namespace {

QStringList gFamilies;
QString gIconFamily;
QSet<QString> gRegistered;  // file names already registered, from whichever folder
bool gComplete = false;  // every face and the icon font are registered
bool gLoadRan = false;

const QStringList kSystemIconFonts = {
    QStringLiteral("/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf"),
    QStringLiteral("/usr/share/fonts/woff/material-design-icons-iconfont/MaterialIcons-Regular.woff"),
};

QStringList foldersWith(const QStringList& extraDirs) {
    QStringList folders{QStringLiteral(":/assets/fonts")};
    folders << extraDirs;
    return folders;
}

// A bundled face is registered over the module's own copy of its file (resources are stored
// uncompressed): through QFile every face would be copied into the heap, and the font database
// keeps that copy for the whole run while the module's copy stays mapped anyway.
int addFace(const QString& path) {
    if (path.startsWith(QLatin1Char(':'))) {
        const QResource resource(path);
        if (resource.isValid() && resource.data() && resource.compressionAlgorithm() == QResource::NoCompression)
            return QFontDatabase::addApplicationFontFromData(
                QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()), qsizetype(resource.size())));
    }
    return QFontDatabase::addApplicationFont(path);
}

// Whether a file name is one of `patterns`: a whole name or "*" and an ending, in any case. Matched
// here rather than by the folder listing's name filters, which compile each one into a regular
// expression and bring the expression engine into every start for a handful of font files.
bool matchesAny(const QString& name, const QStringList& patterns) {
    for (const QString& pattern : patterns) {
        const bool ending = pattern.startsWith(QLatin1Char('*'));
        if (ending ? name.endsWith(QStringView(pattern).mid(1), Qt::CaseInsensitive)
                   : name.compare(pattern, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// Registers the files of `folder` matching `patterns` that no folder gave yet.
void addFolder(const QString& folder, const QStringList& patterns) {
    QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) {
        if (!matchesAny(name, patterns) || gRegistered.contains(name)) continue;
        const int id = addFace(dir.filePath(name));
        if (id < 0) {
            qCWarning(lcHelpers) << "[fonts] could not load" << name;
            continue;
        }
        gRegistered.insert(name);
        gFamilies << QFontDatabase::applicationFontFamilies(id);
    }
}

void addFolders(const QStringList& extraDirs, const QStringList& patterns) {
    for (const QString& folder : foldersWith(extraDirs)) addFolder(folder, patterns);
}

void addIconFont() {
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
}

// The bundled families hold no emoji, and a text family's own fallbacks (the system's sans) draw
// them as blanks or boxes: every text style asks for "Jost" then "DM Sans", so the colour emoji
// family is made a substitute of each, where the font system looks first for a missing glyph.
// The emoji font also carries the arrows and card suits that read as text ("Watch↔MCQ"), which
// it would draw as coloured tiles: a plain sans that has them but none of the pictographs is the
// first substitute, the emoji family the second.
// Only of a family that was registered: a substitute also stands in for a family that is missing
// altogether, and would draw every text in the emoji font's own letters.
void addEmojiFallback() {
    static QSet<QString> added;
    QStringList substitutes;
    if (const QString symbols = AppFonts::textSymbolFamily(); !symbols.isEmpty()) substitutes << symbols;
    substitutes << AppFonts::emojiFamily();
    for (const QString& family : {QStringLiteral("Jost"), QStringLiteral("DM Sans")}) {
        if (added.contains(family) || !gFamilies.contains(family)) continue;
        added.insert(family);
        QFont::insertSubstitutions(family, substitutes);
    }
}

}  // namespace

QString AppFonts::emojiFamily() { return QStringLiteral("Noto Color Emoji"); }

// Sans families that carry the arrows (U+2190…U+2199) and no pictographs, the first one found.
QString AppFonts::textSymbolFamily() {
    static const QString found = [] {
        // The database names a family that several foundries ship as "Nimbus Sans [urw]".
        QStringList installed;
        for (const QString& family : QFontDatabase::families()) installed << family.section(QStringLiteral(" ["), 0, 0);
        for (const QString& family : {QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("Nimbus Sans"),
                                      QStringLiteral("Helvetica")})
            if (installed.contains(family)) return family;
        return QString();
    }();
    return found;
}

// Only the regular and bold files name their family "Jost"; each other weight's file names a
// family of its own ("Jost Medium", ...), which no text style asks for. So every "Jost" text, the
// splash's 500 and 700 included, is drawn with these two faces, before and after the rest arrive.
const QStringList& AppFonts::firstPageFaces() {
    static const QStringList faces{QStringLiteral("jost-latin-400-normal.ttf"), QStringLiteral("jost-latin-700-normal.ttf")};
    return faces;
}

void AppFonts::loadFirstPage(const QStringList& extraDirs) {
    if (gComplete) return;
    addFolders(extraDirs, firstPageFaces());
    gFamilies.removeDuplicates();
    addEmojiFallback();
}

QStringList AppFonts::load(const QStringList& extraDirs) {
    if (gComplete) return gFamilies;
    gLoadRan = true;
    addFolders(extraDirs, {QStringLiteral("*.ttf"), QStringLiteral("*.otf"), QStringLiteral("*.woff")});
    addIconFont();
    gFamilies.removeDuplicates();
    addEmojiFallback();
    gComplete = gFamilies.contains(QStringLiteral("Jost"));
    if (!gComplete) qCWarning(lcHelpers) << "[fonts] the bundled fonts were not found; the system font is used";
    return gFamilies;
}

bool AppFonts::isComplete() { return gComplete; }

// An icon drawn before the late faces were registered (a window that stayed hidden past its first
// frame) loads them then, so it never shows its ligature's name in a text font.
QString AppFonts::iconFamily() {
    if (!gLoadRan) load();
    return gIconFamily;
}
