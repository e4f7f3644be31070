#pragma once
#include "app/core/app_export.h"
#include <QColor>
#include <QObject>
#include <QCoroTask>

// The two legacy themes that older screens read through the palette getters.
enum class AppTheme { Light, Dark };
// The user's choice, stored as "system", "light" or "dark".
enum class ThemeMode { system, light, dark };

// "AppTheme.Light" / "AppTheme.Dark".
APP_EXPORT QString appThemeText(AppTheme theme);
APP_EXPORT QString themeModeKey(ThemeMode mode);

// Three constants of the dark legacy palette.
struct APP_EXPORT AppColorsDark {
    static QColor containerOpacity();
    static QColor dropShadow();
    static QColor dropShadow2();
};

// Process-wide preferred theme mode, stored under "theme_mode" (and the legacy "theme"), and
// the resolved legacy theme with its palette getters. Failures of the preferences store reach
// the caller; the state already set in memory stays.
class APP_EXPORT ThemeManager {
public:
    static AppTheme currentTheme();
    static ThemeMode preferredMode();

    // Reads the stored mode and resolves the current theme.
    static QCoro::Task<void> loadTheme();
    // Sets the mode, resolves the theme and waits for both writes.
    static QCoro::Task<void> setPreferredMode(ThemeMode mode);
    // Flips light/dark (always leaving system mode) and starts both writes.
    static void toggleTheme();
    // In system mode, follows the platform's brightness; true when the theme changed.
    static bool reconcileWithPlatformBrightness();

    static AppTheme resolveCurrentTheme(ThemeMode mode);
    static ThemeMode modeFromKey(const QString& key);
    // Starts the write of "theme"; errors are not waited for.
    static void saveTheme();

    // Resets the process state (tests).
    static void resetForTests();

    // Legacy palette: each answers from `currentTheme` alone.
    static QColor correctChart();
    static QColor defaultPalleteTxtColor();
    static QColor eduBorder();
    static QColor edugradiet();
    static QColor edugradiet2();
    static QColor edugradiet3();
    static QColor evolveYellow();
    static QColor greenSuccess();
    static QColor lightBlue();
    static QColor nextButtonBorder();
    // The progress bar of a section still under way (the hub's cards).
    static QColor progressGreen();
    static QColor redAlert();
    static QColor redText();
    static QColor reportLQ();
    static QColor reportMQ();
    // The ring of "Attempted and Marked for Review" in the test submission sheet.
    static QColor reviewPurple();
    static QColor selectedBorder();
    static QColor skipChart();
    static QColor strengthColor();
    static QColor videoSubjectContainer();
    static QColor weaknessColor();

    static QColor backgroundGrey();
    static QColor black();
    static QColor blackColor();
    static QColor blueFinal();
    static QColor blueFinalDark();
    static QColor blueFinalTrans();
    static QColor blueprimary();
    static QColor borderBlue();
    static QColor bottomBackground();
    static QColor btnGrey();
    static QColor buttonBackground();
    static QColor buttonBackground2();
    static QColor buttonBorder();
    static QColor buttonGuessMark();
    static QColor containerOpacity();
    static QColor continueContainerOpacity();
    static QColor continueContainerTrans();
    static QColor defaultPalleteColor();
    static QColor divider();
    static QColor dropShadow();
    static QColor dropShadow2();
    static QColor explainContainer();
    static QColor grey();
    static QColor grey1();
    static QColor grey2();
    static QColor grey3();
    static QColor grey4();
    static QColor home1();
    static QColor mainBackground();
    static QColor mainBorder();
    static QColor notificationDateText();
    static QColor notificationText();
    static QColor orangeColor();
    static QColor primaryBlack();
    static QColor primaryColor();
    static QColor primaryTrans();
    static QColor primaryWhite();
    static QColor reportContainer();
    static QColor scaffoldBackground();
    static QColor secondaryBlue();
    static QColor summitBorder();
    static QColor textChart();
    static QColor textColor3();
    static QColor textColor4();
    static QColor textColor6();
    static QColor transPrimary();
    static QColor white();
    static QColor whiteBlue();
    static QColor whitePrimary();

private:
    static QCoro::Task<void> saveMode();
};
