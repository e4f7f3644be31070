#include <QCoroTimer>
#include <QTest>

#include "app/modules/notes_library/store/srs_settings_form.h"
#include "tests/support/await_task.h"
#include "tests/support/test_registry.h"

using testing_support::awaitTask;

namespace {

// A settings server that stores or refuses each save, taking a moment to answer, and a device
// reminder whose calls are recorded.
struct SettingsFake {
    bool stores = true;
    int updates = 0;
    QStringList reminder;

    // The update and reminder callbacks capture this, so the fake must neither move nor die while
    // a form holds them. Each test declares it before the form, which is therefore destroyed
    // first.
    SrsSettingsForm::Source source() {
        SrsSettingsForm::Source s;
        s.settings = []() -> QCoro::Task<SrsSettings> {
            SrsSettings stored;
            // Both stored values differ from what the save test edits them to (35 and 07:05), so
            // an edit that was lost would show.
            stored.dailyTarget = 30;
            stored.reminderTime = QStringLiteral("09:15");
            co_return stored;
        };
        s.update = [this](qint64 target, bool on, QString time) -> QCoro::Task<SrsSettingsSave> {
            // Counted before the wait, so a second request would show up even while the first is
            // still unanswered.
            ++updates;
            // The pause keeps the first save unfinished while the second begins. An answer without
            // suspension would end the first save before the second call, and the double tap would
            // go untested.
            auto wait = QCoro::sleepFor(std::chrono::milliseconds(20));
            co_await std::move(wait);
            SrsSettingsSave answer;
            answer.saved = stores;
            if (stores) {
                answer.settings.dailyTarget = target;
                answer.settings.reminderEnabled = on;
                answer.settings.reminderTime = time;
            }  // else the client's defaults: target 20
            co_return answer;
        };
        s.scheduleReminder = [this](QString time) { reminder << QStringLiteral("schedule ") + time; };
        s.cancelReminder = [this] { reminder << QStringLiteral("cancel"); };
        return s;
    }
};

}  // namespace

// The settings form: what a save reports, what it keeps, and the device reminder.
class SrsSettingsFormTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this before save(), which then runs once per row. The refused row still expects
    // the reminder to be scheduled: the device follows the form's choice, not the server's answer.
    void save_data() {
        QTest::addColumn<bool>("stores");
        QTest::addColumn<bool>("reminderOn");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("reminder");
        QTest::newRow("stored") << true << true << true << "Saved · target 35" << QStringList{"schedule 07:05"};
        // A failed save is told apart from a stored one and never reads "Saved · target 20".
        QTest::newRow("refused") << false << true << false
                                 << "Couldn't save your settings. Check your connection and try again."
                                 << QStringList{"schedule 07:05"};
        QTest::newRow("reminder off") << true << false << true << "Saved · target 35" << QStringList{"cancel"};
    }
    void save() {
        QFETCH(bool, stores);
        QFETCH(bool, reminderOn);
        QFETCH(bool, saved);
        QFETCH(QString, message);
        QFETCH(QStringList, reminder);
        SettingsFake fake;
        fake.stores = stores;
        SrsSettingsForm form(fake.source());
        // Loading has to finish before the edits, because the step starts from the loaded 30 and
        // one step up gives the 35 expected below.
        awaitTask(form.load());
        QCOMPARE(form.dailyTarget(), 30);
        form.stepTarget(+1);
        form.setReminderTime(7, 5);
        form.setReminderOn(reminderOn);
        auto first = form.save();
        auto second = form.save();  // a second tap while the first runs sends nothing
        const SrsSettingsForm::SaveOutcome outcome = awaitTask(std::move(first));
        // An ignored save is recognised by its empty message. Both tasks are awaited before the
        // form and the fake go out of scope.
        QVERIFY(awaitTask(std::move(second)).message.isEmpty());
        QCOMPARE(fake.updates, 1);
        QCOMPARE(outcome.saved, saved);
        QCOMPARE(outcome.message, message);
        QCOMPARE(fake.reminder, reminder);
        // The edits stay on screen either way.
        QCOMPARE(form.dailyTarget(), 35);
        QCOMPARE(form.reminderTime(), QStringLiteral("07:05"));
        QVERIFY(!form.saving());
    }

    // Targets move along multiples of five between 10 and 100. From 23 one step up gives 25, not
    // 28; from 3 it gives 15, the same as a step from 10.
    void steps_data() {
        QTest::addColumn<qint64>("stored");
        QTest::addColumn<int>("steps");
        QTest::addColumn<qint64>("target");
        QTest::newRow("up") << qint64(20) << 1 << qint64(25);
        QTest::newRow("floor") << qint64(10) << -1 << qint64(10);
        QTest::newRow("ceiling") << qint64(100) << 2 << qint64(100);
        QTest::newRow("stored below the range") << qint64(3) << 1 << qint64(15);
        QTest::newRow("stored off the grid") << qint64(23) << 1 << qint64(25);
    }
    void steps() {
        QFETCH(qint64, stored);
        QFETCH(int, steps);
        QFETCH(qint64, target);
        SettingsFake fake;
        SrsSettingsForm form(fake.source());
        form.setDailyTarget(stored);
        form.stepTarget(steps);
        QCOMPARE(form.dailyTarget(), target);
    }

    // Text that does not hold numbers falls back to 8:00 instead of reporting an error.
    void time_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("hour");
        QTest::addColumn<int>("minute");
        QTest::newRow("normal") << "21:45" << 21 << 45;
        QTest::newRow("no colon") << "8" << 8 << 0;
        QTest::newRow("not numbers") << "ab:cd" << 8 << 0;
    }
    void time() {
        QFETCH(QString, text);
        QFETCH(int, hour);
        QFETCH(int, minute);
        const QPair<int, int> parts = SrsSettingsForm::timeParts(text);
        QCOMPARE(parts.first, hour);
        QCOMPARE(parts.second, minute);
        // Hour and minute are padded to two digits each, the form setReminderTime(7, 5) also
        // leaves in the form.
        QCOMPARE(SrsSettingsForm::timeText(7, 5), QStringLiteral("07:05"));
    }
};

// The .moc include that follows is needed because the Q_OBJECT class is declared in a source file;
// without it the class's meta-object code would be missing at link time.
REGISTER_TEST(SrsSettingsFormTest);
#include "srs_settings_form_test.moc"
