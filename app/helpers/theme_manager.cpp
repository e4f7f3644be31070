/*
 * Keeps the chosen mode and the light or dark theme resolved from it in two process-wide
 * variables, and answers the palette getters from the resolved theme. Loading, setting and
 * toggling change both variables, while following the platform changes only the theme. The setters
 * update memory first and write to the preferences afterwards, so a failed write leaves the new
 * theme in force for this run. Nothing here announces a change: colours already handed out stay as
 * they were, and views have to ask again.
 */
#include "app/helpers/theme_manager.h"

#include <cmath>
#include <stdexcept>

#include "app/helpers/helpers_log.h"
#include "app/helpers/platform_brightness.h"
#include "app/services/storage/preferences.h"

namespace {

// "theme_mode" holds the choice and "theme" the resolved result, which loadTheme reads only when
// the first is absent.
constexpr const char* kModeKey = "theme_mode";
constexpr const char* kThemeKey = "theme";

// Until loadTheme or a setter runs, the palette is light even on a dark platform. No lock guards
// these two, so use them from one thread.
AppTheme gCurrentTheme = AppTheme::Light;
ThemeMode gMode = ThemeMode::system;

// The value is read as 0xAARRGGBB with its alpha kept, so 0x00000000 is fully transparent while
// 0xFF000000 is solid black.
QColor themeArgb(quint32 v) { return QColor::fromRgba(v); }

// A colour at opacity p: the same colour with alpha 255 × p, rounded.
QColor withOpacity(quint32 v, double opacity) {
    QColor c = QColor::fromRgba(v);
    // Replaces whatever alpha the value carried. An opacity of 0.3 gives 76.5, which rounds to 77;
    // 0.8 gives 204.
    c.setAlpha(int(std::lround(255.0 * opacity)));
    return c;
}

QColor pick(quint32 light, quint32 dark) { return themeArgb(gCurrentTheme == AppTheme::Light ? light : dark); }
// For colours that are already built, such as those with an opacity. Both arguments are evaluated
// before one is chosen.
QColor pickC(const QColor& light, const QColor& dark) { return gCurrentTheme == AppTheme::Light ? light : dark; }

// Turns a refused write into an exception; thrown inside a coroutine, it reaches whoever awaits
// the task.
void writeOrThrow(bool ok, const char* key) {
    if (!ok) throw std::runtime_error(std::string("preferences write failed: ") + key);
}

}  // namespace

// These texts are also the stored values that loadTheme compares against, so changing one makes
// themes saved earlier unreadable.
QString appThemeText(AppTheme theme) {
    return theme == AppTheme::Dark ? QStringLiteral("AppTheme.Dark") : QStringLiteral("AppTheme.Light");
}

QString themeModeKey(ThemeMode mode) {
    switch (mode) {
    case ThemeMode::light: return QStringLiteral("light");
    case ThemeMode::dark: return QStringLiteral("dark");
    // The system mode shares the final return, which also covers a value outside the enum.
    // modeFromKey is the inverse and must know the same words.
    case ThemeMode::system: break;
    }
    return QStringLiteral("system");
}

QColor AppColorsDark::containerOpacity() { return withOpacity(0xFFF3F3F8, 0.3); }
// With an alpha of 0 the dark theme's shadows are drawn invisibly.
QColor AppColorsDark::dropShadow() { return themeArgb(0x00000000); }
QColor AppColorsDark::dropShadow2() { return themeArgb(0x00000000); }

AppTheme ThemeManager::currentTheme() { return gCurrentTheme; }
ThemeMode ThemeManager::preferredMode() { return gMode; }

// Only memory is reset; stored preferences stay, and a later loadTheme would bring them back.
void ThemeManager::resetForTests() {
    gCurrentTheme = AppTheme::Light;
    gMode = ThemeMode::system;
}

// The match is exact and case-sensitive, so "Dark", an empty text or an unknown word all mean
// system.
ThemeMode ThemeManager::modeFromKey(const QString& key) {
    if (key == QLatin1String("light")) return ThemeMode::light;
    if (key == QLatin1String("dark")) return ThemeMode::dark;
    return ThemeMode::system;
}

AppTheme ThemeManager::resolveCurrentTheme(ThemeMode mode) {
    switch (mode) {
    case ThemeMode::dark: return AppTheme::Dark;
    case ThemeMode::light: return AppTheme::Light;
    case ThemeMode::system: break;
    }
    // The platform is asked only in system mode; an explicit choice never depends on it.
    return PlatformBrightness::instance().isDark() ? AppTheme::Dark : AppTheme::Light;
}

// Nothing in the body suspends, and QCoro tasks start at once, so both variables are already set
// when the call returns.
QCoro::Task<void> ThemeManager::loadTheme() {
    auto& prefs = Preferences::instance();
    std::optional<QString> key = prefs.getString(QLatin1String(kModeKey));
    // Only a missing key leads to the older value. A stored but unknown "theme_mode" skips this
    // and ends as system.
    if (!key) {
        // Older versions stored only the resolved theme.
        const QString legacy = prefs.getString(QLatin1String(kThemeKey)).value_or(QString());
        // A stored "AppTheme.Dark" thus becomes the mode dark, not system. The result is not
        // written back, so this repeats at each load until a setter stores "theme_mode".
        if (legacy == QLatin1String("AppTheme.Dark")) key = QStringLiteral("dark");
        else if (legacy == QLatin1String("AppTheme.Light")) key = QStringLiteral("light");
        else key = QStringLiteral("system");
    }
    gMode = modeFromKey(*key);
    gCurrentTheme = resolveCurrentTheme(gMode);
    co_return;
}

// Writes the mode held in memory, so gMode must be assigned before the call.
QCoro::Task<void> ThemeManager::saveMode() {
    writeOrThrow(Preferences::instance().setString(QLatin1String(kModeKey), themeModeKey(gMode)), kModeKey);
    co_return;
}

// A failure is only logged here, unlike in saveMode, which throws.
void ThemeManager::saveTheme() {
    if (!Preferences::instance().setString(QLatin1String(kThemeKey), appThemeText(gCurrentTheme)))
        qCWarning(lcHelpers) << "ThemeManager.saveTheme: write failed";
}

QCoro::Task<void> ThemeManager::setPreferredMode(ThemeMode mode) {
    gMode = mode;
    gCurrentTheme = resolveCurrentTheme(mode);
    // If this write throws, saveTheme is skipped: memory holds the new mode while both stored
    // values remain the old ones.
    co_await saveMode();
    saveTheme();
}

// Flips the theme on screen, not the mode: in system mode on a dark platform the result is light,
// with the mode light.
void ThemeManager::toggleTheme() {
    gCurrentTheme = gCurrentTheme == AppTheme::Light ? AppTheme::Dark : AppTheme::Light;
    // Derived from the theme just flipped, so this must follow the line above.
    gMode = gCurrentTheme == AppTheme::Light ? ThemeMode::light : ThemeMode::dark;
    saveTheme();
    // Tried even if the write of "theme" failed, and logged rather than thrown, since this method
    // has no task to carry an error.
    if (!Preferences::instance().setString(QLatin1String(kModeKey), themeModeKey(gMode)))
        qCWarning(lcHelpers) << "ThemeManager.toggleTheme: theme_mode write failed";
    qCDebug(lcHelpers).noquote() << "Current Theme: " + appThemeText(gCurrentTheme);
}

bool ThemeManager::reconcileWithPlatformBrightness() {
    if (gMode != ThemeMode::system) return false;
    // Resolves afresh and compares, so repeated signals of the same brightness report no change.
    // The new theme is not saved.
    const AppTheme resolved = resolveCurrentTheme(ThemeMode::system);
    if (resolved == gCurrentTheme) return false;
    gCurrentTheme = resolved;
    return true;
}

// Getters with one colour in both themes.
QColor ThemeManager::correctChart() { return themeArgb(0xFF329B62); }
QColor ThemeManager::defaultPalleteTxtColor() { return themeArgb(0xFFB3B3B3); }
QColor ThemeManager::eduBorder() { return themeArgb(0xFFE7E7E7); }
QColor ThemeManager::edugradiet() { return themeArgb(0xFF5F09E1); }
QColor ThemeManager::edugradiet2() { return themeArgb(0xFF00A464); }
QColor ThemeManager::edugradiet3() { return themeArgb(0xFFF40000); }
QColor ThemeManager::evolveYellow() { return themeArgb(0xFFFFCD1D); }
QColor ThemeManager::greenSuccess() { return themeArgb(0xFF32A545); }
QColor ThemeManager::lightBlue() { return themeArgb(0xFFAFA8FD); }
QColor ThemeManager::nextButtonBorder() { return themeArgb(0xFF8F9BB2); }
QColor ThemeManager::progressGreen() { return themeArgb(0xFF34C759); }
QColor ThemeManager::redAlert() { return themeArgb(0xFFFF5959); }
QColor ThemeManager::redText() { return themeArgb(0xFFFF0000); }
QColor ThemeManager::reportLQ() { return themeArgb(0xFFFFD53F); }
QColor ThemeManager::reportMQ() { return themeArgb(0xFF0048D0); }
QColor ThemeManager::reviewPurple() { return themeArgb(0xFF9C27B0); }
QColor ThemeManager::selectedBorder() { return themeArgb(0xFF8C2C8C); }
QColor ThemeManager::skipChart() { return themeArgb(0xFFFF6B00); }
QColor ThemeManager::strengthColor() { return themeArgb(0xFF33AD48); }
QColor ThemeManager::videoSubjectContainer() { return themeArgb(0xFFF3F3F8); }
QColor ThemeManager::weaknessColor() { return themeArgb(0xFFFF4646); }

// Getters with a light and a dark value.
QColor ThemeManager::backgroundGrey() { return pick(0xFFF7F6FF, 0xFF1A1D25); }
// Named after its light value: in the dark theme it is nearly white, just as white() turns nearly
// black.
QColor ThemeManager::black() { return pick(0xFF000000, 0xFFF5F6FA); }
QColor ThemeManager::blackColor() { return pick(0xFF595959, 0xFFB9BDCC); }
QColor ThemeManager::blueFinal() { return pick(0xFF2669E8, 0xFFF3F3F8); }
QColor ThemeManager::blueFinalDark() { return pick(0xFF2669E8, 0xFF171313); }
// The dark value is transparent, so whatever lies behind shows through.
QColor ThemeManager::blueFinalTrans() { return pick(0xFF2669E8, 0x00000000); }
QColor ThemeManager::blueprimary() { return pick(0xFF2669E8, 0xFF6C3FFF); }
QColor ThemeManager::borderBlue() { return pick(0xFFE6E4FA, 0xFF161616); }
QColor ThemeManager::bottomBackground() { return pick(0xFFFCFCFF, 0xFF171313); }
QColor ThemeManager::btnGrey() { return pick(0xFFA9A9A9, 0xFF161616); }
QColor ThemeManager::buttonBackground() { return pick(0xFFF2F4F8, 0xFF171313); }
QColor ThemeManager::buttonBackground2() { return pick(0xFFF5F7FB, 0x00000000); }
QColor ThemeManager::buttonBorder() { return pick(0xFF0152FE, 0xFF383838); }
QColor ThemeManager::buttonGuessMark() { return pickC(themeArgb(0xFF545454), withOpacity(0xFFFFFFFF, 0.8)); }
// The dark colour is shared with continueContainerOpacity and explainContainer; changing it in
// AppColorsDark alters all three.
QColor ThemeManager::containerOpacity() { return pickC(themeArgb(0xFF2669E8), AppColorsDark::containerOpacity()); }
QColor ThemeManager::continueContainerOpacity() { return pickC(themeArgb(0xFFEBF2FF), AppColorsDark::containerOpacity()); }
QColor ThemeManager::continueContainerTrans() { return pick(0xFFEBF2FF, 0x00000000); }
QColor ThemeManager::defaultPalleteColor() { return pick(0xFFE5E4FA, 0xFF6C3FFF); }
QColor ThemeManager::divider() { return pick(0xFFD9D9D9, 0xFF1F232D); }
QColor ThemeManager::dropShadow() { return pickC(themeArgb(0xFF343C44), AppColorsDark::dropShadow()); }
QColor ThemeManager::dropShadow2() { return pickC(themeArgb(0xFF75838E), AppColorsDark::dropShadow2()); }
QColor ThemeManager::explainContainer() { return pickC(themeArgb(0xFF0048D0), AppColorsDark::containerOpacity()); }
QColor ThemeManager::grey() { return pick(0xFF91919F, 0xFFFFFFFF); }
QColor ThemeManager::grey1() { return pick(0xFFE4E9F2, 0xFF2F3444); }
QColor ThemeManager::grey2() { return pick(0xFFE1E1E1, 0xFF1F232D); }
QColor ThemeManager::grey3() { return pick(0xFFA9A9A9, 0xFF757A90); }
QColor ThemeManager::grey4() { return pick(0xFF666666, 0xFFB9BDCC); }
QColor ThemeManager::home1() { return pick(0xFFFFF8E6, 0xFF595959); }
QColor ThemeManager::mainBackground() { return pick(0xFFF1F1FA, 0xFF1A1D25); }
// The other way round from the transparent dark values: this border is invisible in the light
// theme and appears in the dark one.
QColor ThemeManager::mainBorder() { return pick(0x00000000, 0xFF1F232D); }
QColor ThemeManager::notificationDateText() { return pick(0xFFA5ACB8, 0xFF757A90); }
QColor ThemeManager::notificationText() { return pick(0xFF1A1F36, 0xFFF5F6FA); }
QColor ThemeManager::orangeColor() { return pick(0xFFFF9F59, 0xFF152848); }
QColor ThemeManager::primaryBlack() { return pick(0xFF0048D0, 0xFF000000); }
QColor ThemeManager::primaryColor() { return pick(0xFF0048D0, 0xFF6C3FFF); }
QColor ThemeManager::primaryTrans() { return pick(0xFF0048D0, 0x00000000); }
QColor ThemeManager::primaryWhite() { return pick(0xFF0048D0, 0xFFFFFFFF); }
QColor ThemeManager::reportContainer() { return pick(0xFFFAF9FF, 0xFF1A1D25); }
QColor ThemeManager::scaffoldBackground() { return pick(0xFFF8F9FC, 0xFF0B0C10); }
QColor ThemeManager::secondaryBlue() { return pick(0xFF497BDC, 0x00000000); }
QColor ThemeManager::summitBorder() { return pick(0xFF407BFF, 0xFFFFFFFF); }
QColor ThemeManager::textChart() { return pick(0xFF5E5E5E, 0xFFFFFFFF); }
QColor ThemeManager::textColor3() { return pick(0xFF545454, 0xFFB9BDCC); }
QColor ThemeManager::textColor4() { return pick(0xFF222B45, 0xFFF5F6FA); }
QColor ThemeManager::textColor6() { return pick(0xFF161719, 0xFFF5F6FA); }
QColor ThemeManager::transPrimary() { return pick(0x00000000, 0xFF6C3FFF); }
QColor ThemeManager::white() { return pick(0xFFFFFFFF, 0xFF12141A); }
// The dark value is a blue at alpha 102 (255 × 0.4), so its look depends on the background
// beneath.
QColor ThemeManager::whiteBlue() { return pickC(themeArgb(0xFFFFFFFF), withOpacity(0xFF2669E8, 0.4)); }
QColor ThemeManager::whitePrimary() { return pick(0xFFFFFFFF, 0xFF6C3FFF); }
