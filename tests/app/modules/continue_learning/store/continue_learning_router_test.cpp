/*
 * Checks the plan, made of a route name, an argument map and a failure text, that
 * ContinueLearningRouterPlan works out for an item. Tests start from a bare item and add fields
 * one at a time, planning again after a change because a plan is a value worked out from the item
 * as it was. stagedSession is checked beside it: it gives the session to hand over to the reopened
 * exam, either the one saved in the item or one built from the item's fields. No screen is opened.
 */
#include <QTest>

#include "app/models/test_exam_paper_list_model.h"

#include "app/modules/continue_learning/store/continue_learning_router_plan.h"
#include "tests/support/test_registry.h"

namespace {

// Besides the kind, just the id and title are set. "row-1" turning up in a plan therefore means
// that no more specific id was found.
ContinueLearningItem routerItem(ContinueLearningKind kind) {
    ContinueLearningItem item;
    item.kind = kind;
    item.id = QStringLiteral("row-1");
    item.title = QStringLiteral("Grand Test");
    return item;
}

}  // namespace

// The route and argument map each kind reopens on.
class ContinueLearningRouterTest : public QObject {
    Q_OBJECT
private slots:
    void serverAndContentRoutes() {
        ContinueLearningItem mock = routerItem(ContinueLearningKind::serverMock);
        ContinueLearningRoutePlan plan = ContinueLearningRouterPlan::plan(mock);
        QCOMPARE(plan.route, QStringLiteral("allselecttestlist"));
        // Without an examId the row's own id is used. Once examId is set below, it takes over.
        QCOMPARE(plan.arguments.value("id").toString(), QStringLiteral("row-1"));
        QCOMPARE(plan.arguments.value("showPredictive").toBool(), true);
        mock.examId = QStringLiteral("exam-7");
        mock.categoryId = QStringLiteral("cat-mocks");
        QCOMPARE(ContinueLearningRouterPlan::plan(mock).arguments.value("id").toString(), QStringLiteral("exam-7"));
        // Its page gets the mock's series, from which it reads the paper the series lists.
        const auto paper = ContinueLearningRouterPlan::plan(mock).arguments.value("testExamPaperListModel").value<TestExamPaperListModel>();
        // The series model travels inside a QVariant. Had the plan stored another type, value()
        // would give a default-made model and these ids would not match.
        QCOMPARE(paper.sId, std::optional<QString>(QStringLiteral("exam-7")));
        QCOMPARE(paper.categoryId, std::optional<QString>(QStringLiteral("cat-mocks")));

        plan = ContinueLearningRouterPlan::plan(routerItem(ContinueLearningKind::serverExam));
        QCOMPARE(plan.route, QStringLiteral("selecttestlist"));
        // The whole map is compared, so an argument added to this route fails here until it is
        // listed.
        QCOMPARE(plan.arguments, (QVariantMap{{"id", "row-1"}, {"type", "topic"}}));

        ContinueLearningItem notes = routerItem(ContinueLearningKind::notes);
        // The topic is the last part of the trail, here "Liver". A subtitle of spaces gives an
        // empty topic name.
        notes.subtitle = QStringLiteral("Surgery › GI › Liver");
        plan = ContinueLearningRouterPlan::plan(notes);
        QCOMPARE(plan.route, QStringLiteral("notesreadview"));
        QCOMPARE(plan.arguments.value("topic_name").toString(), QStringLiteral("Liver"));
        QCOMPARE(plan.arguments.value("pageNo").toLongLong(), 0);
        notes.subtitle = QStringLiteral("   ");
        QCOMPARE(ContinueLearningRouterPlan::plan(notes).arguments.value("topic_name").toString(), QString());

        ContinueLearningItem video = routerItem(ContinueLearningKind::video);
        // An item without a position gives empty text, not "0". With one, the seconds are passed
        // as plain text: 754 becomes "754", not "12:34".
        QCOMPARE(ContinueLearningRouterPlan::plan(video).arguments.value("pauseTime").toString(), QString());
        QVERIFY(ContinueLearningRouterPlan::plan(video).arguments.value("categoryId").isNull());
        video.positionSeconds = 754;
        plan = ContinueLearningRouterPlan::plan(video);
        QCOMPARE(plan.route, QStringLiteral("videoplaydetail"));
        QCOMPARE(plan.arguments.value("pauseTime").toString(), QStringLiteral("754"));
        QCOMPARE(plan.arguments.value("topicId").toString(), QStringLiteral("row-1"));
    }

    // These rows share one route, and isPracticeExam tells practice from test. The error book
    // counts as practice, and a custom item without a module as a test. The failure text follows
    // the same split.
    void attemptRoutes_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("sessionType");  // -1: none
        QTest::addColumn<QString>("route");
        QTest::addColumn<bool>("practice");
        QTest::addColumn<bool>("fromBookmarks");
        QTest::addColumn<QString>("failure");
        using K = ContinueLearningKind;
        QTest::newRow("practice") << int(K::mcqPractice) << -1 << "practicetestExams" << true << false
                                  << "Could not open practice — try again from MCQ Bank";
        QTest::newRow("bookmark practice") << int(K::mcqPractice) << int(McqSessionType::bookmarkPractice) << "practicetestExams" << true
                                           << true << "Could not open practice — try again from MCQ Bank";
        QTest::newRow("error book") << int(K::errorBook) << -1 << "practicetestExams" << true << false
                                    << "Could not open practice — try again from MCQ Bank";
        QTest::newRow("test") << int(K::mcqTest) << -1 << "practicetestExams" << false << false
                              << "Could not open test — try again from MCQ Bank";
        QTest::newRow("custom without module") << int(K::custom) << -1 << "practicetestExams" << false << false
                                               << "Could not open test — try again from MCQ Bank";
    }
    void attemptRoutes() {
        QFETCH(int, kind);
        QFETCH(int, sessionType);
        QFETCH(QString, route);
        QFETCH(bool, practice);
        QFETCH(bool, fromBookmarks);
        QFETCH(QString, failure);
        ContinueLearningItem item = routerItem(ContinueLearningKind(kind));
        if (sessionType >= 0) item.sessionType = McqSessionType(sessionType);
        // Spaces count as no module id. This is what sends the custom row to the general exam
        // route and not to the custom module's own.
        item.customModuleId = QStringLiteral("   ");
        item.answeredCount = 6;
        const ContinueLearningRoutePlan plan = ContinueLearningRouterPlan::plan(item);
        QCOMPARE(plan.route, route);
        QCOMPARE(plan.arguments.value("isPracticeExam").toBool(), practice);
        // The key must be absent, not just false, when the attempt did not come from bookmarks.
        QCOMPARE(plan.arguments.contains("isFromBookmarks"), fromBookmarks);
        // startIndex is 0-based, so six answered questions lead to index 6, the seventh question.
        QCOMPARE(plan.arguments.value("startIndex").toLongLong(), 6);
        QCOMPARE(plan.failureText, failure);
        // A saved attempt reopens on the question it was left on, where its card says it stands.
        item.currentQuestionIndex = 3;
        QCOMPARE(ContinueLearningRouterPlan::plan(item).arguments.value("startIndex").toLongLong(), 3);
    }

    // Either sign makes a mock sectioned: the title's suffix or the paper's mode. The id comes
    // from the first usable id in the paper, else from the item.
    void mockRoutes_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("paper");
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("examId");
        QTest::newRow("title suffix") << QStringLiteral("Grand Test \u2014 Sections") << QString() << "startsectioninstructionscreen" << "row-1";
        // The title has no suffix, so the mode decides. The blank _id is passed over and the
        // number 512 is turned into text.
        QTest::newRow("paper mode") << "Grand Test" << R"({"mode":"sectioned","_id":" ","id":512})" << "startsectioninstructionscreen"
                                    << "512";
        // A paper that cannot be parsed gives neither a mode nor an id, so the mock opens as a
        // plain exam under the row's id.
        QTest::newRow("not json") << "Grand Test" << "{oops" << "examScreen" << "row-1";
        // The empty _id is passed over in favour of examId.
        QTest::newRow("examId key") << "Grand Test" << R"({"_id":"","examId":"ex-3"})" << "examScreen" << "ex-3";
        QTest::newRow("timed paper") << "Grand Test" << R"({"_id":"ex-4","time_duration":"01:00:00"})" << "examScreen" << "ex-4";
    }
    void mockRoutes() {
        QFETCH(QString, title);
        QFETCH(QString, paper);
        QFETCH(QString, route);
        QFETCH(QString, examId);
        ContinueLearningItem item = routerItem(ContinueLearningKind::mock);
        item.title = title;
        // The title suffix row leaves the paper unset, so its route rests on the title alone.
        if (!paper.isEmpty()) item.paperJson = paper;
        item.answeredCount = 12;
        item.sessionType = McqSessionType::mock;
        item.elapsedSeconds = 600;
        ContinueLearningRoutePlan plan = ContinueLearningRouterPlan::plan(item);
        QCOMPARE(plan.route, route);
        QCOMPARE(plan.arguments.value("id").toString(), examId);
        QCOMPARE(plan.failureText, QStringLiteral("Could not open mock — try again from Mock Exams"));
        if (route == QLatin1String("examScreen")) {
            // The timed exam the mock was first sat in, at the question the handed-over
            // session names, with the paper's time less the time booked.
            QCOMPARE(plan.arguments.value("type").toString(), QStringLiteral("MockExam"));
            // The rows that reach this branch have a session type and some paper text, which is
            // what staging needs, so there is a session to read even for "{oops". With no saved
            // index it starts at the answered count, 12.
            QCOMPARE(ContinueLearningRouterPlan::stagedSession(item)->currentQuestionIndex, 12);
            item.currentQuestionIndex = 3;
            QCOMPARE(ContinueLearningRouterPlan::stagedSession(item)->currentQuestionIndex, 3);
            // One hour less the 600 seconds spent is 3000 seconds, "00:50:00". A paper without
            // time_duration gives an empty text.
            QCOMPARE(plan.arguments.value("remainingTime").toString(),
                     paper.contains(QLatin1String("time_duration")) ? QStringLiteral("00:50:00") : QString());
        } else {
            // In a sectioned mock the answered count, 12, stands in until the question index
            // within the current section is known. After that the index, 4, wins.
            QCOMPARE(plan.arguments.value("resumeQuestionIndex").toLongLong(), 12);
            item.currentSectionQuestionIndex = 4;
            QCOMPARE(ContinueLearningRouterPlan::plan(item).arguments.value("resumeQuestionIndex").toLongLong(), 4);
        }
    }

    void customModuleReopensItsAttempt() {
        ContinueLearningItem item = routerItem(ContinueLearningKind::custom);
        // A real module id is what selects the custom module's route, its arguments and its own
        // failure text.
        item.customModuleId = QStringLiteral("mod-4");
        item.userExamId = QStringLiteral("ue-4");
        item.sessionType = McqSessionType::customTest;
        item.answeredCount = 3;
        const ContinueLearningRoutePlan plan = ContinueLearningRouterPlan::plan(item);
        QCOMPARE(plan.route, QStringLiteral("customTestExams"));
        QCOMPARE(plan.arguments.value("testId").toString(), QStringLiteral("mod-4"));
        QCOMPARE(plan.arguments.value("isResume").toBool(), true);
        QCOMPARE(plan.arguments.value("userexamId").toString(), QStringLiteral("ue-4"));
        // queNo is 1-based, unlike startIndex on the general route: three answered questions lead
        // to number 4.
        QCOMPARE(plan.arguments.value("queNo").toLongLong(), 4);
        QCOMPARE(plan.failureText, QStringLiteral("Could not open custom module — open from Custom Modules"));
    }

    // Fields are added one by one to show what staging needs. A session type alone is not enough,
    // and neither is an item without one, but a type with paper text is, even if the paper is just
    // "{}".
    void staging() {
        ContinueLearningItem item = routerItem(ContinueLearningKind::mcqTest);
        QVERIFY(!ContinueLearningRouterPlan::stagedSession(item));
        item.sessionType = McqSessionType::test;
        QVERIFY(!ContinueLearningRouterPlan::stagedSession(item));
        item.paperJson = QStringLiteral("{}");
        item.userExamId = QStringLiteral("ue-1");
        item.answeredCount = 5;
        const std::optional<McqSessionState> staged = ContinueLearningRouterPlan::stagedSession(item);
        QVERIFY(staged);
        QCOMPARE(staged->userExamId, std::optional<QString>(QStringLiteral("ue-1")));
        // The index is taken from the answered count, as no question index was set.
        QCOMPARE(staged->currentQuestionIndex, 5);
        // An item from a saved session stages that session itself, answers and all.
        McqSessionState saved;
        saved.sessionId = QStringLiteral("s-2");
        // A single empty answer marks the saved session, so a size of 1 shows that it was used and
        // not one built from the item's fields.
        saved.answers = {McqQuestionAnswer{}};
        item.savedSession = saved.toMap();
        QCOMPARE(ContinueLearningRouterPlan::stagedSession(item)->answers.size(), 1);
        // A saved map that cannot be read falls back to the item's own fields.
        item.savedSession = Json{{"answers", "not a list"}};
        QCOMPARE(ContinueLearningRouterPlan::stagedSession(item)->currentQuestionIndex, 5);
    }
};

REGISTER_TEST(ContinueLearningRouterTest);
#include "continue_learning_router_test.moc"
