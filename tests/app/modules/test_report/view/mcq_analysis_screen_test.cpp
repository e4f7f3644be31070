/*
 * Drives the analysis page of a handed-in test inside a sandbox window and checks what it shows,
 * sends and does. Each test builds its own world, finishes an attempt there, opens the page by its
 * route and waits for its state to settle before reading anything. Events that the page reports
 * are caught by a recorder standing in as the analytics sink. Because widgets are found by object
 * name, the names used here have to match those the page sets.
 */
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "app/models/test_exam_paper_list_model.h"
#include "app/modules/test_report/view/mcq_analysis_screen.h"
#include "app/services/device/device_performance.h"
#include "app/services/engagement/analytics_service.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/report_cards/tint_pill.h"
#include "app/helpers/theme_context.h"
#include "app/helpers/theme_notifier.h"
#include "tests/app/modules/test_report/view/test_report_world.h"
#include "tests/support/test_registry.h"

using namespace test_report_testing;

namespace {

// The sink holds a pointer to this object, so the recorder must outlive whatever can still send.
// The tests declare it before the world: locals are destroyed in reverse order, so the world goes
// first and the sink is cleared last.
struct Events {
    QList<QPair<QString, QVariantMap>> sent;
    Events() {
        AnalyticsService::setEventSink([this](const QString& event, const AnalyticsService::Params& params) { sent.append({event, AnalyticsService::asMap(params)}); });
    }
    ~Events() { AnalyticsService::setEventSink({}); }
    // Matches come back in the order they were sent, and an unknown name gives an empty list, so
    // callers check the size before indexing.
    QList<QVariantMap> of(const QString& name) const {
        QList<QVariantMap> out;
        for (const auto& [event, params] : sent)
            if (event == name) out << params;
        return out;
    }
};

// The attempt id is passed on unchecked, which lets the failure test hand in an id that belongs to
// no attempt.
QVariantMap analysisArguments(const QString& ue) {
    TestExamPaperListModel paper;
    paper.sId = kExam;
    paper.examName = kTitle;
    return {{"testExamPaperListModel", QVariant::fromValue(paper)}, {"userExamId", ue}};
}

// A card counts when its object name ends in "Card" and neither it nor a parent is hidden. Being
// scrolled out of view does not hide a widget, so cards far down the page are listed too.
QStringList cardNames(QWidget* page) {
    QStringList names;
    for (auto* w : page->findChildren<QWidget*>())
        if (w->objectName().endsWith(QStringLiteral("Card")) && w->isVisible()) names << w->objectName();
    return names;
}

}  // namespace

// The analysis of a submitted test against the sandbox: the cards it has figures for, the event
// it sends, the AI summary on request, the question review's folding, and what it does when the
// analysis cannot be loaded.
class McqAnalysisScreenTest : public QObject {
    Q_OBJECT
private slots:
    void submittedTest_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void submittedTest() {
        QFETCH(bool, dark);
        // Goes into the screenshot names, so the light and dark runs do not write over each other.
        const QString theme = dark ? QStringLiteral("dark") : QStringLiteral("light");
        Events events;
        ReportWorld w(dark, {1000, 2600});
        QVERIFY(w.world.ready());
        const QString ue = w.finishAttempt().first;
        // Kept in a local because the test emits its signal by hand further down; it is provided
        // before the page opens so that the page can find it.
        auto* notifier = new ThemeNotifier(w.world.scope());
        w.world.scope()->provideInstance<ThemeNotifier>(QStringLiteral("ThemeNotifier"), notifier);
        w.world.open(QString::fromLatin1(McqAnalysisScreen::kRoute), analysisArguments(ue));
        auto* screen = w.top<McqAnalysisScreen>();
        QVERIFY(screen);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return screen->state() == McqAnalysisScreen::State::shown; }));
        QTest::qWait(30);

        // Three right, two wrong of ten.
        const McqAnalysis& a = *screen->analysis();
        QCOMPARE(a.totalQuestions, 10);
        QCOMPARE(a.correctAnswers, 3);
        const QStringList cards = cardNames(screen);
        for (const char* name : {"summaryCard", "aiSummaryCard", "topicCard", "errorBookCard", "nextStepsCard", "timeCard", "skipCard",
                                 "moduleCard", "effortCard", "markingCard", "concernCard", "streaksCard", "flashcardCard",
                                 "reAttemptCard", "reviewCard", "overviewCard", "guessCard", "evolveCard"})
            QVERIFY2(cards.contains(QLatin1String(name)), name);

        // One "exam_complete" with this test's figures.
        const auto sent = events.of(QStringLiteral("exam_complete"));
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent[0].value("exam_id").toString(), kExam);
        QCOMPARE(sent[0].value("score").toInt(), 3);
        QCOMPARE(sent[0].value("total").toInt(), 10);
        // Accuracy is taken over all questions, not just those answered: 3 of 10 gives 30, where 3
        // of the 5 answered would give 60.
        QCOMPARE(sent[0].value("accuracy").toInt(), 30);
        QVERIFY(w.world.shot(QStringLiteral("mcq_analysis_") + theme));
        // The lower half: the insight cards, the question review and the breakdowns.
        if (auto* area = screen->findChild<QScrollArea*>()) area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
        QTest::qWait(50);
        QVERIFY(w.world.shot(QStringLiteral("mcq_analysis_lower_") + theme));

        // "Generate" twice: one request; the summary replaces the button.
        auto* generate = screen->findChild<CustomButton*>(QStringLiteral("generateButton"));
        QVERIFY(generate);
        // Both tasks are created before either is awaited, so the second request is made without
        // waiting for the first to end.
        auto first = screen->generateSummary();
        auto second = screen->generateSummary();
        awaitTask(std::move(first));
        awaitTask(std::move(second));
        QTest::qWait(30);
        QVERIFY(!screen->analysis()->aiQuickSummary.value_or(QString()).trimmed().isEmpty());
        QCoreApplication::processEvents();
        auto* summary = screen->findChild<KitText*>(QStringLiteral("aiSummaryText"));
        QVERIFY(summary && summary->isVisible());
        // The optional can be dereferenced here because the check above has already failed the
        // test on a missing or blank summary.
        QCOMPARE(summary->text(), screen->analysis()->aiQuickSummary->trimmed());
        QCOMPARE(events.of(QStringLiteral("exam_complete")).size(), 1);

        // A theme switch rebuilds the cards, so their pills take the new theme's colours.
        const auto firstPillColour = [&] {
            // Widgets given to deleteLater() stay children of the page until their deferred delete
            // is delivered. Without this flush the lookup could return a pill of the old theme.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return screen->findChild<TintPill*>(QStringLiteral("reviewStatus"))->color();
        };
        const QColor before = firstPillColour();
        // The theme is set before the signal goes out, so whatever rebuilds on the signal reads
        // the new one.
        theme_context::setDark(w.world.window(), !dark);
        emit notifier->changed();
        QVERIFY(SandboxScreenWorld::waitFor([&] { return firstPillColour() != before; }));
        // Going back must restore the exact first colour, which shows that the pill follows the
        // theme and did not merely change once.
        theme_context::setDark(w.world.window(), dark);
        emit notifier->changed();
        QVERIFY(SandboxScreenWorld::waitFor([&] { return firstPillColour() == before; }));
    }

    // The review lists the device tier's batch until asked for all; the toggle flips between the
    // two and shows only when rows are folded away (ten questions here).
    void reviewFolding_data() {
        QTest::addColumn<QString>("tier");
        // The number of rows listed while folded, not the number hidden: on the low tier 5 of the
        // 10 are listed and 5 are held back.
        QTest::addColumn<int>("folded");
        QTest::addColumn<QString>("toggle");
        QTest::newRow("low tier") << "low" << 5 << "Show all 10";
        QTest::newRow("medium tier: the batch holds them all") << "medium" << 10 << "";
        QTest::newRow("high tier") << "high" << 10 << "";
    }
    void reviewFolding() {
        QFETCH(QString, tier);
        QFETCH(int, folded);
        QFETCH(QString, toggle);
        ReportWorld w;
        QVERIFY(w.world.ready());
        // Set before the page opens, so that its first listing already uses this tier's batch.
        awaitTask(DevicePerformance::setOverride(tier));
        const QString ue = w.finishAttempt().first;
        w.world.open(QString::fromLatin1(McqAnalysisScreen::kRoute), analysisArguments(ue));
        auto* screen = w.top<McqAnalysisScreen>();
        QVERIFY(screen);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return screen->state() == McqAnalysisScreen::State::shown; }));
        const auto rows = [&] {
            // Rows replaced by a toggle may still await deletion; counting them as well would give
            // too high a number.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return int(screen->findChildren<QWidget*>(QStringLiteral("reviewRow")).size());
        };
        const auto toggleText = [&] {
            auto* button = screen->findChild<CustomButton*>(QStringLiteral("reviewToggle"));
            // No button reads as an empty text, which is what the medium and high rows expect.
            return button ? button->props().text : QString();
        };
        QCOMPARE(rows(), folded);
        QCOMPARE(toggleText(), toggle);
        if (!toggle.isEmpty()) {
            // Low tier traced: 5 rows, a click lists 10 under "Show less", and toggleReview()
            // brings back 5. The button is looked up afresh each time, as a toggle may replace it.
            QTest::mouseClick(screen->findChild<CustomButton*>(QStringLiteral("reviewToggle")), Qt::LeftButton);
            QCOMPARE(rows(), 10);
            QCOMPARE(toggleText(), QStringLiteral("Show less"));
            screen->toggleReview();
            QCOMPARE(rows(), folded);
        }
        awaitTask(DevicePerformance::setOverride(QStringLiteral("auto")));
    }

    // A failed load never shows the analysis the store held for another attempt, and sends no
    // event; Retry loads again.
    void failedLoad() {
        Events events;
        ReportWorld w;
        QVERIFY(w.world.ready());
        const QString ue = w.finishAttempt().first;
        // Fills the store first; with an empty store the check for a leftover analysis would prove
        // nothing.
        awaitTask(w.tests->mcqAnalysis(ue));
        QVERIFY(w.tests->mcqExamReport());  // another attempt's analysis is in the store

        w.world.open(QString::fromLatin1(McqAnalysisScreen::kRoute), analysisArguments(QStringLiteral("no-such-attempt")));
        auto* screen = w.top<McqAnalysisScreen>();
        QVERIFY(screen);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return screen->state() == McqAnalysisScreen::State::failed; }));
        QVERIFY(!screen->analysis());
        QVERIFY(screen->findChild<QWidget*>(QStringLiteral("analysisFailed"))->isVisible());
        QVERIFY(cardNames(screen).isEmpty());
        QVERIFY(events.of(QStringLiteral("exam_complete")).isEmpty());
        QVERIFY(w.world.shot(QStringLiteral("mcq_analysis_failed_light")));
        // Loads again directly, and since the attempt id is still unknown the page must end in the
        // failed state once more.
        awaitTask(screen->load());
        QCOMPARE(screen->state(), McqAnalysisScreen::State::failed);
    }

    // The title is the test's name and "  Analysis", two blanks (only that without a name); the back arrow
    // and Escape both close the page.
    void titleAndLeaving_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("escape");
        QTest::newRow("named test, back arrow") << kTitle << false;
        QTest::newRow("no name, Escape") << QString() << true;
    }
    void titleAndLeaving() {
        QFETCH(QString, name);
        QFETCH(bool, escape);
        ReportWorld w;
        QVERIFY(w.world.ready());
        const QString ue = w.finishAttempt().first;
        QVariantMap args = analysisArguments(ue);
        TestExamPaperListModel paper;
        paper.sId = kExam;
        // Without a name the field is left unset rather than set to an empty text.
        if (!name.isEmpty()) paper.examName = name;
        args["testExamPaperListModel"] = QVariant::fromValue(paper);
        w.world.open(QString::fromLatin1(McqAnalysisScreen::kRoute), args);
        // Closing may delete the page, and a QPointer then turns null instead of dangling; the
        // last wait accepts either a deleted or a hidden page.
        QPointer<McqAnalysisScreen> screen = w.top<McqAnalysisScreen>();
        QVERIFY(screen);
        // Read before the load is waited for, so the title has to come from the route's arguments
        // alone.
        QCOMPARE(screen->findChild<KitText*>(QStringLiteral("appBarTitle"))->text(), name + QStringLiteral("  Analysis"));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return screen->state() == McqAnalysisScreen::State::shown; }));
        if (escape) {
            screen->setFocus();
            QTest::keyClick(screen, Qt::Key_Escape);
        } else {
            QTest::mouseClick(screen->findChild<QWidget*>(QStringLiteral("appBarBack")), Qt::LeftButton);
        }
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !screen || !screen->isVisible(); }));
    }
};

// The .moc include that follows is needed because a class with Q_OBJECT is defined in a .cpp file;
// without it the meta-object code would be missing at link time.
REGISTER_TEST(McqAnalysisScreenTest);
#include "mcq_analysis_screen_test.moc"
