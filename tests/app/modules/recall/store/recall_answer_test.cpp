/*
 * Checks how typed answers are judged, how percentages and teach-mode scores become ratings, how a
 * session counts its items, and what text the recall views show. Qt Test calls the private slots
 * one by one; a slot with a matching _data function runs once per row of that table, with QFETCH
 * reading the row's columns by name. Each tally test builds its own VozazaSessionTally, so no
 * counts carry over between rows or slots. Within a tally, a rating is first claimed, which gives
 * its order number, and then recorded under that number.
 */
#include <QTest>

#include "app/modules/recall/store/recall_answer.h"
#include "app/modules/recall/store/vozaza_figures.h"
#include "app/modules/recall/store/vozaza_session_tally.h"
#include "tests/support/test_registry.h"

using namespace recall_answer;

// The answer test of every card mode as one table, the multi-answer thresholds, the session's
// once-per-item tally and the figures the recall views show.
namespace {
// Each rating as the session passes it: the item's position, and whether the mode judged it
// right and the server said it became mastered; replies are recorded in the order listed.
struct Rated {
    // The key given to both claim() and record(); ratings sharing it belong to one item and add
    // one to the reviewed count.
    int index;
    int order;  // which rating of that item, as the session claimed it
    bool correct;
    bool justMastered;
};
}  // namespace
// Lets QVariant carry the list, which addColumn and QFETCH rely on. It specialises a Qt template,
// so it has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(QList<Rated>)

class RecallAnswerTest : public QObject {
    Q_OBJECT
private slots:
    // The typed and expected columns are not interchangeable: the cell rows accept a part of the
    // expected text but refuse a longer answer that holds it.
    void answers_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("correct");
        // Rapid fire: either way round, at any length; "%", ".", "/", "-" and the en dash count,
        // other punctuation and letters outside ASCII do not.
        QTest::newRow("rf exact") << "rf" << "Aspirin" << "aspirin" << true;
        QTest::newRow("rf inside answer") << "rf" << "b12" << "Vitamin B12" << true;
        QTest::newRow("rf holds answer") << "rf" << "tsh levels" << "TSH" << true;
        QTest::newRow("rf one letter inside") << "rf" << "d" << "adrenaline" << true;
        QTest::newRow("rf one letter not inside") << "rf" << "z" << "adrenaline" << false;
        // The plus is dropped, so "K+" becomes "k" and equals the answer.
        QTest::newRow("rf two letters equal") << "rf" << "K+" << "k" << true;
        QTest::newRow("rf percent dropped by typist") << "rf" << "5" << "5%" << true;
        QTest::newRow("rf percent added by typist") << "rf" << "5%" << "5" << true;
        // The slash stays in the text while the blank stays a blank, so "1 2" and "1/2" differ and
        // neither lies inside the other.
        QTest::newRow("rf slash counts") << "rf" << "1 2" << "1/2" << false;
        QTest::newRow("rf comma and brackets ignored") << "rf" << "(aspirin," << "aspirin" << true;
        // Hyphen and en dash are both kept and are not treated as the same character, so a range
        // typed with the wrong dash fails.
        QTest::newRow("rf en dash counts") << "rf" << "2-3" << "2–3" << false;
        QTest::newRow("rf non-ASCII letters dropped") << "rf" << "café" << "caf" << true;
        QTest::newRow("rf only removed characters") << "rf" << "??" << "aspirin" << false;
        // The no-break space counts as an ordinary blank. Were it dropped like other non-ASCII
        // characters, "5mg" would not match "5 mg".
        QTest::newRow("rf no-break space") << "rf" << "5\u00A0mg" << "5 mg" << true;
        QTest::newRow("rf empty") << "rf" << "" << "x" << false;
        QTest::newRow("rf empty answer") << "rf" << "anything" << "" << true;
        // Fill in the blank.
        QTest::newRow("fb equal") << "fb" << "V4R" << "v4r" << true;
        // A typed part needs three characters: "v4" lies inside "v4r" but has two, while "ace"
        // further down has three and passes.
        QTest::newRow("fb short inside") << "fb" << "v4" << "v4r" << false;
        QTest::newRow("fb holds expected") << "fb" << "lead V4R" << "V4R" << true;
        // A missing expected text fails here, whereas the rapid-fire and cell rows let one pass.
        QTest::newRow("fb no expected") << "fb" << "x" << "" << false;
        QTest::newRow("fb blank typed") << "fb" << "   " << "x" << false;
        QTest::newRow("fb 3+ inside expected") << "fb" << "ace inhibitor" << "ACE inhibitors" << true;
        QTest::newRow("fb 3 inside expected") << "fb" << "ace" << "ACE inhibitors" << true;
        QTest::newRow("fb 2 inside expected") << "fb" << "ac" << "ACE inhibitors" << false;
        QTest::newRow("fb expected inside typed") << "fb" << "mainly dry cough" << "dry cough" << true;
        // The three-character minimum applies to the typed part alone. The other way round, a
        // single "k" found in "kidney" is enough.
        QTest::newRow("fb one-letter expected inside typed") << "fb" << "kidney" << "K" << true;
        // Passes by equality once the plus is gone; as a mere part of the expected text, "na"
        // would be too short.
        QTest::newRow("fb plus trimmed away") << "fb" << "na" << "Na+" << true;
        QTest::newRow("fb hyphen to blank") << "fb" << "vit b12" << "vit-B12" << true;
        // Blanks are neither removed nor collapsed: "b 12" does not become "b12", and the double
        // blank in the next row still differs from a single one.
        QTest::newRow("fb split number") << "fb" << "b 12" << "B12" << false;
        QTest::newRow("fb inner blanks kept") << "fb" << "dry  cough" << "dry cough" << false;
        // A figure with its unit left off is the figure: the unit is the sentence's.
        QTest::newRow("fb figure without unit") << "fb" << "75" << "75/min" << true;
        QTest::newRow("fb figure with unit") << "fb" << "75 /MIN" << "75/min" << true;
        QTest::newRow("fb decimal figure without unit") << "fb" << " 4.5 " << "4.5 hours" << true;
        QTest::newRow("fb another figure") << "fb" << "7" << "75/min" << false;
        // The figure is compared whole: it is 4.5 here, so its leading "4" is not accepted.
        QTest::newRow("fb part of the figure") << "fb" << "4" << "4.5 hours" << false;
        QTest::newRow("fb bare figure expected") << "fb" << "7" << "75" << false;
        // Leaving the unit off is allowed, but naming a different one is not, even when the figure
        // agrees.
        QTest::newRow("fb figure with another unit") << "fb" << "75 mg" << "75/min" << false;
        // Cells, labels and steps: an empty expected text passes anything.
        QTest::newRow("cell empty expected") << "cell" << "" << "" << true;
        QTest::newRow("cell inside") << "cell" << "myo" << "myocardium" << true;
        QTest::newRow("cell longer than expected") << "cell" << "myocardium wall" << "myocardium" << false;
        QTest::newRow("cell empty typed") << "cell" << "" << "x" << false;
        QTest::newRow("cell 7 inside") << "cell" << "hypothy" << "Hypothyroidism" << true;
        QTest::newRow("cell longer holds expected") << "cell" << "hypothyroidism with goitre" << "Hypothyroidism" << false;
        // Two letters fail as a part, yet the next row shows two letters passing when they equal
        // the whole text.
        QTest::newRow("cell 2 inside") << "cell" << "ts" << "TSH" << false;
        QTest::newRow("cell 2 equal") << "cell" << "T4" << "t4" << true;
        QTest::newRow("step part") << "cell" << "angiotensin ii" << "Angiotensin I to angiotensin II by ACE" << true;
        QTest::newRow("step longer") << "cell" << "renin release from JG cells" << "Renin release" << false;
        QTest::newRow("step plus dropped") << "cell" << "k" << "K+" << true;
        QTest::newRow("label part") << "cell" << "left vent" << "Left ventricle" << true;
        QTest::newRow("label initials") << "cell" << "lv" << "Left ventricle" << false;
        QTest::newRow("label longer") << "cell" << "left ventricle wall" << "Left ventricle" << false;
        // Concept map: also the expected text inside the answer.
        QTest::newRow("cm holds expected") << "cm" << "it causes it" << "causes" << true;
        // The expected text must itself be long enough to be searched for: "causes" passes in the
        // row above, but the two letters of "is" do not, unlike the fill-in's "K".
        QTest::newRow("cm short expected inside") << "cm" << "is a" << "is" << false;
    }
    void answers() {
        QFETCH(QString, mode);
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        QFETCH(bool, correct);
        bool got = false;
        // The last argument says whether time ran out; the table keeps it false and
        // timeOutIsMissed covers true.
        if (mode == QLatin1String("rf")) got = rapidFireCorrect(typed, expected, false);
        else if (mode == QLatin1String("fb")) got = fillBlankMatches(typed, expected);
        else if (mode == QLatin1String("cell")) got = cellMatches(typed, expected);
        else got = conceptMatches(typed, expected);
        QCOMPARE(got, correct);
    }

    // The texts are identical, so only the time-out flag can make this fail.
    void timeOutIsMissed() { QVERIFY(!rapidFireCorrect(QStringLiteral("aspirin"), QStringLiteral("aspirin"), true)); }

    void thresholds_data() {
        QTest::addColumn<int>("right");
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("rating");
        QTest::addColumn<bool>("correct");
        QTest::newRow("4/5 = 80") << 4 << 5 << int(VozazaRating::good) << true;
        // 7 of 9 is 77.8, rounded to 78, which is still short of good and counts as wrong.
        QTest::newRow("7/9 = 78") << 7 << 9 << int(VozazaRating::hard) << false;
        // The half rounds up to 50, which lifts the rating from again to hard; 98 of 200 gives 49
        // and stays at again.
        QTest::newRow("99/200 = 49.5 -> 50") << 99 << 200 << int(VozazaRating::hard) << false;
        QTest::newRow("98/200 = 49") << 98 << 200 << int(VozazaRating::again) << false;
        // With no parts to judge, the result is the lowest rating and not a division by zero.
        QTest::newRow("0/0") << 0 << 0 << int(VozazaRating::again) << false;
    }
    void thresholds() {
        QFETCH(int, right);
        QFETCH(int, total);
        QFETCH(int, rating);
        QFETCH(bool, correct);
        const Verdict v = fromPercent(percentOf(right, total));
        QCOMPARE(int(v.rating), rating);
        QCOMPARE(v.correct, correct);
    }

    void teachRatings() {
        // Scores of 90 and 30 are the first of their bands, each paired with the score just below.
        // The extra parentheses keep the macro from splitting the braces at their comma.
        QCOMPARE(fromTeach(true, 90), (Verdict{VozazaRating::easy, true}));
        QCOMPARE(fromTeach(true, 89), (Verdict{VozazaRating::good, true}));
        QCOMPARE(fromTeach(false, 30), (Verdict{VozazaRating::hard, false}));
        QCOMPARE(fromTeach(false, 29), (Verdict{VozazaRating::again, false}));
    }

    // An item counts once, by the latest rating passed for it (the fill-in's override takes the
    // automatic one's place), whichever reply comes back first; a rating that mastered it keeps
    // it mastered.
    void tallyByLatestRating_data() {
        QTest::addColumn<QList<Rated>>("ratings");
        QTest::addColumn<int>("correct");
        QTest::addColumn<int>("mastered");
        QTest::addColumn<int>("reviewed");
        QTest::newRow("one rating each") << QList<Rated>{{0, 0, true, false}, {1, 0, false, false}} << 1 << 0 << 2;
        QTest::newRow("a wrong fill-in marked easy") << QList<Rated>{{0, 0, false, false}, {0, 1, true, true}, {1, 0, false, false}} << 1 << 1 << 2;
        // Order 1 is recorded before order 0, so the late automatic reply must not undo the
        // override: correct stays 1.
        QTest::newRow("the override's reply first") << QList<Rated>{{0, 1, true, true}, {0, 0, false, false}} << 1 << 1 << 1;
        // The second rating does not master the item, but the first one's mastery is kept.
        QTest::newRow("mastered, then marked hard") << QList<Rated>{{0, 0, true, true}, {0, 1, true, false}} << 1 << 1 << 1;
    }
    void tallyByLatestRating() {
        QFETCH(QList<Rated>, ratings);
        QFETCH(int, correct);
        QFETCH(int, mastered);
        QFETCH(int, reviewed);
        VozazaSessionTally t;
        VozazaItem a;
        a.mode = VozazaMode::fillBlank;
        a.topic = QStringLiteral("Heart");
        a.source = QStringLiteral("mcq");
        QMap<int, int> passed;
        // Finds how many claims each item needs: its highest order plus one. In the fill-in row
        // item 0 has orders 0 and 1, giving 2, and item 1 gives 1. A missing key reads as 0.
        for (const Rated& r : ratings) passed[r.index] = std::max(passed.value(r.index), r.order + 1);
        // All claims are made before any reply is recorded, as when replies are still on their
        // way. Each item numbers its own claims from 0.
        for (auto it = passed.cbegin(); it != passed.cend(); ++it)
            for (int order = 0; order < it.value(); ++order) QCOMPARE(t.claim(it.key()), order);
        for (const Rated& r : ratings) t.record(r.index, r.order, a, r.correct, r.justMastered);
        QCOMPARE(t.correct(), correct);
        // An item is either right or wrong by its latest rating, so the two counts add up to
        // reviewed.
        QCOMPARE(t.wrong(), reviewed - correct);
        QCOMPARE(t.mastered(), mastered);
        QCOMPARE(t.reviewed(), reviewed);
        const Json end = t.endReport(QStringLiteral("s"), 9).toJson();
        QVERIFY(end["items_reviewed"] == reviewed && end["items_correct"] == correct && end["items_wrong"] == reviewed - correct);
        QVERIFY(end["items_mastered"] == mastered);
    }

    void tallyCovers() {
        VozazaSessionTally t;
        VozazaItem a;
        a.mode = VozazaMode::fillBlank;
        a.topic = QStringLiteral("Heart");
        a.source = QStringLiteral("mcq");
        t.record(0, t.claim(0), a, true, false);
        VozazaItem b = a;
        // An item with no topic adds no blank entry to topicsCovered, and the mode shared by both
        // items is listed once.
        b.topic.clear();
        t.record(1, t.claim(1), b, false, false);
        QCOMPARE(t.topicsCovered(), QStringList{"Heart"});
        QCOMPARE(t.modesUsed(), QStringList{"fill_blank"});
        // This percentage is cut, not rounded: 66.7 gives 66, while percentOf turns 77.8 into 78.
        QCOMPARE(VozazaSessionTally::accuracy(2, 3), 66);
        QCOMPARE(VozazaSessionTally::accuracy(15, 20), 75);
        QCOMPARE(VozazaSessionTally::accuracy(0, 0), 0);
    }

    void figures() {
        QCOMPARE(vozaza_figures::dueLine(12), QStringLiteral("12 items due · ~5 min"));
        QCOMPARE(vozaza_figures::dueLine(1), QStringLiteral("1 item due · ~1 min"));
        QCOMPARE(vozaza_figures::dueLine(13), QStringLiteral("13 items due · ~6 min"));
        QCOMPARE(vozaza_figures::dueLine(0), QStringLiteral("You're caught up. New items appear as you practice."));
        // F2 has no second text, so the outline gives it no arrow line. The 7 and 9 appear in the
        // heading as passed, not worked out from the group.
        VozazaSummary s{7, 9, {VozazaSummaryGroup{QStringLiteral("Heart"), 2, {{"F1", "B1", "", 0}, {"F2", "", "", 0}}}}};
        const QString outline = vozaza_figures::outline(s);
        QCOMPARE(outline.count(QLatin1Char('\n')), 8);
        QVERIFY(outline.startsWith(QStringLiteral("Morventa — Vozaza Summary\n7 items still to master · ~9 min\n\n## Heart (2)\n  • F1\n    → B1\n  • F2\n\n")));
        // The chips come out by falling count, 3, 2, 1, whatever order the sources were given in.
        // A source without its own label gets a bullet, with its underscore shown as a blank.
        QCOMPARE(vozaza_figures::dueChips({{"mcq", 1}, {"error_book", 3}, {"x_y", 2}}), (QStringList{"🔴 3 errors", "• 2 x y", "📋 1 MCQs"}));
        QCOMPARE(vozaza_figures::hourLabel(0), QStringLiteral("12 AM"));
        QCOMPARE(vozaza_figures::hourLabel(13), QStringLiteral("1 PM"));
        QCOMPARE(vozaza_figures::hourHeading(QList<int>(24, 0)), QStringLiteral("No reviews in the last 30 days yet."));
        QList<int> hours(24, 0);
        // The list has one slot per hour from midnight, so slot 9 is 9 AM.
        hours[9] = 1;
        QCOMPARE(vozaza_figures::hourHeading(hours), QStringLiteral("Best hour: 9 AM · 1 review · 1 total"));
        // Below seven days there is no milestone, so callers must test the result before reading
        // its label.
        QVERIFY(!vozaza_figures::milestoneFor(6));
        // A milestone is reached on its own day.
        QCOMPARE(vozaza_figures::milestoneFor(7)->label, QStringLiteral("Week One"));
        QCOMPARE(vozaza_figures::milestoneFor(13)->label, QStringLiteral("Week One"));
        QCOMPARE(vozaza_figures::milestoneFor(14)->label, QStringLiteral("Two-Week Loop"));
        QCOMPARE(vozaza_figures::milestoneFor(364)->label, QStringLiteral("Half-Year"));
        QCOMPARE(vozaza_figures::milestoneFor(365)->label, QStringLiteral("Year of Vozaza"));
        QCOMPARE(vozaza_figures::milestoneFor(45)->label, QStringLiteral("Monthly Flame"));
        QCOMPARE(vozaza_figures::milestoneFor(400)->label, QStringLiteral("Year of Vozaza"));
        // The wait is the next milestone's day less the streak: 14 - 7 gives 7 days, and 14 - 13
        // gives the singular "1 day". From the last one, at 365, the line is empty.
        QCOMPARE(vozaza_figures::nextMilestoneLine(7), QStringLiteral("Next: Two-Week Loop in 7 days"));
        QCOMPARE(vozaza_figures::nextMilestoneLine(13), QStringLiteral("Next: Two-Week Loop in 1 day"));
        QVERIFY(vozaza_figures::nextMilestoneLine(365).isEmpty());
        QCOMPARE(vozaza_figures::crossLabel(QStringLiteral("masterquestion")), QStringLiteral("MCQs"));
        QCOMPARE(vozaza_figures::crossChip(QStringLiteral("video"), 1), QStringLiteral("1 Videos"));  // the label stays as it is for one
        QCOMPARE(vozaza_figures::crossChip(QStringLiteral("question"), 3), QStringLiteral("3 MCQs"));
        QCOMPARE(vozaza_figures::crossChip(QStringLiteral("podcast"), 1), QStringLiteral("1 podcast"));  // an unknown source as it comes
        QCOMPARE(vozaza_figures::friendlySource(QStringLiteral("some_thing")), QStringLiteral("some thing"));
    }
};

// The moc include that follows is needed because the Q_OBJECT class is defined in a .cpp and not
// in a header.
REGISTER_TEST(RecallAnswerTest);
#include "recall_answer_test.moc"
