/*
 * Checks the insight cards of the report and exam pages: what they show for known answers, when
 * they take no space, and which kinds MockReportInsights builds. The first test takes the
 * readiness card through a live sandbox answer, a full fake one and a failed one, each on its own
 * page. The second loads seven cards at once, opens them and takes their picture; the third
 * creates cards under a host without showing them. Where answers are faked the order matters: set
 * the answer, build and show the card, wait until loading() ends, then read the widgets by object
 * name.
 */
#include <QAbstractButton>
#include <QHBoxLayout>
#include <QTest>
#include <QUrl>
#include <QVBoxLayout>

#include "app/helpers/service_roots.h"
#include "app/modules/mock_report/store/readiness_content.h"
#include "app/modules/mock_report/view/attempt_insight_cards.h"
#include "app/modules/mock_report/view/exam_insight_cards.h"
#include "app/modules/mock_report/view/mock_report_insights.h"
#include "app/modules/mock_report/view/readiness_card.h"
#include "app/services/storage/preferences.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/lead_text.h"
#include "app/widgets/report_cards/collapsible_insight_card.h"
#include "app/widgets/report_cards/tint_pill.h"
#include "tests/app/support/sandbox_screen_world.h"
#include "tests/support/fake_transport.h"
#include "tests/support/test_registry.h"

using testing_support::FakeTransport;
using testing_support::SandboxScreenWorld;

namespace {

// The figures agree with one another: 20 + 14 + 12 + 0 attempts make the 46 of
// total_mcqs_attempted. The fourth topic has bucket no_data and accuracy 0, so the card must tell
// an untried topic from one answered all wrong by more than its percentage.
const QByteArray kReady = R"({"success": true, "overall_pct": 58, "total_mcqs_attempted": 46, "insufficient_data": false,
  "topics": [{"topic_name": "Acute coronary syndromes", "bucket": "strong", "total_attempted": 20, "accuracy_pct": 78},
             {"topic_name": "Heart failure and cardiomyopathy", "bucket": "developing", "total_attempted": 14, "accuracy_pct": 57},
             {"topic_name": "Valvular heart disease", "bucket": "weak", "total_attempted": 12, "accuracy_pct": 33},
             {"topic_name": "Congenital heart disease", "bucket": "no_data", "total_attempted": 0, "accuracy_pct": 0}],
  "weakest_topic": {"topic_name": "Valvular heart disease", "bucket": "weak", "total_attempted": 12, "accuracy_pct": 33}})";

// Cards on a page of their own, one under another at a reading width (a row measures its
// height at that width).
QWidget* showCards(SandboxScreenWorld& world, const QList<QWidget*>& cards) {
    // The window owns the page, and the layouts make the cards children of the page. The tests
    // reach the page again as card->parentWidget(), which is how a finished stage is hidden.
    auto* page = new QWidget(world.window());
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(24, 24, 24, 24);
    for (QWidget* card : cards) {
        auto* row = new QHBoxLayout;
        card->setFixedWidth(560);
        row->addStretch();
        row->addWidget(card);
        row->addStretch();
        column->addLayout(row);
    }
    column->addStretch();
    page->setGeometry(world.window()->rect());
    page->show();
    page->raise();
    return page;
}

// Returns the card in its own type, so that a caller can build, show and keep it in one line and
// still call loading() on it.
template <typename T>
T* showCard(SandboxScreenWorld& world, T* card) {
    showCards(world, {card});
    return card;
}

// Empty when the card has no subtitle, so a missing one fails the text comparison instead of being
// read through a null pointer.
QString subtitleOf(QWidget* card) {
    auto* t = card->findChild<KitText*>(QStringLiteral("insightSubtitle"));
    return t ? t->text() : QString();
}

}  // namespace

// The readiness card: the sandbox's answer for the demo student, a full answer with every bucket
// and the weakest-topic call-out, and no space when the load gives nothing.
class ReadinessCardTest : public QObject {
    Q_OBJECT
private slots:
    // The light and dark rows, shared by both themed tests through their own _data slots.
    void theme_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }

    void cardFromAnswers_data() { theme_data(); }
    void cardFromAnswers() {
        QFETCH(bool, dark);
        const QString theme = dark ? QStringLiteral("dark") : QStringLiteral("light");
        SandboxScreenWorld world(QStringLiteral("mock_report"), dark);
        QVERIFY(world.ready());
        world.useRoutes({});
        world.window()->show();

        // The sandbox: whatever the demo student has practised, the subtitle says so.
        auto* live = showCard(world, new ReadinessCard(QStringLiteral("exam-card-t1")));
        // No fake transport exists yet, so this first load goes to the sandbox. The message gives
        // the visibility of card and window, to help tell a slow load from a card that was not on
        // screen.
        QVERIFY2(SandboxScreenWorld::waitFor([&] { return !live->loading(); }),
                 qPrintable(QStringLiteral("visible %1 window %2").arg(live->isVisible()).arg(world.window()->isVisible())));
        QVERIFY(live->readiness() && live->isVisible());
        // The expected text is computed from the card's own data, as the live figures are not
        // known here; the exact wording is checked on the faked answer below.
        QCOMPARE(subtitleOf(live), readiness_content::subtitle(*live->readiness()));
        // Hides the whole page, not just the card, so that the next stage's page stands alone.
        live->parentWidget()->hide();

        // A full answer: four topics, every bucket, the weak topic called out; Space opens it.
        FakeTransport fake;
        // Set up only after the live card has finished, and before the next card is built.
        // QUrl::path() drops the scheme and host, leaving the path the answer is listed under.
        fake.on("GET", QUrl(ServiceRoots::apiRoot() + QStringLiteral("/student/exam/exam-card-t1/readiness")).path(),
                FakeTransport::Answer::json(200, kReady));
        auto* card = showCard(world, new ReadinessCard(QStringLiteral("exam-card-t1")));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !card->loading(); }));
        // 58 and 46 are overall_pct and total_mcqs_attempted of kReady.
        QCOMPARE(subtitleOf(card), QStringLiteral("58%  ·  Based on 46 MCQ Bank attempts"));
        auto* shell = card->findChild<CollapsibleInsightCard*>();
        QVERIFY(shell);
        // The card shows once the event loop has run, closed until the student opens it.
        QVERIFY(SandboxScreenWorld::waitFor([&] { return shell->isVisible() && !shell->expanded(); }));
        shell->header()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(shell->header(), Qt::Key_Space);
        // keyClick() delivers the key at once, so the body has to be visible here with no further
        // wait. The message shows whether the shell did not expand or something around it is
        // hidden.
        QVERIFY2(shell->body()->isVisible(), qPrintable(QStringLiteral("expanded %1 card %2 shell %3").arg(shell->expanded()).arg(card->isVisible()).arg(shell->isVisible())));
        QCOMPARE(card->findChildren<QWidget*>(QStringLiteral("topicRow")).size(), 4);
        QStringList shown;
        for (auto* t : card->findChildren<KitText*>(QStringLiteral("topicAccuracy"))) shown << t->text();
        // The topics keep the answer's order, and the no_data one shows a dash, not 0%.
        QCOMPARE(shown, QStringList({"78%", "57%", "33%", "—"}));
        auto* callout = card->findChild<LeadText*>(QStringLiteral("calloutText"));
        QVERIFY(callout);
        QCOMPARE(callout->text(), QStringLiteral("Weakest topic: Valvular heart disease (33%) — practice this before attempting."));
        // "Weakest topic: " in bold, the topic's name heavier still, the rest plain.
        QCOMPARE(callout->lead(), QStringLiteral("Weakest topic: "));
        QCOMPARE(callout->leadWeight(), QFont::Bold);
        QCOMPARE(callout->stress(), QStringLiteral("Valvular heart disease"));
        QCOMPARE(callout->stressWeight(), QFont::ExtraBold);
        // The call-out stands 8 below the last topic row.
        const QWidget* lastRow = card->findChildren<QWidget*>(QStringLiteral("topicRow")).last();
        const QWidget* calloutBox = card->findChild<QWidget*>(QStringLiteral("weakestCallout"));
        // QRect::bottom() is top + height - 1, hence the extra 1: a row at 100 with height 40 has
        // bottom 139, and a box at 148 gives 148 - 139 - 1 = 8. geometry() is relative to the
        // parent, so the sum holds while both stand in the same one.
        QCOMPARE(calloutBox->geometry().top() - lastRow->geometry().bottom() - 1, 8);
        QVERIFY(world.shot(QStringLiteral("readiness_") + theme));
        card->parentWidget()->hide();

        // A failed load: no space at all.
        fake.on("GET", QUrl(ServiceRoots::apiRoot() + QStringLiteral("/student/exam/exam-card-t1/readiness")).path(),
                FakeTransport::Answer::json(404, "{}"));
        // The 404 takes the place of the full answer for the same path, and a new card is built to
        // ask for it. Its visibility is read only after loading() ends, so that the failed answer
        // is judged and not the wait for it.
        auto* failed = showCard(world, new ReadinessCard(QStringLiteral("exam-card-t1")));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !failed->loading(); }));
        QVERIFY(!failed->isVisible());
    }

    // The attempt cards from full answers: the story in the content renderer with its figures
    // and the cached mark, and the practice since the attempt; a blank story takes no space.
    void attemptCards_data() { theme_data(); }
    void attemptCards() {
        QFETCH(bool, dark);
        const QString theme = dark ? QStringLiteral("dark") : QStringLiteral("light");
        SandboxScreenWorld world(QStringLiteral("mock_report"), dark, {1000, 1900});
        QVERIFY(world.ready());
        world.useRoutes({});
        world.window()->show();
        FakeTransport fake;
        const QString root = QUrl(ServiceRoots::apiRoot()).path();
        fake.on("GET", root + QStringLiteral("/student/attempt/ue-1/narrative"), FakeTransport::Answer::json(200, R"({"success": true,
            "available": true, "cached": true, "narrative_text": "**Steady start.** You held 71% accuracy through the first half, then rushed the last 20 questions.",
            "facts": {"score": 142, "accuracy_pct": 71, "rank": 12, "cohort_size": 480}})"));
        // One answer serves two cards: the since card takes its days from it, and the retake card
        // its subtitle and pills. It carries neither a recommendation nor a maximum score, and the
        // retake card's title and missing strip below depend on that.
        fake.on("GET", root + QStringLiteral("/student/exam/mock-grand-1/retake-recommendation"), FakeTransport::Answer::json(200, R"({"success": true,
            "available": true, "last_attempt": {"days_ago": 9}, "current_readiness_pct": 64, "readiness_delta_pp": 6,
            "since_last_attempt": {"mcqs_attempted_in_topics": 12, "mcqs_correct_in_topics": 7, "error_book_graduated": 3,
            "error_book_active_remaining": 2}})"));
        // The answer says available and its text is not empty, so the card finds it blank only by
        // disregarding the spaces.
        fake.on("GET", root + QStringLiteral("/student/attempt/ue-2/narrative"), FakeTransport::Answer::json(200, R"({"success": true,
            "available": true, "narrative_text": "   "})"));
        fake.on("GET", root + QStringLiteral("/student/exam/mock-grand-1/prediction"), FakeTransport::Answer::json(200, R"({"success": true,
            "available": true, "predicted_score": {"low": 118, "high": 131}, "predicted_rank": {"low": 340, "high": 520},
            "readiness_pct": 62, "cohort": {"max_score": 200, "cohort_avg_pct": 48, "total_attempters": 1240}})"));
        fake.on("GET", root + QStringLiteral("/student/exam/mock-grand-1/strategy"), FakeTransport::Answer::json(200, R"({"success": true,
            "available": true, "cached": true, "readiness_pct": 62,
            "strategy_text": "1. **First pass (90 min):** answer what you know.\n2. **Second pass:** return to marked questions."})"));

        auto* narrative = new AttemptNarrativeCard(QStringLiteral("ue-1"));
        auto* since = new SinceThisAttemptCard(QStringLiteral("mock-grand-1"), 2);
        auto* blank = new AttemptNarrativeCard(QStringLiteral("ue-2"));
        auto* prediction = new PredictionCard(QStringLiteral("mock-grand-1"));
        auto* retakeCard = new RetakeRecommendationCard(QStringLiteral("mock-grand-1"));
        fake.on("GET", root + QStringLiteral("/student/exam/mock-grand-1/rank-improvement"), FakeTransport::Answer::json(200, R"({"success": true,
            "available": true, "current_best": 118, "current_rank": 233, "max_score": 200, "plan_covers_gap": false, "effort_minutes": 90,
            "target": {"rank": 50, "label": "Top 50", "score_needed": 141, "marks_gap": 23},
            "plan": [{"topic_name": "Valvular heart disease", "current_pct": 33, "target_pct": 70, "weight_pct": 20, "marks_to_gain": 15}]})"));
        // Its answer is set just above, before the card is built; the strategy answer and the
        // others were set before the first card, so each load finds its own ready.
        auto* pathCard = new RankImprovementCard(QStringLiteral("mock-grand-1"));
        auto* strategy = new StrategyCard(QStringLiteral("mock-grand-1"));
        QWidget* page = showCards(world, {prediction, strategy, pathCard, retakeCard, narrative, since, blank});
        // All seven have to finish, the blank one too, as its being hidden means something only
        // after its load.
        QVERIFY(SandboxScreenWorld::waitFor([&] {
            return !narrative->loading() && !since->loading() && !blank->loading() && !prediction->loading() && !strategy->loading() &&
                   !retakeCard->loading() && !pathCard->loading();
        }));
        // The end of loading() need not mean that the card is drawn yet, so the shell and the
        // visibility get a wait of their own before anything is read from them.
        QVERIFY(SandboxScreenWorld::waitFor([&] { return narrative->findChild<CollapsibleInsightCard*>() && since->isVisible(); }));
        QVERIFY(!blank->isVisible());
        QCOMPARE(subtitleOf(narrative), QStringLiteral("71% accuracy · 142 marks · Rank #12 of 480"));
        QVERIFY(narrative->findChild<QWidget*>(QStringLiteral("cachedMark")));
        QCOMPARE(subtitleOf(since), QStringLiteral("In the 9d since you finished"));
        // The 200 is the cohort's max_score; the two ranges are the low and high of
        // predicted_score and predicted_rank.
        QCOMPARE(subtitleOf(prediction), QStringLiteral("118–131 / 200  ·  Rank #340–#520"));
        QCOMPARE(subtitleOf(strategy), QStringLiteral("Personalized for your readiness · 62%"));
        QVERIFY(strategy->findChild<QWidget*>(QStringLiteral("cachedMark")));
        QCOMPARE(subtitleOf(retakeCard), QStringLiteral("Last attempt 9d ago"));
        QCOMPARE(subtitleOf(pathCard), QStringLiteral("Best so far: 118/200  ·  Rank #233"));
        // The search covers the whole page, so the blank card must hold no shell: one inside a
        // hidden card would not turn visible and would fail the wait. Shells already open are left
        // alone, as toggle() would close them.
        for (auto* shell : page->findChildren<CollapsibleInsightCard*>()) {
            QVERIFY(SandboxScreenWorld::waitFor([&] { return shell->isVisible(); }));
            if (!shell->expanded()) shell->toggle();
        }
        QCOMPARE(since->findChildren<QWidget*>(QStringLiteral("statLine")).size(), 4);
        // The retake card without a recommendation: mixed signals, its activity as pills in order
        // (the accuracy truncated), no predicted strip without the exam's maximum.
        QCOMPARE(retakeCard->findChild<KitText*>(QStringLiteral("insightTitle"))->text(), QStringLiteral("Mixed signals"));
        QStringList pills;
        for (auto* pill : retakeCard->findChildren<QWidget*>(QStringLiteral("activityPill"))) pills << pill->accessibleName();
        // 7 correct of 12 is 58.3, shown as 58%. The outer parentheses keep the commas in the
        // braces from being read as further arguments of QCOMPARE.
        QCOMPARE(pills, (QStringList{"Last attempt 9d ago", "+12 MCQs · 58%", "3 errors resolved", "2 active errors", "Readiness +6pp"}));
        QVERIFY(!retakeCard->findChild<QWidget*>(QStringLiteral("retakeStrip")));
        // 141 needed less the best of 118 is the gap of 23. The plan brings 15 marks and the
        // answer has plan_covers_gap false; the planNote is expected beside such a plan.
        QCOMPARE(pathCard->findChild<QWidget*>(QStringLiteral("gapLine"))->accessibleName(), QStringLiteral("Need 141/200 to break Top 50 (gap: +23 marks)"));
        QVERIFY(pathCard->findChild<QWidget*>(QStringLiteral("planNote")));
        // The plan's gain: deep green text on a pale green chip.
        auto* gain = pathCard->findChild<TintPill*>(QStringLiteral("planGain"));
        QVERIFY(gain);
        QCOMPARE(gain->text(), QStringLiteral("+15 marks"));
        QCOMPARE(gain->color(), QColor(0x22, 0xC5, 0x5E));
        QCOMPARE(gain->ink(), QColor(0x15, 0x80, 0x3D));
        QVERIFY(world.shot(QStringLiteral("attempt_cards_") + theme));
    }

    // The exam page asks these insights for its cards by kind: each kind built here comes back
    // as its card, the others (and a narrative without an attempt) as nothing.
    void examPageGetsItsCards() {
        SandboxScreenWorld world(QStringLiteral("mock_report"));
        QVERIFY(world.ready());
        MockReportInsights insights;
        ExamDetailInsights::CardInput input;
        input.examId = QStringLiteral("mock-grand-1");
        input.attemptNumber = 1;
        // Parent of the cards made below and itself never shown. Declared after world and
        // insights, it is destroyed before them and takes the cards with it.
        QWidget host;
        using Card = ExamDetailInsights::Card;
        // Kind and object name side by side, so that a kind answered with the wrong card fails,
        // not just one answered with nothing.
        const QList<QPair<Card, QString>> made{{Card::readiness, "readinessCard"},          {Card::prediction, "predictionCard"},
                                               {Card::leaderboardPreview, "leaderboardPreviewCard"}, {Card::strategy, "strategyCard"},
                                               {Card::rankImprovement, "rankImprovementCard"}, {Card::retakeRecommendation, "retakeRecommendationCard"},
                                               {Card::sinceThisAttempt, "sinceThisAttemptCard"}};
        for (const auto& [kind, name] : made) {
            QWidget* card = insights.createCard(kind, input, &host);
            QVERIFY2(card && card->objectName() == name, qPrintable(name));
            QCOMPARE(card->parentWidget(), &host);
        }
        // input has no userExamId yet. Setting it below is the one change between this call and
        // the later one that must return a narrative card.
        QVERIFY(!insights.createCard(Card::attemptNarrative, input, &host));
        QVERIFY(!insights.createCard(Card::seriesProgress, input, &host));
        input.userExamId = QStringLiteral("ue-1");
        QVERIFY(insights.createCard(Card::attemptNarrative, input, &host));
        // Runs the event loop while the cards still exist, so that work they have queued gets a
        // chance to run before host deletes them.
        QTest::qWait(200);
    }
};

// The moc file below must come after the class, as Q_OBJECT is used in this .cpp and not in a
// header.
REGISTER_TEST(ReadinessCardTest);
#include "readiness_card_test.moc"
