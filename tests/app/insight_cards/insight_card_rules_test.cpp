/*
 * Checks the texts, limits, colours and layout of the insight cards. Small JSON records are parsed
 * into question_insights models and passed to the static helpers of a card, or to its make
 * function, where a null result means that the card isn't shown. Built cards are searched by
 * object name, so those names are part of what the tests fix. Relative dates are worked out from a
 * "now" passed in, which keeps them independent of the day of the run.
 */
#include <QCoreApplication>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <QFontMetricsF>
#include <memory>

#include "app/helpers/clock.h"
#include "app/models/json_kit.h"
#include "app/widgets/insight_cards/answer_distribution_bar.h"
#include "app/widgets/insight_cards/behavioral_time_tag.h"
#include "app/widgets/insight_cards/common_mistakes_card.h"
#include "app/widgets/insight_cards/count_glyph.h"
#include "app/widgets/insight_cards/discussion_preview_card.h"
#include "app/widgets/insight_cards/highlight_entry_chip.h"
#include "app/widgets/insight_cards/question_metadata_strip.h"
#include "app/widgets/insight_cards/insight_format.h"
#include "app/widgets/insight_cards/mock_context_card.h"
#include "app/widgets/insight_cards/peer_comparison_card.h"
#include "app/widgets/insight_cards/question_analysis_card.h"
#include "app/widgets/insight_cards/related_mcqs_card.h"
#include "app/widgets/insight_cards/textbook_references_card.h"
#include "app/widgets/insight_cards/topic_mastery_card.h"
#include "app/widgets/insight_cards/wrong_pattern_card.h"
#include "app/widgets/insight_cards/your_history_card.h"
#include "app/widgets/insight_cards/insight_bar.h"
#include "app/widgets/insight_cards/insight_chip.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"
#include "app/helpers/app_tokens.h"
#include "tests/support/test_registry.h"

namespace {
namespace qi = question_insights;

Json parsed(const char* text) { return json_kit::parse(QByteArray(text)); }

// Puts the insights under their own key with correct_option beside them, not inside. The optional
// from fromData is dereferenced at once, so the JSON must be a record it accepts.
qi::QuestionInsights insightsOf(const char* insights, const char* correct = nullptr) {
    Json data = Json::object();
    data["insights"] = parsed(insights);
    // Left out when null, so a test can cover a record that names no correct option.
    if (correct) data["correct_option"] = correct;
    return *qi::QuestionInsights::fromData(data);
}

// As in insightsOf, the text must be a record that fromData accepts, since the result is
// dereferenced at once.
qi::MyQuestionHistory historyOf(const char* data) { return *qi::MyQuestionHistory::fromData(parsed(data)); }
qi::WrongPatterns patternsOf(const char* data) { return *qi::WrongPatterns::fromData(parsed(data)); }

}  // namespace

// The wording rules of the insight cards: roundings, bands, callouts and chips, each table read
// the way the student sees it.
class InsightCardRulesTest : public QObject {
    Q_OBJECT
private slots:
    void shares_data() {
        QTest::addColumn<double>("share");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole from ten") << 42.3 << "42%";
        QTest::newRow("one decimal below ten") << 7.26 << "7.3%";
        // The format is chosen from the raw value, before rounding: 9.96 is below ten, so it gets
        // one decimal and reads 10.0%, not 10%.
        QTest::newRow("just below ten keeps its decimal") << 9.96 << "10.0%";
        QTest::newRow("over a hundred unclamped") << 120.0 << "120%";
        // 12.5 is exact in binary, so a half-to-even rounding would print 12% here.
        QTest::newRow("half rounds away from zero") << 12.5 << "13%";
        QTest::newRow("zero") << 0.0 << "0.0%";
    }
    void shares() {
        QFETCH(double, share);
        QFETCH(QString, text);
        QCOMPARE(insight_format::share(share), text);
    }

    void sampleSizes_data() {
        QTest::addColumn<qint64>("attempts");
        QTest::addColumn<QString>("text");
        // This label has no singular, unlike YourHistoryCard::countText, which says "(1 attempt)".
        QTest::newRow("1 keeps the plural") << qint64(1) << "1 attempts";
        QTest::newRow("999") << qint64(999) << "999 attempts";
        QTest::newRow("1,000") << qint64(1000) << "1.0k attempts";
        QTest::newRow("1,500") << qint64(1500) << "1.5k attempts";
        // The unit is picked from the raw count: 999,999 is below a million, so it is divided by
        // 1,000, and 999.999 then rounds up to 1000.0k instead of moving on to 1.0M.
        QTest::newRow("999,999") << qint64(999999) << "1000.0k attempts";
        QTest::newRow("1,000,000") << qint64(1000000) << "1.0M attempts";
        QTest::newRow("2,300,000") << qint64(2300000) << "2.3M attempts";
    }
    void sampleSizes() {
        QFETCH(qint64, attempts);
        QFETCH(QString, text);
        QCOMPARE(AnswerDistributionBar::sampleSizeLabel(attempts), text);
    }

    void durations_data() {
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<QString>("text");
        // Milliseconds are first rounded to whole seconds, so 42,400 becomes 42.
        QTest::newRow("42.4 s") << qint64(42400) << "42s";
        // Seconds after the minutes aren't padded: 65 is 1m5s, not 1m05s.
        QTest::newRow("65 s") << qint64(65000) << "1m5s";
        QTest::newRow("760 s") << qint64(760000) << "12m40s";
        QTest::newRow("300 ms") << qint64(300) << "0s";
        QTest::newRow("59,499 ms") << qint64(59499) << "59s";
        // Rounding comes before the split into minutes. 59,500 ms becomes 60 seconds and so 1m0s;
        // splitting first would leave a reading of 60s.
        QTest::newRow("59,500 ms rounds up to a minute") << qint64(59500) << "1m0s";
    }
    void durations() {
        QFETCH(qint64, ms);
        QFETCH(QString, text);
        QCOMPARE(insight_format::duration(ms), text);
    }

    void distributionRows() {
        // Keys compare without case, but the distribution is looked up with the key as received.
        const qi::QuestionInsights lower = insightsOf(R"({"total_attempts":40,"distribution":{"A":50,"B":30}})", "A");
        const auto rows = AnswerDistributionBar::rows(lower, {"a", "b"}, QStringLiteral("b"));
        QVERIFY(rows[0].correct);
        // The distribution holds 50 under "A" and the row asks for "a", so the missing key reads
        // as 0 although the row is marked correct.
        QCOMPARE(rows[0].share, 0.0);
        // Option b is picked and wrong, and the record names no trap, so YOU stands alone.
        QCOMPARE(rows[1].badges, QStringList{"YOU"});
        // A trap equal to the correct option (in any case) is no trap.
        const qi::QuestionInsights same = insightsOf(R"({"total_attempts":40,"distribution":{"A":50},"trap_option":"a","trap_percentage":60})", "A");
        // Trap "a" and correct option "A" are the same option, so the row gets its tick and no
        // TRAP. The callout stays away too, even though 60 is far over its limit of 25.
        QCOMPARE(AnswerDistributionBar::rows(same, {"A"}, std::nullopt)[0].badges, QStringList{"✓"});
        QVERIFY(AnswerDistributionBar::trapCallout(same, std::nullopt).isEmpty());
        // The student's pick on the trap carries both badges.
        const qi::QuestionInsights trap = insightsOf(R"({"total_attempts":40,"distribution":{"C":30},"trap_option":"C","trap_percentage":30})", "A");
        // The pick "c" and the trap "C" differ in case and still match. The order of the badges is
        // fixed as well: YOU before TRAP.
        QCOMPARE(AnswerDistributionBar::rows(trap, {"C"}, QStringLiteral("c"))[0].badges, (QStringList{"YOU", "TRAP"}));
        // No attempts, or no option keys: no card.
        QVERIFY(!AnswerDistributionBar::make(insightsOf(R"({"total_attempts":0,"distribution":{"A":50}})"), {"A"}, std::nullopt));
        QVERIFY(!AnswerDistributionBar::make(trap, {}, std::nullopt));
        // A question without an insights record hides the card in the same way.
        QVERIFY(!AnswerDistributionBar::make(std::nullopt, {"A"}, std::nullopt));
    }

    void trapCallouts_data() {
        QTest::addColumn<double>("percentage");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("text");
        // The limit is inclusive and is checked on the raw value: 25.0 shows the callout, while
        // 24.9 shows none although it would be printed as 25%.
        QTest::newRow("exactly 25") << 25.0 << "" << "25% of students fall for option c.";
        QTest::newRow("24.9 shows none") << 24.9 << "" << "";
        // The record holds the trap as "c" and the pick is "C", so this row also needs the match
        // to ignore case.
        QTest::newRow("picked the trap") << 40.0 << "C" << "You picked the trap — and 40% of students do too.";
        // The option is printed as the server sent it, here in lower case.
        QTest::newRow("another pick") << 40.0 << "B" << "40% of students fall for option c.";
    }
    void trapCallouts() {
        QFETCH(double, percentage);
        QFETCH(QString, selected);
        QFETCH(QString, text);
        qi::QuestionInsights q = insightsOf(R"({"total_attempts":40,"trap_option":"c"})", "A");
        // Set after parsing, so the rows vary the percentage alone and share the rest of the
        // record.
        q.trapPercentage = percentage;
        // A row without a pick becomes nullopt, the way the callout expects an unanswered
        // question.
        const std::optional<QString> pick = selected.isEmpty() ? std::nullopt : std::optional<QString>(selected);
        QCOMPARE(AnswerDistributionBar::trapCallout(q, pick), text);
    }

    void commonMistakes() {
        // Wrong options at 4.9 % never show; equal shares keep the distribution's order; two at most.
        const qi::QuestionInsights q = insightsOf(R"({"total_attempts":50,"distribution":{"A":25,"B":20,"C":30,"D":20,"E":4.9}})", "a");
        const QHash<QString, QString> texts{{"B", QString(81, QLatin1Char('x'))}, {"C", QString(80, QLatin1Char('y'))}};
        // The correct option is given as "a" and must still remove "A" with its 25. That leaves C
        // 30, B 20, D 20 and E 4.9; E is too small, C leads, and B takes the second place because
        // it is listed before D.
        const auto kept = CommonMistakesCard::mistakes(q, texts, QStringLiteral("c"));
        QCOMPARE(kept.size(), 2);
        QCOMPARE(kept[0].key, QStringLiteral("C"));
        // The pick was passed as "c", so marking the student's own mistake ignores case.
        QVERIFY(kept[0].yours);
        QCOMPARE(kept[0].optionText.size(), 80);
        QCOMPARE(kept[1].key, QStringLiteral("B"));
        // The limit is 80 characters: C's text of 80 stays whole, while B's 81 are cut to 78 and
        // get the ellipsis, 79 in all.
        QCOMPARE(kept[1].optionText, QString(78, QLatin1Char('x')) + QStringLiteral("…"));
        // With no attempts the 50 for B means nothing, so there is no card.
        QVERIFY(!CommonMistakesCard::make(insightsOf(R"({"total_attempts":0,"distribution":{"B":50}})", "A"), {}, std::nullopt));
        // The one wrong option has 4 percent and is filtered out, which leaves an empty list and
        // therefore no card.
        QVERIFY(!CommonMistakesCard::make(insightsOf(R"({"total_attempts":9,"distribution":{"A":96,"B":4}})", "A"), {}, std::nullopt));
    }

    void commonMistakeTies_data() {
        QTest::addColumn<QString>("distribution");
        QTest::addColumn<QStringList>("keys");
        QTest::newRow("alphabetical") << R"({"A":10,"B":20,"C":30,"D":20})" << QStringList{"C", "B"};
        // A map sorted by key would put B before D here.
        QTest::newRow("server lists D before B") << R"({"D":20,"A":10,"C":30,"B":20})" << QStringList{"C", "D"};
        // Sorted by character code, "E" would come before "b", so getting B first proves that the
        // listed order holds. The key also comes out in upper case.
        QTest::newRow("lower-case key listed first") << R"({"b":20,"E":20,"A":60})" << QStringList{"B", "E"};
    }
    void commonMistakeTies() {
        // Equal shares stay in the order the server listed them, not in key order.
        QFETCH(QString, distribution);
        QFETCH(QStringList, keys);
        // The distribution is put in as raw text, so the order of the keys in the row reaches the
        // parser unchanged.
        const qi::QuestionInsights q = insightsOf(QStringLiteral(R"({"total_attempts":50,"distribution":%1})").arg(distribution).toUtf8().constData(), "A");
        QStringList got;
        // No option texts are given here; the mistakes must be listed without them.
        for (const auto& m : CommonMistakesCard::mistakes(q, {}, std::nullopt)) got << m.key;
        QCOMPARE(got, keys);
    }

    void timeVerdicts_data() {
        QTest::addColumn<qint64>("yours");
        QTest::addColumn<qint64>("average");
        QTest::addColumn<bool>("correct");
        QTest::addColumn<int>("verdict");
        // At the average the answer's correctness plays no part; it decides the verdict just when
        // the time is outside the on-pace range.
        QTest::newRow("equal, right") << qint64(10000) << qint64(10000) << true << int(TimeVerdict::onPace);
        QTest::newRow("equal, wrong") << qint64(10000) << qint64(10000) << false << int(TimeVerdict::onPace);
        // The upper limit is 1.25 times the average and counts as on pace: 10,000 gives 12,500,
        // and 12,501 is the first slow time.
        QTest::newRow("12,500 on pace") << qint64(12500) << qint64(10000) << false << int(TimeVerdict::onPace);
        QTest::newRow("12,501 slow, right") << qint64(12501) << qint64(10000) << true << int(TimeVerdict::slowRetrieval);
        QTest::newRow("12,501 slow, wrong") << qint64(12501) << qint64(10000) << false << int(TimeVerdict::knowledgeGap);
        // 10,003 × 1.25 is 12,503.75, which rounds to 12,504. A truncated limit of 12,503 would
        // call this answer slow.
        QTest::newRow("limit rounds to 12,504") << qint64(12504) << qint64(10003) << true << int(TimeVerdict::onPace);
        // There is no tolerance on the fast side: one millisecond under the average already leaves
        // the on-pace range.
        QTest::newRow("below average, right") << qint64(9999) << qint64(10000) << true << int(TimeVerdict::confident);
        QTest::newRow("below average, wrong") << qint64(9999) << qint64(10000) << false << int(TimeVerdict::rushed);
    }
    void timeVerdicts() {
        QFETCH(qint64, yours);
        QFETCH(qint64, average);
        QFETCH(bool, correct);
        QFETCH(int, verdict);
        QCOMPARE(int(BehavioralTimeTag::classify(yours, average, correct)), verdict);
    }

    // Each verdict's emoji, title, advice and accent.
    void timeVerdictLooks_data() {
        QTest::addColumn<int>("verdict");
        QTest::addColumn<QString>("emoji");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("advice");
        QTest::addColumn<QString>("accent");
        QTest::newRow("confident") << int(TimeVerdict::confident) << "⚡" << "Confident" << "Fast AND correct — you locked this in." << "success";
        QTest::newRow("rushed") << int(TimeVerdict::rushed) << "🏃" << "Rushed" << "You knew this concept but moved too fast and slipped." << "warning";
        QTest::newRow("slow retrieval") << int(TimeVerdict::slowRetrieval) << "🐢" << "Slow retrieval"
                                        << "You knew it but it took time. Drill this topic to tighten recall." << "accent";
        QTest::newRow("knowledge gap") << int(TimeVerdict::knowledgeGap) << "❌" << "Knowledge gap"
                                       << "Took time AND missed — review the underlying concept before retaking." << "danger";
        QTest::newRow("on pace") << int(TimeVerdict::onPace) << "⏱" << "On pace" << "Your time matches the cohort average." << "muted";
    }
    void timeVerdictLooks() {
        QFETCH(int, verdict);
        QFETCH(QString, emoji);
        QFETCH(QString, title);
        QFETCH(QString, advice);
        QFETCH(QString, accent);
        const BehavioralTimeTag::Look look = BehavioralTimeTag::look(TimeVerdict(verdict));
        QCOMPARE(look.emoji, emoji);
        QCOMPARE(look.title, title);
        QCOMPARE(look.advice, advice);
        // Theme colours are resolved through a widget, so the expected and the actual colour are
        // both read through this same one.
        QWidget c;
        // The column holds a token's name, and any name not listed falls through to muted. A
        // mistyped name in a row would therefore be compared with muted.
        const QColor expected = accent == QLatin1String("success") ? AppTokens::success(&c)
                                : accent == QLatin1String("warning") ? AppTokens::warning(&c)
                                : accent == QLatin1String("accent")  ? AppTokens::accent(&c)
                                : accent == QLatin1String("danger")  ? AppTokens::danger(&c)
                                                                     : AppTokens::muted(&c);
        QCOMPARE(BehavioralTimeTag::accentOf(TimeVerdict(verdict))(&c), expected);
    }

    void timeTagHidesAndBars() {
        // A zero, negative or missing time, or a zero average, leaves nothing to compare, so make
        // returns null.
        QVERIFY(!BehavioralTimeTag::make(0, 1000, true));
        QVERIFY(!BehavioralTimeTag::make(-5, 1000, true));
        QVERIFY(!BehavioralTimeTag::make(std::nullopt, 1000, true));
        QVERIFY(!BehavioralTimeTag::make(1000, 0, true));
        std::unique_ptr<BehavioralTimeTag> tag(BehavioralTimeTag::make(30000, 10000, false));
        QVERIFY(tag);
        // 30,000 is beyond 1.25 times 10,000 and the answer was wrong, which together make a
        // knowledge gap.
        QCOMPARE(tag->verdict(), TimeVerdict::knowledgeGap);
        QCOMPARE(tag->findChild<InsightBar*>(QStringLiteral("YouBar"))->fraction(), 1.0);
        // Both bars share the scale of the longer time: 30,000 fills it and the average of 10,000
        // takes a third. One third has no exact binary form, hence the tolerance.
        QVERIFY(qAbs(tag->findChild<InsightBar*>(QStringLiteral("AvgBar"))->fraction() - 1.0 / 3) < 1e-9);
    }

    void discriminationBands_data() {
        QTest::addColumn<double>("index");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("colour");
        QTest::newRow("0.4") << 0.4 << "Discrim 0.40 · Excellent" << "success";
        // The band follows the raw index, not the printed one: 0.399 is printed as 0.40 but lies
        // below 0.4, so it is Good and not Excellent.
        QTest::newRow("0.399") << 0.399 << "Discrim 0.40 · Good" << "success";
        QTest::newRow("0.3") << 0.3 << "Discrim 0.30 · Good" << "success";
        QTest::newRow("0.347") << 0.347 << "Discrim 0.35 · Good" << "success";
        QTest::newRow("0.299") << 0.299 << "Discrim 0.30 · Acceptable" << "warning";
        QTest::newRow("0.25") << 0.25 << "Discrim 0.25 · Acceptable" << "warning";
        QTest::newRow("0.2") << 0.2 << "Discrim 0.20 · Acceptable" << "warning";
        // Printed as 0.20 like the row above, yet on the other side of the limit, so both the
        // label and the colour change.
        QTest::newRow("0.199") << 0.199 << "Discrim 0.20 · Marginal" << "danger";
        QTest::newRow("0") << 0.0 << "Discrim 0.00 · Marginal" << "danger";
        // Marginal reaches down to 0 and anything negative is Poor. The two share the danger
        // colour, so the label alone tells them apart.
        QTest::newRow("-0.05") << -0.05 << "Discrim -0.05 · Poor" << "danger";
    }
    void discriminationBands() {
        QFETCH(double, index);
        QFETCH(QString, text);
        QFETCH(QString, colour);
        QCOMPARE(QuestionAnalysisCard::discriminationText(index), text);
        QWidget c;
        // As in timeVerdictLooks, an unknown name falls through to the last colour, here danger.
        const QColor expected = colour == QLatin1String("success") ? AppTokens::success(&c)
                                : colour == QLatin1String("warning") ? AppTokens::warning(&c)
                                                                     : AppTokens::danger(&c);
        QCOMPARE(QuestionAnalysisCard::band(index).colour(&c), expected);
        // A value that is no number falls through to the last row.
        QCOMPARE(QuestionAnalysisCard::band(std::nan("")).label, QStringLiteral("Poor"));
    }

    void analysisLines() {
        const qi::QuestionInsights guessOnly = insightsOf(R"({"total_attempts":5,"guess_rate":30})");
        // A missing skip rate drops out together with its separator, so no stray dot is left in
        // front.
        QCOMPARE(QuestionAnalysisCard::behaviourLine(guessOnly), QStringLiteral("30% guessed"));
        QVERIFY(QuestionAnalysisCard::guessLine(guessOnly).isEmpty());
        const qi::QuestionInsights accuracyOnly = insightsOf(R"({"total_attempts":5,"guess_accuracy_pct":40})");
        QVERIFY(QuestionAnalysisCard::behaviourLine(accuracyOnly).isEmpty());
        // Guess accuracy is enough to bring up the line. The record has no accuracy_pct, and the
        // missing value is printed as 0%.
        QCOMPARE(QuestionAnalysisCard::guessLine(accuracyOnly), QStringLiteral("Guess accuracy 40% · Confident answers 0%"));
        const qi::QuestionInsights both = insightsOf(R"({"total_attempts":5,"skip_rate":12.4,"guess_rate":30})");
        QCOMPARE(QuestionAnalysisCard::behaviourLine(both), QStringLiteral("12% skipped · 30% guessed"));
        // Accuracy and a distribution don't count towards this card; without a discrimination
        // index, skip rate, guess rate or guess accuracy it isn't built.
        QVERIFY(!QuestionAnalysisCard::make(insightsOf(R"({"total_attempts":50,"accuracy_pct":60,"distribution":{"A":60}})")));
    }

    // The analysis card as built: which rows show for which values, with their texts; nothing at
    // all without the four analysis values.
    void analysisCardRows_data() {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<QString>("chip");       // empty: no discrimination row
        QTest::addColumn<QString>("behaviour");  // empty: no line 1
        QTest::addColumn<QString>("guess");      // empty: no line 2
        // Rounded for show: 0.347 to 0.35, 12.4 to 12, 40.6 to 41, and the half in 62.5 goes up to
        // 63.
        QTest::newRow("all") << QByteArray(R"({"discrimination_index":0.347,"skip_rate":12.4,"guess_rate":30,"guess_accuracy_pct":40.6,"accuracy_pct":62.5})")
                             << "Discrim 0.35 · Good" << "12% skipped · 30% guessed" << "Guess accuracy 41% · Confident answers 63%";
        QTest::newRow("index only") << QByteArray(R"({"discrimination_index":-0.05})") << "Discrim -0.05 · Poor" << "" << "";
        QTest::newRow("skip only") << QByteArray(R"({"skip_rate":7})") << "" << "7% skipped" << "";
        QTest::newRow("guess accuracy only") << QByteArray(R"({"guess_accuracy_pct":40})") << "" << "" << "Guess accuracy 40% · Confident answers 0%";
    }
    void analysisCardRows() {
        QFETCH(QByteArray, record);
        QFETCH(QString, chip);
        QFETCH(QString, behaviour);
        QFETCH(QString, guess);
        std::unique_ptr<QuestionAnalysisCard> card(QuestionAnalysisCard::make(insightsOf(record.constData())));
        QVERIFY(card);
        QCOMPARE(card->findChild<KitText*>(QStringLiteral("InsightCardTitle"))->text(), QStringLiteral("Question Analysis"));
        auto* shownChip = card->findChild<InsightChip*>(QStringLiteral("DiscriminationChip"));
        // findChild gives null for a row that wasn't built. It is turned into an empty text, so
        // one comparison covers both the wording and the absence.
        QCOMPARE(shownChip ? shownChip->text() : QString(), chip);
        // The explanation has no object name and is found by its words. It must be there exactly
        // when the chip is, since it explains the chip.
        bool explained = false;
        for (KitText* t : card->findChildren<KitText*>())
            explained |= t->text() == QStringLiteral("How well this question separates strong from weak students.");
        QCOMPARE(explained, !chip.isEmpty());
        auto* line1 = card->findChild<KitText*>(QStringLiteral("BehaviourLine"));
        QCOMPARE(line1 ? line1->text() : QString(), behaviour);
        auto* line2 = card->findChild<KitText*>(QStringLiteral("GuessLine"));
        QCOMPARE(line2 ? line2->text() : QString(), guess);
        if (line2) QCOMPARE(line2->textStyle().color, AppTokens::muted(card.get()));
    }

    // The scale as drawn: each dot centred where its column puts it (x + 2 for the 28-wide
    // columns that start at x − 12, x for the emphasised one at x − 14), the plain dots 8 across,
    // "YOU" 12 across with its ring in the surface colour, and the label above whole.
    void peerScaleDots() {
        // The three values are 30 points apart, which is over 90 units on a scale wider than 300,
        // so the points sampled around one dot are clear of the other dots.
        const auto record = *qi::PeerComparison::fromData(
            parsed(R"({"topic":"Renal","has_data":true,"user_accuracy_pct":80,"platform_avg_pct":20,"top_10pct_threshold":50,"cohort_size":40})"));
        std::unique_ptr<PeerComparisonCard> card(PeerComparisonCard::make(record));
        card->resize(456, card->sizeHint().height());
        card->show();
        QWidget* scale = card->findChild<QWidget*>(QStringLiteral("PeerScale"));
        QVERIFY(scale);
        // The layout sets the width after the card is shown. All sample points below are computed
        // from it, so it has to be settled first.
        QTRY_VERIFY(scale->width() > 300);
        const double w = scale->width();
        const QImage shot = scale->grab().toImage();
        // Adds up the differences of the three channels and accepts less than 60, so slight
        // blending at a dot passes. A miss is printed, because QVERIFY alone wouldn't say which
        // pixel was off.
        const auto near = [&](double x, int y, const QColor& want) {
            const QColor got = shot.pixelColor(int(std::lround(x)), y);
            const bool ok = std::abs(got.red() - want.red()) + std::abs(got.green() - want.green()) + std::abs(got.blue() - want.blue()) < 60;
            if (!ok) qWarning() << "pixel" << x << y << got.name() << "want" << want.name();
            return ok;
        };
        const QColor success = AppTokens::success(scale), muted = AppTokens::muted(scale), accent = AppTokens::accent(scale), track = AppTokens::surface2(scale);
        // "Top 10%" at 50 %, label below: the dot's centre (x + 2, 16) on the track.
        const double top = 0.5 * w + 2;
        QVERIFY(near(top, 16, success));
        QVERIFY(near(top - 3, 16, success) && near(top + 3, 16, success));
        // The dot is 8 across, so 3 units from its centre is still dot and 6 units is bare track.
        // Testing both sides catches a dot that is shifted as well as one that is too big.
        QVERIFY(near(top - 6, 17, track) && near(top + 6, 17, track));
        // "Avg" at 20 %, label above: the label as tall as its font, a 4-unit gap, then the
        // dot, centred at (x + 2, label height + 8).
        const QFontMetricsF labelFont(AppTokens::base(scale, 800, 9).font);
        // Worked out from the font's measured height, so the expected row follows whatever font is
        // in use: the label, then the gap of 4, then the dot's radius of 4.
        const int avgDotY = int(std::lround(labelFont.height() + 8));
        const double avg = 0.2 * w + 2;
        QVERIFY(near(avg, avgDotY, muted));
        QVERIFY(near(avg - 3, avgDotY, muted) && near(avg + 3, avgDotY, muted));
        QVERIFY(near(avg - 6, avgDotY + 1, track) && near(avg + 6, avgDotY + 1, track));
        // The "g" of "Avg" keeps its tail: drawn at twice the density, as on a high-density
        // screen, muted ink reaches below the label's first 10 units.
        QImage sharp(scale->size() * 2, QImage::Format_ARGB32);
        // With a ratio of 2 the widget still draws in its own units, while the pixel indexes below
        // have to be doubled.
        sharp.setDevicePixelRatio(2);
        // A new QImage holds undefined pixels, and stray values could pass for ink, so it is
        // filled before drawing.
        sharp.fill(AppTokens::surface(scale));
        scale->render(&sharp);
        bool tail = false;
        for (int y = 2 * 10; y < int(std::ceil(2 * labelFont.height())); ++y)
            for (int x = int(2 * (avg - 16)); x <= int(2 * (avg + 16)); ++x) {
                const QColor got = sharp.pixelColor(x, y);
                // The tolerance is 120 here, twice that of the dots, because thin strokes blend
                // with the background. One matching pixel below the first 10 units is enough to
                // show that the tail wasn't clipped.
                tail |= std::abs(got.red() - muted.red()) + std::abs(got.green() - muted.green()) + std::abs(got.blue() - muted.blue()) < 120;
            }
        QVERIFY(tail);
        // "YOU" at 80 %: the dot's centre (x, 20), 12 across inside its ring.
        const double you = 0.8 * w;
        // The emphasised column starts at x − 14 and is centred on x itself, so the 2 units added
        // for the plain dots don't apply.
        QVERIFY(near(you, 20, accent));
        QVERIFY(near(you - 3, 20, accent) && near(you + 3, 20, accent));
        // The radius is 6 and the ring lies around it, so 8 units from the centre the track has to
        // show again.
        QVERIFY(near(you - 8, 20, track) && near(you + 8, 20, track));
    }

    void peerMarkersAndLegend() {
        const auto without = *qi::PeerComparison::fromData(parsed(R"({"topic":"Cardiology","has_data":true,"cohort_size":12})"));
        const auto markers = PeerComparisonCard::markers(without);
        QCOMPARE(markers.size(), 2);  // no "YOU" without the student's accuracy
        // Missing figures fall back to the ends of the scale: the top threshold to 100 and the
        // platform average to 0. The markers are drawn even so.
        QCOMPARE(markers[0].percent, 100.0);
        QCOMPARE(markers[1].percent, 0.0);
        const auto legend = PeerComparisonCard::legend(without);
        QCOMPARE(legend.size(), 1);
        // The legend leaves out the platform and top figures when they are missing, but keeps a
        // dimmed entry for the student that gives the reason instead of a percentage.
        QCOMPARE(legend[0].value, QStringLiteral("< 5 attempts"));
        QVERIFY(legend[0].dimmed);
        QCOMPARE(PeerComparisonCard::markerX(-10, 200), 0.0);
        // The low end is held at 0, the high end isn't: 120 percent of 200 gives 240, beyond the
        // scale.
        QCOMPARE(PeerComparisonCard::markerX(120, 200), 240.0);
        // A full record: the three markers in drawing order with their colours and label sides,
        // and the legend's values with one decimal.
        const auto full = *qi::PeerComparison::fromData(
            parsed(R"({"topic":"Renal","has_data":true,"user_accuracy_pct":62.3,"platform_avg_pct":55,"top_10pct_threshold":81.2,"cohort_size":40})"));
        QWidget c;
        const auto all = PeerComparisonCard::markers(full);
        QCOMPARE(all.size(), 3);
        const QStringList labels{all[0].label, all[1].label, all[2].label};
        QCOMPARE(labels, (QStringList{"Top 10%", "Avg", "YOU"}));
        QCOMPARE(all[0].percent, 81.2);
        QCOMPARE(all[1].percent, 55.0);
        QCOMPARE(all[2].percent, 62.3);
        QCOMPARE(all[0].colour(&c), AppTokens::success(&c));
        QCOMPARE(all[1].colour(&c), AppTokens::muted(&c));
        QCOMPARE(all[2].colour(&c), AppTokens::accent(&c));
        QVERIFY(!all[0].labelAbove && all[1].labelAbove && !all[2].labelAbove);
        // The emphasis belongs to the student's marker alone, and peerScaleDots depends on it for
        // the larger dot and its different centre.
        QVERIFY(!all[0].emphasised && !all[1].emphasised && all[2].emphasised);
        const auto items = PeerComparisonCard::legend(full);
        QStringList shown;
        for (const auto& i : items) shown << i.label + QStringLiteral(": ") + i.value;
        // The legend has an order of its own, with the student first, while the markers put the
        // student last.
        QCOMPARE(shown, (QStringList{"You: 62.3%", "Platform: 55.0%", "Top 10%: 81.2%"}));
        std::unique_ptr<PeerComparisonCard> card(PeerComparisonCard::make(full));
        QVERIFY(card);
        QCOMPARE(card->findChild<KitText*>(QStringLiteral("PeerTopic"))->text(), QStringLiteral("on Renal"));
        QCOMPARE(card->findChild<KitText*>(QStringLiteral("PeerCohort"))->text(), QStringLiteral("cohort: 40"));
        QVERIFY(!PeerComparisonCard::make(*qi::PeerComparison::fromData(parsed(R"({"topic":"Cardiology","has_data":false})"))));
        // has_data isn't enough: a topic made of spaces counts as no topic and hides the card.
        QVERIFY(!PeerComparisonCard::make(*qi::PeerComparison::fromData(parsed(R"({"topic":"   ","has_data":true})"))));
    }

    void historyCallouts_data() {
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("text");
        // Attempts are listed newest first. The streak is counted from the front and ends at the
        // first wrong answer, here after 2.
        QTest::newRow("two right in a row") << R"({"improving":true,"attempts":[{"is_correct":true},{"is_correct":true},{"is_correct":false}]})"
                                            << "Improving! You got it right 2 times in a row.";
        QTest::newRow("only the last right") << R"({"improving":true,"attempts":[{"is_correct":true},{"is_correct":false}]})"
                                             << "Improving! Last attempt was correct.";
        // An attempt without is_correct counts as wrong, so the streak is 1 and the wording for a
        // single success is used. The repeated option B is in the record too but gives way.
        QTest::newRow("improving hides the repeat")
            << R"({"improving":true,"repeat_wrong_option":"B","attempts":[{"is_correct":true},{"selected_option":"B"}]})"
            << "Improving! Last attempt was correct.";
        // Of the four attempts the first and third count. The second has "b" in another case, and
        // the fourth picked B but was marked correct, so the text says 2.
        QTest::newRow("repeat counts the exact key")
            << R"({"repeat_wrong_option":"B","attempts":[{"selected_option":"B"},{"selected_option":"b"},{"selected_option":"B"},{"selected_option":"B","is_correct":true}]})"
            << "You've picked option B incorrectly 2 times. The trap is working — re-read the explanation carefully.";
        QTest::newRow("nothing to say") << R"({"attempts":[{"selected_option":"B"}]})" << "";
    }
    void historyCallouts() {
        QFETCH(QString, data);
        QFETCH(QString, text);
        const auto note = YourHistoryCard::callout(historyOf(data.toUtf8().constData()));
        // No callout is read as an empty text, which is what the last row expects.
        QCOMPARE(note ? note->text : QString(), text);
    }

    void historySources_data() {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("label");
        QTest::newRow("mock") << "mock" << "Mock";
        QTest::newRow("practice") << "practice" << "Practice";
        QTest::newRow("bookmark") << "bookmark" << "Bookmark drill";
        QTest::newRow("daily-quiz") << "daily-quiz" << "Daily quiz";
        // "Mock" isn't the known word "mock", so it passes through unchanged and merely looks like
        // the label. The PRACTICE row shows the difference, because there the text stays in
        // capitals.
        QTest::newRow("case counts") << "Mock" << "Mock";
        QTest::newRow("case counts for practice") << "PRACTICE" << "PRACTICE";
        QTest::newRow("another word as sent") << "flashcards" << "flashcards";
        QTest::newRow("empty") << "" << "";
    }
    void historySources() {
        QFETCH(QString, source);
        QFETCH(QString, label);
        QCOMPARE(YourHistoryCard::sourceLabel(source), label);
    }

    void historyCard() {
        // An attempt_count of 0 that is sent along wins over the list, so the card is hidden
        // although one attempt is in it.
        QVERIFY(!YourHistoryCard::make(historyOf(R"({"attempt_count":0,"attempts":[{"is_correct":true}]})")));
        // Without attempt_count the number comes from the length of the list, and empty attempt
        // objects count like any others.
        QCOMPARE(YourHistoryCard::countText(historyOf(R"({"attempts":[{},{},{}]})").attemptCount), QStringLiteral("(3 attempts)"));
        QCOMPARE(YourHistoryCard::countText(1), QStringLiteral("(1 attempt)"));
        // A time of 0 is shown as a dash, not as a duration of 0s.
        QCOMPARE(YourHistoryCard::timeText(0), QStringLiteral("—"));
        QCOMPARE(YourHistoryCard::sourceLabel(QStringLiteral("bookmark")), QStringLiteral("Bookmark drill"));
        QCOMPARE(YourHistoryCard::sourceLabel(QStringLiteral("Mock")), QStringLiteral("Mock"));
        std::unique_ptr<YourHistoryCard> card(YourHistoryCard::make(historyOf(
            R"({"attempts":[{"created_at":"2020-03-05T10:00:00Z","is_correct":true},{"created_at":"2020-03-05T10:00:00Z","was_guessed":true}]})")));
        const QList<QWidget*> rows = card->findChildren<QWidget*>(QStringLiteral("HistoryRow"));
        QCOMPARE(rows.size(), 2);
        auto texts = [](QWidget* row) {
            QStringList out;
            for (KitText* t : row->findChildren<KitText*>()) out << t->text();
            return out;
        };
        QVERIFY(texts(rows[0]).contains(QStringLiteral("TODAY")));  // whatever its date
        // Both attempts have the same timestamp, so the difference between TODAY and a date comes
        // from the position alone. The expected text goes through shortDate as well, which keeps
        // the check free of a fixed date format.
        QVERIFY(texts(rows[1]).contains(insight_format::shortDate(QDateTime::fromString("2020-03-05T10:00:00Z", Qt::ISODate))));
        QVERIFY(rows[1]->findChild<InsightChip*>());  // the GUESS chip
    }

    void wrongPatternTexts_data() {
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("body");
        // The record sends no window_days, so the default of 14 days appears in the text.
        QTest::newRow("topic and subtopic") << R"({"has_pattern":true,"topic":"Cardiology","wrong_count_on_topic":4,"wrong_count_on_subtopic":3})"
                                            << "You've missed 4 Cardiology questions in the last 14 days. 3 on the same subtopic.";
        // Here window_days replaces the default. The subtopic count of 2 adds no second sentence
        // in this record, which names no topic.
        QTest::newRow("one, no topic") << R"({"has_pattern":true,"window_days":7,"wrong_count_on_topic":1,"wrong_count_on_subtopic":2})"
                                       << "You've missed 1 question in the last 7 days.";
        // A count of exactly 1 is singular; 0 takes the plural.
        QTest::newRow("zero reads plural") << R"({"has_pattern":true,"wrong_count_on_topic":0})" << "You've missed 0 questions in the last 14 days.";
    }
    void wrongPatternTexts() {
        QFETCH(QString, data);
        QFETCH(QString, body);
        QCOMPARE(WrongPatternCard::bodyText(patternsOf(data.toUtf8().constData())), body);
    }

    void wrongPatternCard() {
        // has_pattern decides alone: nine wrong answers don't bring up the card without it.
        QVERIFY(!WrongPatternCard::make(patternsOf(R"({"has_pattern":false,"wrong_count_on_topic":9})")));
        const QDateTime now = Clock::now();
        // Days are full 24-hour spans rounded down: 30 hours is one day and 6 hours, so 1d,
        // whatever the calendar says.
        QCOMPARE(WrongPatternCard::timeLabel(now.addSecs(-30 * 3600), now), QStringLiteral("1d ago"));
        // 6 × 24 + 23 is 167 hours, one short of a week, and still counts as 6 days. From 7 days
        // on a date is shown.
        QCOMPARE(WrongPatternCard::timeLabel(now.addSecs(-(6 * 24 + 23) * 3600), now), QStringLiteral("6d ago"));
        QCOMPARE(WrongPatternCard::timeLabel(now.addDays(-7), now), insight_format::shortDate(now.addDays(-7)));
        QCOMPARE(WrongPatternCard::previewText(QString(99, 'x')).size(), 99);
        // 99 characters stay whole, and from 100 on the preview ends in an ellipsis.
        QVERIFY(WrongPatternCard::previewText(QString(100, 'x')).endsWith(QStringLiteral("…")));
        std::unique_ptr<WrongPatternCard> card(WrongPatternCard::make(patternsOf(
            R"({"has_pattern":true,"recent_wrong_questions":[{"mcq_display_id":"1"},{"mcq_display_id":"2"},{"mcq_display_id":"3"},{"mcq_display_id":"4"},{"mcq_display_id":"5"}]})")));
        // Five questions are sent and three are shown.
        QCOMPARE(card->findChildren<QWidget*>(QStringLiteral("RecentWrong")).size(), 3);
        QCOMPARE(WrongPatternCard::drillTip(patternsOf(R"({"has_pattern":true})")), QStringLiteral("Drill 10 MCQs on this topic to break the pattern."));
        QCOMPARE(WrongPatternCard::drillTip(patternsOf(R"({"has_pattern":true,"topic":"Renal"})")), QStringLiteral("Drill 10 MCQs on Renal to break the pattern."));
        QCOMPARE(WrongPatternCard::title(patternsOf(R"({"has_pattern":true,"topic":"Renal"})")), QStringLiteral("Pattern Detected on Renal"));
        QCOMPARE(WrongPatternCard::title(patternsOf(R"({"has_pattern":true})")), QStringLiteral("Pattern Detected"));
        // 23 hours is less than one full span, so it reads "today" even if midnight lies in
        // between.
        QCOMPARE(WrongPatternCard::timeLabel(now.addSecs(-23 * 3600), now), QStringLiteral("today"));
        // A question without a time gets no label at all, not a made-up date.
        QVERIFY(WrongPatternCard::timeLabel(std::nullopt, now).isEmpty());
    }

    void mockContextLines_data() {
        QTest::addColumn<QString>("context");
        QTest::addColumn<QStringList>("values");
        // The section needs a position to be shown; without one its label is dropped and just the
        // exam's name stays.
        QTest::newRow("section without position")
            << R"({"exam_name":"Grand Test 3","section_label":"B"})" << QStringList{"Grand Test 3"};
        // A missing section total leaves a question mark in its place and doesn't hide the
        // position.
        QTest::newRow("no section total")
            << R"({"exam_name":"GT","section_label":"B","position_in_exam":12})" << QStringList{"GT · Section B · Q12 of ?"};
        // The student's own mark doesn't bring up the rank line. The marks for the question do,
        // and so does a total alone, as a row below shows.
        QTest::newRow("zero marks, no rank impact") << R"({"exam_name":"GT","mymark":200})" << QStringList{"GT"};
        QTest::newRow("no penalty piece")
            << R"({"exam_name":"GT","marks_for_question":4,"mymark":212,"total_marks":800})" << QStringList{"GT", "+4 if correct · You: 212 / 800"};
        // 1,500 ms is 1.5 seconds and is rounded up to 2s. The penalty is placed between the gain
        // and the student's mark.
        QTest::newRow("penalty and toppers")
            << R"({"exam_name":"GT","marks_for_question":4,"marks_lost_on_wrong":1,"mymark":212,"total_marks":800,"toppers_accuracy_pct":82,"toppers_avg_time_ms":1500})"
            << QStringList{"GT", "+4 if correct · -1 on wrong · You: 212 / 800", "82% accuracy · 2s avg"};
        QTest::newRow("toppers' time alone hides the line") << R"({"exam_name":"GT","toppers_avg_time_ms":1500})" << QStringList{"GT"};
        // A gap of 0 adds no piece to the line, while the 14 in the next row does.
        QTest::newRow("practice vs mock without gap")
            << R"({"exam_name":"GT","topic_practice_pct":72,"topic_mock_pct":58,"practice_mock_gap_pct":0})"
            << QStringList{"GT", "Practice 72% · Mock 58%"};
        QTest::newRow("every line")
            << R"({"exam_name":"Grand Test 3","section_label":"B","position_in_exam":12,"total_in_section":50,"marks_for_question":4,"mymark":212,"total_marks":800,"toppers_accuracy_pct":82,"topic_practice_pct":72,"topic_mock_pct":58,"practice_mock_gap_pct":14})"
            << QStringList{"Grand Test 3 · Section B · Q12 of 50", "+4 if correct · You: 212 / 800", "82% accuracy", "Practice 72% · Mock 58% · gap 14%"};
        // The total alone is enough for this line, and the missing marks are printed as 0.
        QTest::newRow("total marks alone show the impact") << R"({"exam_name":"GT","total_marks":800})" << QStringList{"GT", "+0 if correct · You: 0 / 800"};
        // With no practice figure the line starts at Mock, and 58.5 rounds up to 59.
        QTest::newRow("mock alone") << R"({"exam_name":"GT","topic_mock_pct":58.5})" << QStringList{"GT", "Mock 59%"};
        QTest::newRow("gap alone shows nothing") << R"({"exam_name":"GT","practice_mock_gap_pct":14})" << QStringList{"GT"};
        // These server texts hold %1 and %2. Chained arg calls would take such markers in text
        // already inserted for places to fill, so the line has to be put together without a second
        // pass over server text.
        QTest::newRow("server's label holding %2 stays as sent")
            << R"({"exam_name":"GT %1","section_label":"B%2","position_in_exam":12,"total_in_section":50})" << QStringList{"GT %1 · Section B%2 · Q12 of 50"};
    }
    void mockContextLines() {
        QFETCH(QString, context);
        QFETCH(QStringList, values);
        QStringList got;
        for (const auto& line : MockContextCard::lines(MockContext::fromJson(json_kit::parse(context.toUtf8())))) got << line.value;
        QCOMPARE(got, values);
    }

    void mockContextLabels() {
        const auto lines = MockContextCard::lines(MockContext::fromJson(json_kit::parse(QByteArray(
            R"({"exam_name":"GT","marks_for_question":4,"toppers_accuracy_pct":82,"topic_practice_pct":72})"))));
        // The record holds one figure for each of the last three lines, which shows how little is
        // needed to bring them up. The labels must come in this order.
        QStringList labels;
        for (const auto& line : lines) labels << line.label;
        QCOMPARE(labels, (QStringList{"Position", "Rank Impact", "How Top 10 Did", "Practice vs Mock"}));
        QVERIFY(!MockContextCard::make(std::nullopt));
    }

    void topicMastery() {
        // stateColour returns a function that needs a context. It gets null here, as the expected
        // tokens do, so both sides resolve in the same way.
        auto colour = [](double a, double t) { return TopicMasteryCard::stateColour(a, t)(nullptr); };
        // Both sides of each step: at the target, and 15 below it.
        QCOMPARE(colour(75, 75), AppTokens::success(nullptr));
        QCOMPARE(colour(74.9, 75), AppTokens::warning(nullptr));
        // 75 − 15 is 60, and the limit itself is still a warning; 59.9 is the first danger value.
        QCOMPARE(colour(60, 75), AppTokens::warning(nullptr));
        QCOMPARE(colour(59.9, 75), AppTokens::danger(nullptr));
        // Taken as they are, 120 would be 30 below the target of 150 and so danger. Held to 100,
        // the two are equal and the state is success.
        QCOMPARE(colour(120, 150), AppTokens::success(nullptr));  // both held to 100
        // The half in 12.5 goes up, as in the other cards.
        QCOMPARE(TopicMasteryCard::gapLine(12.5), QStringLiteral("13% gap to target — keep practising this topic to close it."));
        const QDateTime at = Clock::now();
        // 167 hours make six full days, counted as in WrongPatternCard::timeLabel but spelled out
        // as "6 days ago".
        QCOMPARE(TopicMasteryCard::relativeDate(at.addSecs(-(6 * 24 + 23) * 3600), at), QStringLiteral("6 days ago"));
        QCOMPARE(TopicMasteryCard::relativeDate(at.addDays(-7), at), insight_format::shortDate(at.addDays(-7)));
        QCOMPARE(TopicMasteryCard::relativeDate(at.addSecs(-23 * 3600), at), QStringLiteral("today"));
        QCOMPARE(colour(68, 75), AppTokens::warning(nullptr));
        QCOMPARE(colour(59, 75), AppTokens::danger(nullptr));
        QCOMPARE(colour(80, 75), AppTokens::success(nullptr));
        QCOMPARE(TopicMasteryCard::attemptsLine(1), QStringLiteral("1 attempt across practice + mock"));
        QCOMPARE(TopicMasteryCard::attemptsLine(0), QStringLiteral("0 attempts across practice + mock"));
        const QDateTime now = Clock::now();
        // One full day and 6 hours gives 1, which here needs the singular "day".
        QCOMPARE(TopicMasteryCard::relativeDate(now.addSecs(-30 * 3600), now), QStringLiteral("1 day ago"));
        QCOMPARE(TopicMasteryCard::relativeDate(now.addDays(-10), now), insight_format::shortDate(now.addDays(-10)));
        // A date in the future, as two clocks that disagree can produce, reads "today" and not as
        // a negative number of days.
        QCOMPARE(TopicMasteryCard::relativeDate(now.addDays(2), now), QStringLiteral("today"));
        // With no gap there is nothing to advise, so the line is empty.
        QVERIFY(TopicMasteryCard::gapLine(0).isEmpty());
        const auto snapshot = *qi::TopicMasterySnapshot::fromData(parsed(R"({"has_data":true,"topic":"Renal","accuracy_pct":120,"mcq_accuracy_pct":72,"mcq_total":40})"));
        // The record sends no target, and the model fills in 75.
        QCOMPARE(snapshot.targetPct, 75);
        // There are no mock figures, so the practice chip stands alone, with the number of
        // questions in brackets.
        QCOMPARE(TopicMasteryCard::chipTexts(snapshot), QStringList{"Practice 72% (40)"});
        std::unique_ptr<TopicMasteryCard> card(TopicMasteryCard::make(snapshot));
        // The headline prints 120 as sent; the hold at 100 used for the colour doesn't reach it.
        QCOMPARE(card->findChild<KitText*>(QStringLiteral("MasteryHeadline"))->text(), QStringLiteral("120%"));
        QCOMPARE(card->findChild<KitText*>(QStringLiteral("MasteryTarget"))->text(), QStringLiteral("Target 75%"));
    }

    void listCards() {
        QCOMPARE(RelatedMcqsCard::previewText({}), QStringLiteral("(no preview)"));
        QCOMPARE(RelatedMcqsCard::previewText(QString(119, 'x')).size(), 119);
        // At 120 characters nothing is cut: the ellipsis is added behind the full text, which
        // makes 121.
        QCOMPARE(RelatedMcqsCard::previewText(QString(120, 'x')).size(), 121);
        std::unique_ptr<RelatedMcqsCard> related(RelatedMcqsCard::make({qi::RelatedMcq{}}));
        // A default-constructed entry still counts and gets its place in the card, but it has no
        // values to make a chip from.
        QCOMPARE(related->findChild<KitText*>(QStringLiteral("RelatedCount"))->text(), QStringLiteral("(1)"));
        QVERIFY(!related->findChild<InsightChip*>());
        QVERIFY(!RelatedMcqsCard::make({}));

        qi::TextbookRef editionOnly;
        editionOnly.edition = QStringLiteral("5th");
        // An edition alone doesn't make a citation, so the entry is dropped, and a card with
        // nothing left to list isn't built.
        QVERIFY(!TextbookReferencesCard::make({editionOnly}));
        qi::TextbookRef bookPage;
        bookPage.book = QStringLiteral("Textbook of Surgery");
        bookPage.page = QStringLiteral("345");
        // Parts that are missing drop out together with their separators.
        QCOMPARE(TextbookReferencesCard::citation(bookPage), QStringLiteral("Textbook of Surgery · p.345"));
        qi::TextbookRef full{QStringLiteral("Textbook of Surgery"), QStringLiteral("12"), QStringLiteral("5th"), QStringLiteral("345")};
        // The fields are given as book, chapter, edition and page, but the citation puts the
        // edition before the chapter, so swapping two of them would show up here.
        QCOMPARE(TextbookReferencesCard::citation(full), QStringLiteral("Textbook of Surgery · 5th · Ch.12 · p.345"));
    }

    // A long citation is shown whole at every width the solution's column takes: it wraps onto
    // as many lines as it needs and its row grows with them, inside the page's resizable scroll
    // area as on its own.
    void longCitationIsShownWhole_data() {
        QTest::addColumn<int>("width");
        // Each width is a row of its own, named after its number, so a failure tells at which
        // width the text didn't fit.
        for (int w : {280, 360, 520, 900}) QTest::newRow(qPrintable(QString::number(w))) << w;
    }
    void longCitationIsShownWhole() {
        QFETCH(int, width);
        qi::TextbookRef ref{QStringLiteral("Faculty notes: Cardiology"), QStringLiteral("Heart failure and cardiomyopathy"), QString(), QStringLiteral("61")};
        QScrollArea page;
        // A resizable scroll area fits the column to its viewport, so the rows must find their
        // height from the width they are given. That is where a wrapped text could lose its last
        // lines.
        page.setWidgetResizable(true);
        // The scroll area takes ownership of the column in setWidget, and the column owns its
        // children, so none of these is deleted by hand.
        auto* column = new QWidget;
        auto* rows = new QVBoxLayout(column);
        rows->addWidget(new KitText(QStringLiteral("Explanation"), [](const QObject* c) { return AppTokens::body(c); }, column));
        rows->addWidget(TextbookReferencesCard::make({ref, ref}, column));
        // The stretch takes up the spare height. Without it the rows could be given more than they
        // ask for, and a row that asks for too little would go unnoticed.
        rows->addStretch(1);
        page.setWidget(column);
        page.resize(width, 640);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        // Layout requests still waiting after the window is exposed are handled here, so the
        // heights below are the final ones.
        QCoreApplication::processEvents();
        const QList<CitationRow*> found = column->findChildren<CitationRow*>();
        // Two equal references must give two rows; they aren't merged.
        QCOMPARE(found.size(), 2);
        for (CitationRow* row : found) {
            QCOMPARE(row->citation(), QStringLiteral("Faculty notes: Cardiology · Ch.Heart failure and cardiomyopathy · p.61"));
            auto* text = row->findChild<KitText*>(QStringLiteral("CitationText"));
            QVERIFY(text);
            QCOMPARE(text->text(), row->citation());
            // heightForWidth tells how tall the wrapped text is at the width it really got.
            // Anything less would cut off lines, and the message gives both figures.
            QVERIFY2(text->height() >= text->heightForWidth(text->width()),
                     qPrintable(QStringLiteral("%1 high for %2 needed").arg(text->height()).arg(text->heightForWidth(text->width()))));
            // A child widget is clipped to its parent, so the text must lie wholly inside the row
            // to be seen.
            QVERIFY(row->rect().contains(text->geometry()));
            QVERIFY(row->height() >= text->height());
        }
    }

    // A top post's preview is the post's Markdown: the card shows the words it reads as, with no
    // marks left and no raw HTML run; the "…" still follows the preview's length.
    void discussionPreviewReadsItsMarkdown_data() {
        QTest::addColumn<QString>("preview");
        QTest::addColumn<QString>("shown");
        QTest::newRow("bold lead") << "**Perfusion first.** A low cardiac index means poor renal blood flow."
                                   << "Perfusion first. A low cardiac index means poor renal blood flow.";
        // The link keeps its words and loses its target, and the marks around the emphasis and the
        // code disappear.
        QTest::newRow("emphasis, code and a link") << "Check _lead II_ and `QT` in [the guide](https://example.org)." << "Check lead II and QT in the guide.";
        QTest::newRow("plain") << "Look at the rate first." << "Look at the rate first.";
        // The tag goes with its attribute, while the text inside it stays.
        QTest::newRow("raw html") << "<b onclick=x()>Hi</b> there" << "Hi there";
        // All 140 letters are kept: the ellipsis is added to the long preview and replaces
        // nothing.
        QTest::newRow("long") << "**Bold** " + QString(140, 'x') << "Bold " + QString(140, 'x') + "…";
    }
    void discussionPreviewReadsItsMarkdown() {
        QFETCH(QString, preview);
        QFETCH(QString, shown);
        QCOMPARE(DiscussionPreviewCard::bodyText(preview), shown);
        // Json reads a braced list of pairs that start with a string as an object, so the list of
        // posts is built with Json::array to make it an array whatever it holds.
        const Json data{{"has_thread", true}, {"post_count", 1},
                        {"top_posts", Json::array({Json{{"author_type", "faculty"}, {"body_preview", preview.toStdString()}}})}};
        std::unique_ptr<DiscussionPreviewCard> card(DiscussionPreviewCard::make(*qi::DiscussionPreview::fromData(data), QStringLiteral("q1"), nullptr));
        // Reads the label of the built card too, so a card that skipped bodyText and showed the
        // raw Markdown would fail.
        QCOMPARE(card->findChild<KitText*>(QStringLiteral("DiscussionBody"))->text(), shown);
    }

    void discussion() {
        const auto empty = *qi::DiscussionPreview::fromData(parsed(R"({"has_thread":true,"post_count":0})"));
        std::unique_ptr<DiscussionPreviewCard> card(DiscussionPreviewCard::make(empty, QStringLiteral("q1"), nullptr));
        QCOMPARE(card->findChild<KitText*>(QStringLiteral("DiscussionCount"))->text(), QStringLiteral("(0 posts)"));
        // An open thread without posts still gets its card; the invitation to write stands in it.
        QVERIFY(card->findChild<KitText*>(QStringLiteral("DiscussionInvite")));
        QCOMPARE(card->findChild<sheet_parts::CtaButton*>(QStringLiteral("DiscussionViewAll"))->label(), QStringLiteral("View all 0 posts"));
        // has_thread decides: a post count of 3 doesn't bring up the card without it.
        QVERIFY(!DiscussionPreviewCard::make(*qi::DiscussionPreview::fromData(parsed(R"({"has_thread":false,"post_count":3})")), {}, nullptr));
        QCOMPARE(DiscussionPreviewCard::postsText(1), QStringLiteral("1 post"));
        const auto posts = *qi::DiscussionPreview::fromData(parsed(
            R"({"has_thread":true,"post_count":2,"has_ai_answer":true,"has_faculty_answer":true,"top_posts":[{},{"author_type":"admin"}]})"));
        QCOMPARE(DiscussionPreviewCard::glyphOf(posts.topPosts[0]), QStringLiteral("👤"));
        // A post that sends no author type is treated as a student's.
        QCOMPARE(DiscussionPreviewCard::nameOf(posts.topPosts[0]), QStringLiteral("Student"));
        QCOMPARE(DiscussionPreviewCard::nameOf(posts.topPosts[1]), QStringLiteral("Faculty"));
        // An admin gets the same name and glyph as the faculty. The glyph is joined from two signs
        // by the zero-width joiner U+200D, written as an escape because it can't be seen in the
        // source.
        QCOMPARE(DiscussionPreviewCard::glyphOf(posts.topPosts[1]), QStringLiteral("👨\u200d⚕️"));
        QCOMPARE(DiscussionPreviewCard::bodyText(QString(139, 'x')).size(), 139);
        // 139 characters stay as they are; 140 are kept whole and get the ellipsis, which makes
        // 141.
        QCOMPARE(DiscussionPreviewCard::bodyText(QString(140, 'x')).size(), 141);
        // The callback writes to this string by reference. It is declared before the card, so it
        // outlives it.
        QString asked;
        std::unique_ptr<DiscussionPreviewCard> withPosts(DiscussionPreviewCard::make(posts, QStringLiteral("q9"), [&asked](const QString& id) { asked = id; }));
        // The badges: the word beside its kit icon (never a glyph in the text), on the tone's tint,
        // "AI" before "Faculty".
        const auto* ai = withPosts->findChild<InsightChip*>(QStringLiteral("AiBadge"));
        const auto* faculty = withPosts->findChild<InsightChip*>(QStringLiteral("FacultyBadge"));
        QVERIFY(ai && faculty);
        QCOMPARE(ai->text(), QStringLiteral("AI"));
        QCOMPARE(ai->icon(), QStringLiteral("auto_awesome"));
        QCOMPARE(ai->fillColor(), AppTokens::accentSoft(ai));
        QCOMPARE(ai->textColor(), AppTokens::accent(ai));
        QCOMPARE(faculty->text(), QStringLiteral("Faculty"));
        QCOMPARE(faculty->icon(), QStringLiteral("school"));
        QCOMPARE(faculty->fillColor(), AppTokens::successSoft(faculty));
        QCOMPARE(faculty->textColor(), AppTokens::success(faculty));
        const auto rows = withPosts->findChildren<QBoxLayout*>();
        // The header layout is found as the one that holds the AI badge, since it isn't looked up
        // by a name.
        const auto header = std::find_if(rows.begin(), rows.end(), [ai](QBoxLayout* l) { return l->indexOf(ai) >= 0; });
        QVERIFY(header != rows.end());
        // Neighbouring indexes prove more than the order: nothing may stand between the two
        // badges.
        QCOMPARE((*header)->indexOf(faculty), (*header)->indexOf(ai) + 1);
        QCOMPARE((*header)->spacing(), 4);
        // A chip with the same word but no icon serves as the measure. The badge must ask for more
        // width, or its icon would be drawn without room of its own.
        QVERIFY(ai->sizeHint().width() > InsightChip(QStringLiteral("AI"), {nullptr, nullptr, nullptr, 10, 800, 99, 7, 2}).sizeHint().width());
        withPosts->findChild<sheet_parts::CtaButton*>(QStringLiteral("DiscussionViewAll"))->click();
        // The id given to make must come back through the button; the test would fail on an empty
        // string if the click didn't reach the callback.
        QCOMPARE(asked, QStringLiteral("q9"));
    }

    void metadataChips_data() {
        using Kind = QuestionMetadataStrip::ChipEmphasis;
        QTest::addColumn<QStringList>("tags");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QList<int>>("kinds");
        // The empty tag is dropped, high_yield moves ahead of clinical, and the unknown rare_case
        // follows with a label made from its own words.
        QTest::newRow("known tags first, by rank") << QStringList{"clinical", "", "high_yield", "rare_case"}
                                                   << QStringList{"🔥 High Yield", "🩺 Clinical", "Rare Case"}
                                                   << QList<int>{int(Kind::tagHighYield), int(Kind::tagClinical), int(Kind::tagOther)};
        // The lookup is exact, so this tag gets the plain style and no emoji, even though its
        // words read the same.
        QTest::newRow("another case is another tag") << QStringList{"High_Yield"} << QStringList{"High Yield"} << QList<int>{int(Kind::tagOther)};
        // A tag of spaces is dropped like an empty one, and a tag that isn't known just gets a
        // capital letter.
        QTest::newRow("blank tags drop") << QStringList{"  ", "pyq"} << QStringList{"Pyq"} << QList<int>{int(Kind::tagOther)};
        // The tags are sent out of rank, so the result must come from the ranking and not from the
        // order of the input.
        QTest::newRow("every known tag by rank") << QStringList{"image_based", "clinical", "exam_repeated", "high_yield"}
                                                 << QStringList{"🔥 High Yield", "🎯 Exam Repeated", "🩺 Clinical", "🖼 Image-based"}
                                                 << QList<int>{int(Kind::tagHighYield), int(Kind::tagExamRepeated), int(Kind::tagClinical), int(Kind::tagImage)};
        // Trimming serves to find blank tags but isn't applied to the tag itself: the space stays,
        // the lookup misses, and the label is shown with the space.
        QTest::newRow("untrimmed is not known") << QStringList{" clinical"} << QStringList{" clinical"} << QList<int>{int(Kind::tagOther)};
        QTest::newRow("image flag and tag both show") << QStringList{"image_based"} << QStringList{"🖼 Image-based"} << QList<int>{int(Kind::tagImage)};
    }
    void metadataChips() {
        QFETCH(QStringList, tags);
        QFETCH(QStringList, texts);
        QFETCH(QList<int>, kinds);
        QuestionMetadataStrip::Inputs in;
        in.topicName = QStringLiteral("  Cardiology ");
        // Zero seconds and zero words make no chips, so the topic is the one chip in front of the
        // tags.
        in.estimatedSeconds = 0;
        in.wordCount = 0;
        in.tags = tags;
        const auto chips = QuestionMetadataStrip::chips(in);
        // The topic, unlike a tag, is trimmed before it is shown.
        QCOMPARE(chips.first().text, QStringLiteral("Cardiology"));
        QStringList gotTexts;
        QList<int> gotKinds;
        // Starts at 1 to step over the topic chip checked above.
        for (qsizetype i = 1; i < chips.size(); ++i) {
            gotTexts << chips[i].text;
            gotKinds << int(chips[i].kind);
        }
        QCOMPARE(gotTexts, texts);
        QCOMPARE(gotKinds, kinds);
    }

    void metadataOrderAndEmptiness() {
        QuestionMetadataStrip::Inputs blank;
        blank.topicName = QStringLiteral("   ");
        blank.wordCount = 0;
        QVERIFY(QuestionMetadataStrip::chips(blank).isEmpty());
        // Blank text and zero counts leave no chips, and make then returns null, so no empty strip
        // takes up space.
        QVERIFY(!QuestionMetadataStrip::make(blank));
        QuestionMetadataStrip::Inputs all;
        all.displayId = QStringLiteral("MCQ-1");
        all.topicName = QStringLiteral("Renal");
        all.subtopicName = QStringLiteral("AKI");
        all.source = QStringLiteral("Harrison");
        all.difficulty = QStringLiteral("Hard");
        all.questionType = QStringLiteral(" single_correct ");  // shown as sent, only trimmed
        all.estimatedSeconds = 45;
        all.wordCount = 120;
        all.imageBased = true;
        // The flag and the tag each make a chip of their own, so the list below ends with "Image"
        // and "Image-based".
        all.tags = {"image_based"};
        QStringList texts;
        for (const auto& c : QuestionMetadataStrip::chips(all)) texts << c.text;
        // The order is fixed: the id, topic and subtopic first, then source, difficulty, type,
        // time and word count, with the image flag ahead of the tags.
        QCOMPARE(texts, (QStringList{"MCQ-1", "Renal", "AKI", "Harrison", "Hard", "single_correct", "45s", "120 words", "🖼 Image", "🖼 Image-based"}));
        QCOMPARE(QuestionMetadataStrip::tagDisplayLabel(QStringLiteral("must_know")), QStringLiteral("Must Know"));
        // Each underscore turns into a space of its own, so two of them leave two spaces between
        // the letters.
        QCOMPARE(QuestionMetadataStrip::tagDisplayLabel(QStringLiteral("a__b")), QStringLiteral("A  B"));
        // The editors' tag colours do not follow the theme.
        QCOMPARE(QuestionMetadataStrip::fillOf(QuestionMetadataStrip::ChipEmphasis::tagHighYield)(nullptr), QColor(0xFF, 0xE0, 0xB2));
    }

    void metadataColours_data() {
        using Kind = QuestionMetadataStrip::ChipEmphasis;
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("fill");  // a token name, or a fixed #rrggbb
        QTest::addColumn<QString>("text");
        QTest::newRow("id") << int(Kind::id) << "surface" << "muted";
        QTest::newRow("topic") << int(Kind::topic) << "accentSoft" << "accent";
        QTest::newRow("subtopic") << int(Kind::subtopic) << "successSoft" << "success";
        QTest::newRow("source") << int(Kind::source) << "warningSoft" << "warning";
        QTest::newRow("difficulty") << int(Kind::difficulty) << "dangerSoft" << "danger";
        QTest::newRow("high yield") << int(Kind::tagHighYield) << "#ffe0b2" << "#8b4a00";
        QTest::newRow("exam repeated") << int(Kind::tagExamRepeated) << "#e1bee7" << "#6a1b9a";
        QTest::newRow("clinical") << int(Kind::tagClinical) << "#b2dfdb" << "#004d40";
        QTest::newRow("image") << int(Kind::tagImage) << "#cfd8dc" << "#263238";
        QTest::newRow("other") << int(Kind::tagOther) << "surface2" << "ink2";
    }
    void metadataColours() {
        QFETCH(int, kind);
        QFETCH(QString, fill);
        QFETCH(QString, text);
        // Turns a cell of the table into a colour: text that starts with # is parsed as it stands,
        // and anything else is looked up as a theme token for the given widget.
        const auto colourOf = [](const QString& name, const QWidget* c) -> QColor {
            if (name.startsWith(QLatin1Char('#'))) return QColor(name);
            // Built once and shared by all rows. It holds functions and not colours, so each
            // lookup still follows the theme of the widget passed in.
            static const QHash<QString, QColor (*)(AppTokens::Context)> tokens{
                {"surface", &AppTokens::surface},       {"muted", &AppTokens::muted},     {"accentSoft", &AppTokens::accentSoft},
                {"accent", &AppTokens::accent},         {"successSoft", &AppTokens::successSoft}, {"success", &AppTokens::success},
                {"warningSoft", &AppTokens::warningSoft}, {"warning", &AppTokens::warning}, {"dangerSoft", &AppTokens::dangerSoft},
                {"danger", &AppTokens::danger},         {"surface2", &AppTokens::surface2}, {"ink2", &AppTokens::ink2}};
            // A name missing from the table would give a null function pointer and a crash here,
            // so a new token in the rows needs an entry above.
            return tokens.value(name)(c);
        };
        QWidget c;
        const auto k = QuestionMetadataStrip::ChipEmphasis(kind);
        // rgb() brings both sides to 8 bits a channel without alpha, so colours that differ just
        // in how QColor stores them still compare equal.
        QCOMPARE(QuestionMetadataStrip::fillOf(k)(&c).rgb(), colourOf(fill, &c).rgb());
        QCOMPARE(QuestionMetadataStrip::textOf(k)(&c).rgb(), colourOf(text, &c).rgb());
    }

    void highlightChip() {
        int taps = 0;
        HighlightEntryChip idle(false, [&taps] { ++taps; });
        QCOMPARE(idle.label(), QStringLiteral("Highlight / annotate"));
        // The space key has to act like a tap, so the chip can be used without a pointer.
        QTest::keyClick(&idle, Qt::Key_Space);
        QCOMPARE(taps, 1);
        HighlightEntryChip drawing(true, nullptr);
        QCOMPARE(drawing.label(), QStringLiteral("Drawing — tap to stop"));
        QTest::keyClick(&drawing, Qt::Key_Space);  // no action: nothing happens
        // The state given to the constructor stays as it was after the key press; with no action
        // set, nothing else switches it.
        QVERIFY(drawing.active());
        // The accessible name must equal the label, so a screen reader announces the state that is
        // shown.
        QCOMPARE(drawing.accessibleName(), drawing.label());
    }

    void countGlyph_data() {
        QTest::addColumn<int>("done");
        QTest::addColumn<int>("total");
        QTest::addColumn<QString>("text");
        QTest::newRow("nothing to count") << 0 << 0 << "—";
        QTest::newRow("three of twelve") << 3 << 12 << "3 / 12";
        // Any total of 0 or less gives the dash, whatever the number done.
        QTest::newRow("negative total") << 2 << -1 << "—";
        // The number done isn't held to the total, so 14 of 12 is shown as it is.
        QTest::newRow("more done than total") << 14 << 12 << "14 / 12";
    }
    void countGlyph() {
        QFETCH(int, done);
        QFETCH(int, total);
        QFETCH(QString, text);
        QCOMPARE(CountGlyph(QStringLiteral("play_arrow"), done, total).text(), text);
    }
};

REGISTER_TEST(InsightCardRulesTest);
#include "insight_card_rules_test.moc"
