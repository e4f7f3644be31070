#pragma once
#include "app/core/app_export.h"
#include <QColor>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

// The seasonal skins the remote configuration can select. A skin overrides up to five colour
// tokens (each for light and dark separately) and can switch every shadow token off.
enum class AppSkin {
    defaultSkin,
    examSeason,
    calm,
    festive,
    highContrast,
    focus,
    crunchWeek,
    nightReading,
    diwali,
    resultsDay,
    mockDay,
};

// "AppSkin." followed by the value's name.
APP_EXPORT QString appSkinText(AppSkin skin);

namespace app_skin_service {

// One skin's colour overrides: the plain field is the light value, the *Dark one the dark value.
struct APP_EXPORT Palette {
    std::optional<QColor> accent, accentDark;
    std::optional<QColor> accentSoft, accentSoftDark;
    std::optional<QColor> surface, surfaceDark;
    std::optional<QColor> scaffold, scaffoldDark;
    std::optional<QColor> border, borderDark;
    bool muteShadows = false;
};

// Holds the active skin; `changed` fires only when the value really changes.
class APP_EXPORT SkinNotifier : public QObject {
    Q_OBJECT
public:
    AppSkin value() const { return value_; }
    void setValue(AppSkin skin);
signals:
    void changed(AppSkin skin);

private:
    AppSkin value_ = AppSkin::defaultSkin;
};

}  // namespace app_skin_service

// Process-wide holder of the active skin and the palette table.
class APP_EXPORT AppSkinService {
public:
    // The active skin; created at first use with `defaultSkin`.
    static app_skin_service::SkinNotifier& skinNotifier();

    static std::optional<QColor> accent(AppSkin skin, bool dark);
    static std::optional<QColor> accentSoft(AppSkin skin, bool dark);
    static std::optional<QColor> surface(AppSkin skin, bool dark);
    static std::optional<QColor> scaffold(AppSkin skin, bool dark);
    static std::optional<QColor> border(AppSkin skin, bool dark);
    static bool muteShadows(AppSkin skin);

    // The palette of a skin (the empty palette for a value the table lacks).
    static app_skin_service::Palette paletteFor(AppSkin skin);
    // The skin an identifier names, compared exactly; anything unknown is `defaultSkin`.
    static AppSkin parse(const QString& id);

    // Applies the remotely configured skin: reads "ui_skin" through the registered reader.
    static void syncFromRemoteConfig();
    // Applies a raw "ui_skin" value: trimmed ("default" when empty), lower-cased, parsed.
    static void syncFromRemoteConfig(const QString& rawUiSkin);
    // Where `syncFromRemoteConfig()` reads "ui_skin"; the remote-config service installs it.
    static void setUiSkinReader(std::function<QString()> reader);
};
