#include <QDir>
#include <QRegularExpression>
#include <QTest>

#include "app/core/app_scope.h"
#include "app/core/module_registry.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/http/resilient_http_shim.h"
#include "app/helpers/service_roots.h"
#include "app/models/json_kit.h"
#include "app/modules/exam_report/exam_report.h"
#include "app/modules/exam_report/store/doubt_chat_session.h"
#include "app/modules/exam_report/view/exam_report_screen.h"
#include "app/modules/test_store/test_store.h"
#include "app/services/storage/preferences.h"
#include "app/shell/routes.h"
#include "app/widgets/kit_text.h"
#include "tests/app/modules/mock_catalogue/view/mock_catalogue_world.h"
#include "tests/support/await_task.h"
#include "tests/support/build_paths.h"
#include "tests/support/test_registry.h"

namespace exam_report_module {
void registerModule(ModuleRegistry& registry);
}

using mock_catalogue_testing::MockCatalogueWorld;
using testing_support::awaitTask;

namespace {

const QString kMock = QStringLiteral("mock-grand-1");

QString apiPath(const QString& path) {
    QString root = ServiceRoots::apiRoot();
    while (root.endsWith(QLatin1Char('/'))) root.chop(1);
    return root + QLatin1Char('/') + path;
}

Json call(const QByteArray& method, const QString& path, const Json& body = Json()) {
    const QString token = Preferences::instance().getString(QStringLiteral("token")).value_or(QString());
    const HttpReply reply = awaitTask(resilient_http_shim::send(
        method, QUrl(apiPath(path)), HttpHeaders{{"Content-Type", "application/json"}, {"Authorization", token.toUtf8()}},
        body.is_null() ? QByteArray() : QByteArray::fromStdString(body.dump())));
    return json_kit::parse(reply.body);
}

// Takes the grand mock as the demo student: answers the first questions and submits. The
// attempt's id and the submitted report.
std::pair<QString, Json> takeMock() {
    const Json created = call("POST", "UserExam/createFullTestUserExam",
                              Json{{"exam_id", kMock.toStdString()}, {"start_time", "2026-01-01T09:00:00.000Z"},
                                   {"end_time", "2026-01-01T10:00:00.000Z"}});
    const QString ue = json_kit::textForm(json_kit::valueAt(created, "_id"));
    const Json paper = call("GET", "Exam/getAllQuestion/" + kMock);
    int n = 0;
    for (const Json& q : json_kit::asArray(paper)) {
        if (++n > 24) break;
        call("POST", "UserAnswer/v2/createFullTestAnswer",
             Json{{"userExam_id", ue.toStdString()}, {"question_id", json_kit::valueAt(q, "_id")},
                  {"selected_option", n % 3 ? "A" : "B"}, {"timePerQuestion", "00:00:45"}});
    }
    return {ue, call("GET", "v2/getReportBySubmitV2/" + ue)};
}

TestExamPaperListModel grandMock() {
    TestExamPaperListModel p;
    p.sId = kMock;
    p.examName = QStringLiteral("Grand Mock 1: DM/DrNB super-speciality pattern");
    p.categoryId = QStringLiteral("cat-mocks");
    p.examType = QStringLiteral("mock");
    return p;
}

QString textOf(QWidget* root, const char* name) {
    auto* t = root->findChild<KitText*>(QLatin1String(name));
    return t ? t->text() : QString();
}

bool shot(QWidget* window, const QString& name) {
    const QString dir = build_paths::built(QStringLiteral("screenshots/exam_report"));
    QDir().mkpath(dir);
    QTest::qWait(80);
    // A part of the page is drawn over the page's background, as the window shows it.
    QPixmap picture(window->size() * window->devicePixelRatioF());
    picture.setDevicePixelRatio(window->devicePixelRatioF());
    picture.fill(AppTokens::scaffold(window));
    window->render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
    return picture.save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// The world's window with the test store in its scope and the report's route in the table.
void prepare(MockCatalogueWorld& world) {
    AppScope* scope = AppScope::of(world.window());
    scope->provideInstance<TestCategoryStore>(QStringLiteral("TestCategoryStore"), new TestCategoryStore({}, scope));
    StartupSteps steps;
    ModuleRegistry registry(steps);
    exam_report_module::registerModule(registry);
    Routes::addRows(registry.routes());
}

}  // namespace

// The report screen against the sandbox: a submitted mock opens on its score hero and predicted
// ranks, with the figures the server worked out; an attempt that cannot be loaded shows an error
// with a retry instead of a spinner for ever.
class ExamReportScreenTest : public QObject {
    Q_OBJECT
private slots:
    void reportOfASubmittedMock_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void reportOfASubmittedMock() {
        QFETCH(bool, dark);
        MockCatalogueWorld world(dark);
        QVERIFY(world.ready());
        prepare(world);
        const auto [ue, submitted] = takeMock();
        QVERIFY(!ue.isEmpty());
        world.open(exam_report::kReportRoute,
                   QVariantMap{{exam_report::kPaperKey, QVariant::fromValue(grandMock())}, {exam_report::kUserExamIdKey, ue}});
        QWidget* window = world.window();
        QVERIFY(QTest::qWaitFor([&] { return window->findChild<QWidget*>(QStringLiteral("scoreHeroCard")) != nullptr; }, 10000));
        QCOMPARE(textOf(window, "heroScore"), QString::number(submitted.value("mymark", 0.0), 'f', 0));
        QCOMPARE(textOf(window, "heroTotal"), QString::number(submitted.value("mark", 0.0), 'f', 0));
        QCOMPARE(textOf(window, "appBarTitle"), QStringLiteral("Grand Mock 1: DM/DrNB super-speciality pattern  Analysis"));
        QCOMPARE(textOf(window, "stat_Rank"), QStringLiteral("#%1").arg(submitted.value("userRank", 0)));
        // A mock of the family shows the predicted ranks of the seeded years.
        QVERIFY(window->findChild<QWidget*>(QStringLiteral("predictiveYearGrid")));
        QCOMPARE(window->findChildren<KitText*>(QStringLiteral("yearRange")).size(), 4);
        QVERIFY(!window->findChild<QWidget*>(QStringLiteral("declarationBar")));
        QVERIFY(shot(window, dark ? QStringLiteral("report_dark") : QStringLiteral("report_light")));
        auto* overviewTab = window->findChild<QWidget*>(QStringLiteral("overviewTab"));
        QVERIFY(overviewTab->findChild<QWidget*>(QStringLiteral("negativeMarkingCard")));
        QVERIFY(shot(overviewTab, dark ? QStringLiteral("overview_dark") : QStringLiteral("overview_light")));
        // The topics tab: one row per topic of the mock, the spotlights beside it.
        auto* topicsTab = window->findChild<QWidget*>(QStringLiteral("tab_Topics"));
        QVERIFY(topicsTab);
        QTest::mouseClick(topicsTab, Qt::LeftButton);
        auto* topicsCard = window->findChild<QWidget*>(QStringLiteral("topicInsightsCard"));
        QVERIFY(QTest::qWaitFor([&] { return topicsCard->isVisible(); }, 2000));
        QVERIFY(!window->findChild<QWidget*>(QStringLiteral("predictiveYearGrid"))->isVisible());
        QVERIFY(!topicsCard->findChildren<QWidget*>(QStringLiteral("topicRow")).isEmpty());
        QVERIFY(shot(window->findChild<QWidget*>(QStringLiteral("topicsTab")), dark ? QStringLiteral("topics_dark") : QStringLiteral("topics_light")));
        // The time and strategy tabs, reached from the keyboard as well.
        auto* timeTab = window->findChild<QWidget*>(QStringLiteral("tab_Time"));
        timeTab->setFocus(Qt::TabFocusReason);
        QTest::keyClick(timeTab, Qt::Key_Return);
        QVERIFY(QTest::qWaitFor([&] { return window->findChild<QWidget*>(QStringLiteral("timeSummaryCard"))->isVisible(); }, 2000));
        QCOMPARE(window->findChild<QWidget*>(QStringLiteral("timeBreakdownCard"))->findChildren<QWidget*>(QStringLiteral("questionTimeRow")).size(),
                 int(submitted.value("Question", 0)));
        QVERIFY(shot(window->findChild<QWidget*>(QStringLiteral("timeTab")), dark ? QStringLiteral("time_dark") : QStringLiteral("time_light")));
        QTest::mouseClick(window->findChild<QWidget*>(QStringLiteral("tab_Strategy")), Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&] { return window->findChild<QWidget*>(QStringLiteral("guessCard"))->isVisible(); }, 2000));
        QVERIFY(shot(window->findChild<QWidget*>(QStringLiteral("strategyTab")), dark ? QStringLiteral("strategy_dark") : QStringLiteral("strategy_light")));
        QTest::mouseClick(window->findChild<QWidget*>(QStringLiteral("tab_Overview")), Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&] { return !topicsCard->isVisible(); }, 2000));

        auto* page = window->findChild<QWidget*>(QStringLiteral("examReportScreen"));
        QVERIFY(page);
        QVERIFY(shot(page->findChild<QWidget*>(QStringLiteral("reportPage"))->findChild<QWidget*>(QStringLiteral("predictiveYearGrid")),
                     dark ? QStringLiteral("year_grid_dark") : QStringLiteral("year_grid_light")));
    }

    // Another student's or an unknown attempt cannot be had: the error offers a retry, which
    // Enter presses, and the screen still never shows a stale report.
    void unknownAttemptShowsRetry() {
        MockCatalogueWorld world(false);
        QVERIFY(world.ready());
        prepare(world);
        world.open(exam_report::kReportRoute,
                   QVariantMap{{exam_report::kPaperKey, QVariant::fromValue(grandMock())}, {exam_report::kUserExamIdKey, QStringLiteral("ue-404")}});
        QWidget* window = world.window();
        QWidget* retry = nullptr;
        QVERIFY(QTest::qWaitFor([&] { return (retry = window->findChild<QWidget*>(QStringLiteral("retryButton"))) && retry->isVisible(); }, 10000));
        QCOMPARE(retry->accessibleName(), QStringLiteral("Retry"));
        QVERIFY(!window->findChild<QWidget*>(QStringLiteral("scoreHeroCard")));
        QVERIFY(shot(window, QStringLiteral("report_failure_light")));
        QVERIFY(retry->hasFocus());
        QTest::keyClick(retry, Qt::Key_Return);
        QVERIFY(QTest::qWaitFor([&] { return retry->isVisible(); }, 10000));
        QVERIFY(!window->findChild<QWidget*>(QStringLiteral("scoreHeroCard")));
    }

    // The follow-up chat about a question of the attempt: the student's message shows at once,
    // one message is in flight at a time, the reply replaces the thread; a failure reads as a
    // plain sentence, never the server's wording.
    void doubtChatRoad() {
        MockCatalogueWorld world(false);
        QVERIFY(world.ready());
        const auto [ue, submitted] = takeMock();
        const Json paper = call("GET", "Exam/getAllQuestion/" + kMock);
        const QString questionId = json_kit::textForm(json_kit::valueAt(json_kit::asArray(paper).at(0), "_id"));
        DoubtChatSession chat(questionId, ue);
        QVERIFY(chat.loading());
        chat.open();
        QVERIFY(QTest::qWaitFor([&] { return !chat.loading(); }, 8000));
        QVERIFY(chat.messages().isEmpty());
        QVERIFY(chat.errorText().isEmpty());
        QVERIFY(!chat.send(QStringLiteral("   ")));
        QVERIFY(chat.send(QStringLiteral("  Why is B wrong?  ")));
        QCOMPARE(chat.messages().size(), 1);
        QCOMPARE(chat.messages().first().text, QStringLiteral("Why is B wrong?"));
        QVERIFY(chat.sending());
        QVERIFY(!chat.send(QStringLiteral("And C?")));
        QVERIFY(QTest::qWaitFor([&] { return !chat.sending(); }, 8000));
        QCOMPARE(chat.messages().size(), 2);
        QCOMPARE(chat.messages().last().role, QStringLiteral("assistant"));
        QVERIFY(!chat.messages().last().citations.isEmpty());

        DoubtChatSession missing(QStringLiteral("q-does-not-exist"), ue);
        missing.open();
        QVERIFY(QTest::qWaitFor([&] { return !missing.loading(); }, 8000));
        QCOMPARE(missing.errorText(), QStringLiteral("The tutor couldn't answer just now. Please try again."));
        QVERIFY(missing.send(QStringLiteral("hello")));
        QVERIFY(QTest::qWaitFor([&] { return !missing.sending(); }, 8000));
        QCOMPARE(missing.messages().size(), 1);  // the unanswered message stays
    }

    void declarationText_data() {
        QTest::addColumn<QString>("at");
        QTest::addColumn<QString>("shown");
        QTest::newRow("unreadable") << "soon" << "soon";
        QTest::newRow("empty") << "" << "";
    }
    void declarationText() {
        QFETCH(QString, at);
        QFETCH(QString, shown);
        QCOMPARE(ExamReportScreen::declarationText(at), shown);
        const QString utc = ExamReportScreen::declarationText(QStringLiteral("2026-03-05T14:30:00.000Z"));
        QVERIFY2(QRegularExpression(QStringLiteral("^\\d\\d Mar \\| \\d\\d:\\d\\d$")).match(utc).hasMatch(), qPrintable(utc));
    }
};

REGISTER_TEST(ExamReportScreenTest);
#include "exam_report_screen_test.moc"
