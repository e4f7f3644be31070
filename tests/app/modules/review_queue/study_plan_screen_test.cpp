/*
 * Drives StudyPlanScreen through McqReviewService over a fake transport, so each figure checked
 * has gone from a JSON reply through the service to a shown label or tile. A case builds its own
 * PlanScreenWorld, which scripts the plan's GET reply while the screen is still hidden. It then
 * calls open(), and reads labels and tiles after that has returned true. The toggle cases also
 * script a PATCH reply and wait for the screen's settled signal before they compare the request
 * and the plan.
 */
#include <QSignalSpy>
#include <QTest>

#include "app/helpers/service_roots.h"
#include "app/modules/review_queue/store/mcq_review_service.h"
#include "app/modules/review_queue/store/review_figures.h"
#include "app/modules/review_queue/view/study_plan_screen.h"
#include "app/widgets/kit_text.h"
#include "tests/support/fake_transport.h"
#include "tests/support/temp_storage.h"
#include "tests/support/test_registry.h"

namespace {

using Answer = testing_support::FakeTransport::Answer;
using review_figures::Tone;
// Scripted replies are matched by method and path, so the scheme and host of the API root are
// dropped and its path is kept in front of the endpoint.
QString planPath(const QString& endpoint) { return QUrl(ServiceRoots::apiRoot()).path() + endpoint; }

// A plan without an exam date, whose completed count (2) is the server's and not the tiles'.
const char* kPlan = R"({"data":{"completed_count":2,"items":[
  {"_id":"i-done","day_offset":0,"kind":"rest","title":"Rest","status":"completed"},
  {"_id":"i-skip","day_offset":4,"kind":"mcq_practice","title":"Drill renal","status":"skipped","estimated_minutes":25}]}})";

// Member order matters: the screen holds a pointer to the service, so it is declared last, built
// last and destroyed first, while storage and transport outlast them both.
struct PlanScreenWorld {
    testing_support::TempStorage storage;
    testing_support::FakeTransport net;
    McqReviewService service;
    StudyPlanScreen screen{&service};

    explicit PlanScreenWorld(const char* plan = kPlan) {
        net.on("GET", planPath(QStringLiteral("/duzeri/study-plan")), Answer::json(200, plan));
        screen.resize(900, 640);
    }
    // Waits for the end of loading and for a visible header text, for 5 s at most. On a timeout it
    // returns false, so callers verify it before they use the pointers from shownText() and
    // tile().
    bool open() {
        screen.show();
        return QTest::qWaitFor([&] { return !screen.loading() && shownText(QStringLiteral("examDistance")) != nullptr; }, 5000);
    }
    // Looks among all texts of that name for one not hidden inside the screen, and gives null when
    // there is none.
    KitText* shownText(const QString& name) const {
        for (KitText* t : screen.findChildren<KitText*>(name))
            if (t->isVisibleTo(&screen)) return t;
        return nullptr;
    }
    // The index counts visible tiles only, in child order. An index past the last one gives null,
    // which emptyPlan() uses to show that there are no tiles.
    QWidget* tile(int index) const {
        QList<QWidget*> out;
        for (QWidget* t : screen.findChildren<QWidget*>(QStringLiteral("planTile")))
            if (t->isVisibleTo(&screen)) out << t;
        return index < out.size() ? out[index] : nullptr;
    }
};

}  // namespace

// The plan screen's own rules against scripted replies: the header's figures, the day badge,
// which way a tap toggles, and a refused toggle.
class StudyPlanScreenTest : public QObject {
    Q_OBJECT

private slots:
    void kindLooks_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<Tone>("tone");
        QTest::newRow("deep dive") << "deep_dive" << "menu_book" << Tone::indigo;
        QTest::newRow("mcq practice") << "mcq_practice" << "quiz" << Tone::blue;
        QTest::newRow("review queue") << "review_queue" << "repeat" << Tone::orange;
        QTest::newRow("mock exam") << "mock_exam" << "assignment_turned_in" << Tone::darkRed;
        QTest::newRow("flashcards") << "flashcards" << "style" << Tone::purple;
        QTest::newRow("rest") << "rest" << "bedtime" << Tone::grey;
        // A kind outside the six above still gets a look, the task_alt icon in teal.
        QTest::newRow("any other") << "osce" << "task_alt" << Tone::teal;
    }
    void kindLooks() {
        QFETCH(QString, kind);
        QFETCH(QString, icon);
        QFETCH(Tone, tone);
        QCOMPARE(review_figures::planKindLook(kind).icon, icon);
        QCOMPARE(review_figures::planKindLook(kind).tone, tone);
    }

    // In "2/2 done" the first figure is completed_count and the second the number of items;
    // counting completed tiles would give 1. Days are shown from one, so day_offset 4 reads "Day
    // 5", and a skipped task reads "to do".
    void headerIsTheServersCount() {
        PlanScreenWorld w;
        QVERIFY(w.open());
        QCOMPARE(w.shownText(QStringLiteral("examDistance"))->text(), QStringLiteral("Exam in 0 days"));
        QCOMPARE(w.shownText(QStringLiteral("doneCount"))->text(), QStringLiteral("2/2 done"));
        QCOMPARE(w.tile(0)->accessibleName(), QStringLiteral("Day 1: Rest, done"));
        QCOMPARE(w.tile(1)->accessibleName(), QStringLiteral("Day 5: Drill renal, to do"));
    }

    // This reply has no completed_count, and the header must then read 0.
    void emptyPlan() {
        PlanScreenWorld w(R"({"data":{"items":[],"status":"active"}})");
        QVERIFY(w.open());
        QCOMPARE(w.shownText(QStringLiteral("doneCount"))->text(), QStringLiteral("0/0 done"));
        QVERIFY(!w.tile(0));
    }

    // A completed task goes back to pending; any other status becomes completed. The tile waits
    // for the server's copy, and a refused change leaves the plan as it was.
    void tapToggles_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("itemId");
        QTest::addColumn<QByteArray>("sent");
        QTest::addColumn<int>("status");
        QTest::newRow("completed to pending") << 0 << "i-done" << QByteArray(R"({"status":"pending"})") << 200;
        QTest::newRow("skipped to completed") << 1 << "i-skip" << QByteArray(R"({"status":"completed"})") << 200;
        QTest::newRow("refused") << 1 << "i-skip" << QByteArray(R"({"status":"completed"})") << 404;
    }
    void tapToggles() {
        QFETCH(int, index);
        QFETCH(QString, itemId);
        QFETCH(QByteArray, sent);
        QFETCH(int, status);
        PlanScreenWorld w;
        const QString patch = planPath(QStringLiteral("/duzeri/study-plan/item/") + itemId);
        // The reply differs from the first plan in both figures, so "7/1 done" can only come from
        // taking over the returned plan. The 404 row carries the same body, which must be ignored.
        w.net.on("PATCH", patch, Answer::json(status, R"({"data":{"completed_count":7,"items":[{"_id":"i-done","status":"pending"}]}})"));
        QVERIFY(w.open());
        QSignalSpy settled(&w.screen, &StudyPlanScreen::settled);
        // The tile needs its laid-out width before the click, because the click goes to the middle
        // of the widget.
        QTRY_VERIFY(w.tile(index)->width() > 0);
        QTest::mouseClick(w.tile(index), Qt::LeftButton);
        QTRY_COMPARE(settled.count(), 1);
        QCOMPARE(w.net.count("PATCH", patch), 1);
        // The PATCH is still the last request here, so no reload of the plan has followed it by
        // the time the change settles.
        QCOMPARE(w.net.requests.last().body, sent);
        QCOMPARE(w.screen.plan()->completedCount, qint64(status == 200 ? 7 : 2));
        QTRY_COMPARE(w.shownText(QStringLiteral("doneCount"))->text(), status == 200 ? QStringLiteral("7/1 done") : QStringLiteral("2/2 done"));
    }
};

REGISTER_TEST(StudyPlanScreenTest);
#include "study_plan_screen_test.moc"
