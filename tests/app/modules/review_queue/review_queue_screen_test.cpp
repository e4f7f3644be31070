#include <QSignalSpy>
#include <QTest>

#include "app/helpers/service_roots.h"
#include "app/modules/review_queue/store/mcq_review_service.h"
#include "app/modules/review_queue/view/grade_button.h"
#include "app/modules/review_queue/view/review_queue_screen.h"
#include "app/widgets/kit_text.h"
#include "tests/support/fake_transport.h"
#include "tests/support/temp_storage.h"
#include "tests/support/test_registry.h"

namespace {

using Answer = testing_support::FakeTransport::Answer;
QString queuePath(const QString& endpoint) { return QUrl(ServiceRoots::apiRoot()).path() + endpoint; }

const char* kTwoDue = R"({"data":{"items":[
  {"_id":"rq-1","topic_name":"","difficulty":"Tough","repetition_count":3,"interval_days":6},
  {"_id":"rq-2","topic_name":"Shock","difficulty":"","repetition_count":0,"interval_days":1}],"total_due":2}})";

// The queue screen over a scripted server: two due items and the counters.
struct QueueScreenWorld {
    testing_support::TempStorage storage;
    testing_support::FakeTransport net;
    McqReviewService service;
    ReviewQueueScreen screen{&service};

    explicit QueueScreenWorld(const char* stats = R"({"data":{"due_today":0,"active_count":0,"mastered_count":0,"accuracy_pct":0}})",
                              const char* due = kTwoDue) {
        net.on("GET", queuePath(QStringLiteral("/review-queue/due")), Answer::json(200, due));
        net.on("GET", queuePath(QStringLiteral("/review-queue/stats")), Answer::json(200, stats));
        screen.resize(900, 640);
    }
    bool open() {
        screen.show();
        // The loaded children show on the next turn of the event loop: wait for the header.
        return QTest::qWaitFor([&] { return !screen.loading() && accessibleNames().join('|').contains(QStringLiteral("Due: ")); }, 5000);
    }
    QStringList accessibleNames() const {
        QStringList out;
        for (QWidget* w : screen.findChildren<QWidget*>())
            if (w->isVisibleTo(&screen) && !w->accessibleName().isEmpty()) out << w->accessibleName();
        return out;
    }
    QStringList texts() const {
        QStringList out;
        for (KitText* t : screen.findChildren<KitText*>())
            if (t->isVisibleTo(&screen)) out << t->text();
        return out;
    }
    GradeButton* grade(int ease) {
        for (GradeButton* b : screen.findChildren<GradeButton*>())
            if (b->isVisibleTo(&screen) && b->ease() == ease) return b;
        return nullptr;
    }
};

}  // namespace

// The queue screen's own rules against scripted replies: the header's four counters, the item's
// chips and line, each grade button's ease, and a grade the server refused.
class ReviewQueueScreenTest : public QObject {
    Q_OBJECT

private slots:
    void headerAndCurrentItem() {
        QueueScreenWorld w(R"({"data":{"due_today":7,"active_count":12,"mastered_count":3,"accuracy_pct":64}})");
        QVERIFY(w.open());
        const QStringList names = w.accessibleNames();
        for (const char* cell : {"Due: 7", "Active: 12", "Mastered: 3", "Accuracy: 64%"}) QVERIFY2(names.contains(QString::fromUtf8(cell)), cell);
        // The first item has a difficulty but no topic: one chip, upper-cased.
        QVERIFY(names.contains(QStringLiteral("TOUGH")));
        QVERIFY(!names.contains(QString()));
        const QStringList texts = w.texts();
        QVERIFY(texts.contains(QStringLiteral("Reps: 3 · Interval: 6d")));
        QVERIFY(texts.contains(QStringLiteral("Question — open in exam to review")));
        QVERIFY(texts.contains(QStringLiteral("Use \"Show in exam\" below to attempt this question, then come back to grade.")));
    }

    void zeroCountersAndTheCaughtUpBlock() {
        QueueScreenWorld w(R"({"data":{}})", R"({"data":{"items":[]}})");
        QVERIFY(w.open());
        const QStringList names = w.accessibleNames();
        for (const char* cell : {"Due: 0", "Active: 0", "Mastered: 0", "Accuracy: 0%"}) QVERIFY2(names.contains(QString::fromUtf8(cell)), cell);
        const QStringList texts = w.texts();
        QVERIFY(texts.contains(QStringLiteral("All caught up")));
        QVERIFY(texts.contains(QStringLiteral("No reviews due right now. Come back later or open an exam to add more.")));
        QVERIFY(!w.screen.findChild<QWidget*>(QStringLiteral("queueProgress")));
        QVERIFY(!w.grade(0));
    }

    // Each button of the bar, by its label and sub-label, sends its own ease for the current item.
    void eachGradeSendsItsEase_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("ease");
        QTest::newRow("Blackout") << "Blackout: Forgot" << 0;
        QTest::newRow("Hard") << "Hard: Struggle" << 2;
        QTest::newRow("Good") << "Good: Got it" << 4;
        QTest::newRow("Easy") << "Easy: No effort" << 5;
    }
    void eachGradeSendsItsEase() {
        QFETCH(QString, name);
        QFETCH(int, ease);
        QueueScreenWorld w;
        w.net.on("POST", queuePath(QStringLiteral("/review-queue/rq-1/grade")), Answer::json(200, R"({"data":{"_id":"rq-1"}})"));
        QVERIFY(w.open());
        GradeButton* button = w.grade(ease);
        QVERIFY(button);
        QTRY_VERIFY(button->width() > 0);
        QCOMPARE(button->accessibleName(), name);
        QSignalSpy settled(&w.screen, &ReviewQueueScreen::settled);
        QTest::mouseClick(button, Qt::LeftButton);
        QTRY_COMPARE(settled.count(), 1);
        QVERIFY(w.open());
        QCOMPARE(w.net.count("POST", queuePath(QStringLiteral("/review-queue/rq-1/grade"))), 1);
        QCOMPARE(w.net.requests.last().body, QByteArray("{\"ease\":") + QByteArray::number(ease) + '}');
        // The next item is current: its topic chip shows and the difficulty chip does not.
        QCOMPARE(w.screen.items().first().id, QStringLiteral("rq-2"));
        QTRY_VERIFY(w.accessibleNames().contains(QStringLiteral("Shock")));
        QVERIFY(!w.accessibleNames().contains(QStringLiteral("TOUGH")));
    }

    // A grade the server refused still moves on (the item stays due there and returns at the
    // next load); the header keeps the counters as loaded.
    void refusedGradeMovesOn() {
        QueueScreenWorld w(R"({"data":{"due_today":2}})");
        w.net.on("POST", queuePath(QStringLiteral("/review-queue/rq-1/grade")), Answer::json(404, "{}"));
        QVERIFY(w.open());
        QSignalSpy settled(&w.screen, &ReviewQueueScreen::settled);
        QTRY_VERIFY(w.grade(4)->width() > 0);
        QTest::mouseClick(w.grade(4), Qt::LeftButton);
        QTRY_COMPARE(settled.count(), 1);
        QCOMPARE(w.screen.items().size(), 1);
        QTRY_VERIFY(w.accessibleNames().contains(QStringLiteral("Due: 2")));
        QVERIFY(qAbs(w.screen.progress() - 0.5) < 1e-9);
    }
};

REGISTER_TEST(ReviewQueueScreenTest);
#include "review_queue_screen_test.moc"
