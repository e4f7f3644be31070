/*
 * Records, patches, clears and reloads the continue cards through the service, then checks them
 * both as entries and as the raw JSON kept in the preferences. Each test function and data row
 * gets a fresh world, so no card leaks from one to the next. Time moves only when a test advances
 * the world's clock, which is how cards get distinct ages for the newest-first order.
 */
#include <QTest>

#include "app/services/storage/preferences.h"
#include "tests/app/modules/attempt_engine/store/attempt_world.h"
#include "tests/app/storage_services/log_capture.h"
#include "tests/support/test_registry.h"

using attempt_testing::AttemptWorld;
using storage_services_testing::LogCapture;

// The continue cards: one per kind, replaced whole by a new record, patched by the sectioned
// orchestrator, read newest first, and kept across odd stored values.
class SmartResumeTest : public QObject {
    Q_OBJECT
    std::unique_ptr<AttemptWorld> world_;
    SmartResumeService& cards() { return world_->services().smartResume(); }
    // Dereferences the stored string at once, so call it only when something has been written
    // under the key.
    Json stored() { return Json::parse(world_->prefs().getString(SmartResumeService::kKey)->toStdString()); }

private slots:
    void init() { world_ = std::make_unique<AttemptWorld>(); }
    void cleanup() { world_.reset(); }

    void recordingReplacesTheKindsCard() {
        // The last argument is the remaining seconds; the later call without it leaves that key
        // null.
        QVERIFY(cards().recordMockExam(3, "exam-1", "Grand Mock", 20, "ue-1", 1200));
        QVERIFY(cards().patchExtras(Json{{"mode", "sectioned"}, {"currentSectionIndex", 1}}));
        QCOMPARE(cards().latest()->extras["mode"].get<std::string>(), std::string("sectioned"));
        QCOMPARE(cards().latest()->extras["currentSectionIndex"].get<int>(), 1);  // every key of the patch lands
        // Without a step of the clock the records would share one time, and newest first could not
        // tell them apart.
        world_->clock().advance(1000);
        cards().recordVideo(QStringLiteral("Cardiology"), "ECG basics", std::nullopt, "lec-4");
        world_->clock().advance(1000);
        cards().recordMockExam(4, "exam-1", "Grand Mock", 20, "ue-1");
        const ResumeEntry mock = *cards().latest();
        // The first argument is shown as given, not raised by one: 4 gives "Q4", and progress is 4
        // / 20 = 0.2.
        QCOMPARE(mock.subtitle, QStringLiteral("Q4 of 20"));
        QCOMPARE(mock.progress, 0.2);
        QVERIFY(!mock.extras.contains("mode"));  // the sectioned keys are gone until the next patch
        // The key must be present and hold null: `mock` is const, and reading a missing key
        // through the const operator[] is not allowed.
        QVERIFY(mock.extras["remainingSeconds"].is_null());
        // The replaced card keeps its place in the stored object; a new kind goes last.
        QCOMPARE(QString::fromStdString(stored().begin().key()), QStringLiteral("mockExam"));
        QCOMPARE(stored().size(), std::size_t(2));
        QCOMPARE(cards().all().size(), 2);
        QCOMPARE(cards().all().last().kind, ResumeKind::video);
        QCOMPARE(cards().all().last().subtitle, QStringLiteral("Cardiology"));
    }

    void subtitles_data() {
        // QVariant columns let a row tell a missing value, QVariant(), from an empty string,
        // QVariant("").
        QTest::addColumn<QVariant>("topic");
        QTest::addColumn<QVariant>("subject");
        QTest::addColumn<QString>("subtitle");
        QTest::newRow("topic") << QVariant("Arrhythmia") << QVariant("Cardiology") << "Arrhythmia";
        QTest::newRow("empty topic is kept") << QVariant("") << QVariant("Cardiology") << "";
        QTest::newRow("no topic") << QVariant() << QVariant("Cardiology") << "Cardiology";
        // The fallback is the fixed word "Lecture", not the title, which is "Lecture 1" in each
        // row.
        QTest::newRow("neither") << QVariant() << QVariant() << "Lecture";
    }
    void subtitles() {
        QFETCH(QVariant, topic);
        QFETCH(QVariant, subject);
        QFETCH(QString, subtitle);
        // Tests isValid, not emptiness, so that "" arrives as a present, empty topic.
        const auto opt = [](const QVariant& v) { return v.isValid() ? std::optional(v.toString()) : std::nullopt; };
        cards().recordVideo(opt(subject), "Lecture 1", opt(topic), "lec-1");
        QCOMPARE(cards().latest()->subtitle, subtitle);
    }

    void otherKinds() {
        // A mock with no questions must not divide by its total; progress is then a plain 0.0.
        cards().recordMockExam(1, "exam-1", "Empty mock", 0, "ue-0");
        QCOMPARE(cards().latest()->subtitle, QStringLiteral("Q1 of 0"));
        QCOMPARE(cards().latest()->progress, 0.0);
        world_->clock().advance(1000);
        // With an empty last argument the card falls back to a fixed title.
        cards().recordLiveClass(60, "https://meet.example/1", "meet-1", "2025-11-20T10:00:00", "");
        QCOMPARE(cards().latest()->title, QStringLiteral("Live class"));
        QCOMPARE(cards().latest()->subtitle, QStringLiteral("Tap to rejoin Zoom"));
        cards().clear(ResumeKind::mockExam);
        // Clearing a kind that has no card still reports success and leaves the live class card
        // alone.
        QVERIFY(cards().clear(ResumeKind::customTest));
        QCOMPARE(cards().all().size(), 1);
        cards().clear(ResumeKind::liveClass);
        QVERIFY(!cards().latest());
        // Patching with no mock card succeeds but creates none: the stored object stays, with no
        // entries, which is also why stored() can still parse it.
        QVERIFY(cards().patchExtras(Json{{"mode", "sectioned"}}));
        QCOMPARE(stored().size(), std::size_t(0));
    }

    void oddStoredValues() {
        // The outer key is the slot and the inner "kind" says what the card is, and here the two
        // disagree on purpose. The third card also lacks a subtitle and progress, and is kept all
        // the same.
        world_->prefs().setString(SmartResumeService::kKey,
                                  R"({"lecture":{"kind":"video","primaryId":"l1","title":"T","subtitle":"S","progress":0.5},)"
                                  R"("customTest":{"kind":"mystery","primaryId":"c1","title":7},)"
                                  R"("mockExam":{"kind":"holiday","primaryId":"m1","title":"Mock"}})");
        const QList<ResumeEntry> all = cards().all();
        QCOMPARE(all.size(), 2);  // the card whose title is a number is dropped
        QCOMPARE(all.first().kind, ResumeKind::video);  // kept in the note slot, its own kind read as is
        QCOMPARE(all.last().kind, ResumeKind::note);    // a kind that names none reads as a note
        // Valid JSON, but not an object, so the load as a whole fails instead of dropping single
        // cards. The same service sees this new value, so the earlier result is not reused.
        world_->prefs().setString(SmartResumeService::kKey, "[1,2]");
        // Has to exist before all() is called, to catch the line logged during the load.
        LogCapture log(QStringLiteral("SmartResumeService load failed: "));
        QVERIFY(cards().all().isEmpty());
        QCOMPARE(log.lines().size(), 1);
    }
};

REGISTER_TEST(SmartResumeTest);
#include "smart_resume_test.moc"
