/*
 * Drives the AI analysis card as a user would: show it, let its loader answer, click, and read the
 * visible texts by object name. Most tests pass in a loader that answers at once, with an
 * analysis, nothing or an exception; the last one leaves out the loader and uses the app's
 * service. Since the card loads asynchronously and replaces widgets, the checks go through helpers
 * that run pending events and skip hidden widgets.
 */
#include <QFont>
#include <QTest>
#include <stdexcept>

#include "app/helpers/app_tokens.h"
#include "app/modules/mock_report/view/ai_analysis_card.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/report_cards/collapsible_insight_card.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/tappable.h"
#include "tests/support/test_registry.h"

namespace {

// An analysis as the server sends it: three plan steps (days 1, 1, 4) and two diagnoses.
MockExamAnalysis aiCardAnalysis() {
    // The gaps are deliberate. The second and third steps have no duration and ECG_basics has no
    // fields, which brings out the defaults, while cardio_vascular_surgery sends an explicit 0
    // minutes to show that 0 and absent differ.
    return MockExamAnalysis::fromJson(Json::parse(R"({
        "performance_summary": "You answered 24 of 40 questions.",
        "mentor_advice": "Slow down on the first read.",
        "guess_insight": "3 guesses, 2 right.",
        "fatigue_detected": false,
        "fatigue_insight": "Slower after question 30.",
        "emotional_tone": "first_attempt",
        "improvement_plan": [{"day": 1, "task": "Revise cardiology", "content_type": "notes", "duration_min": 40},
                             {"day": 1, "task": "Redo wrong MCQs", "content_type": "mcq"},
                             {"day": 4, "task": "Something new", "content_type": "podcast"}],
        "topic_diagnoses": {"cardio_vascular_surgery": {"diagnosis_type": "time_pressure", "estimated_fix_time_minutes": 0,
                                                        "explanation": "Ran out of time", "prescription": "Timed sets"},
                            "ECG_basics": {}}
    })"));
}

// A loader that answers at once; `calls` counts the requests.
AiAnalysisCard::Loader aiCardLoader(std::function<std::optional<MockExamAnalysis>()> answer, int* calls = nullptr) {
    // QCoro tasks start running at once and this one has no co_await, so the body ends within the
    // call, while the lambda and its captures still exist. A version that waits would have to copy
    // them into the coroutine first.
    return [answer, calls](QString) -> QCoro::Task<std::optional<MockExamAnalysis>> {
        // Counted before answering, so a request that ends in an exception is included. The
        // counter must outlive the card that holds the loader.
        if (calls) ++*calls;
        co_return answer();
    };
}

// Replaced widgets wait for deleteLater and would still be found as children, so pending deletions
// are carried out first. Visibility is judged relative to root, so texts inside a folded part are
// left out.
QStringList aiCardTexts(QWidget* root, const char* name) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QStringList out;
    for (auto* t : root->findChildren<KitText*>(QString::fromLatin1(name)))
        if (t->isVisibleTo(root)) out << t->text();
    return out;
}

// Gives the first visible match, or null when there is none, so callers check the pointer before
// using it.
template <typename T>
T* aiCardChild(QWidget* root, const char* name) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (T* w : root->findChildren<T*>(QString::fromLatin1(name)))
        if (w->isVisibleTo(root)) return w;
    return nullptr;
}

// One pass may queue more work, such as a reply that rebuilds the card, hence several rounds.
// Deletions are sent separately because processEvents alone does not carry out deleteLater when no
// event loop is running.
void aiCardSettle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

}  // namespace

class AiAnalysisCardTest : public QObject {
    Q_OBJECT
private slots:
    // Nothing from the server and an error from the service give the error card with their
    // message; "Retry" asks again.
    void errorCards_data() {
        QTest::addColumn<bool>("throws");
        QTest::addColumn<QString>("message");
        QTest::newRow("nothing") << false << "AI analysis is being generated. Pull to refresh in a few seconds.";
        QTest::newRow("error") << true << "Could not load AI analysis.";
    }
    void errorCards() {
        QFETCH(bool, throws);
        QFETCH(QString, message);
        int calls = 0;
        // The exception leaves through the coroutine, so it reaches the card when it awaits the
        // task, as a failing service call would.
        AiAnalysisCard card(QStringLiteral("ue1"), aiCardLoader([throws]() -> std::optional<MockExamAnalysis> {
            if (throws) throw std::runtime_error("boom");
            return std::nullopt;
        }, &calls));
        card.resize(420, 300);
        card.show();
        aiCardSettle();
        QVERIFY(!card.loading());
        QCOMPARE(card.message(), message);
        QCOMPARE(aiCardTexts(&card, "aiAnalysisMessage"), QStringList{message});
        auto* retry = aiCardChild<sheet_parts::CtaButton>(&card, "aiAnalysisRetry");
        QVERIFY(retry);
        QCOMPARE(retry->focusPolicy() & Qt::TabFocus, Qt::TabFocus);
        // The link in the accent, extra bold.
        QCOMPARE(retry->labelColour(), AppTokens::accent(retry));
        QCOMPARE(retry->labelFont().weight(), QFont::ExtraBold);
        retry->click();
        aiCardSettle();
        // One request from the card's own first load and one from Retry.
        QCOMPARE(calls, 2);
    }

    // Folded to its header at first; opened, the plan and topic lists open on their own rows and
    // stay as they were when the card is folded and opened again.
    void contentOpensInParts() {
        AiAnalysisCard card(QStringLiteral("ue1"), aiCardLoader([] { return std::optional<MockExamAnalysis>(aiCardAnalysis()); }));
        card.resize(480, 900);
        card.show();
        aiCardSettle();
        auto* shell = aiCardChild<CollapsibleInsightCard>(&card, "aiAnalysisContent");
        QVERIFY(shell);
        QVERIFY(!shell->expanded());
        // The tone code "first_attempt" from the server appears as a full sentence.
        QCOMPARE(aiCardTexts(&card, "insightSubtitle"), QStringList{"First attempt — building your baseline"});
        // The header holds the title over the tone line, and nothing above them.
        QStringList header;
        for (auto* t : shell->header()->findChildren<KitText*>())
            if (t->isVisibleTo(&card)) header << t->text();
        QCOMPARE(header, (QStringList{"AI Performance Summary", "First attempt — building your baseline"}));
        QCOMPARE(shell->header()->accessibleName(), QStringLiteral("AI Performance Summary"));
        QVERIFY(aiCardTexts(&card, "aiPerformanceSummary").isEmpty());
        shell->header()->click();
        aiCardSettle();
        QCOMPARE(aiCardTexts(&card, "aiPerformanceSummary"), QStringList{"You answered 24 of 40 questions."});
        QCOMPARE(aiCardTexts(&card, "aiMentorAdvice"), QStringList{"Slow down on the first read."});
        // Fatigue text without the flag: no tile.
        QCOMPARE(aiCardTexts(&card, "aiInsightLabel"), QStringList{"Guess intelligence"});
        auto* plan = aiCardChild<Tappable>(&card, "aiPlanToggle");
        QVERIFY(plan);
        // The 3 agrees with the number of steps; the last day would give 4 and the different days
        // 2.
        QCOMPARE(plan->accessibleName(), QStringLiteral("3-day improvement plan"));
        QVERIFY(aiCardTexts(&card, "aiPlanDay").isEmpty());
        plan->click();
        aiCardSettle();
        QCOMPARE(aiCardTexts(&card, "aiPlanDay"), (QStringList{"D1", "D1", "D4"}));
        // Only the first step sends a duration; the other two fall back to 30.
        QCOMPARE(aiCardTexts(&card, "aiPlanMinutes"), (QStringList{"40m", "30m", "30m"}));
        // Opening the plan must leave the topic list closed, as each has its own toggle.
        QVERIFY(aiCardTexts(&card, "aiTopicName").isEmpty());
        auto* topics = aiCardChild<Tappable>(&card, "aiTopicsToggle");
        QVERIFY(topics);
        QCOMPARE(topics->accessibleName(), QStringLiteral("Topic-level diagnosis (2)"));
        topics->click();
        aiCardSettle();
        // Names are made from the keys: underscores become spaces and each word gets a capital,
        // while ECG keeps the ones it has. The order is that of the reply; a bytewise sort would
        // put ECG_basics first.
        QCOMPARE(aiCardTexts(&card, "aiTopicName"), (QStringList{"Cardio Vascular Surgery", "ECG Basics"}));
        // "time_pressure" becomes TIME GAP, and a diagnosis without a type falls back to KNOWLEDGE
        // GAP.
        QCOMPARE(aiCardTexts(&card, "aiTopicTag"), (QStringList{"TIME GAP", "KNOWLEDGE GAP"}));
        // 0 minutes: no estimate; absent: the default 30.
        QCOMPARE(aiCardTexts(&card, "aiTopicMinutes"), QStringList{"~30m"});
        // A single line, since the second topic has no prescription; the arrow is added by the
        // card.
        QCOMPARE(aiCardTexts(&card, "aiTopicPrescription"), QStringList{"→ Timed sets"});

        // Looked up again because the earlier pointer would dangle if the card had rebuilt its
        // content since.
        shell = aiCardChild<CollapsibleInsightCard>(&card, "aiAnalysisContent");
        shell->header()->click();
        // The body folds shut before it hides.
        QTRY_VERIFY(aiCardTexts(&card, "aiPlanDay").isEmpty());
        shell->header()->click();
        aiCardSettle();
        // Neither toggle was clicked again, so the rows can only be back because the card kept
        // both lists open.
        QCOMPARE(aiCardTexts(&card, "aiPlanDay"), (QStringList{"D1", "D1", "D4"}));
        QCOMPARE(aiCardTexts(&card, "aiTopicName").size(), 2);
    }

    // An empty user-exam id asks the app's service, which gives nothing: the "being generated" card.
    void emptyAttemptGivesPending() {
        // Braces are needed: with round brackets this line would declare a function instead of a
        // card.
        AiAnalysisCard card{QString()};
        card.show();
        // The real service may need several turns of the event loop, so this waits for loading to
        // end instead of settling a fixed number of times.
        QTRY_VERIFY(!card.loading());
        QCOMPARE(card.message(), QStringLiteral("AI analysis is being generated. Pull to refresh in a few seconds."));
    }
};

REGISTER_TEST(AiAnalysisCardTest);
#include "ai_analysis_card_test.moc"
