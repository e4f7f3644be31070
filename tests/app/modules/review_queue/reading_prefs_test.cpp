/*
 * Checks ReadingPrefs against the stored Preferences in both directions: what load() takes in, and
 * what each setter or settings switch writes back. Each test starts on an empty TempStorage, so a
 * value found under a key was put there by the test itself or by the code under test.
 */
#include <QSignalSpy>
#include <QTest>

#include "app/modules/review_queue/store/reading_prefs.h"
#include "app/services/storage/preferences.h"
#include "app/modules/review_queue/view/reading_settings_screen.h"
#include "app/widgets/kit_switch.h"
#include "app/widgets/kit_text.h"
#include "tests/support/temp_storage.h"
#include "tests/support/test_registry.h"

// The reading preferences: defaults on a first run, one load per instance, clamped setters that
// write the whole set.
class ReadingPrefsTest : public QObject {
    Q_OBJECT

private slots:
    void firstRunDefaultsAndOneLoad() {
        testing_support::TempStorage storage;
        ReadingPrefs prefs;
        QSignalSpy changed(&prefs, &ReadingPrefs::changed);
        prefs.load();
        QCOMPARE(changed.count(), 1);
        QVERIFY(!prefs.focusMode());
        QVERIFY(!prefs.autoAdvance());
        QCOMPARE(prefs.autoAdvanceSeconds(), 8);
        QVERIFY(!prefs.speedReading());
        QCOMPARE(prefs.wpm(), 350);
        QVERIFY(prefs.promptConfidence());
        QVERIFY(!prefs.ttsAutoStart());
        // Written past prefs, straight into the store. The second load() must not pick it up: no
        // further signal, and focus mode stays off.
        Preferences::instance().setBool(QStringLiteral("mcq_focus_mode"), true);
        prefs.load();
        QCOMPARE(changed.count(), 1);
        QVERIFY(!prefs.focusMode());
    }

    // The first column picks the setter. Together the rows fix the ranges 3 to 30 seconds and 150
    // to 700 words a minute, with a value inside the range left alone.
    void settersClamp_data() {
        QTest::addColumn<bool>("seconds");
        QTest::addColumn<int>("given");
        QTest::addColumn<int>("stored");
        QTest::newRow("2 s") << true << 2 << 3;
        QTest::newRow("45 s") << true << 45 << 30;
        QTest::newRow("100 wpm") << false << 100 << 150;
        QTest::newRow("800 wpm") << false << 800 << 700;
        QTest::newRow("400 wpm") << false << 400 << 400;
    }
    void settersClamp() {
        QFETCH(bool, seconds);
        QFETCH(int, given);
        QFETCH(int, stored);
        testing_support::TempStorage storage;
        ReadingPrefs prefs;
        prefs.load();
        if (seconds) prefs.setAutoAdvanceSeconds(given);
        else prefs.setWpm(given);
        QCOMPARE(seconds ? prefs.autoAdvanceSeconds() : prefs.wpm(), stored);
        const QString key = seconds ? QStringLiteral("mcq_auto_advance_secs") : QStringLiteral("mcq_speed_wpm");
        // The clamped value must reach the store as well, not just the getter. With -1 as the
        // stand-by a key that was never written fails, since no row expects it.
        QCOMPARE(Preferences::instance().getInt(key).value_or(-1), qint64(stored));
    }

    void oneSwitchWritesAllSevenKeys() {
        testing_support::TempStorage storage;
        // Stored before load(), so the later write has a value that differs from the default of 8
        // and must carry it through unharmed.
        Preferences::instance().setInt(QStringLiteral("mcq_auto_advance_secs"), 12);
        ReadingPrefs prefs;
        prefs.load();
        // Attached after load(), whose own signal would otherwise be counted along with the
        // setter's.
        QSignalSpy changed(&prefs, &ReadingPrefs::changed);
        prefs.setAutoAdvance(true);
        QCOMPARE(changed.count(), 1);
        const Preferences& p = Preferences::instance();
        QCOMPARE(p.getBool(QStringLiteral("mcq_auto_advance")), std::optional<bool>(true));
        QCOMPARE(p.getInt(QStringLiteral("mcq_auto_advance_secs")), std::optional<qint64>(12));
        // Nobody stored this key before, so finding false instead of an empty optional shows that
        // one setter writes the defaults of the others too.
        QCOMPARE(p.getBool(QStringLiteral("mcq_focus_mode")), std::optional<bool>(false));
        QCOMPARE(p.getBool(QStringLiteral("mcq_speed_reading")), std::optional<bool>(false));
        QCOMPARE(p.getInt(QStringLiteral("mcq_speed_wpm")), std::optional<qint64>(350));
        QCOMPARE(p.getBool(QStringLiteral("mcq_prompt_confidence")), std::optional<bool>(true));
        QCOMPARE(p.getBool(QStringLiteral("mcq_tts_auto_start")), std::optional<bool>(false));
    }

    // Each switch of the settings screen flips its own preference and no other; the subtitles
    // carry the current delay and pace.
    void eachSwitchWritesItsKey_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("before");
        // The title finds the switch on the screen, the key finds its stored value, and before is
        // the state of a first run.
        QTest::newRow("focus") << "Focus mode" << "mcq_focus_mode" << false;
        QTest::newRow("auto-advance") << "Auto-advance after answer" << "mcq_auto_advance" << false;
        QTest::newRow("speed") << "Speed-reading mode" << "mcq_speed_reading" << false;
        QTest::newRow("confidence") << "Prompt for confidence before reveal" << "mcq_prompt_confidence" << true;
        QTest::newRow("read aloud") << "Auto-start TTS on explanation open" << "mcq_tts_auto_start" << false;
    }
    void eachSwitchWritesItsKey() {
        QFETCH(QString, title);
        QFETCH(QString, key);
        QFETCH(bool, before);
        testing_support::TempStorage storage;
        ReadingPrefs prefs;
        ReadingSettingsScreen screen(&prefs);
        screen.show();
        // The switch may not exist right after show(), so this lets the event loop run until it
        // does; only then is it fetched and clicked.
        QTRY_VERIFY(screen.switchFor(title));
        KitSwitch* toggle = screen.switchFor(title);
        QCOMPARE(toggle->isChecked(), before);
        toggle->click();
        const QStringList keys{"mcq_focus_mode", "mcq_auto_advance", "mcq_speed_reading", "mcq_prompt_confidence", "mcq_tts_auto_start"};
        for (const QString& k : keys) {
            // Of these five, the confidence prompt alone starts switched on.
            const bool fresh = k == QLatin1String("mcq_prompt_confidence");
            // The clicked key must hold the opposite of its first state and the rest their
            // defaults. In the confidence row all five are therefore false.
            QCOMPARE(Preferences::instance().getBool(k), std::optional<bool>(k == key ? !before : fresh));
        }
        // The click also writes the two numbers, although no switch changes them.
        QCOMPARE(Preferences::instance().getInt(QStringLiteral("mcq_auto_advance_secs")), std::optional<qint64>(8));
        QCOMPARE(Preferences::instance().getInt(QStringLiteral("mcq_speed_wpm")), std::optional<qint64>(350));
        // The subtitles have no name to search by here, so the texts of all labels are gathered
        // and the two sentences looked up among them.
        QStringList texts;
        for (KitText* t : screen.findChildren<KitText*>()) texts << t->text();
        QVERIFY(texts.contains(QStringLiteral("After viewing answer for 8s, auto-jump to next Q")));
        QVERIFY(texts.contains(QStringLiteral("Larger font · auto-paced at 350 WPM")));
    }
};

REGISTER_TEST(ReadingPrefsTest);
#include "reading_prefs_test.moc"
