/*
 * Checks how the theme is chosen from stored preferences and the system's brightness, how changes
 * are stored and announced, and that the debug overlay switch and a damaged preferences file
 * behave across a reload. `init` gives each test its own preferences file and a brightness reader
 * bound to `platformDark_`, then resets `ThemeManager`. The managers are shared by the whole
 * process, so a test that skipped this setup would see what the one before it left behind.
 */
#include <QSignalSpy>
#include <QTest>

#include "app/helpers/platform_brightness.h"
#include "app/helpers/theme_manager.h"
#include "app/helpers/theme_notifier.h"
#include "app/services/storage/preferences.h"
#include "app/shell/debug_overlay_controller.h"
#include "tests/support/await_task.h"
#include "tests/support/temp_app_dirs.h"
#include "tests/support/test_registry.h"

class ThemeTest : public QObject {
    Q_OBJECT
    std::unique_ptr<testing_support::TempAppDirs> dirs_;
    bool platformDark_ = false;

    Preferences& prefs() { return Preferences::instance(); }

private slots:
    void init() {
        dirs_ = std::make_unique<testing_support::TempAppDirs>();
        prefs().open(dirs_->path() + QStringLiteral("/preferences.json"));
        platformDark_ = false;
        PlatformBrightness::instance().setReader([this] { return platformDark_; });
        ThemeManager::resetForTests();
    }
    void cleanup() {
        // The reader captures `this`, so it is taken out before the test object can go away.
        PlatformBrightness::instance().setReader({});
        dirs_.reset();
    }

    // Columns are the two stored keys and the system's brightness, then the mode and theme
    // expected. "theme_mode" decides when present; the older "theme" key counts only without it;
    // system mode takes the theme from the brightness.
    void loadTheme_data() {
        QTest::addColumn<QString>("modeKey");     // "theme_mode" ("-" = absent)
        QTest::addColumn<QString>("legacyKey");   // "theme" ("-" = absent)
        QTest::addColumn<bool>("platformDark");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("theme");
        using M = ThemeMode;
        using T = AppTheme;
        QTest::newRow("first start, light system") << "-" << "-" << false << int(M::system) << int(T::Light);
        QTest::newRow("first start, dark system") << "-" << "-" << true << int(M::system) << int(T::Dark);
        QTest::newRow("legacy dark only") << "-" << "AppTheme.Dark" << false << int(M::dark) << int(T::Dark);
        QTest::newRow("legacy light only") << "-" << "AppTheme.Light" << true << int(M::light) << int(T::Light);
        // An unknown legacy value is ignored rather than read as light: the mode falls back to
        // system, and the dark system then gives Dark.
        QTest::newRow("legacy garbage") << "-" << "blue" << true << int(M::system) << int(T::Dark);
        // Both the legacy key and the system say dark here, so Light can only come from
        // "theme_mode".
        QTest::newRow("mode wins over legacy") << "light" << "AppTheme.Dark" << true << int(M::light) << int(T::Light);
        // Mode names are matched by exact case. "Dark" is not "dark", so the mode is system, and
        // the light system gives Light.
        QTest::newRow("capital Dark is system") << "Dark" << "-" << false << int(M::system) << int(T::Light);
        QTest::newRow("dark") << "dark" << "-" << false << int(M::dark) << int(T::Dark);
    }
    void loadTheme() {
        QFETCH(QString, modeKey);
        QFETCH(QString, legacyKey);
        QFETCH(bool, platformDark);
        QFETCH(int, mode);
        QFETCH(int, theme);
        // "-" leaves the key unwritten, which is not the same as storing an empty string.
        if (modeKey != QLatin1String("-")) prefs().setString(QStringLiteral("theme_mode"), modeKey);
        if (legacyKey != QLatin1String("-")) prefs().setString(QStringLiteral("theme"), legacyKey);
        platformDark_ = platformDark;
        testing_support::awaitTask(ThemeManager::loadTheme());
        QCOMPARE(int(ThemeManager::preferredMode()), mode);
        QCOMPARE(int(ThemeManager::currentTheme()), theme);
        // Loading writes nothing back.
        QCOMPARE(prefs().contains(QStringLiteral("theme_mode")), modeKey != QLatin1String("-"));
    }

    // The toggle flips the theme on show, not the mode: system mode showing Dark becomes an
    // explicit light mode, and both keys are written. The system is still dark afterwards, so
    // Light shows that it is no longer followed.
    void toggleInSystemModeLeavesSystemMode() {
        platformDark_ = true;
        testing_support::awaitTask(ThemeManager::loadTheme());
        QCOMPARE(ThemeManager::currentTheme(), AppTheme::Dark);
        // Has to be set up before the toggle; Qt Test fails the test if this exact message never
        // comes.
        QTest::ignoreMessage(QtDebugMsg, "Current Theme: AppTheme.Light");
        ThemeManager::toggleTheme();
        QCOMPARE(ThemeManager::currentTheme(), AppTheme::Light);
        QCOMPARE(ThemeManager::preferredMode(), ThemeMode::light);
        QCOMPARE(prefs().getString(QStringLiteral("theme_mode")).value_or(QString()), QStringLiteral("light"));
        QCOMPARE(prefs().getString(QStringLiteral("theme")).value_or(QString()), QStringLiteral("AppTheme.Light"));
    }

    void setPreferredModeStoresBothKeysAndSurvivesARestart() {
        testing_support::awaitTask(ThemeManager::setPreferredMode(ThemeMode::system));
        QCOMPARE(prefs().getString(QStringLiteral("theme_mode")).value_or(QString()), QStringLiteral("system"));
        // The legacy key has no value for "system", so it holds the theme that mode resolved to,
        // Light here because `init` left the system light.
        QCOMPARE(prefs().getString(QStringLiteral("theme")).value_or(QString()), QStringLiteral("AppTheme.Light"));

        testing_support::awaitTask(ThemeManager::setPreferredMode(ThemeMode::dark));
        const QString file = prefs().filePath();
        // Drops the mode held in memory, so the dark mode found below can only have come from the
        // file. The system is light, so Dark cannot come from there either.
        ThemeManager::resetForTests();
        prefs().open(file);  // as a new process would
        testing_support::awaitTask(ThemeManager::loadTheme());
        QCOMPARE(ThemeManager::preferredMode(), ThemeMode::dark);
        QCOMPARE(ThemeManager::currentTheme(), AppTheme::Dark);
    }

    // In system mode a brightness call notifies only if the theme really changes; in an explicit
    // mode it never does. The count goes 1 for the switch to dark, still 1 for the repeat, 2 for
    // `setMode`, and stays 2 through both later flips.
    void reconcileNotifiesOnlyOnARealChangeInSystemMode() {
        ThemeNotifier notifier;
        QSignalSpy spy(&notifier, &ThemeNotifier::changed);  // the initial load has notified already
        QCOMPARE(ThemeManager::preferredMode(), ThemeMode::system);
        platformDark_ = true;
        notifier.didChangePlatformBrightness();
        QCOMPARE(spy.count(), 1);
        QCOMPARE(ThemeManager::currentTheme(), AppTheme::Dark);
        notifier.didChangePlatformBrightness();  // no real change
        QCOMPARE(spy.count(), 1);

        testing_support::awaitTask(notifier.setMode(ThemeMode::light));
        QCOMPARE(spy.count(), 2);
        // Both flips are real changes of the system's brightness, so only the explicit light mode
        // can be what keeps the notifier quiet.
        platformDark_ = false;
        notifier.didChangePlatformBrightness();
        platformDark_ = true;
        notifier.didChangePlatformBrightness();
        QCOMPARE(spy.count(), 2);
        QCOMPARE(ThemeManager::currentTheme(), AppTheme::Light);
    }

    // The colours are read anew after each mode change, so a palette cached at first use would
    // fail. Values are 0xAARRGGBB, with opacity in the top byte.
    void legacyPaletteFollowsCurrentTheme() {
        testing_support::awaitTask(ThemeManager::setPreferredMode(ThemeMode::light));
        QCOMPARE(ThemeManager::whiteBlue().rgba(), 0xFFFFFFFFu);
        QCOMPARE(ThemeManager::primaryColor().rgba(), 0xFF0048D0u);
        testing_support::awaitTask(ThemeManager::setPreferredMode(ThemeMode::dark));
        QCOMPARE(ThemeManager::whiteBlue().rgba(), 0x662669E8u);  // 0xFF2669E8 at 40 %
        // 0xCC is 204 of 255, 80 % opaque; 0x4D on the next line is 77 of 255, about 30 %.
        QCOMPARE(ThemeManager::buttonGuessMark().rgba(), 0xCCFFFFFFu);
        QCOMPARE(ThemeManager::containerOpacity().rgba(), 0x4DF3F3F8u);
        QCOMPARE(ThemeManager::primaryColor().rgba(), 0xFF6C3FFFu);
        QCOMPARE(ThemeManager::correctChart().rgba(), 0xFF329B62u);
    }

    void debugSwitchPersists() {
        auto& c = DebugOverlayController::instance();
        // The controller is one shared instance, so its state is cleared before the test and again
        // at the end.
        c.resetForTests();
        QSignalSpy spy(&c, &DebugOverlayController::changed);
        testing_support::awaitTask(c.hydrate());
        QCOMPARE(spy.count(), 1);  // notifies even with nothing stored
        QVERIFY(!c.enabled());
        QCOMPARE(testing_support::awaitTask(c.toggle()), true);
        QCOMPARE(prefs().getBool(QStringLiteral("debug_overlay_enabled_v1")), std::optional<bool>(true));
        const int before = spy.count();
        testing_support::awaitTask(c.setEnabled(true));  // same value: nothing
        QCOMPARE(spy.count(), before);
        // Forgets the value in memory but not the stored one, so `hydrate` must bring the switch
        // back on by itself.
        c.resetForTests();
        testing_support::awaitTask(c.hydrate());
        QVERIFY(c.enabled());
        c.resetForTests();
    }

    // A file that cannot be parsed must not stop the start: the theme loads as on a first start,
    // and a file with ".corrupt" added to its name is found beside it.
    void corruptedPreferencesStartWithDefaults() {
        const QString file = dirs_->path() + QStringLiteral("/bad.json");
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("{ not json");
        // Closed first, so the text is on disk before `open` reads it.
        f.close();
        prefs().open(file);
        testing_support::awaitTask(ThemeManager::loadTheme());
        QCOMPARE(ThemeManager::preferredMode(), ThemeMode::system);
        QVERIFY(QFile::exists(file + QStringLiteral(".corrupt")));
    }
};

REGISTER_TEST(ThemeTest);
#include "theme_test.moc"
