/*
 * Maps a remotely configured skin id to an enum value, holds the active one and supplies the
 * colours that belong to it. A sync takes the raw id from the installed reader or from its
 * argument, normalises and parses it, and hands the result to one process-wide notifier, which
 * signals real changes. The colour getters do not consult that notifier: they build the palette of
 * whichever skin the caller passes. An unset colour means the skin does not override that token.
 */
#include "app/helpers/app_skin_service.h"

#include <QMetaEnum>
#include <functional>

namespace {

using app_skin_service::Palette;

// The function-local static is built at first use, so the reader can be installed during static
// initialisation of another source file. It holds no function until then.
std::function<QString()>& uiSkinReader() {
    static std::function<QString()> reader;
    return reader;
}

// The number is laid out as 0xAARRGGBB and fromRgba keeps its alpha byte: 0xFFEA5A2C is opaque
// with red 234, green 90 and blue 44. Leaving out the leading FF would make the colour fully
// transparent.
QColor argb(quint32 v) { return QColor::fromRgba(v); }
const QColor kWhite = QColor::fromRgba(0xFFFFFFFF);
const QColor kBlack = QColor::fromRgba(0xFF000000);

// Accent pairs share one shape across most skins, so build them with a helper.
Palette accents(quint32 accent, quint32 accentDark, quint32 soft, quint32 softDark, bool mute = false) {
    // Surface, scaffold and border stay unset here; a skin that overrides them assigns them after
    // this call.
    Palette p;
    p.accent = argb(accent);
    p.accentDark = argb(accentDark);
    p.accentSoft = argb(soft);
    p.accentSoftDark = argb(softDark);
    p.muteShadows = mute;
    return p;
}

// The switch has no default label, so a compiler with that warning enabled can point out an
// enumerator added without a name. The final return covers values outside the enum.
const char* skinName(AppSkin skin) {
    switch (skin) {
    case AppSkin::defaultSkin: return "defaultSkin";
    case AppSkin::examSeason: return "examSeason";
    case AppSkin::calm: return "calm";
    case AppSkin::festive: return "festive";
    case AppSkin::highContrast: return "highContrast";
    case AppSkin::focus: return "focus";
    case AppSkin::crunchWeek: return "crunchWeek";
    case AppSkin::nightReading: return "nightReading";
    case AppSkin::diwali: return "diwali";
    case AppSkin::resultsDay: return "resultsDay";
    case AppSkin::mockDay: return "mockDay";
    }
    return "defaultSkin";
}

}  // namespace

QString appSkinText(AppSkin skin) { return QStringLiteral("AppSkin.") + QLatin1String(skinName(skin)); }

namespace app_skin_service {
void SkinNotifier::setValue(AppSkin skin) {
    // The new value is stored before the signal goes out, so a directly connected slot that calls
    // value() already sees it.
    if (skin == value_) return;
    value_ = skin;
    emit changed(skin);
}
}  // namespace app_skin_service

app_skin_service::SkinNotifier& AppSkinService::skinNotifier() {
    // Allocated once and not deleted, so the reference stays valid even while other statics are
    // being destroyed at exit.
    static auto* notifier = new app_skin_service::SkinNotifier;
    return *notifier;
}

Palette AppSkinService::paletteFor(AppSkin skin) {
    switch (skin) {
    case AppSkin::defaultSkin: return {};
    case AppSkin::examSeason: return accents(0xFFEA5A2C, 0xFFFF8E5C, 0xFFFDEDE4, 0xFF3A1B0C);
    case AppSkin::calm: {
        Palette p = accents(0xFF5B9A8B, 0xFF8FCFC0, 0xFFE8F2EF, 0xFF1B2825);
        p.scaffold = argb(0xFFF6F7F2);
        return p;
    }
    case AppSkin::festive: return accents(0xFF0A4DDA, 0xFF7CA8FF, 0xFFFFF6D6, 0xFF2E2410);
    case AppSkin::highContrast: {
        // The border is the inverse of the surface in each mode: black around white in light,
        // white around black in dark.
        Palette p = accents(0xFF0033A0, 0xFFFFE000, 0xFFFFFFFF, 0xFF000000, true);
        p.surface = kWhite;
        p.surfaceDark = kBlack;
        p.border = kBlack;
        p.borderDark = kWhite;
        return p;
    }
    case AppSkin::focus: return accents(0xFF3A6FB3, 0xFF9FB8DA, 0xFFF1F3F7, 0xFF161A22, true);
    case AppSkin::crunchWeek: {
        Palette p = accents(0xFFB80F0A, 0xFFFF6B5C, 0xFFFEEAE7, 0xFF2B0E0B);
        p.scaffold = argb(0xFFFBF7F6);
        return p;
    }
    // The one skin that sets a dark scaffold as well; the others with a scaffold set only the
    // light one.
    case AppSkin::nightReading: {
        Palette p = accents(0xFF8B5A2B, 0xFFE5B07A, 0xFFFBF1E2, 0xFF231711, true);
        p.surface = argb(0xFFFFF8EC);
        p.surfaceDark = argb(0xFF1B1611);
        p.scaffold = argb(0xFFFAF4EB);
        p.scaffoldDark = argb(0xFF14100A);
        return p;
    }
    case AppSkin::diwali: {
        Palette p = accents(0xFFB8420F, 0xFFFFB14E, 0xFFFFF1D4, 0xFF2A1809);
        p.scaffold = argb(0xFFFFF8EC);
        return p;
    }
    case AppSkin::resultsDay: {
        Palette p = accents(0xFFE91E63, 0xFFFF8FB1, 0xFFFFE7EE, 0xFF2D0E18);
        p.scaffold = argb(0xFFFFF7FA);
        return p;
    }
    case AppSkin::mockDay: {
        Palette p = accents(0xFF1A2A4F, 0xFF8FA3CC, 0xFFE9ECF3, 0xFF101622, true);
        p.scaffold = argb(0xFFF3F4F7);
        return p;
    }
    }
    return {};
}

std::optional<QColor> AppSkinService::accent(AppSkin skin, bool dark) {
    const Palette p = paletteFor(skin);
    return dark ? p.accentDark : p.accent;
}
std::optional<QColor> AppSkinService::accentSoft(AppSkin skin, bool dark) {
    const Palette p = paletteFor(skin);
    return dark ? p.accentSoftDark : p.accentSoft;
}
std::optional<QColor> AppSkinService::surface(AppSkin skin, bool dark) {
    const Palette p = paletteFor(skin);
    return dark ? p.surfaceDark : p.surface;
}
// There is no fallback between modes: calm gives 0xFFF6F7F2 for light but nullopt for dark.
std::optional<QColor> AppSkinService::scaffold(AppSkin skin, bool dark) {
    const Palette p = paletteFor(skin);
    return dark ? p.scaffoldDark : p.scaffold;
}
std::optional<QColor> AppSkinService::border(AppSkin skin, bool dark) {
    const Palette p = paletteFor(skin);
    return dark ? p.borderDark : p.border;
}
bool AppSkinService::muteShadows(AppSkin skin) { return paletteFor(skin).muteShadows; }

AppSkin AppSkinService::parse(const QString& id) {
    // Ids of two words are listed with an underscore and with a hyphen. "default" has no row
    // because it reaches defaultSkin through the final return, as unknown ids do.
    static const QList<QPair<QStringList, AppSkin>> table = {
        {{QStringLiteral("exam_season")}, AppSkin::examSeason},
        {{QStringLiteral("calm")}, AppSkin::calm},
        {{QStringLiteral("festive")}, AppSkin::festive},
        {{QStringLiteral("high_contrast"), QStringLiteral("high-contrast")}, AppSkin::highContrast},
        {{QStringLiteral("focus")}, AppSkin::focus},
        {{QStringLiteral("crunch_week"), QStringLiteral("crunch-week")}, AppSkin::crunchWeek},
        {{QStringLiteral("night_reading"), QStringLiteral("night-reading")}, AppSkin::nightReading},
        {{QStringLiteral("diwali")}, AppSkin::diwali},
        {{QStringLiteral("results_day"), QStringLiteral("results-day")}, AppSkin::resultsDay},
        {{QStringLiteral("mock_day"), QStringLiteral("mock-day")}, AppSkin::mockDay},
    };
    for (const auto& [ids, skin] : table) {
        if (ids.contains(id)) return skin;
    }
    return AppSkin::defaultSkin;
}

void AppSkinService::syncFromRemoteConfig() {
    const auto& reader = uiSkinReader();
    // With no reader installed the empty string resets the skin to defaultSkin instead of keeping
    // the current one.
    syncFromRemoteConfig(reader ? reader() : QString());
}

void AppSkinService::syncFromRemoteConfig(const QString& rawUiSkin) {
    QString id = rawUiSkin.trimmed();
    if (id.isEmpty()) id = QStringLiteral("default");
    // Lower-casing happens here because parse compares exactly: " Crunch-Week " arrives as
    // "crunch-week" and selects crunchWeek.
    skinNotifier().setValue(parse(id.toLower()));
}

// Installing a reader does not apply a skin; that waits for the next syncFromRemoteConfig().
void AppSkinService::setUiSkinReader(std::function<QString()> reader) { uiSkinReader() = std::move(reader); }
