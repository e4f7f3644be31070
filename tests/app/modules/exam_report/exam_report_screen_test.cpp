#include <cmath>

#include <QFont>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPdfDocument>
#include <QPdfView>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <QScrollArea>
#include <QVBoxLayout>
#include "app/helpers/spacing.h"
#include "app/modules/exam_report/view/analysis_action_bar.h"
#include <QScrollBar>
#include <QTest>
#include "app/widgets/keyboard_focus.h"
#include "app/widgets/tappable.h"

#include "app/core/app_scope.h"
#include "app/core/module_registry.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/http/resilient_http_shim.h"
#include "app/helpers/service_roots.h"
#include "app/models/json_kit.h"
#include "app/modules/exam_report/exam_report.h"
#include "app/modules/exam_report/store/doubt_chat_session.h"
#include "app/modules/exam_report/view/ai_flashcards_sheet.h"
#include "app/modules/exam_report/view/ai_revision_sheet_card.h"
#include "app/widgets/shared_views/pdf_viewer_screen.h"
#include "app/modules/exam_report/view/rank_prediction_insights_card.h"
#include "app/modules/exam_report/view/doubt_chat_sheet.h"
#include "app/modules/exam_report/view/why_wrong_drawer.h"
#include "app/modules/exam_report/store/reattempt_options.h"
#include "app/modules/exam_report/view/mock_comparison_picker.h"
#include "app/modules/exam_report/view/reattempt_options_card.h"
#include "app/modules/exam_report/view/section_analytics_view.h"
#include "app/modules/exam_report/view/series_analytics_view.h"
#include "app/modules/exam_report/view/annotation_editor_sheet.h"
#include "app/modules/exam_report/view/exam_report_screen.h"
#include "app/modules/mock_report/mock_report.h"
#include "app/modules/mock_report/view/attempt_insight_cards.h"
#include "app/widgets/fold_box.h"
#include "app/widgets/report_cards/collapsible_insight_card.h"
#include "app/widgets/smart_content/smart_content.h"
#include "app/widgets/smart_content/rich_text_view.h"
#include "app/modules/exam_report/view/question_flag_sheet.h"
#include "app/modules/exam_report/view/questions_review_card.h"
#include "app/services/report_services/report_services.h"
#include "app/services/storage/app_support_folder.h"
#include "app/widgets/report_cards/attempt_card_hooks.h"
#include "app/widgets/report_cards/choice_chip.h"
#include "app/widgets/report_cards/report_tab_strip.h"
#include "app/widgets/report_cards/section_card.h"
#include "app/widgets/report_cards/tint_pill.h"
#include "app/widgets/sheet_parts.h"
#include "app/modules/test_store/test_store.h"
#include "app/services/storage/preferences.h"
#include "app/shell/navigator.h"
#include "app/shell/routes.h"
#include "app/widgets/kit_text.h"
#include "tests/support/page_keys_check.h"
#include "tests/app/modules/mock_catalogue/view/mock_catalogue_world.h"
#include "tests/support/await_task.h"
#include "tests/support/build_paths.h"
#include "tests/support/floating_cover_check.h"
#include "app/widgets/reading_order_tab.h"
#include "tests/support/test_registry.h"
#include "tests/support/save_shot.h"
#include "tests/support/tab_walk.h"


using report_why_wrong::WhyWrongDrawer;
using report_why_wrong::WhyWrongSheet;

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

// Takes the sectional mock: answers the first two sections and submits. The attempt's id.
QString takeSectionalMock() {
    const Json created = call("POST", "UserExam/createFullTestUserExam",
                              Json{{"exam_id", "mock-sectional-1"}, {"start_time", "2026-01-01T09:00:00.000Z"},
                                   {"end_time", "2026-01-01T10:00:00.000Z"}});
    const QString ue = json_kit::textForm(json_kit::valueAt(created, "_id"));
    int n = 0;
    for (const char* section : {"sec-1", "sec-2"}) {
        const Json questions = call("GET", QStringLiteral("getAllSectionQuestion/mock-sectional-1/") + section);
        for (const Json& q : json_kit::asArray(questions))
            call("POST", "UserAnswer/v2/createFullTestAnswer",
                 Json{{"userExam_id", ue.toStdString()}, {"question_id", json_kit::valueAt(q, "_id")},
                      {"selected_option", ++n % 2 ? "A" : "C"}, {"timePerQuestion", "00:00:30"}});
    }
    call("GET", "v2/getReportBySubmitV2/" + ue);
    return ue;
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

bool toastShown(QWidget* window, const QString& text) {
    for (QLabel* label : window->findChildren<QLabel*>())
        if (label->text() == text && label->isVisible()) return true;
    return false;
}

QStringList outcomesOf(QWidget* card) {
    QStringList out;
    for (auto* pill : card->findChildren<TintPill*>(QStringLiteral("rowOutcome")))
        if (pill->isVisible()) out << pill->text();
    return out;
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
    return testing_support::saveShot(picture, dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// The world's window with the test store in its scope and the report's route in the table.
void prepare(MockCatalogueWorld& world) {
    AppScope* scope = AppScope::of(world.window());
    scope->provideInstance<TestCategoryStore>(QStringLiteral("TestCategoryStore"), new TestCategoryStore({}, scope));
    scope->provideInstance<ReportServices>(QStringLiteral("ReportServices"), new ReportServices(scope));
    StartupSteps steps;
    ModuleRegistry registry(steps);
    exam_report_module::registerModule(registry);
    Routes::addRows(registry.routes());
}

// The header cards of the mock reports, as the app places them above the inner tabs: "How this
// attempt went", the AI analysis and the reflection, each made when its data has come.
void provideAttemptCards(MockCatalogueWorld& world) {
    AppScope* scope = AppScope::of(world.window());
    auto* hooks = new AttemptCardHooks(scope);
    hooks->attemptNarrativeCard = [](const QString& ue, QWidget* parent) -> QWidget* {
        QWidget* card = mock_report::newAttemptNarrativeCard(ue);
        card->setParent(parent);
        return card;
    };
    hooks->aiAnalysisCard = [](const QString& ue, QWidget* parent) -> QWidget* {
        QWidget* card = mock_report::newAiAnalysisCard(ue);
        card->setParent(parent);
        return card;
    };
    hooks->reflectionCard = [](const QString& ue, const QString& exam, QWidget* parent) -> QWidget* {
        QWidget* card = mock_report::newReflectionCard(ue, exam);
        card->setParent(parent);
        return card;
    };
    scope->provideInstance<AttemptCardHooks>(QStringLiteral("AttemptCardHooks"), hooks);
}

// The report of a grand mock the demo student has just taken, opened in the world's window; its
// bottom bar once shown (null when it does not come). With `attemptCards`, the header cards of
// the mock reports are placed too.
QWidget* openReportBar(MockCatalogueWorld& world, bool attemptCards = false) {
    prepare(world);
    if (attemptCards) provideAttemptCards(world);
    const QString ue = takeMock().first;
    world.open(exam_report::kReportRoute,
               QVariantMap{{exam_report::kPaperKey, QVariant::fromValue(grandMock())}, {exam_report::kUserExamIdKey, ue}});
    QWidget* bar = nullptr;
    const bool shown = QTest::qWaitFor([&] {
        return (bar = world.window()->findChild<QWidget*>(QStringLiteral("analysisActionBar"))) && bar->isVisible();
    }, 10000);
    return shown ? bar : nullptr;
}

}  // namespace

// The report screen against the sandbox: a submitted mock opens on its score hero and predicted
// ranks, with the figures the server worked out; an attempt that cannot be loaded shows an error
// with a retry instead of a spinner for ever.
class ExamReportScreenTest : public QObject {
    Q_OBJECT
private slots:
    // The bottom bar's tiles and its "Review All Questions" keep to the page's column on a
    // desktop-wide window, centred under it, and take the bar's width less its sides below one.
    void theBottomBarKeepsThePageColumn_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("expected");  // the button's width
        QTest::newRow("3840") << 3840 << 1100;
        QTest::newRow("1280") << 1280 << 1100;
        QTest::newRow("1000") << 1000 << 1000 - 2 * Space::s12;
    }
    void theBottomBarKeepsThePageColumn() {
        QFETCH(int, width);
        QFETCH(int, expected);
        QWidget window;
        window.resize(width, 700);
        auto* column = new QVBoxLayout(&window);
        column->setContentsMargins(0, 0, 0, 0);
        column->addStretch(1);
        auto* bar = new AnalysisActionBar(3, 3, {}, &window);
        column->addWidget(bar);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QApplication::processEvents();
        QWidget* review = bar->findChild<QWidget*>(QStringLiteral("reviewAllButton"));
        QWidget* tile = bar->findChild<QWidget*>(QStringLiteral("errorBookTile"));
        QVERIFY(review && tile);
        const QRect box(review->mapTo(&window, QPoint()), review->size());
        QCOMPARE(box.width(), expected);
        QVERIFY2(std::abs(box.left() - (width - box.right() - 1)) <= 1, qPrintable(QStringLiteral("%1 .. %2").arg(box.left()).arg(box.right())));
        QCOMPARE(tile->mapTo(&window, QPoint()).x(), box.left());
        QCOMPARE(bar->width(), width);
    }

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
        // The bar's percentage says what it counts: right answers of all the questions, not a
        // second accuracy beside the first.
        const qint64 questions = submitted.value("Question", submitted.value("correctAnswers", 0LL) + submitted.value("incorrectAnswers", 0LL) + submitted.value("skippedAnswers", 0LL));
        QVERIFY(questions > 0);
        QCOMPARE(textOf(window, "correctShare"),
                 QStringLiteral("%1% of questions right").arg(std::lround(submitted.value("correctAnswers", 0LL) * 100.0 / double(questions))));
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
        // Each row's count and its accuracy share one base, the topic's answered questions; a
        // topic with nothing answered has no accuracy ("—").
        for (QWidget* row : topicsCard->findChildren<QWidget*>(QStringLiteral("topicRow"))) {
            const auto figures = QRegularExpression(QStringLiteral(": (\\d+)/(\\d+), (\\d+%|—)$")).match(row->accessibleName());
            QVERIFY2(figures.hasMatch(), qPrintable(row->accessibleName()));
            QString countsLine;
            for (KitText* t : row->findChildren<KitText*>())
                if (t->text().startsWith(QStringLiteral("✓ "))) countsLine = t->text();
            const auto counts = QRegularExpression(QStringLiteral("^✓ (\\d+) · ✗ (\\d+) · — (\\d+)$")).match(countsLine);
            QVERIFY2(counts.hasMatch(), qPrintable(countsLine));
            const int right = counts.captured(1).toInt(), answered = right + counts.captured(2).toInt();
            QCOMPARE(figures.captured(1).toInt(), right);
            QCOMPARE(figures.captured(2).toInt(), answered);
            QCOMPARE(figures.captured(3), answered ? QStringLiteral("%1%").arg(std::lround(100.0 * right / answered)) : QStringLiteral("—"));
        }
        // A weak topic's drill is not wired yet: the chip says so, from the keyboard too.
        auto* drill = topicsCard->findChild<QWidget*>(QStringLiteral("drillChip"));
        QVERIFY(drill);
        drill->setFocus(Qt::TabFocusReason);
        QTest::keyClick(drill, Qt::Key_Space);
        QVERIFY(QTest::qWaitFor([&] {
            for (QLabel* label : window->findChildren<QLabel*>())
                if (label->isVisible() && label->text().startsWith(QStringLiteral("Drill ")) && label->text().endsWith(QStringLiteral(" — wiring in Wave cw")))
                    return true;
            return false;
        }, 2000));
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

        // The comparison with the first-ranked candidate, on its own outer tab.
        QTest::mouseClick(window->findChild<QWidget*>(QStringLiteral("tab_vs Rank 1")), Qt::LeftButton);
        auto* rankOne = window->findChild<QWidget*>(QStringLiteral("vsRank1View"));
        QVERIFY(QTest::qWaitFor([&] { return rankOne->isVisible(); }, 2000));
        QVERIFY(rankOne->findChild<QWidget*>(QStringLiteral("vsRank1Hero")));
        QCOMPARE(rankOne->findChildren<QWidget*>(QStringLiteral("rankOneQuestion")).size(), int(submitted.value("Question", 0)));
        // The topics card's header splits its width 4 : 3 : 3, and each figure sits under its label.
        auto* vsTopics = rankOne->findChild<QWidget*>(QStringLiteral("vsRank1Topics"));
        QVERIFY(vsTopics);
        auto* headYou = vsTopics->findChild<QWidget*>(QStringLiteral("columnHeaderYou"));
        auto* headOne = vsTopics->findChild<QWidget*>(QStringLiteral("columnHeaderRankOne"));
        auto* topicRow = vsTopics->findChild<QWidget*>(QStringLiteral("rankOneTopic"));
        QVERIFY(headYou && headOne && topicRow);
        const int rowLeft = topicRow->mapTo(vsTopics, QPoint(0, 0)).x();
        const int labelShare = headYou->mapTo(vsTopics, QPoint(0, 0)).x() - rowLeft;
        QVERIFY2(std::abs(headYou->width() - headOne->width()) <= 1, qPrintable(QStringLiteral("%1 %2").arg(headYou->width()).arg(headOne->width())));
        QVERIFY2(std::abs(labelShare * 3 - headYou->width() * 4) <= 8 && headOne->x() - headYou->x() - headYou->width() == 12, qPrintable(QStringLiteral("%1 %2").arg(labelShare).arg(headYou->width())));
        QCOMPARE(headOne->mapTo(vsTopics, QPoint(headOne->width(), 0)).x(), topicRow->mapTo(vsTopics, QPoint(topicRow->width(), 0)).x());
        QVERIFY(shot(rankOne, dark ? QStringLiteral("vs_rank1_dark") : QStringLiteral("vs_rank1_light")));
        QTest::mouseClick(window->findChild<QWidget*>(QStringLiteral("tab_Your Analysis")), Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&] { return !rankOne->isVisible(); }, 2000));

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

    // A server that answers every request late (the head at once, the body seconds later): the
    // spinner gives way to the report once both replies are in, with no retry in between.
    void aSlowServerStillBringsTheReport() {
        MockCatalogueWorld world(false);
        QVERIFY(world.ready());
        prepare(world);
        const auto [ue, submitted] = takeMock();
        QVERIFY(!ue.isEmpty());
        const QString root = ServiceRoots::apiRoot();
        const QUrl faults(root.left(root.lastIndexOf(QLatin1Char('/'))) + QStringLiteral("/__sandbox/faults"));
        awaitTask(resilient_http_shim::post(faults, HttpHeaders{{"Content-Type", "application/json"}},
                                            R"({"path_prefix": "/api/", "mode": "slow_body", "duration_ms": 3000})"));
        world.open(exam_report::kReportRoute,
                   QVariantMap{{exam_report::kPaperKey, QVariant::fromValue(grandMock())}, {exam_report::kUserExamIdKey, ue}});
        QWidget* window = world.window();
        QVERIFY(window->findChild<QWidget*>(QStringLiteral("reportLoading"))->isVisible());
        QVERIFY(QTest::qWaitFor([&] { return window->findChild<QWidget*>(QStringLiteral("scoreHeroCard")) != nullptr; }, 30000));
        QVERIFY(!window->findChild<QWidget*>(QStringLiteral("retryButton")));
        QCOMPARE(textOf(window, "heroScore"), QString::number(submitted.value("mymark", 0.0), 'f', 0));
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

    // The questions tab against the sandbox: one row per question with the cohort's badges once
    // they load; filter and unfold from the keyboard; a note saved on the server shows in its
    // row; a flag goes out with the chosen reason and the sheet says it was taken.
    void questionsRoad_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void questionsRoad() {
        QFETCH(bool, dark);
        MockCatalogueWorld world(dark);
        QVERIFY(world.ready());
        prepare(world);
        const auto [ue, submitted] = takeMock();
        world.open(exam_report::kReportRoute,
                   QVariantMap{{exam_report::kPaperKey, QVariant::fromValue(grandMock())}, {exam_report::kUserExamIdKey, ue}});
        QWidget* window = world.window();
        QWidget* tab = nullptr;
        QVERIFY(QTest::qWaitFor([&] { return (tab = window->findChild<QWidget*>(QStringLiteral("tab_Questions"))) != nullptr; }, 10000));
        QTest::mouseClick(tab, Qt::LeftButton);
        auto* card = window->findChild<QuestionsReviewCard*>();
        QVERIFY(card);
        QVERIFY(QTest::qWaitFor([&] { return card->isVisible() && !card->findChildren<QWidget*>(QStringLiteral("rowActions")).isEmpty(); }, 8000));
        const int questions = int(submitted.value("Question", 0));
        QCOMPARE(card->content().rows.size(), questions);
        QCOMPARE(card->content().correct, qint64(submitted.value("correctAnswers", 0)));
        QVERIFY(!card->findChildren<QWidget*>(QStringLiteral("cohortBadge")).isEmpty());
        QVERIFY(shot(window->findChild<QWidget*>(QStringLiteral("questionsTab")), dark ? QStringLiteral("questions_dark") : QStringLiteral("questions_light")));

        // The "wrong" filter from the keyboard, then back to all.
        auto* wrong = card->findChild<QWidget*>(QStringLiteral("filter_wrong"));
        wrong->setFocus(Qt::TabFocusReason);
        QTest::keyClick(wrong, Qt::Key_Space);
        QCOMPARE(card->filter(), QStringLiteral("wrong"));
        QTRY_COMPARE(outcomesOf(card).size(), int(submitted.value("incorrectAnswers", 0)));
        QCOMPARE(outcomesOf(card).filter(QStringLiteral("Wrong")).size(), outcomesOf(card).size());
        QTest::mouseClick(card->findChild<QWidget*>(QStringLiteral("filter_all")), Qt::LeftButton);
        QTRY_COMPARE(outcomesOf(card).size(), questions);

        // Unfolding the first question keeps the focus on its header, the new one on screen, in
        // an active window (where a hidden focus moves on), and Enter folds it again.
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        auto* header = card->findChild<QWidget*>(QStringLiteral("rowHeader_1"));
        QVERIFY(header);
        header->setFocus(Qt::TabFocusReason);
        QTest::keyClick(header, Qt::Key_Return);
        const auto keysOnTheRow = [&](const char* state) {
            QWidget* keys = QApplication::focusWidget();
            return keys && keys->objectName() == QStringLiteral("rowHeader_1") && keys->isVisible() && keys->accessibleName().endsWith(QLatin1String(state));
        };
        QVERIFY2(keysOnTheRow("shown"), QApplication::focusWidget() ? qPrintable(QApplication::focusWidget()->accessibleName()) : "no focus");
        QVERIFY(QTest::qWaitFor([&] { return card->findChild<QWidget*>(QStringLiteral("questionText")) != nullptr; }, 2000));
        // The view stays on the row the student unfolded: it does not jump away from it.
        QTest::qWait(150);
        QVERIFY2(!testing_support::shownPart(QApplication::focusWidget(), window).isEmpty(), "the unfolded row went out of view");
        // The unfolded question reads as text: none of the paper's markup shows.
        auto* body = qobject_cast<KitText*>(card->findChild<QWidget*>(QStringLiteral("questionBody")));
        QVERIFY(body && !body->text().isEmpty());
        QVERIFY2(!body->text().contains(QLatin1Char('<')) && !body->text().contains(QLatin1String("&lt;")), qPrintable(body->text()));
        QVERIFY(keysOnTheRow("shown"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY2(keysOnTheRow("hidden"), QApplication::focusWidget() ? qPrintable(QApplication::focusWidget()->accessibleName()) : "no focus");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(QTest::qWaitFor([&] { return card->findChild<QWidget*>(QStringLiteral("questionText")) != nullptr; }, 2000));

        // A note: the editor opens focused, the saved note is on the server and in its row.
        const QString questionId = card->content().rows.first().questionId;
        QTest::mouseClick(card->findChildren<QWidget*>(QStringLiteral("addNote")).first(), Qt::LeftButton);
        AnnotationEditorSheet* editor = nullptr;
        QVERIFY(QTest::qWaitFor([&] { return (editor = window->findChild<AnnotationEditorSheet*>()) && editor->isVisible(); }, 2000));
        QVERIFY(QTest::qWaitFor([&] { return editor->field()->editor()->hasFocus(); }, 2000));
        QTest::keyClicks(editor->field()->editor(), QStringLiteral("  Loop diuretics act on the thick limb  "));
        QVERIFY(shot(window, dark ? QStringLiteral("note_editor_dark") : QStringLiteral("note_editor_light")));
        QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&] { return !window->findChild<AnnotationEditorSheet*>(); }, 8000));
        QVERIFY(QTest::qWaitFor([&] { return toastShown(window, QStringLiteral("Note saved.")); }, 2000));
        auto* note = card->findChild<KitText*>(QStringLiteral("rowNote"));
        QVERIFY(QTest::qWaitFor([&] { return (note = card->findChild<KitText*>(QStringLiteral("rowNote"))) && note->isVisible(); }, 2000));
        QCOMPARE(note->text(), QStringLiteral("Loop diuretics act on the thick limb"));
        const Json listed = call("GET", "mock/" + ue + "/annotations");
        QCOMPARE(json_kit::textForm(json_kit::valueAt(json_kit::asArray(json_kit::valueAt(json_kit::valueAt(listed, "data"), "notes")).at(0), "question_id")),
                 questionId);

        // A flag with a chosen reason and a comment.
        QTest::mouseClick(card->findChildren<QWidget*>(QStringLiteral("flagButton")).first(), Qt::LeftButton);
        QuestionFlagSheet* sheet = nullptr;
        QVERIFY(QTest::qWaitFor([&] { return (sheet = window->findChild<QuestionFlagSheet*>()) && sheet->isVisible(); }, 2000));
        QCOMPARE(sheet->reason(), QStringLiteral("wrong_answer_key"));
        auto* typo = sheet->findChild<QWidget*>(QStringLiteral("reason_typo"));
        typo->setFocus(Qt::TabFocusReason);
        QTest::keyClick(typo, Qt::Key_Space);
        QCOMPARE(sheet->reason(), QStringLiteral("typo"));
        QTest::keyClicks(sheet->commentField()->editor(), QStringLiteral("Option C has a typo"));
        QVERIFY(shot(window, dark ? QStringLiteral("flag_sheet_dark") : QStringLiteral("flag_sheet_light")));
        QTest::mouseClick(sheet->submitButton(), Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&] { return !window->findChild<QuestionFlagSheet*>(); }, 8000));
        QVERIFY(QTest::qWaitFor([&] { return toastShown(window, QStringLiteral("Flag submitted — admin notified.")); }, 2000));

        // The doubt chat of the first question: an empty thread shows the hint; the student's
        // message shows at once and the tutor's reply, with its citations, follows.
        QTest::mouseClick(card->findChildren<QWidget*>(QStringLiteral("askButton")).first(), Qt::LeftButton);
        DoubtChatSheet* chat = nullptr;
        QVERIFY(QTest::qWaitFor([&] { return (chat = window->findChild<DoubtChatSheet*>()) && chat->isVisible(); }, 2000));
        QVERIFY(QTest::qWaitFor([&] { return !chat->session()->loading(); }, 8000));
        QVERIFY(chat->findChild<QWidget*>(QStringLiteral("chatHint"))->isVisible());
        QTest::keyClicks(chat->composer()->editor(), QStringLiteral("Why is the second option wrong?"));
        QTest::keyClick(chat->composer()->editor(), Qt::Key_Return, Qt::ControlModifier);
        QVERIFY(chat->composer()->text().isEmpty());
        QVERIFY(QTest::qWaitFor([&] { return !chat->session()->sending(); }, 8000));
        QTRY_COMPARE(chat->findChildren<QWidget*>(QStringLiteral("studentBubble")).size(), 1);
        QTRY_COMPARE(chat->findChildren<QWidget*>(QStringLiteral("tutorBubble")).size(), 1);
        QVERIFY(!chat->findChildren<QWidget*>(QStringLiteral("citationChip")).isEmpty());
        QVERIFY(!chat->findChild<QWidget*>(QStringLiteral("chatError"))->isVisible());
        QVERIFY(shot(window, dark ? QStringLiteral("doubt_chat_dark") : QStringLiteral("doubt_chat_light")));
        QTest::mouseClick(chat->findChild<QWidget*>(QStringLiteral("closeChat")), Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&] { return !window->findChild<DoubtChatSheet*>(); }, 4000));

        // Why a wrong answer was wrong, then on to the doubt chat of the same question.
        QTest::mouseClick(card->findChildren<QWidget*>(QStringLiteral("whyWrongButton")).first(), Qt::LeftButton);
        WhyWrongDrawer* drawer = nullptr;
        QVERIFY(QTest::qWaitFor([&] { return (drawer = window->findChild<WhyWrongDrawer*>()) && drawer->isVisible(); }, 8000));
        QVERIFY(!textOf(drawer, "whyWrongText").isEmpty());
        QVERIFY(shot(window, dark ? QStringLiteral("why_wrong_dark") : QStringLiteral("why_wrong_light")));
        QTest::mouseClick(drawer->findChild<QWidget*>(QStringLiteral("askFollowUp")), Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&] { return !window->findChild<WhyWrongSheet*>() && window->findChild<DoubtChatSheet*>(); }, 4000));
        chat = window->findChild<DoubtChatSheet*>();
        QTest::mouseClick(chat->findChild<QWidget*>(QStringLiteral("closeChat")), Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&] { return !window->findChild<DoubtChatSheet*>(); }, 4000));
    }

    // A revision sheet the platform will not write shows "AI unavailable" with Retry, which asks
    // again (from the keyboard too); flashcards it will not make leave the no-flashcards line; a
    // report without wrong answers offers neither.
    void revisionSheetRefused() {
        MockCatalogueWorld world(false);
        QVERIFY(world.ready());
        prepare(world);
        auto* services = AppScope::find<ReportServices>(world.window());
        QVERIFY(services);
        AiRevisionSheetView sheet(QStringLiteral("not-mine"), services);
        sheet.resize(600, 500);
        sheet.show();
        QVERIFY(QTest::qWaitFor([&] { return !sheet.loading(); }, 8000));
        QVERIFY(sheet.failed());
        QWidget* error = sheet.findChild<QWidget*>(QStringLiteral("revisionError"));
        QVERIFY(error && error->isVisible());
        QStringList texts;
        for (auto* t : error->findChildren<KitText*>()) texts << t->text();
        QVERIFY(texts.contains(QStringLiteral("AI unavailable")));
        QVERIFY(texts.contains(QStringLiteral("Couldn't generate the revision sheet right now.")));
        auto* retry = sheet.findChild<QWidget*>(QStringLiteral("revisionRetry"));
        QTest::keyClick(retry, Qt::Key_Space);
        QVERIFY(sheet.loading());
        QVERIFY(sheet.findChild<QWidget*>(QStringLiteral("revisionSkeleton"))->isVisible());
        QVERIFY(QTest::qWaitFor([&] { return !sheet.loading(); }, 8000));
        QVERIFY(sheet.failed() && error->isVisible());

        QWidget tab;
        auto* column = new QVBoxLayout(&tab);
        auto* none = new AiRevisionSheetCard(0, QStringLiteral("ue"), services, &tab);
        column->addWidget(none);
        tab.show();
        QVERIFY(!none->isVisible());
        QVERIFY(!none->findChild<QWidget*>(QStringLiteral("revisionGenerate")));
        auto* noCards = new AiFlashcardOfferCard(0, QStringLiteral("ue"), services, &tab);
        column->addWidget(noCards);
        QVERIFY(!noCards->isVisible());
        QVERIFY(!noCards->findChild<QWidget*>(QStringLiteral("flashcardsGenerate")));

        // Flashcards the platform will not make: the no-flashcards line, no deck.
        AiFlashcardsSheet refusedDeck(QStringLiteral("not-mine"), services);
        refusedDeck.resize(600, 500);
        refusedDeck.show();
        QVERIFY(QTest::qWaitFor([&] { return !refusedDeck.loading(); }, 8000));
        QCOMPARE(refusedDeck.count(), 0);
        QCOMPARE(textOf(&refusedDeck, "noFlashcards"),
                 QStringLiteral("No flashcards available — either nothing to study, or the generator failed. Try again later."));
        QVERIFY(refusedDeck.findChild<QWidget*>(QStringLiteral("noFlashcards"))->isVisible());
        QVERIFY(!refusedDeck.findChild<QWidget*>(QStringLiteral("flashcard")));
        // The blurb counts the wrong answers as "wrong answer(s)", one included.
        const QString rest = QStringLiteral(". Includes key trap facts, mnemonic suggestions, and clinically-tested phrasing.");
        for (const auto& [n, words] : {std::pair{0, "0 wrong answer(s)"}, std::pair{1, "1 wrong answer(s)"}, std::pair{2, "2 wrong answer(s)"}})
            QCOMPARE(AiRevisionSheetCard::blurb(n),
                     QStringLiteral("Generate a single-page revision sheet covering the concepts behind your ") + QString::fromUtf8(words) + rest);
    }

    // The overview's rank insights from the rank-prediction service; the AI revision sheet shown,
    // printed into the in-app viewer (its text read back with QtPdf) and the flashcards stepped
    // through, against the sandbox.
    void aiStudyAidsRoad_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void aiStudyAidsRoad() {
        QFETCH(bool, dark);
        MockCatalogueWorld world(dark);
        QVERIFY(world.ready());
        prepare(world);
        // The rank-prediction service is the sandbox's too, for this run.
        QString predict = qEnvironmentVariable("PELSKORA_API_ROOT");
        predict.replace(QRegularExpression(QStringLiteral("/api/?$")), QStringLiteral("/predict"));
        qputenv("PELSKORA_PREDICTION_ROOT", predict.toUtf8());
        ServiceRoots::reload();
        const auto restore = qScopeGuard([] {
            qunsetenv("PELSKORA_PREDICTION_ROOT");
            ServiceRoots::reload();
        });
        const auto [ue, submitted] = takeMock();
        world.open(exam_report::kReportRoute,
                   QVariantMap{{exam_report::kPaperKey, QVariant::fromValue(grandMock())}, {exam_report::kUserExamIdKey, ue}});
        QWidget* window = world.window();
        RankPredictionInsightsCard* insights = nullptr;
        QVERIFY(QTest::qWaitFor([&] { return (insights = window->findChild<RankPredictionInsightsCard*>()) != nullptr; }, 10000));
        QVERIFY(QTest::qWaitFor([&] { return !insights->loading(); }, 15000));
        QVERIFY(insights->isVisible());
        QVERIFY(insights->findChild<QWidget*>(QStringLiteral("zoneSection")));
        QVERIFY(insights->findChild<QWidget*>(QStringLiteral("rankDisclaimer")));
        QVERIFY(shot(insights, dark ? QStringLiteral("rank_insights_dark") : QStringLiteral("rank_insights_light")));

        // The revision sheet in its sheet.
        QWidget* strategy = nullptr;
        QVERIFY(QTest::qWaitFor([&] { return (strategy = window->findChild<QWidget*>(QStringLiteral("tab_Strategy"))) && strategy->isVisible(); }, 10000));
        // The tab builds its cards when it first shows, so the card is looked for while waiting; on a
        // busy machine the first click can land before the tab bar is laid out, so it is clicked again.
        AiRevisionSheetCard* card = nullptr;
        QVERIFY(QTest::qWaitFor([&] {
            if ((card = window->findChild<AiRevisionSheetCard*>()) && card->isVisible()) return true;
            QTest::mouseClick(strategy, Qt::LeftButton);
            return false;
        }, 15000));
        QCOMPARE(textOf(card, "revisionBlurb"), AiRevisionSheetCard::blurb(submitted.value("incorrectAnswers", 0)));
        QTest::mouseClick(card->findChild<QWidget*>(QStringLiteral("revisionGenerate")), Qt::LeftButton);
        AiRevisionSheetView* sheet = nullptr;
        QVERIFY(QTest::qWaitFor([&] { return (sheet = window->findChild<AiRevisionSheetView*>()) && sheet->isVisible(); }, 4000));
        QVERIFY(QTest::qWaitFor([&] { return !sheet->loading(); }, 15000));
        QVERIFY(!sheet->failed());
        QVERIFY(sheet->findChild<QWidget*>(QStringLiteral("revisionBody"))->isVisible());
        QVERIFY(shot(window, dark ? QStringLiteral("revision_sheet_dark") : QStringLiteral("revision_sheet_light")));
        QTest::mouseClick(sheet->findChild<QWidget*>(QStringLiteral("closeRevision")), Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&] { return !window->findChild<AiRevisionSheetView*>(); }, 4000));

        // The same sheet as a PDF, in the viewer; the file goes when the viewer closes.
        QString shownPath;
        PdfViewerScreen::setViewFactory([&shownPath](const QVariantMap& params, QWidget* parent) -> QWidget* {
            shownPath = params.value(QStringLiteral("path")).toString();
            return new QWidget(parent);
        });
        QTest::mouseClick(card->findChild<QWidget*>(QStringLiteral("revisionPdf")), Qt::LeftButton);
        PdfViewerScreen* viewer = nullptr;
        QVERIFY(QTest::qWaitFor([&] { return (viewer = window->findChild<PdfViewerScreen*>()) && viewer->isVisible(); }, 15000));
        PdfViewerScreen::setViewFactory({});
        QCOMPARE(shownPath, viewer->path());
        QPdfDocument doc;
        QCOMPARE(doc.load(viewer->path()), QPdfDocument::Error::None);
        QString all;
        for (int i = 0; i < doc.pageCount(); ++i) all += doc.getAllText(i).text();
        QVERIFY(all.contains(QStringLiteral("AI Revision Sheet")));
        QVERIFY(all.contains(QStringLiteral("Topics: ")));
        QVERIFY(all.contains(QStringLiteral("Generated by Morventa ZQD")));
        doc.close();
        const QString file = viewer->path();
        QTest::mouseClick(viewer->findChild<QWidget*>(QStringLiteral("viewerBack")), Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&] { return !window->findChild<PdfViewerScreen*>(); }, 8000));
        QVERIFY(!QFile::exists(file));

        // The flashcards of the wrong answers, one at a time.
        QTest::mouseClick(window->findChild<QWidget*>(QStringLiteral("tab_Questions")), Qt::LeftButton);
        auto* offer = window->findChild<AiFlashcardOfferCard*>();
        QVERIFY(QTest::qWaitFor([&] { return offer && offer->isVisible(); }, 4000));
        QTest::mouseClick(offer->findChild<QWidget*>(QStringLiteral("flashcardsGenerate")), Qt::LeftButton);
        AiFlashcardsSheet* cards = nullptr;
        QVERIFY(QTest::qWaitFor([&] { return (cards = window->findChild<AiFlashcardsSheet*>()) && cards->isVisible(); }, 4000));
        QVERIFY(QTest::qWaitFor([&] { return !cards->loading(); }, 15000));
        const int wrong = int(submitted.value("incorrectAnswers", 0));
        QCOMPARE(cards->count(), wrong);
        QCOMPARE(textOf(cards, "flashcardPosition"), QStringLiteral("1 / %1").arg(wrong));
        QVERIFY(!cards->findChild<QWidget*>(QStringLiteral("previousCard"))->isEnabled());
        QVERIFY(!cards->findChild<QWidget*>(QStringLiteral("flashcardBack")));
        QTest::mouseClick(cards->findChild<QWidget*>(QStringLiteral("revealAnswer")), Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&] { return cards->findChild<QWidget*>(QStringLiteral("flashcardBack")) != nullptr; }, 2000));
        // The card's type: the concept spaced out in extra-bold caption, the question and the
        // answer in body text with their own line heights.
        const auto styleOf = [&](const char* name) { return cards->findChild<KitText*>(QString::fromLatin1(name))->textStyle(); };
        QVERIFY(std::abs(styleOf("flashcardConcept").font.letterSpacing() - 0.3) < 0.01);  // the font keeps it in 1/64 px
        QCOMPARE(styleOf("flashcardConcept").font.weight(), QFont::ExtraBold);
        QCOMPARE(styleOf("flashcardConcept").height, AppTokens::caption(cards).height);
        QCOMPARE(styleOf("flashcardFront").height, 1.45);
        QCOMPARE(styleOf("flashcardBack").height, 1.5);
        QVERIFY(shot(window, dark ? QStringLiteral("flashcards_dark") : QStringLiteral("flashcards_light")));
        QTest::mouseClick(cards->findChild<QWidget*>(QStringLiteral("nextCard")), Qt::LeftButton);
        QCOMPARE(cards->index(), wrong > 1 ? 1 : 0);
        QVERIFY(!cards->revealed());
        // To the last card: no step beyond it, and back is open.
        for (int i = cards->index(); i < wrong - 1; ++i) QTest::mouseClick(cards->findChild<QWidget*>(QStringLiteral("nextCard")), Qt::LeftButton);
        QCOMPARE(cards->index(), wrong - 1);
        QCOMPARE(textOf(cards, "flashcardPosition"), QStringLiteral("%1 / %1").arg(wrong));
        QVERIFY(!cards->findChild<QWidget*>(QStringLiteral("nextCard"))->isEnabled());
        QCOMPARE(cards->findChild<QWidget*>(QStringLiteral("previousCard"))->isEnabled(), wrong > 1);
        QTest::mouseClick(cards->findChild<QWidget*>(QStringLiteral("nextCard")), Qt::LeftButton);
        QCOMPARE(cards->index(), wrong - 1);
        QTest::mouseClick(cards->findChild<QWidget*>(QStringLiteral("closeFlashcards")), Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&] { return !window->findChild<AiFlashcardsSheet*>(); }, 4000));
        // Opened again: the same deck from its first card, the answer hidden.
        QTest::mouseClick(offer->findChild<QWidget*>(QStringLiteral("flashcardsGenerate")), Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&] { return (cards = window->findChild<AiFlashcardsSheet*>()) && !cards->loading(); }, 4000));
        QCOMPARE(cards->count(), wrong);
        QCOMPARE(cards->index(), 0);
        QVERIFY(!cards->revealed());
        QCOMPARE(textOf(cards, "flashcardPosition"), QStringLiteral("1 / %1").arg(wrong));
        QTest::mouseClick(cards->findChild<QWidget*>(QStringLiteral("closeFlashcards")), Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&] { return !window->findChild<AiFlashcardsSheet*>(); }, 4000));
    }

    // "Review All Questions", pressed by key from any outer tab, shows the question rows: the
    // analysis with its questions tab, scrolled so that the tab strip and the rows under it are
    // in view (they lie below the score and the AI cards), with the hint over them.
    void reviewAllShowsTheQuestionRows_data() {
        QTest::addColumn<QString>("from");
        QTest::newRow("your analysis") << QStringLiteral("Your Analysis");
        QTest::newRow("vs rank 1") << QStringLiteral("vs Rank 1");
    }
    void reviewAllShowsTheQuestionRows() {
        QFETCH(QString, from);
        MockCatalogueWorld world(false);
        QVERIFY(world.ready());
        QWidget* bar = openReportBar(world);
        QVERIFY(bar);
        QWidget* window = world.window();
        QTest::mouseClick(window->findChild<QWidget*>(QStringLiteral("tab_") + from), Qt::LeftButton);
        auto* review = bar->findChild<QWidget*>(QStringLiteral("reviewAllButton"));
        review->setFocus(Qt::TabFocusReason);
        QTest::keyClick(review, Qt::Key_Return);
        auto* analysis = window->findChild<QScrollArea*>(QStringLiteral("yourAnalysisView"));
        auto* rows = window->findChild<QuestionsReviewCard*>();
        QVERIFY(analysis && rows);
        // In the upper third of the view: the rows take the page, not a strip along its bottom.
        const auto inView = [&](QWidget* w) {
            if (!w->isVisible()) return false;
            const int top = w->mapTo(analysis->viewport(), QPoint(0, 0)).y();
            return top >= 0 && top < analysis->viewport()->height() / 3;
        };
        QVERIFY(QTest::qWaitFor([&] { return analysis->isVisible() && inView(rows); }, 3000));
        QVERIFY(inView(window->findChild<QWidget*>(QStringLiteral("innerTabs"))));
        QVERIFY(toastShown(window, QStringLiteral("Tap any question row above to review it.")));
        QVERIFY(shot(window, QStringLiteral("review_all_light")));
    }

    // From "Review All Questions" the keyboard goes on into the questions in reading order: the
    // filters, then each row with its "+ Add note", before it comes back to the bottom bar.
    void tabFromReviewAllReachesTheRows() {
        MockCatalogueWorld world(false);
        QVERIFY(world.ready());
        QWidget* bar = openReportBar(world);
        QVERIFY(bar);
        QWidget* window = world.window();
        auto* review = bar->findChild<QWidget*>(QStringLiteral("reviewAllButton"));
        review->setFocus(Qt::TabFocusReason);
        QTest::keyClick(review, Qt::Key_Return);
        auto* card = window->findChild<QuestionsReviewCard*>();
        QVERIFY(card);
        QVERIFY(QTest::qWaitFor([&] { return card->isVisible(); }, 3000));
        QStringList reached;
        for (int i = 0; i < 80; ++i) {
            QWidget* now = QApplication::focusWidget();
            QVERIFY(now);
            if (now == review && i > 0) break;
            if (card->isAncestorOf(now)) reached << now->objectName();
            QTest::keyClick(now, Qt::Key_Tab);
        }
        QVERIFY2(!reached.isEmpty(), "Tab never entered the questions");
        const int filter = reached.indexOf(QStringLiteral("filter_all"));
        const int sort = reached.indexOf(QStringLiteral("sort_topic"));
        const int note = reached.indexOf(QStringLiteral("addNote"));
        QVERIFY2(filter >= 0 && sort > filter && note > sort, qPrintable(reached.join(QLatin1Char(','))));

        // Rows drawn anew for a filter sit in the same place: right after the sort chips.
        auto* wrongOnly = card->findChild<QWidget*>(QStringLiteral("filter_wrong"));
        wrongOnly->setFocus(Qt::TabFocusReason);
        QTest::keyClick(wrongOnly, Qt::Key_Space);
        QTest::qWait(50);
        auto* lastSort = card->findChild<QWidget*>(QStringLiteral("sort_topic"));
        lastSort->setFocus(Qt::TabFocusReason);
        QTest::keyClick(lastSort, Qt::Key_Tab);
        QWidget* next = QApplication::focusWidget();
        QVERIFY(next && card->isAncestorOf(next));
        QVERIFY2(next->parentWidget() && next->parentWidget()->objectName() == QLatin1String("questionRow"), qPrintable(next->objectName()));
    }

    // Shift+Tab retraces Tab through the question rows, a row opened by Enter included: from the
    // sort chips down row by row, and back up the same way (never up to the chips from the
    // middle of a row).
    void shiftTabRetracesTabThroughTheRows_data() {
        QTest::addColumn<bool>("opened");
        QTest::addColumn<bool>("fromTheTabs");
        QTest::newRow("rows as loaded") << false << false;
        QTest::newRow("the first row opened") << true << false;
        QTest::newRow("reached from the tabs") << false << true;
        QTest::newRow("opened, reached from the tabs") << true << true;
    }
    void shiftTabRetracesTabThroughTheRows() {
        QFETCH(bool, opened);
        QFETCH(bool, fromTheTabs);
        MockCatalogueWorld world(false);
        QVERIFY(world.ready());
        QVERIFY(openReportBar(world));
        QWidget* window = world.window();
        QTest::mouseClick(window->findChild<QWidget*>(QStringLiteral("tab_Questions")), Qt::LeftButton);
        auto* card = window->findChild<QuestionsReviewCard*>();
        QVERIFY(card);
        QVERIFY(QTest::qWaitFor([&] { return card->isVisible(); }, 3000));
        QTest::qWait(300);  // the cohort's figures and the notes have come and the rows are drawn again
        if (opened) {
            QWidget* header = KeyboardFocus::firstStopIn(card->findChild<QWidget*>(QStringLiteral("questionRow")));
            QVERIFY(header);
            header->setFocus(Qt::TabFocusReason);
            QTest::keyClick(header, Qt::Key_Return);
            QTest::qWait(50);
        }
        if (fromTheTabs) {
            // The keys come down from the inner tabs, which put the columns in order again.
            QWidget* tab = window->findChild<QWidget*>(QStringLiteral("tab_Questions"));
            tab->setFocus(Qt::TabFocusReason);
            for (int i = 0; i < 20 && !card->isAncestorOf(QApplication::focusWidget()); ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QVERIFY(card->isAncestorOf(QApplication::focusWidget()));
        }
        QWidget* sort = card->findChild<QWidget*>(QStringLiteral("sort_topic"));
        QVERIFY(sort);
        const QString fault = testing_support::tabRetraceFault(sort, 24);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    // Tab from a tab of the inner strip goes on into that tab's column, whether the strip is in
    // view or pinned over the view's top once scrolled past, and reaches the bottom bar only after
    // the column.
    // Page Down and End scroll the analysis from the top tabs and from the bottom bar, where the
    // focus rests on a report read by the keys; Page Up and Home go back.
    void pageKeysScrollTheAnalysis_data() {
        testing_support::addPageKeyRows({QStringLiteral("outerTabs"), QStringLiteral("analysisActionBar")});
    }
    void pageKeysScrollTheAnalysis() {
        QFETCH(QString, place);
        const QString& focusIn = place;
        QFETCH(int, key);
        QFETCH(bool, down);
        MockCatalogueWorld world(false);
        QVERIFY(world.ready());
        QVERIFY(openReportBar(world));
        QWidget* window = world.window();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        auto* analysis = window->findChild<QScrollArea*>(QStringLiteral("yourAnalysisView"));
        QVERIFY(analysis);
        QScrollBar* bar = analysis->verticalScrollBar();
        QVERIFY(QTest::qWaitFor([&] { return bar->maximum() > 0; }, 2000));
        QWidget* holder = window->findChild<QWidget*>(focusIn);
        QVERIFY(holder);
        QWidget* target = nullptr;
        for (QWidget* w : holder->findChildren<QWidget*>())
            if (!target && w->isVisible() && (w->focusPolicy() & Qt::TabFocus)) target = w;
        QVERIFY(target);
        target->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), target);
        const QString fault = testing_support::pageKeyFault(target, bar, key, down);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    void tabFromTheInnerTabsReadsTheirColumn_data() {
        QTest::addColumn<bool>("pinned");
        QTest::newRow("the strip in view") << false;
        QTest::newRow("the pinned copy") << true;
    }
    void tabFromTheInnerTabsReadsTheirColumn() {
        QFETCH(bool, pinned);
        MockCatalogueWorld world(false);
        QVERIFY(world.ready());
        QWidget* bar = openReportBar(world);
        QVERIFY(bar);
        QWidget* window = world.window();
        auto* analysis = window->findChild<QScrollArea*>(QStringLiteral("yourAnalysisView"));
        QVERIFY(analysis);
        QWidget* strip = window->findChild<QWidget*>(pinned ? QStringLiteral("pinnedInnerTabs") : QStringLiteral("innerTabs"));
        QVERIFY(strip);
        QTest::mouseClick(window->findChild<QWidget*>(QStringLiteral("innerTabs"))->findChild<QWidget*>(QStringLiteral("tab_Strategy")), Qt::LeftButton);
        auto* column = window->findChild<QWidget*>(QStringLiteral("strategyTab"));
        QVERIFY(QTest::qWaitFor([&] { return column->isVisible(); }, 2000));
        QTest::qWait(300);  // the cards of the column have filled in
        if (pinned) {
            // Scrolled once the column has its full height: scrolled before, the view would
            // come back above the strip as the cards shrink, and the copy would go.
            analysis->verticalScrollBar()->setValue(analysis->verticalScrollBar()->maximum());
            QVERIFY(QTest::qWaitFor([&] { return strip->isVisible(); }, 2000));
        }
        QWidget* tab = strip->findChild<QWidget*>(QStringLiteral("tab_Strategy"));
        tab->setFocus(Qt::TabFocusReason);
        QStringList inColumn;
        for (int i = 0; i < 60; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QTest::qWait(10);
            QWidget* now = QApplication::focusWidget();
            QVERIFY(now);
            if (column->isAncestorOf(now)) inColumn << now->objectName();
            else if (bar->isAncestorOf(now) || now == bar) break;
            else QVERIFY2(!inColumn.isEmpty() || strip->isAncestorOf(now) || (pinned && window->findChild<QWidget*>(QStringLiteral("innerTabs"))->isAncestorOf(now)),
                          qPrintable(QStringLiteral("Tab went to %1 before the Strategy column").arg(now->objectName())));
        }
        QVERIFY2(!inColumn.isEmpty(), "Tab reached the bottom bar before the Strategy column");
        QVERIFY2(bar->isAncestorOf(QApplication::focusWidget()), "Tab never reached the bottom bar");
    }

    // Scrolled past the header, the inner tabs are pinned over the view's top: a question row
    // reached by the keys, up by Backtab or opened by Enter, comes to rest below them with its
    // ring in sight, never under them.
    void focusedRowsStayBelowThePinnedTabs() {
        MockCatalogueWorld world(false);
        QVERIFY(world.ready());
        QVERIFY(openReportBar(world));
        QWidget* window = world.window();
        QTest::mouseClick(window->findChild<QWidget*>(QStringLiteral("tab_Questions")), Qt::LeftButton);
        auto* card = window->findChild<QuestionsReviewCard*>();
        QVERIFY(card);
        QVERIFY(QTest::qWaitFor([&] { return card->isVisible(); }, 3000));
        auto* analysis = window->findChild<QScrollArea*>(QStringLiteral("yourAnalysisView"));
        auto* pinned = window->findChild<QWidget*>(QStringLiteral("pinnedInnerTabs"));
        QVERIFY(analysis && pinned);
        QScrollBar* bar = analysis->verticalScrollBar();
        bar->setValue(bar->maximum());
        QVERIFY(QTest::qWaitFor([&] { return pinned->isVisible(); }, 2000));
        const auto topInView = [&](QWidget* w) { return w->mapTo(analysis->viewport(), QPoint(0, 0)).y(); };
        // The last row's header, then up by Backtab past the top of the view.
        QList<QWidget*> rows = card->findChildren<QWidget*>(QStringLiteral("questionRow"));
        QVERIFY(rows.size() >= 4);
        QWidget* last = KeyboardFocus::firstStopIn(rows.last());
        QVERIFY(last);
        last->setFocus(Qt::TabFocusReason);
        for (int i = 0; i < 12 && pinned->isVisible(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
            QTest::qWait(30);
            QWidget* now = QApplication::focusWidget();
            QVERIFY(now);
            if (!card->isAncestorOf(now)) break;
            QVERIFY2(!pinned->isVisible() || topInView(now) >= pinned->height(),
                     qPrintable(QStringLiteral("%1 at %2 under tabs %3 high").arg(now->objectName()).arg(topInView(now)).arg(pinned->height())));
        }
        // A row above the view, opened by Enter, comes back to rest below the tabs.
        bar->setValue(bar->maximum());
        QVERIFY(QTest::qWaitFor([&] { return pinned->isVisible(); }, 2000));
        QWidget* above = nullptr;
        for (QWidget* row : rows)
            if (QWidget* header = KeyboardFocus::firstStopIn(row); header && topInView(row) < 0) above = header;
        QVERIFY(above);
        const QString name = above->objectName();
        above->setFocus(Qt::TabFocusReason);
        QTest::qWait(30);
        QTest::keyClick(above, Qt::Key_Return);
        QTest::qWait(60);
        QWidget* now = QApplication::focusWidget();
        QVERIFY(now && card->isAncestorOf(now));
        QVERIFY2(!pinned->isVisible() || topInView(now) >= pinned->height(),
                 qPrintable(QStringLiteral("%1 at %2 under tabs %3 high").arg(name).arg(topInView(now)).arg(pinned->height())));
    }

    // The report read by Tab at the desktop's default size, its header cards loaded after the page
    // ("How this attempt went", the AI summary, the reflection): from the outer tabs down the
    // analysis, each control below the last or right of it on its line, every control of the
    // shown column reached, and the bottom bar only after them all; Shift+Tab comes back the same
    // way.
    void tabReadsTheReportTopToBottom_data() {
        QTest::addColumn<QString>("tab");
        QTest::newRow("overview") << QStringLiteral("Overview");
        QTest::newRow("questions") << QStringLiteral("Questions");
    }
    void tabReadsTheReportTopToBottom() {
        QFETCH(QString, tab);
        MockCatalogueWorld world(false);
        QVERIFY(world.ready());
        QWidget* window = world.window();
        window->resize(1280, 720);
        QWidget* bar = openReportBar(world, true);
        QVERIFY(bar);
        auto* analysis = window->findChild<QScrollArea*>(QStringLiteral("yourAnalysisView"));
        QVERIFY(analysis);
        QWidget* body = analysis->widget();
        QVERIFY(QTest::qWaitFor([&] {
            auto* reflection = window->findChild<QWidget*>(QStringLiteral("addReflection"));
            auto* narrative = window->findChild<AttemptNarrativeCard*>();
            return reflection && narrative && !narrative->loading() && !window->findChild<QWidget*>(QStringLiteral("aiAnalysisProgress"));
        }, 10000));
        QTest::mouseClick(window->findChild<QWidget*>(QStringLiteral("innerTabs"))->findChild<QWidget*>(QStringLiteral("tab_") + tab), Qt::LeftButton);
        QTest::qWait(400);  // the cards of the column have filled in
        analysis->verticalScrollBar()->setValue(0);

        QWidget* start = window->findChild<QWidget*>(QStringLiteral("outerTabs"))->findChild<QWidget*>(QStringLiteral("tab_Your Analysis"));
        QVERIFY(start);
        start->setFocus(Qt::TabFocusReason);
        QList<QWidget*> read;  // the controls of the analysis, as Tab reached them
        int presses = 0;
        bool inBar = false;
        for (; presses < 250; ++presses) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* now = QApplication::focusWidget();
            QVERIFY(now);
            if (bar->isAncestorOf(now)) inBar = true;
            else if (inBar) break;
            else if (body->isAncestorOf(now)) read << now;
        }
        QVERIFY2(inBar, "Tab never reached the bottom bar");
        QVERIFY(read.size() > 4);
        // Past the bar Tab comes round to the top of the report, scrolled as it is, not into the
        // tabs halfway down.
        auto* report = window->findChild<ExamReportScreen*>();
        QVERIFY(report);
        QWidget* first = ReadingOrderTab::edgeStop(report, true);
        QVERIFY2(QApplication::focusWidget() == first, qPrintable(testing_support::describe(QApplication::focusWidget())));
        // Where each control lies on the analysis, whatever the scroll.
        const auto place = [body](QWidget* w) { return QRect(w->mapTo(body, QPoint(0, 0)), w->size()); };
        for (qsizetype i = 1; i < read.size(); ++i) {
            const QRect a = place(read[i - 1]), b = place(read[i]);
            const bool sameLine = b.top() < a.bottom() && a.top() < b.bottom();
            const bool after = sameLine ? b.left() > a.left() : b.top() >= a.bottom();
            QVERIFY2(after, qPrintable(QStringLiteral("Tab went from %1 (%2,%3) up to %4 (%5,%6)")
                                           .arg(testing_support::describe(read[i - 1])).arg(a.left()).arg(a.top())
                                           .arg(testing_support::describe(read[i])).arg(b.left()).arg(b.top())));
        }
        QStringList missed;
        for (QWidget* w : body->findChildren<QWidget*>())
            if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && testing_support::isControl(w) && !read.contains(w))
                missed << testing_support::describe(w);
        QVERIFY2(missed.isEmpty(), qPrintable(QStringLiteral("Tab passed over ") + missed.join(QStringLiteral(", "))));
        for (const char* header : {"addReflection", "quickErrorBook"})
            QVERIFY2(read.contains(window->findChild<QWidget*>(QLatin1String(header))), header);

        // Back up by Shift+Tab from the bottom bar's last stop: the same controls in reverse, a
        // tab of the pinned copy standing for the same tab of the strip it copies.
        analysis->verticalScrollBar()->setValue(0);
        start->setFocus(Qt::TabFocusReason);
        QList<QWidget*> there{start};
        there += testing_support::tabWalk(presses);
        const QList<QWidget*> back = testing_support::tabWalk(int(there.size()) - 1, false);
        QCOMPARE(back.size(), there.size() - 1);
        auto* strip = window->findChild<QWidget*>(QStringLiteral("innerTabs"));
        auto* pinned = window->findChild<QWidget*>(QStringLiteral("pinnedInnerTabs"));
        const auto samePlace = [&](QWidget* a, QWidget* b) {
            if (a == b) return true;
            const bool tabs = (strip->isAncestorOf(a) && pinned->isAncestorOf(b)) || (pinned->isAncestorOf(a) && strip->isAncestorOf(b));
            return tabs && a->objectName() == b->objectName();
        };
        for (qsizetype i = 0; i < back.size(); ++i) {
            QWidget* expected = there[there.size() - 2 - i];
            QVERIFY2(samePlace(back[i], expected), qPrintable(QStringLiteral("Shift+Tab from %1 went to %2, Tab had come from %3")
                                                                  .arg(testing_support::describe(there[there.size() - 1 - i]),
                                                                       testing_support::describe(back[i]), testing_support::describe(expected))));
        }
    }

    // At the desktop's default size, every control of the analysis that Tab reaches going down,
    // and Shift+Tab going back up, comes to rest wholly in sight: clear of the bottom bar below
    // the view and of the tabs pinned over its top.
    void focusedControlsStayClearOfTheBottomBar_data() {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<bool>("forward");
        for (const QString& tab : {QStringLiteral("Overview"), QStringLiteral("Questions"), QStringLiteral("Strategy")}) {
            QTest::addRow("%s, Tab", qPrintable(tab)) << tab << true;
            QTest::addRow("%s, Shift+Tab", qPrintable(tab)) << tab << false;
        }
        QTest::newRow("Review All Questions, Tab") << QString() << true;
    }
    void focusedControlsStayClearOfTheBottomBar() {
        QFETCH(QString, tab);
        QFETCH(bool, forward);
        MockCatalogueWorld world(false);
        QVERIFY(world.ready());
        QWidget* window = world.window();
        window->resize(1280, 720);
        QWidget* bar = openReportBar(world, true);
        QVERIFY(bar);
        QVERIFY(QTest::qWaitFor([&] { return window->findChild<QWidget*>(QStringLiteral("addReflection")); }, 10000));
        auto* analysis = window->findChild<QScrollArea*>(QStringLiteral("yourAnalysisView"));
        auto* pinned = window->findChild<QWidget*>(QStringLiteral("pinnedInnerTabs"));
        QVERIFY(analysis && pinned);
        QWidget* body = analysis->widget();
        if (tab.isEmpty()) {
            // The questions as "Review All Questions" shows them, pressed by the keys.
            QTest::qWait(400);
            auto* review = bar->findChild<QWidget*>(QStringLiteral("reviewAllButton"));
            review->setFocus(Qt::TabFocusReason);
            QTest::keyClick(review, Qt::Key_Return);
        } else {
            QTest::mouseClick(window->findChild<QWidget*>(QStringLiteral("innerTabs"))->findChild<QWidget*>(QStringLiteral("tab_") + tab), Qt::LeftButton);
            QTest::qWait(400);  // the cards of the column have filled in
            QWidget* start = forward ? window->findChild<QWidget*>(QStringLiteral("outerTabs"))->findChild<QWidget*>(QStringLiteral("tab_Series"))
                                     : bar->findChild<QWidget*>(QStringLiteral("errorBookTile"));
            QVERIFY(start);
            start->setFocus(Qt::TabFocusReason);
        }
        QTest::qWait(30);
        int checked = 0;
        for (int i = 0; i < 200; ++i) {
            QTest::keyClick(QApplication::focusWidget(), forward ? Qt::Key_Tab : Qt::Key_Backtab);
            QTest::qWait(20);
            QWidget* now = QApplication::focusWidget();
            QVERIFY(now);
            if (!body->isAncestorOf(now)) {
                if (checked > 0 && !pinned->isAncestorOf(now)) break;
                continue;
            }
            const QRect inWindow(now->mapTo(window, QPoint(0, 0)), now->size());
            const int top = pinned->isVisible() ? pinned->mapTo(window, QPoint(0, pinned->height())).y()
                                                : analysis->viewport()->mapTo(window, QPoint(0, 0)).y();
            const int bottom = bar->mapTo(window, QPoint(0, 0)).y();
            QVERIFY2(inWindow.top() >= top && inWindow.bottom() < bottom,
                     qPrintable(QStringLiteral("%1 at %2..%3, the view clear from %4 to the bar at %5")
                                    .arg(testing_support::describe(now)).arg(inWindow.top()).arg(inWindow.bottom()).arg(top).arg(bottom)));
            ++checked;
        }
        QVERIFY(checked > 6);
    }

    // Each control of a wrong answer's question row is reached by Tab from the sort chips with
    // the ring on it, and Enter or Space on it does what a click does: the header unfolds the
    // question (the keys staying on it), the note, flag, why-wrong and follow-up controls open
    // their sheets.
    void rowControlsByKeysDoWhatAClickDoes_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("press");  // a key, or 0 for a click
        QTest::addColumn<QString>("opens");  // the class of the sheet it opens; empty: unfolds
        const QList<QPair<QString, QString>> controls{{QStringLiteral("header"), QString()},
                                                      {QStringLiteral("addNote"), QStringLiteral("AnnotationEditorSheet")},
                                                      {QStringLiteral("noteButton"), QStringLiteral("AnnotationEditorSheet")},
                                                      {QStringLiteral("flagButton"), QStringLiteral("QuestionFlagSheet")},
                                                      {QStringLiteral("whyWrongButton"), QStringLiteral("report_why_wrong::WhyWrongSheet")},
                                                      {QStringLiteral("askButton"), QStringLiteral("DoubtChatSheet")}};
        for (const auto& [control, opens] : controls) {
            QTest::addRow("%s, click", qPrintable(control)) << control << 0 << opens;
            QTest::addRow("%s, Enter", qPrintable(control)) << control << int(Qt::Key_Return) << opens;
            QTest::addRow("%s, Space", qPrintable(control)) << control << int(Qt::Key_Space) << opens;
        }
    }
    void rowControlsByKeysDoWhatAClickDoes() {
        QFETCH(QString, control);
        QFETCH(int, press);
        QFETCH(QString, opens);
        MockCatalogueWorld world(false);
        QVERIFY(world.ready());
        QWidget* window = world.window();
        window->resize(1280, 720);
        QVERIFY(openReportBar(world));
        QTest::mouseClick(window->findChild<QWidget*>(QStringLiteral("tab_Questions")), Qt::LeftButton);
        auto* card = window->findChild<QuestionsReviewCard*>();
        QVERIFY(card);
        QVERIFY(QTest::qWaitFor([&] { return card->isVisible() && card->findChild<QWidget*>(QStringLiteral("whyWrongButton")); }, 3000));
        QTest::qWait(300);  // the cohort's figures and the notes have come and the rows are drawn again
        // The first wrong answer's row, with every control.
        QWidget* row = nullptr;
        for (QWidget* r : card->findChildren<QWidget*>(QStringLiteral("questionRow")))
            if (!row && r->isVisible() && r->findChild<QWidget*>(QStringLiteral("whyWrongButton")) && r->findChild<QWidget*>(QStringLiteral("addNote"))) row = r;
        QVERIFY(row);
        QWidget* target = control == QLatin1String("header") ? KeyboardFocus::firstStopIn(row) : row->findChild<QWidget*>(control);
        QVERIFY(target);
        const QString name = target->objectName();
        QWidget* sort = card->findChild<QWidget*>(QStringLiteral("sort_topic"));
        sort->setFocus(Qt::TabFocusReason);
        for (int i = 0; i < 80 && QApplication::focusWidget() != target; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), target);
        QVERIFY2(Tappable::focusRingShown(target), qPrintable(name + QStringLiteral(" shows no ring")));
        QTest::qWait(30);
        if (press) QTest::keyClick(target, Qt::Key(press));
        else QTest::mouseClick(target, Qt::LeftButton);
        if (opens.isEmpty()) {
            // Unfolded to its question, drawn anew; a press by the keys leaves them on its header.
            QVERIFY(QTest::qWaitFor([&] {
                QWidget* header = card->findChild<QWidget*>(name);
                return header && header->parentWidget()->findChild<QWidget*>(QStringLiteral("questionText"));
            }, 2000));
            QWidget* header = card->findChild<QWidget*>(name);
            QVERIFY(header->parentWidget()->findChild<QWidget*>(QStringLiteral("questionText"))->isVisible());
            if (press) {
                QCOMPARE(QApplication::focusWidget(), header);
                QVERIFY(Tappable::focusRingShown(header));
            }
            return;
        }
        QVERIFY2(QTest::qWaitFor([&] {
            for (QWidget* w : window->findChildren<QWidget*>())
                if (opens == QLatin1String(w->metaObject()->className()) && w->isVisible()) return true;
            return false;
        }, 4000), qPrintable(name + QStringLiteral(" opened no ") + opens));
    }

    // "Review All Questions" pressed by the keys leaves them on the questions tab it shows, with
    // the ring there, so that the student sees where the next Tab goes on from; a click leaves
    // the tab focused without a ring, as every control the mouse presses.
    void reviewAllLeavesTheKeysOnTheQuestionsTab_data() {
        QTest::addColumn<int>("press");  // a key, or 0 for a click
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Space") << int(Qt::Key_Space);
        QTest::newRow("click") << 0;
    }
    void reviewAllLeavesTheKeysOnTheQuestionsTab() {
        QFETCH(int, press);
        MockCatalogueWorld world(false);
        QVERIFY(world.ready());
        QWidget* bar = openReportBar(world);
        QVERIFY(bar);
        QWidget* window = world.window();
        auto* review = bar->findChild<QWidget*>(QStringLiteral("reviewAllButton"));
        QVERIFY(review);
        if (press) {
            review->setFocus(Qt::TabFocusReason);
            QTest::keyClick(review, Qt::Key(press));
        } else {
            QTest::mouseClick(review, Qt::LeftButton);
        }
        QWidget* tab = window->findChild<QWidget*>(QStringLiteral("innerTabs"))->findChild<QWidget*>(QStringLiteral("tab_Questions"));
        QVERIFY(QTest::qWaitFor([&] { return QApplication::focusWidget() == tab; }, 2000));
        QCOMPARE(Tappable::focusRingShown(tab), press != 0);
    }

    // Every press of "Bookmark All" is answered: one request runs at a time, and a press while it
    // runs says the bookmarking is under way instead of nothing.
    void everyBookmarkPressIsAnswered() {
        MockCatalogueWorld world(false);
        QVERIFY(world.ready());
        QWidget* bar = openReportBar(world);
        QVERIFY(bar);
        QWidget* window = world.window();
        const QString underWay = QStringLiteral("Bookmarking your wrong answers…");
        QVERIFY(world.fault(QStringLiteral("/api/bookmarks/unified/bulk-from-mock"), QStringLiteral("timeout")));
        auto* tile = bar->findChild<QWidget*>(QStringLiteral("bookmarkAllTile"));
        QTest::mouseClick(tile, Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&] { return toastShown(window, underWay); }, 2000));
        // The first notice goes after its second; the request is still held by the server.
        QVERIFY(QTest::qWaitFor([&] { return !toastShown(window, underWay); }, 2500));
        tile->setFocus(Qt::TabFocusReason);
        QTest::keyClick(tile, Qt::Key_Space);
        QVERIFY(QTest::qWaitFor([&] { return toastShown(window, underWay); }, 1000));
    }

    // A PDF that cannot be written is reported with the reason, and no viewer opens.
    void pdfFailureIsTold() {
        MockCatalogueWorld world(false);
        QVERIFY(world.ready());
        QWidget* bar = openReportBar(world);
        QVERIFY(bar);
        // A file where the PDFs' folder belongs: nothing can be written there.
        const QString folder = AppSupportFolder::filePath(QStringLiteral("report_pdfs"));
        QDir(folder).removeRecursively();
        QFile blocker(folder);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const auto cleanup = qScopeGuard([&] { QFile::remove(folder); });
        QWidget* window = world.window();
        QTest::mouseClick(bar->findChild<QWidget*>(QStringLiteral("pdfTile")), Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&] { return toastShown(window, QStringLiteral("Building your analysis PDF…")); }, 2000));
        QVERIFY(QTest::qWaitFor([&] { return toastShown(window, QStringLiteral("PDF generation failed: the file could not be written")); }, 10000));
        QVERIFY(!window->findChild<PdfViewerScreen*>());
    }

    // The bottom bar: "Review All Questions" lands on the questions tab; the wrong answers are
    // bookmarked on the server; two presses on "PDF Report" make one file, saved where the
    // student chose, and nothing stays in the app's own folder.
    void actionBarRoad() {
        MockCatalogueWorld world(false);
        QVERIFY(world.ready());
        prepare(world);
        const auto [ue, submitted] = takeMock();
        world.open(exam_report::kReportRoute,
                   QVariantMap{{exam_report::kPaperKey, QVariant::fromValue(grandMock())}, {exam_report::kUserExamIdKey, ue}});
        QWidget* window = world.window();
        QWidget* bar = nullptr;
        QVERIFY(QTest::qWaitFor([&] { return (bar = window->findChild<QWidget*>(QStringLiteral("analysisActionBar"))) && bar->isVisible(); }, 10000));
        QVERIFY(shot(bar, QStringLiteral("action_bar_light")));
        const qint64 wrong = submitted.value("incorrectAnswers", 0);
        QCOMPARE(bar->findChild<QWidget*>(QStringLiteral("bookmarkAllTile"))->accessibleDescription(), QStringLiteral("%1 wrong Qs").arg(wrong));

        auto* review = bar->findChild<QWidget*>(QStringLiteral("reviewAllButton"));
        review->setFocus(Qt::TabFocusReason);
        QTest::keyClick(review, Qt::Key_Return);
        QVERIFY(QTest::qWaitFor([&] { return window->findChild<QWidget*>(QStringLiteral("questionsTab"))->isVisible(); }, 2000));
        QVERIFY(QTest::qWaitFor([&] { return toastShown(window, QStringLiteral("Tap any question row above to review it.")); }, 2000));

        QTest::mouseClick(bar->findChild<QWidget*>(QStringLiteral("bookmarkAllTile")), Qt::LeftButton);
        const QString added = QStringLiteral("%1 added · 0 already saved.").arg(wrong);
        QVERIFY(QTest::qWaitFor([&] { return toastShown(window, added); }, 8000));

        QTemporaryDir out;
        int asked = 0;
        QString suggested;
        ExamReportScreen::setPdfDestination([&](QWidget*, QString name) -> QCoro::Task<QString> {
            ++asked;
            suggested = name;
            co_return out.filePath(name);
        });
        // The in-app viewer shows the file through the host's PDF view (here a QPdfView).
        int views = 0;
        PdfViewerScreen::setViewFactory([&views](const QVariantMap& params, QWidget* parent) -> QWidget* {
            ++views;
            auto* view = new QPdfView(parent);
            // As the host does: the document outlives the view (its status signal must not reach
            // a half-destroyed view) and goes after it.
            auto* doc = new QPdfDocument;
            QObject::connect(view, &QObject::destroyed, doc, &QObject::deleteLater);
            doc->load(params.value(QStringLiteral("path")).toString());
            view->setDocument(doc);
            view->setPageMode(QPdfView::PageMode::MultiPage);
            return view;
        });
        auto* pdf = bar->findChild<QWidget*>(QStringLiteral("pdfTile"));
        QTest::mouseClick(pdf, Qt::LeftButton);
        QTest::mouseClick(pdf, Qt::LeftButton);
        PdfViewerScreen* viewer = nullptr;
        QVERIFY(QTest::qWaitFor([&] { return (viewer = window->findChild<PdfViewerScreen*>()) && viewer->isVisible(); }, 15000));
        QTest::qWait(200);
        QCOMPARE(window->findChildren<PdfViewerScreen*>().size(), 1);  // two presses, one PDF
        QCOMPARE(views, 1);
        const QString privateFile = viewer->path();
        QVERIFY(privateFile.startsWith(AppSupportFolder::filePath(QStringLiteral("report_pdfs"))));
        QCOMPARE(textOf(viewer, "viewerTitle"), QStringLiteral("Grand Mock 1: DM/DrNB super-speciality pattern · Analysis"));
        QVERIFY(qobject_cast<QPdfView*>(viewer->documentView()));
        QVERIFY(shot(window, QStringLiteral("pdf_viewer_light")));
        QTest::mouseClick(viewer->findChild<QWidget*>(QStringLiteral("viewerSave")), Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&] { return toastShown(window, QStringLiteral("PDF saved.")); }, 15000));
        ExamReportScreen::setPdfDestination({});
        PdfViewerScreen::setViewFactory({});
        // Closing the viewer removes the private file.
        QTest::mouseClick(viewer->findChild<QWidget*>(QStringLiteral("viewerBack")), Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&] { return !window->findChild<PdfViewerScreen*>(); }, 8000));
        QVERIFY(!QFile::exists(privateFile));
        QCOMPARE(asked, 1);
        QCOMPARE(suggested, QStringLiteral("Grand_Mock_1_DM_DrNB_super-speciality_pattern_analysis.pdf"));
        QPdfDocument doc;
        QCOMPARE(doc.load(out.filePath(suggested)), QPdfDocument::Error::None);
        const QString text = doc.getAllText(0).text();
        QVERIFY(text.contains(QStringLiteral("%1 / %2").arg(submitted.value("mymark", 0.0), 0, 'f', 0).arg(submitted.value("mark", 0.0), 0, 'f', 0)));
        QVERIFY(text.contains(QStringLiteral("Grand Mock 1")));
        QVERIFY(QDir(AppSupportFolder::filePath(QStringLiteral("report_pdfs"))).entryList(QDir::Files).isEmpty());
    }

    // Practice sets from a finished attempt: the server makes one per bucket, refuses an empty
    // bucket with its reason, and a chip runs one request at a time.
    void reattemptRoad() {
        MockCatalogueWorld world(false);
        QVERIFY(world.ready());
        prepare(world);
        const auto [ue, submitted] = takeMock();
        const auto wrong = awaitTask(reattempt::retryFilter(ue, QStringLiteral("wrong")));
        QVERIFY(!reattempt::newAttemptId(wrong).isEmpty());
        QVERIFY(reattempt::newAttemptId(wrong) != ue);
        // Every answer took 45 s: nothing was rushed.
        const auto rushed = awaitTask(reattempt::retryFilter(ue, QStringLiteral("rushed")));
        QCOMPARE(reattempt::failureMessage(rushed), QStringLiteral("Nothing to re-attempt in this bucket."));
        QVERIFY(!awaitTask(reattempt::retryFilter(QStringLiteral("ue-404"), QStringLiteral("all"))));
        QVERIFY(!awaitTask(reattempt::retryFilter(QString(), QStringLiteral("all"))));

        world.open(exam_report::kReportRoute,
                   QVariantMap{{exam_report::kPaperKey, QVariant::fromValue(grandMock())}, {exam_report::kUserExamIdKey, ue}});
        QWidget* window = world.window();
        ReAttemptOptionsCard* card = nullptr;
        QVERIFY(QTest::qWaitFor([&] { return (card = window->findChild<ReAttemptOptionsCard*>()) != nullptr; }, 10000));
        QTest::mouseClick(window->findChild<QWidget*>(QStringLiteral("tab_Strategy")), Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&] { return card->isVisible(); }, 2000));
        QVERIFY(shot(window->findChild<QWidget*>(QStringLiteral("strategyTab")), QStringLiteral("strategy_retry_light")));
        QStringList names;
        for (QWidget* chip : card->chips()) names << chip->objectName();
        QCOMPARE(names.first(), QStringLiteral("retry_all"));
        QVERIFY(names.contains(QStringLiteral("retry_wrong")) && !names.contains(QStringLiteral("retry_rushed")));
        auto* skipped = card->findChild<QWidget*>(QStringLiteral("retry_skipped"));
        QVERIFY(skipped);
        QTest::mouseClick(skipped, Qt::LeftButton);
        QVERIFY(card->busy());
        QTest::mouseClick(card->findChild<QWidget*>(QStringLiteral("retry_wrong")), Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&] { return !card->busy(); }, 8000));
        // Reminders are still to come: the button says so, from the keyboard too.
        auto* schedule = card->findChild<QWidget*>(QStringLiteral("scheduleRetake"));
        QVERIFY(schedule);
        schedule->setFocus(Qt::TabFocusReason);
        QTest::keyClick(schedule, Qt::Key_Space);
        QVERIFY(QTest::qWaitFor([&] { return toastShown(window, QStringLiteral("Schedule retake reminder — coming in a follow-up wave")); }, 2000));
        QVERIFY(!card->busy());
    }

    // The series tab after two finished attempts of the grand mock: the trend cards load, and
    // the two attempts compare in a sheet with the server's figures.
    void seriesRoad_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void seriesRoad() {
        QFETCH(bool, dark);
        MockCatalogueWorld world(dark);
        QVERIFY(world.ready());
        prepare(world);
        const auto first = takeMock();
        const auto [ue, submitted] = takeMock();
        QVERIFY(first.first != ue);
        world.open(exam_report::kReportRoute,
                   QVariantMap{{exam_report::kPaperKey, QVariant::fromValue(grandMock())}, {exam_report::kUserExamIdKey, ue}});
        QWidget* window = world.window();
        QWidget* tab = nullptr;
        QVERIFY(QTest::qWaitFor([&] { return (tab = window->findChild<QWidget*>(QStringLiteral("tab_Series"))) != nullptr; }, 10000));
        QTest::mouseClick(tab, Qt::LeftButton);
        auto* view = window->findChild<SeriesAnalyticsView*>();
        QVERIFY(view);
        QVERIFY(QTest::qWaitFor([&] { return view->findChild<QWidget*>(QStringLiteral("seriesScoreCard")) != nullptr; }, 8000));
        QVERIFY(view->findChild<QWidget*>(QStringLiteral("seriesStatsCard")));
        QVERIFY(view->findChild<QWidget*>(QStringLiteral("seriesMatrixCard")));
        QTest::qWait(50);
        QVERIFY(shot(view, dark ? QStringLiteral("series_dark") : QStringLiteral("series_light")));

        auto* picker = view->findChild<MockComparisonPicker*>();
        QVERIFY(picker);
        QCOMPARE(picker->attemptA(), first.first);
        QCOMPARE(picker->attemptB(), ue);
        picker->choose(ue, ue);
        QVERIFY(!picker->compareButton()->active());
        picker->choose(first.first, ue);
        QVERIFY(picker->compareButton()->active());
        QTest::mouseClick(picker->compareButton(), Qt::LeftButton);
        MockCompareSheet* sheet = nullptr;
        QVERIFY(QTest::qWaitFor([&] { return (sheet = window->findChild<MockCompareSheet*>()) && !sheet->loading(); }, 8000));
        QVERIFY(!sheet->findChild<QWidget*>(QStringLiteral("compareFailed")));
        QVERIFY(QTest::qWaitFor([&] { return !sheet->findChildren<KitText*>(QStringLiteral("compareA")).isEmpty(); }, 2000));
        QCOMPARE(sheet->findChildren<KitText*>(QStringLiteral("compareB")).at(1)->text(), QString::number(submitted.value("mymark", 0.0), 'f', 0));
        QVERIFY(sheet->findChild<KitText*>(QStringLiteral("compareSummary")));
        // The figures scroll under the fixed header.
        auto* figures = sheet->findChild<QScrollArea*>(QStringLiteral("compareFigures"));
        QVERIFY(figures && figures->widget()->isAncestorOf(sheet->findChild<KitText*>(QStringLiteral("compareSummary"))));
        QVERIFY(shot(window, dark ? QStringLiteral("compare_sheet_dark") : QStringLiteral("compare_sheet_light")));
        QTest::mouseClick(sheet->findChild<QWidget*>(QStringLiteral("closeCompare")), Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&] { return !window->findChild<MockCompareSheet*>(); }, 2000));

        // The same ordered pair again shows the remembered comparison at once.
        QTest::mouseClick(picker->compareButton(), Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&] { return (sheet = window->findChild<MockCompareSheet*>()) && !sheet->loading(); }, 8000));
        QVERIFY(sheet->findChild<KitText*>(QStringLiteral("compareSummary")));
        QTest::mouseClick(sheet->findChild<QWidget*>(QStringLiteral("closeCompare")), Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&] { return !window->findChild<MockCompareSheet*>(); }, 2000));

        // An attempt the platform will not compare: the failure block, and Retry asks again.
        series_analytics::SeriesAttempt stranger;
        stranger.userExamId = QStringLiteral("not-mine");
        series_analytics::SeriesAttempt mine;
        mine.userExamId = ue;
        MockCompareSheet refused(stranger, mine, AppScope::find<ReportServices>(view));
        refused.show();
        QVERIFY(QTest::qWaitFor([&] { return !refused.loading(); }, 8000));
        QWidget* failed = refused.findChild<QWidget*>(QStringLiteral("compareFailed"));
        QVERIFY(failed);
        QStringList texts;
        for (auto* t : failed->findChildren<KitText*>()) texts << t->text();
        QVERIFY(texts.contains(QStringLiteral("Couldn't compare these attempts")));
        QVERIFY(texts.contains(QStringLiteral("The comparison service didn't return data. Please try again in a moment.")));
        QTest::mouseClick(refused.findChild<QWidget*>(QStringLiteral("compareRetry")), Qt::LeftButton);
        QVERIFY(refused.loading());
        QVERIFY(QTest::qWaitFor([&] { return !refused.loading() && refused.findChild<QWidget*>(QStringLiteral("compareFailed")); }, 8000));
    }

    // A section-based mock has a "Sections" tab: every section with its figures, and a chip
    // that looks into another section from the keyboard.
    void sectionsRoad() {
        MockCatalogueWorld world(false);
        QVERIFY(world.ready());
        prepare(world);
        const QString ue = takeSectionalMock();
        QVERIFY(!ue.isEmpty());
        TestExamPaperListModel paper;
        paper.sId = QStringLiteral("mock-sectional-1");
        paper.examName = QStringLiteral("Sectional Mock: Cardio-renal-neuro");
        paper.categoryId = QStringLiteral("cat-mocks");
        paper.isSection = true;
        world.open(exam_report::kReportRoute, QVariantMap{{exam_report::kPaperKey, QVariant::fromValue(paper)}, {exam_report::kUserExamIdKey, ue}});
        QWidget* window = world.window();
        QWidget* tab = nullptr;
        QVERIFY(QTest::qWaitFor([&] { return (tab = window->findChild<QWidget*>(QStringLiteral("tab_Sections"))) != nullptr; }, 10000));
        QTest::mouseClick(tab, Qt::LeftButton);
        auto* view = window->findChild<SectionAnalyticsView*>();
        QVERIFY(QTest::qWaitFor([&] { return view->findChild<QWidget*>(QStringLiteral("sectionsGlance")) != nullptr; }, 8000));
        QCOMPARE(view->findChildren<QWidget*>(QStringLiteral("sectionRow")).size(), 3);
        QCOMPARE(view->selectedId(), QStringLiteral("sec-1"));
        // Last: the trends across the series, still to come.
        auto* trends = view->findChild<QWidget*>(QStringLiteral("sectionTrends"));
        QVERIFY(trends);
        QCOMPARE(textOf(trends, "comingNextTitle"), QStringLiteral("Section Trends (across the series)"));
        QWidget* comparison = trends->parentWidget()->findChild<QWidget*>(QStringLiteral("sectionComparison"));
        QVERIFY(comparison);
        QVERIFY(QTest::qWaitFor([&] { return trends->y() > comparison->y(); }, 2000));
        QVERIFY(shot(view, QStringLiteral("sections_light")));
        ChoiceChip* renal = nullptr;
        for (auto* chip : view->findChildren<ChoiceChip*>(QStringLiteral("sectionChip")))
            if (chip->key() == QStringLiteral("sec-2")) renal = chip;
        QVERIFY(renal);
        renal->setFocus(Qt::TabFocusReason);
        QTest::keyClick(renal, Qt::Key_Space);
        QCOMPARE(view->selectedId(), QStringLiteral("sec-2"));
        QVERIFY(QTest::qWaitFor([&] {
            auto* deep = view->findChild<SectionCard*>(QStringLiteral("sectionDeepDive"));
            return deep && deep->isVisible() && deep->accessibleName().startsWith(QStringLiteral("Nephrology · Deep Dive"));
        }, 2000));
        QVERIFY(QApplication::focusWidget() && QApplication::focusWidget()->objectName() == QStringLiteral("sectionChip"));
    }

    // Under the hero: how the attempt went, the AI analysis, the reflection on this exam and the
    // error-book chips, in that order; the chips and the bar's "Error Book" tile open the error
    // book on this attempt with the exam's name; a mock outside any series and the time tab tell
    // what is still to come.
    void headerAndErrorBookRoad() {
        MockCatalogueWorld world(false);
        QVERIFY(world.ready());
        prepare(world);
        AppScope* scope = AppScope::of(world.window());
        auto* hooks = new AttemptCardHooks(scope);
        QStringList built;
        const auto standIn = [&built](const QString& name, const QString& args, QWidget* parent) {
            built << name + QLatin1Char(':') + args;
            auto* card = new QWidget(parent);
            card->setObjectName(name);
            card->setMinimumHeight(40);
            return card;
        };
        hooks->attemptNarrativeCard = [&](const QString& ue, QWidget* parent) { return standIn(QStringLiteral("narrativeStandIn"), ue, parent); };
        hooks->aiAnalysisCard = [&](const QString& ue, QWidget* parent) { return standIn(QStringLiteral("aiStandIn"), ue, parent); };
        hooks->reflectionCard = [&](const QString& ue, const QString& exam, QWidget* parent) {
            return standIn(QStringLiteral("reflectionStandIn"), ue + QLatin1Char('/') + exam, parent);
        };
        scope->provideInstance<AttemptCardHooks>(QStringLiteral("AttemptCardHooks"), hooks);
        // The error book is another feature: stand-ins record what it was opened with.
        QList<QPair<QString, QVariantMap>> opened;
        const auto recorder = [&opened](const QString& route) {
            return RouteRow{route, ArgumentShape::any, RouteTransition::instant, false, [&opened, route](const RouteArgs& args) -> QWidget* {
                                opened.append({route, args.map()});
                                return new QWidget;
                            }};
        };
        Routes::addRows({recorder(QStringLiteral("errorbook")), recorder(QStringLiteral("errorBookScopePicker")),
                         recorder(QStringLiteral("reportTestHome"))});
        // The report is opened from a page below it, where Escape returns.
        world.open(QStringLiteral("reportTestHome"));

        const auto [ue, submitted] = takeMock();
        TestExamPaperListModel paper = grandMock();
        paper.categoryId.reset();
        world.open(exam_report::kReportRoute, QVariantMap{{exam_report::kPaperKey, QVariant::fromValue(paper)}, {exam_report::kUserExamIdKey, ue}});
        QWidget* window = world.window();
        QWidget* bar = nullptr;
        QVERIFY(QTest::qWaitFor([&] { return (bar = window->findChild<QWidget*>(QStringLiteral("analysisActionBar"))) && bar->isVisible(); }, 10000));
        QCOMPARE(built, (QStringList{"narrativeStandIn:" + ue, "aiStandIn:" + ue, "reflectionStandIn:" + ue + "/" + kMock}));
        // Top to bottom: hero, narrative, AI analysis, reflection, chips, inner tabs.
        QStringList order;
        for (const char* name : {"scoreHeroCard", "narrativeStandIn", "aiStandIn", "reflectionStandIn", "analysisQuickActions", "innerTabs"}) {
            QWidget* w = window->findChild<QWidget*>(QLatin1String(name));
            QVERIFY2(w && w->isVisible(), name);
            order << QString::number(w->mapTo(window, QPoint(0, 0)).y()).rightJustified(6, QLatin1Char('0'));
        }
        QStringList sorted = order;
        sorted.sort();
        QCOMPARE(order, sorted);
        QVERIFY(shot(window, QStringLiteral("header_light")));
        const QSize full = window->size();
        window->resize(800, 600);
        QVERIFY(shot(window, QStringLiteral("header_800x600_light")));
        window->resize(full);
        // The cohort board is still to come: its button says so and goes nowhere.
        auto* board = window->findChild<QWidget*>(QStringLiteral("fullLeaderboard"));
        QVERIFY(board);
        QCOMPARE(textOf(window, "leaderboardRank"), QStringLiteral("#%1").arg(submitted.value("userRank", 0)));
        QTest::mouseClick(board, Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&] { return toastShown(window, QStringLiteral("Full leaderboard — coming in a follow-up wave")); }, 2000));
        QCOMPARE(opened.size(), 1);

        // The bar: four tiles, two to a row, the error book first.
        const qint64 wrong = submitted.value("incorrectAnswers", 0);
        QVERIFY(wrong > 0);
        auto* tile = bar->findChild<QWidget*>(QStringLiteral("errorBookTile"));
        QVERIFY(tile);
        QCOMPARE(tile->accessibleDescription(), QStringLiteral("%1 new errors").arg(wrong));
        auto* pdf = bar->findChild<QWidget*>(QStringLiteral("pdfTile"));
        QCOMPARE(pdf->y(), bar->findChild<QWidget*>(QStringLiteral("shareScoreTile"))->y());
        QVERIFY(pdf->y() > tile->y());
        QCOMPARE(bar->findChild<QWidget*>(QStringLiteral("bookmarkAllTile"))->y(), tile->y());
        tile->setFocus(Qt::TabFocusReason);
        QTest::keyClick(tile, Qt::Key_Return);
        QVERIFY(QTest::qWaitFor([&] { return opened.size() > 1; }, 3000));
        QCOMPARE(opened.last().first, QStringLiteral("errorbook"));
        const QVariantMap book = opened.last().second;
        QCOMPARE(book.value(QStringLiteral("scope")).toString(), QStringLiteral("mock"));
        QCOMPARE(book.value(QStringLiteral("scopeId")).toString(), ue);
        QCOMPARE(book.value(QStringLiteral("title")).toString(), grandMock().examName.value());
        QCOMPARE(book.value(QStringLiteral("categoryId")).toString(), QString());
        if (Navigator* nav = Navigator::of(window->findChild<QWidget*>(QStringLiteral("examReportScreen")))) nav->maybePop();
        QVERIFY(QTest::qWaitFor([&] { return window->findChild<QWidget*>(QStringLiteral("examReportScreen"))->isVisible(); }, 3000));

        // The chips ask for the scope first, each naming this attempt by the exam's name.
        opened.clear();
        auto* quiz = window->findChild<QWidget*>(QStringLiteral("quickQuizMe"));
        QVERIFY(quiz && window->findChild<QWidget*>(QStringLiteral("quickErrorBook")));
        QTest::mouseClick(quiz, Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&] { return !opened.isEmpty(); }, 3000));
        QCOMPARE(opened.last().first, QStringLiteral("errorBookScopePicker"));
        const QVariantMap picker = opened.last().second;
        QCOMPARE(picker.value(QStringLiteral("title")).toString(), QStringLiteral("Quiz me on errors"));
        QCOMPARE(picker.value(QStringLiteral("currentMockUserExamId")).toString(), ue);
        QCOMPARE(picker.value(QStringLiteral("currentMockTitle")).toString(), grandMock().examName.value());
        QCOMPARE(picker.value(QStringLiteral("categoryName")).toString(), grandMock().examName.value());

        // Scrolled past the header, the inner tabs stay at the top of the view; a tab chosen
        // there shows its column from the top.
        auto* analysis = window->findChild<QScrollArea*>(QStringLiteral("yourAnalysisView"));
        auto* pinned = window->findChild<QWidget*>(QStringLiteral("pinnedInnerTabs"));
        auto* inner = window->findChild<ReportTabStrip*>(QStringLiteral("innerTabs"));
        QVERIFY(analysis && pinned && inner);
        QVERIFY(!pinned->isVisible());
        analysis->verticalScrollBar()->setValue(analysis->verticalScrollBar()->maximum());
        QVERIFY(QTest::qWaitFor([&] { return pinned->isVisible(); }, 2000));
        QCOMPARE(pinned->mapTo(analysis, QPoint(0, 0)).y(), analysis->viewport()->geometry().top());
        QVERIFY(shot(window, QStringLiteral("pinned_tabs_light")));
        QTest::mouseClick(pinned->findChild<QWidget*>(QStringLiteral("tab_Strategy")), Qt::LeftButton);
        QCOMPARE(inner->current(), 4);
        QVERIFY(QTest::qWaitFor([&] { return window->findChild<QWidget*>(QStringLiteral("strategyTab"))->isVisible(); }, 2000));
        QCOMPARE(analysis->verticalScrollBar()->value(), inner->mapTo(analysis->widget(), QPoint(0, 0)).y() + 1);
        QTest::mouseClick(pinned->findChild<QWidget*>(QStringLiteral("tab_Overview")), Qt::LeftButton);
        QCOMPARE(inner->current(), 0);
        analysis->verticalScrollBar()->setValue(0);
        QVERIFY(QTest::qWaitFor([&] { return !pinned->isVisible(); }, 2000));

        // No series category: the series tab says why it is empty.
        QTest::mouseClick(window->findChild<QWidget*>(QStringLiteral("tab_Series")), Qt::LeftButton);
        auto* series = window->findChild<QWidget*>(QStringLiteral("seriesUnavailable"));
        QVERIFY(QTest::qWaitFor([&] { return series && series->isVisible(); }, 2000));
        QCOMPARE(textOf(series, "comingNextPill"), QStringLiteral("COMING NEXT"));
        QCOMPARE(textOf(series, "comingNextTitle"), QStringLiteral("Series Analytics unavailable"));
        QCOMPARE(textOf(series, "comingNextBody"),
                 QStringLiteral("This mock isn't tagged to a series category, so cross-mock trends can't be computed."));
        QTest::mouseClick(window->findChild<QWidget*>(QStringLiteral("tab_Your Analysis")), Qt::LeftButton);
        QTest::mouseClick(window->findChild<QWidget*>(QStringLiteral("tab_Time")), Qt::LeftButton);
        QWidget* next = nullptr;
        QVERIFY(QTest::qWaitFor([&] {
            for (QWidget* card : window->findChild<QWidget*>(QStringLiteral("timeTab"))->findChildren<QWidget*>(QStringLiteral("comingNextCard")))
                if (card->isVisible()) next = card;
            return next != nullptr;
        }, 2000));
        QCOMPARE(textOf(next, "comingNextTitle"), QStringLiteral("Time by Section · Performance by Position"));
        QCOMPARE(textOf(next, "comingNextBody"), QStringLiteral("Wave cp — needs section_id on UserAnswer. Will surface section-level time use bars + "
                                                                "position-fatigue analysis."));
        // Escape first closes the scope picker still open over the report (even with the keys on
        // the report beneath), then leaves the report.
        QPointer<QWidget> screen = window->findChild<QWidget*>(QStringLiteral("examReportScreen"));
        Navigator* nav = Navigator::of(screen);
        const auto sheetOpen = [&] {
            for (QWidget* layer : window->findChildren<QWidget*>(QStringLiteral("OverlayLayer")))
                if (layer->isVisible()) return true;
            return false;
        };
        QVERIFY(sheetOpen());
        QTest::keyClick(screen, Qt::Key_Escape);
        QVERIFY(QTest::qWaitFor([&] { return !sheetOpen(); }, 3000));
        QVERIFY(screen && screen->isVisible());
        QTest::keyClick(screen, Qt::Key_Escape);
        QVERIFY(QTest::qWaitFor([&] { return !screen || !screen->isVisible(); }, 3000));
        QCOMPARE(nav->routeNames(), QStringList{QStringLiteral("reportTestHome")});
    }

    // "How this attempt went" opens to its whole story: the server's text lies fully inside the
    // card's visible area once it has loaded, whether the card was saved open or is opened with
    // a press, in both themes.
    void narrativeStoryIsReadable_data() {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<bool>("savedOpen");
        QTest::newRow("light, opened by a press") << false << false;
        QTest::newRow("dark, saved open") << true << true;
    }
    void narrativeStoryIsReadable() {
        QFETCH(bool, dark);
        QFETCH(bool, savedOpen);
        MockCatalogueWorld world(dark);
        QVERIFY(world.ready());
        Preferences::instance().setBool(QStringLiteral("insights.narrative"), savedOpen);
        prepare(world);
        AppScope* scope = AppScope::of(world.window());
        auto* hooks = new AttemptCardHooks(scope);
        hooks->attemptNarrativeCard = [](const QString& ue, QWidget* parent) -> QWidget* { return new AttemptNarrativeCard(ue, ExamInsightsService(), parent); };
        scope->provideInstance<AttemptCardHooks>(QStringLiteral("AttemptCardHooks"), hooks);
        const QString ue = takeMock().first;
        world.open(exam_report::kReportRoute,
                   QVariantMap{{exam_report::kPaperKey, QVariant::fromValue(grandMock())}, {exam_report::kUserExamIdKey, ue}});
        QWidget* window = world.window();
        CollapsibleInsightCard* card = nullptr;
        QVERIFY(QTest::qWaitFor([&] {
            auto* narrative = window->findChild<AttemptNarrativeCard*>();
            card = narrative && !narrative->loading() ? narrative->findChild<CollapsibleInsightCard*>() : nullptr;
            return card && card->isVisible();
        }, 10000));
        QTest::qWait(50);
        if (!savedOpen) card->header()->click();
        QVERIFY(QTest::qWaitFor([&] { return card->expanded() && !card->folding(); }, 3000));
        QTest::qWait(50);
        auto* fold = card->findChild<FoldBox*>();
        auto* text = card->findChild<SmartContent*>(QStringLiteral("narrativeText"));
        QVERIFY(fold && text);
        QVERIFY(!text->plainText().trimmed().isEmpty());
        const QList<RichTextView*> views = text->textViews();
        QVERIFY(!views.isEmpty());
        for (RichTextView* view : views) {
            const QRect inFold(view->mapTo(fold, QPoint(0, 0)), view->size());
            QVERIFY2(fold->rect().contains(inFold), qPrintable(QStringLiteral("text %1,%2 %3x%4 in a fold of %5x%6")
                                                                   .arg(inFold.x()).arg(inFold.y()).arg(inFold.width()).arg(inFold.height())
                                                                   .arg(fold->width()).arg(fold->height())));
            QVERIFY2(view->height() >= view->heightForWidth(view->width()),
                     qPrintable(QStringLiteral("text of %1 px needs %2").arg(view->height()).arg(view->heightForWidth(view->width()))));
        }
        if (auto* area = window->findChild<QScrollArea*>(QStringLiteral("yourAnalysisView"))) area->ensureWidgetVisible(card, 0, 0);
        QTest::qWait(30);
        QVERIFY(shot(window, QStringLiteral("report_narrative_") + QLatin1String(dark ? "dark" : "light")));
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
