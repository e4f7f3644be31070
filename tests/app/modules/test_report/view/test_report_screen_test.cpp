#include <QScopeGuard>
#include <QScrollArea>
#include <QTest>

#include "app/models/merit_list_model.h"
#include "app/models/solution_reports_model.h"
#include "app/modules/test_report/view/test_report_details_screen.h"
#include "app/modules/test_report/view/test_report_screen.h"
#include "app/widgets/bottom_toast.h"
#include "app/helpers/app_tokens.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/report_action_bar.h"
#include "app/widgets/report_cards/collapsible_insight_card.h"
#include "app/widgets/smart_asset_image.h"
#include "app/widgets/status_strip.h"
#include "app/widgets/tick_spinner.h"
#include "tests/app/modules/test_report/view/test_report_world.h"
#include "tests/support/test_registry.h"

using namespace test_report_testing;

namespace {

QString valueOf(QWidget* page, const char* row) {
    auto* w = page->findChild<QWidget*>(QLatin1String(row));
    auto* value = w ? w->findChild<KitText*>(QStringLiteral("value")) : nullptr;
    return value ? value->text() : QStringLiteral("<none>");
}

}  // namespace

// The road from a submitted timed test to its report and its detailed analytics, against the
// sandbox: the figures of the attempt, the toppers with the student's own row, and where each
// control leads.
class TestReportScreenTest : public QObject {
    Q_OBJECT
private slots:
    void theme_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }

    void submittedTest_data() { theme_data(); }
    void submittedTest() {
        QFETCH(bool, dark);
        const QString theme = dark ? QStringLiteral("dark") : QStringLiteral("light");
        ReportWorld w(dark);
        QVERIFY(w.world.ready());
        const auto [ue, report] = w.finishAttempt();
        QVERIFY(!ue.isEmpty());

        w.world.open(QString::fromLatin1(TestReportScreen::kRoute), ReportWorld::arguments(ue, report));
        auto* screen = w.top<TestReportScreen>();
        QVERIFY(screen);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !w.reports->isLoading() && !w.reports->meritList().isEmpty(); }));
        QVERIFY(!screen->showingLoading());
        // Three right and two wrong of ten at +4/−1: 10/40, 25.0 %.
        QCOMPARE(valueOf(screen, "myMarks"), QStringLiteral("10/40"));
        QCOMPARE(valueOf(screen, "myPercentage"), QStringLiteral("25.0%"));
        QVERIFY(valueOf(screen, "firstRank").startsWith(QStringLiteral("Rank #")));
        auto* card = screen->findChild<CollapsibleInsightCard*>(QStringLiteral("attemptCard"));
        QVERIFY(card && card->expanded());
        QVERIFY(w.world.shot(QStringLiteral("test_report_") + theme));

        // "Detailed Analytics" hands on the four keys as received.
        auto* details = screen->findChild<CustomButton*>(QStringLiteral("detailsButton"));
        QVERIFY(details);
        QTest::mouseClick(details, Qt::LeftButton);
        auto* page = w.top<TestReportDetailsScreen>();
        QVERIFY(page);
        QCOMPARE(page->args().userExamId, ue);
        QCOMPARE(page->args().examId, kExam);
        QCOMPARE(page->args().title, kTitle);
        QVERIFY(page->args().report);
        QCOMPARE(QString::fromStdString(page->args().report->toJson().dump()), QString::fromStdString(report.toJson().dump()));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !w.reports->isLoading() && !page->showingLoading(); }));
        // The page waits behind twelve ticks, one turn a second.
        auto* ticks = page->findChild<TickSpinner*>(QStringLiteral("loadingSpinner"));
        QVERIFY(ticks);
        QCOMPARE(ticks->radius(), 20.0);
        QCOMPARE(ticks->cycleMs(), 1000);

        // The toppers in the order received, the student's own row marked.
        const QList<MeritListModel> merit = w.reports->meritList();
        QVERIFY(!merit.isEmpty());
        int own = -1;
        for (int i = 0; i < merit.size(); ++i)
            if (merit[i].isMyRank.value_or(false)) own = i;
        QVERIFY(own >= 0);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return page->findChild<KitText*>(QStringLiteral("toppersYou_%1").arg(own)); }));
        // Only " (You)" takes the highlight; the rank and the rest of the row read as any other.
        auto* you = page->findChild<KitText*>(QStringLiteral("toppersYou_%1").arg(own));
        QCOMPARE(you->text(), QStringLiteral(" (You)"));
        QCOMPARE(you->textStyle().color, QColor::fromRgba(dark ? 0xFFF3F3F8 : 0xFF2669E8));
        auto* ownRank = page->findChild<KitText*>(QStringLiteral("toppersCell_%1_0").arg(own));
        QVERIFY(ownRank && !ownRank->text().contains(QStringLiteral("You")));
        for (int i = 0; i < 5; ++i)
            QCOMPARE(page->findChild<KitText*>(QStringLiteral("toppersCell_%1_%2").arg(own).arg(i))->textStyle().color,
                     AppTokens::body(page).color);
        // The header in white on the brand backdrop, every section headed by the award, the
        // summary's figures by their pictures.
        auto* header = page->findChild<QWidget*>(QStringLiteral("reportHeader"));
        auto* frame = page->findChild<QWidget*>(QStringLiteral("reportContent"));
        QCOMPARE(frame->grab().toImage().pixelColor(frame->width() - 2, 2), QColor::fromRgba(dark ? 0xFF171313 : 0xFF2669E8));
        QCOMPARE(header->findChild<KitText*>(QStringLiteral("headerTitle"))->textStyle().color, QColor(Qt::white));
        QCOMPARE(page->findChildren<QWidget*>(QStringLiteral("insightGlyph")).size(), 5);
        QVERIFY(!page->findChild<QWidget*>(QStringLiteral("insightPicture")));
        const auto figures = page->findChildren<SmartAssetImage*>(QStringLiteral("figurePicture"));
        QCOMPARE(figures.size(), 3);
        for (auto* figure : figures) QCOMPARE(figure->source(), SmartAssetImage::Source::shipped);
        // Every figure card's badge shows its shipped picture; the cards of a wrong answer turn
        // the accuracy mark upside down.
        QMap<QString, QString> badges;
        for (auto* card : page->findChildren<QWidget*>(QStringLiteral("figureCard"))) {
            auto* picture = card->findChild<SmartAssetImage*>(QStringLiteral("figureCardPicture"));
            QVERIFY2(picture, qPrintable(card->accessibleName()));
            QCOMPARE(picture->source(), SmartAssetImage::Source::shipped);
            badges.insert(card->accessibleName().section(QLatin1Char(':'), 0, 0),
                          picture->assetPath() + (picture->property("flipped").toBool() ? QStringLiteral(" upside down") : QString()));
        }
        const QMap<QString, QString> expected{{"Accuracy", "assets/image/accuracy.svg"},
                                              {"Time Taken", "assets/image/timeTaken.svg"},
                                              {"Correct Answer", "assets/image/accuracy.svg"},
                                              {"Incorrect Answer", "assets/image/accuracy.svg upside down"},
                                              {"Correct to Incorrect", "assets/image/accuracy.svg upside down"},
                                              {"Incorrect to Correct", "assets/image/accuracy.svg"},
                                              {"Incorrect to Incorrect", "assets/image/accuracy2.svg"}};
        QCOMPARE(badges, expected);
        // Open every section for the screenshot.
        for (auto* section : page->findChildren<CollapsibleInsightCard*>())
            if (!section->expanded()) section->toggle();
        QTest::qWait(50);
        QVERIFY(w.world.shot(QStringLiteral("test_report_details_") + theme));
        // And the guess and answer-change cards with their badges.
        auto* scroll = page->findChild<QScrollArea*>();
        auto* evolve = page->findChild<QWidget*>(QStringLiteral("evolveSection"));
        QVERIFY(scroll && evolve);
        scroll->ensureWidgetVisible(evolve, 0, 0);
        QTest::qWait(50);
        QVERIFY(w.world.shot(QStringLiteral("test_report_details_figures_") + theme));

        // The system back opens the report categories over the details page.
        QTest::keyClick(page, Qt::Key_Escape);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !w.world.opened.isEmpty(); }));
        QCOMPARE(w.world.opened.last().first, QStringLiteral("reportscategorylist"));
        QCOMPARE(w.world.opened.last().second.value("fromhome").toBool(), true);
        w.world.back();
        w.world.back();

        // "Solutions" loads this attempt's rows and opens them with "View all".
        screen = w.top<TestReportScreen>();
        QVERIFY(screen);
        awaitTask(screen->openSolutions());
        QCOMPARE(w.world.opened.last().first, QStringLiteral("solutionreport"));
        const QVariantMap sent = w.world.opened.last().second;
        QCOMPARE(sent.value("filterVal").toString(), QStringLiteral("View all"));
        QCOMPARE(sent.value("userExamId").toString(), ue);
        QCOMPARE(sent.value("solutionReport").value<QList<ReportsCategoryStore::SolutionRow>>().size(), 10);
        w.world.back();

        // The header's arrow leaves the report underneath the categories.
        screen = w.top<TestReportScreen>();
        auto* back = screen->findChild<IconButton*>(QStringLiteral("headerBack"));
        QVERIFY(back);
        QTest::mouseClick(back, Qt::LeftButton);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.world.opened.last().first == QStringLiteral("reportscategorylist"); }));
    }

    // A custom module's test sat after a practice of it, from the module's page: its report is
    // attempt 1 (a practice is no attempt), its toppers hold the student's own row, and Back from
    // the report or its analytics lands on the module's page, the attempt's pages closed. Taken
    // up from elsewhere (a paused test resumed from the home), Back lands on that page: the
    // report categories list no module's test.
    void moduleTestReport_data() {
        QTest::addColumn<bool>("fromAnalytics");
        QTest::addColumn<QString>("origin");
        QTest::newRow("from the report") << false << "customModuleDetailScreen";
        QTest::newRow("from its analytics") << true << "customModuleDetailScreen";
        QTest::newRow("resumed from the home, from the report") << false << "dashboard";
        QTest::newRow("resumed from the home, from its analytics") << true << "dashboard";
    }
    void moduleTestReport() {
        QFETCH(bool, fromAnalytics);
        QFETCH(QString, origin);
        ReportWorld w;
        QVERIFY(w.world.ready());
        const Json paper = w.call("GET", QStringLiteral("/Exam/getAllQuestion/") + kExam);
        const Json ids{paper[0]["_id"], paper[1]["_id"], paper[2]["_id"]};
        const Json made = w.call("POST", QStringLiteral("/custom-module/quick-create-from-ids"), Json{{"question_ids", ids}});
        const QString module = QString::fromStdString(made["custom_test"].value("_id", std::string()));
        QVERIFY2(!module.isEmpty(), made.dump().c_str());
        const auto sit = [&](bool practice, int answers) {
            const Json created = w.call("POST", QStringLiteral("/customUserExamCreate?type=Custom"),
                                        Json{{"customTest_id", module.toStdString()}, {"start_time", "2026-01-01T10:00:00.000"},
                                             {"end_time", "2026-01-01T11:00:00.000"}, {"isAllQSolve", false}, {"isPractice", practice}});
            const std::string id = created.value("_id", std::string());
            for (int i = 0; i < answers; ++i)
                w.call("POST", QStringLiteral("/CustomUserAnswer/create"),
                       Json{{"customUserExam_id", id}, {"question_id", ids[i]}, {"selected_option", "B"}, {"attempted", true}, {"time", "00:00:20"}});
            return QString::fromStdString(id);
        };
        sit(true, 1);
        const QString ue = sit(false, 2);
        QVERIFY(!ue.isEmpty());
        const Json submitted = w.call("GET", QStringLiteral("/v2/getReportBySubmitV2/") + ue);
        const ReportByCategoryModel report = ReportByCategoryModel::fromJson(submitted);

        // The page the test was sat from and the timed exam it was sat in (blank pages of those
        // names); its hand-in opens the report as the module's test.
        w.world.open(origin);
        w.world.open(QStringLiteral("testExams"));
        w.world.open(QString::fromLatin1(TestReportScreen::kRoute), QVariantMap{{"title", QStringLiteral("My module")}, {"userexamId", ue},
                                                                                {"examId", module}, {"report", QVariant::fromValue(report)},
                                                                                {"type", QStringLiteral("Custom")}});
        auto* screen = w.top<TestReportScreen>();
        QVERIFY(screen);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !w.reports->isLoading(); }));
        auto* card = screen->findChild<QWidget*>(QStringLiteral("attemptCard"));
        auto* subtitle = card ? card->findChild<KitText*>(QStringLiteral("insightSubtitle")) : nullptr;
        QVERIFY(subtitle);
        QVERIFY2(subtitle->text().startsWith(QStringLiteral("Attempt 1 | ")), qPrintable(subtitle->text()));
        QCOMPARE(valueOf(screen, "firstRank"), QStringLiteral("Rank #1"));

        QWidget* leaving = screen;
        if (fromAnalytics) {
            QTest::mouseClick(screen->findChild<CustomButton*>(QStringLiteral("detailsButton")), Qt::LeftButton);
            auto* page = w.top<TestReportDetailsScreen>();
            QVERIFY(page);
            QVERIFY(SandboxScreenWorld::waitFor([&] {
                auto* cell = page->findChild<KitText*>(QStringLiteral("toppersCell_0_0"));
                return cell && cell->text() == QStringLiteral("1") && page->findChild<KitText*>(QStringLiteral("toppersYou_0"));
            }));
            QVERIFY(!page->findChild<KitText*>(QStringLiteral("toppersCell_1_0")));
            leaving = page;
        }
        const int opened = int(w.world.opened.size());
        QTest::keyClick(leaving, Qt::Key_Escape);
        QVERIFY2(SandboxScreenWorld::waitFor([&] { return w.world.navigator().routeNames().last() == origin; }),
                 qPrintable(w.world.navigator().routeNames().join(QLatin1Char('>'))));
        QCOMPARE(int(w.world.opened.size()), opened);  // no report categories opened
    }

    // No report row (the submit could not fetch it) and an attempt id not known (an empty text):
    // the page still opens, shows empty figures rather than made-up ones, and the details page
    // gets the same keys. Leaving the attempt id out is the caller's slip: nothing opens.
    void bareArguments() {
        ReportWorld w;
        QVERIFY(w.world.ready());
        const int depth = w.world.navigator().depth();
        bool refused = false;
        try {
            w.world.open(QString::fromLatin1(TestReportScreen::kRoute), QVariantMap{{"title", kTitle}, {"examId", kExam}});
        } catch (const std::exception&) {
            refused = true;
        }
        QVERIFY(refused);
        QCOMPARE(w.world.navigator().depth(), depth);
        w.world.open(QString::fromLatin1(TestReportScreen::kRoute), QVariantMap{{"title", kTitle}, {"userexamId", QString()}, {"examId", kExam}});
        auto* screen = w.top<TestReportScreen>();
        QVERIFY(screen);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !w.reports->isLoading(); }));
        QCOMPARE(valueOf(screen, "myMarks"), QStringLiteral("/"));
        QCOMPARE(valueOf(screen, "myPercentage"), QStringLiteral("0.0%"));
        QCOMPARE(valueOf(screen, "firstRank"), QStringLiteral("Rank #"));
        screen->openDetails();
        auto* page = w.top<TestReportDetailsScreen>();
        QVERIFY(page);
        QVERIFY(!page->args().report);
        QVERIFY(!page->args().reportValue.isValid());
    }

    // The hand-in the server refused: the page opened without the attempt's report asks for it
    // (the request hands the attempt in), and shows its error state with Retry, no figures made
    // up, while the server refuses. Once it answers, Retry (by the keyboard) hands the attempt in
    // and shows its figures.
    void aRefusedHandInShowsItsErrorUntilRetry() {
        ReportWorld w;
        QVERIFY(w.world.ready());
        const QString ue = w.sitAttempt();
        QVERIFY(!ue.isEmpty());
        w.admin("POST", QStringLiteral("/__sandbox/faults"), Json{{"path_prefix", "/api/v2/getReportBySubmitV2"}, {"mode", "503"}, {"count", 1000}});
        const auto guard = qScopeGuard([&] { w.admin("DELETE", QStringLiteral("/__sandbox/faults")); });
        w.world.open(QString::fromLatin1(TestReportScreen::kRoute), ReportWorld::arguments(ue, std::nullopt));
        auto* screen = w.top<TestReportScreen>();
        QVERIFY(screen);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return screen->showingError(); }, 30000));
        auto* card = screen->findChild<QWidget*>(QStringLiteral("attemptCard"));
        QVERIFY(card && !card->isVisible());
        // No report, so nothing for the action bar to act on: it stands down with the figures.
        auto* bar = screen->findChild<ReportActionBar*>(QStringLiteral("reportActionBar"));
        QVERIFY(bar && !bar->isVisible());
        QVERIFY(!w.submittedOnServer(ue));
        QVERIFY(w.world.shot(QStringLiteral("test_report_refused_hand_in")));

        w.admin("DELETE", QStringLiteral("/__sandbox/faults"));
        QWidget* retry = nullptr;
        for (auto* c : screen->findChildren<QWidget*>())
            if (c->isVisible() && c->accessibleName() == QStringLiteral("Retry")) retry = c;
        QVERIFY(retry);
        retry->setFocus(Qt::TabFocusReason);
        QTest::keyClick(retry, Qt::Key_Return);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !screen->showingError() && !screen->showingLoading(); }, 30000));
        QVERIFY(bar->isVisible());
        QCOMPARE(valueOf(screen, "myMarks"), QStringLiteral("10/40"));
        QCOMPARE(valueOf(screen, "myPercentage"), QStringLiteral("25.0%"));
        QVERIFY(w.submittedOnServer(ue));
        QVERIFY(screen->args().report);
    }

    // Any load of the reports store shows the loading view; the report comes back when the last
    // running load ends, and the action bar stays in place throughout.
    void loadingView() {
        ReportWorld w;
        QVERIFY(w.world.ready());
        w.world.open(QString::fromLatin1(TestReportScreen::kRoute), ReportWorld::arguments(QStringLiteral("x"), ReportByCategoryModel{}));
        auto* screen = w.top<TestReportScreen>();
        QVERIFY(screen);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !w.reports->isLoading(); }));
        auto first = w.reports->onMeritListApiCall(kExam);
        auto second = w.reports->onReportAllApiCall();
        QVERIFY(screen->showingLoading());
        QVERIFY(screen->findChild<ReportActionBar*>()->isVisible());
        awaitTask(std::move(first));
        awaitTask(std::move(second));
        QVERIFY(!w.reports->isLoading());
        QVERIFY(!screen->showingLoading());
    }

    // "Retake" on either page says it is setting the practice attempt up; with no attempt engine
    // in this window none can start, and the student is told so.
    void retakeSaysWhatHappens_data() {
        QTest::addColumn<QString>("route");
        QTest::newRow("report") << QString::fromLatin1(TestReportScreen::kRoute);
        QTest::newRow("details") << QString::fromLatin1(TestReportDetailsScreen::kRoute);
    }
    void retakeSaysWhatHappens() {
        QFETCH(QString, route);
        ReportWorld w;
        QVERIFY(w.world.ready());
        // The report page's bar stands with a report in hand.
        const bool report = route == QLatin1String(TestReportScreen::kRoute);
        w.world.open(route, ReportWorld::arguments(QStringLiteral("x"), report ? std::optional(ReportByCategoryModel{}) : std::nullopt));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !w.reports->isLoading(); }));
        ReportActionBar* bar = nullptr;
        for (auto* b : w.world.window()->findChildren<ReportActionBar*>())
            if (b->isVisible()) bar = b;
        QVERIFY(bar);
        report_action_bar::SecondaryPill* retake = nullptr;
        for (auto* pill : bar->pills())
            if (pill->accessibleName() == QStringLiteral("Retake")) retake = pill;
        QVERIFY(retake);
        const auto toastsShow = [&](const QString& text) {
            for (auto* toast : BottomToast::visibleToasts(w.world.window()))
                if (toast->message() == text) return true;
            return false;
        };
        retake->setFocus(Qt::TabFocusReason);
        QTest::keyClick(retake, Qt::Key_Return);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return toastsShow(QStringLiteral("Setting up practice attempt…")); }, 2000));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return toastsShow(QStringLiteral("Could not start practice attempt — please try again.")); }, 4000));
    }

    // The ring's legend: one row wider than 600, two rows at 600 or less.
    void legendRows_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("wide");
        QTest::newRow("narrow window") << 560 << false;
        QTest::newRow("wide window") << 1000 << true;
    }
    void legendRows() {
        QFETCH(int, width);
        QFETCH(bool, wide);
        ReportWorld w(false, {width, 820});
        QVERIFY(w.world.ready());
        w.world.open(QString::fromLatin1(TestReportDetailsScreen::kRoute), ReportWorld::arguments(QStringLiteral("x"), std::nullopt));
        auto* page = w.top<TestReportDetailsScreen>();
        QVERIFY(page);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return page->wideLegend() == wide; }));
    }
};

REGISTER_TEST(TestReportScreenTest);
#include "test_report_screen_test.moc"
