/*
 * Checks the rules behind the attempt views without building a widget: splitting a paper into
 * timed sections, reading durations, counting and colouring palette cells, timer and submit texts,
 * the nudge to move on, the place of the button row and the meaning of keys. Slots with a _data
 * function run once per row of its table; the others check a handful of values in turn. The calls
 * do not depend on each other except in the nudge checks, where one state object is led through a
 * fixed series of attempts.
 */
#include <QKeyEvent>
#include <QList>
#include <QTest>

#include "app/helpers/app_tokens.h"
#include "app/widgets/ink_on_fill.h"
#include "app/widgets/attempt/exam_key_map.h"
#include "app/widgets/attempt/exam_timer_rules.h"
#include "app/widgets/attempt/fab_row_geometry.h"
#include "app/widgets/attempt/palette_stats.h"
#include "app/widgets/attempt/section_plan.h"
#include "app/widgets/attempt/skip_nudge_rules.h"
#include "app/widgets/attempt/submit_rules.h"
#include "app/widgets/exam_palette_colors.h"
#include "app/widgets/kit_color.h"
#include "tests/support/test_registry.h"

Q_DECLARE_METATYPE(exam_timer_rules::Tone)
Q_DECLARE_METATYPE(submit_rules::Severity)
Q_DECLARE_METATYPE(QList<PaletteStats::Entry>)

namespace {

// One section of `n` questions; `answered`, `seconds` per question index.
AttemptView attemptOf(QList<QList<AttemptQuestionView>> sections, int section, int question) {
    // Each inner list becomes one section, named Section A, Section B and so on, with a question
    // count equal to its length. The current position is stored unchecked, which lets skipNudge
    // ask for section 5 of an attempt that has one.
    AttemptView v;
    for (int i = 0; i < sections.size(); ++i) {
        AttemptSectionView s;
        s.name = QStringLiteral("Section ") + QChar(char16_t(u'A' + i));
        s.answers = sections[i];
        s.totalQuestions = int(sections[i].size());
        v.sections.append(s);
    }
    v.currentSection = section;
    v.currentQuestion = question;
    return v;
}

QList<AttemptQuestionView> openQuestions(int n, int seconds) { return QList<AttemptQuestionView>(n, AttemptQuestionView{false, false, seconds}); }

}  // namespace

// The pure rules behind the attempt views.
class AttemptRulesTest : public QObject {
    Q_OBJECT
private slots:
    void sections_data() {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<int>("questions");
        QTest::addColumn<QStringList>("plans");
        QTest::newRow("no questions") << 600 << 0 << QStringList{};
        QTest::newRow("one question") << 600 << 1 << QStringList{"SectionPlan(Section A, qs 0\u20130, 600s)"};
        QTest::newRow("two questions") << 100 << 2
                                       << QStringList{"SectionPlan(Section A, qs 0\u20130, 50s)", "SectionPlan(Section B, qs 1\u20131, 50s)"};
        // Questions go 3, 2, 2: the first section takes the extra one. Times follow the questions,
        // 600 * 3 / 7 = 257 and 600 * 2 / 7 = 171 without the fractions, and the last gets 600 -
        // 257 - 171 = 172, so the sum stays exact.
        QTest::newRow("last section absorbs the remainder")
            << 600 << 7
            << QStringList{"SectionPlan(Section A, qs 0\u20132, 257s)", "SectionPlan(Section B, qs 3\u20134, 171s)",
                           "SectionPlan(Section C, qs 5\u20136, 172s)"};
        QTest::newRow("1001 seconds") << 1001 << 10
                                      << QStringList{"SectionPlan(Section A, qs 0\u20133, 400s)", "SectionPlan(Section B, qs 4\u20136, 300s)",
                                                     "SectionPlan(Section C, qs 7\u20139, 301s)"};
        // A negative limit counts as no time, yet the questions are still split, 2 + 1 + 1.
        QTest::newRow("no time limit") << -5 << 4
                                       << QStringList{"SectionPlan(Section A, qs 0\u20131, 0s)", "SectionPlan(Section B, qs 2\u20132, 0s)",
                                                      "SectionPlan(Section C, qs 3\u20133, 0s)"};
    }
    void sections() {
        QFETCH(int, seconds);
        QFETCH(int, questions);
        QFETCH(QStringList, plans);
        QStringList got;
        for (const SectionPlan& plan : synthesizeSections(seconds, questions)) {
            got.append(plan.toString());
            QCOMPARE(SectionPlan::fromMap(plan.toMap()), plan);
        }
        QCOMPARE(got, plans);
    }

    // What the instructions promise of the section-wise mode is the split above, so its figures
    // add up to the paper: the questions to its count, the section times to its time.
    void sectionFacts_data() {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<int>("questions");
        QTest::addColumn<QStringList>("facts");  // description's first sentence, questions, time
        QTest::newRow("5 Q in 8 min") << 480 << 5 << QStringList{"Split into 3 sections.", "Per section: 2 + 2 + 1 Q", "Section time: 3m 12s + 3m 12s + 1m 36s"};
        QTest::newRow("10 Q in 15 min") << 900 << 10 << QStringList{"Split into 3 sections.", "Per section: 4 + 3 + 3 Q", "Section time: 6m + 4m 30s + 4m 30s"};
        QTest::newRow("even split") << 5400 << 90 << QStringList{"Split into 3 sections.", "Per section: 30 Q", "Section time: 30m"};
        QTest::newRow("100 Q in 1h 30m") << 5400 << 100 << QStringList{"Split into 3 sections.", "Per section: 34 + 33 + 33 Q", "Section time: 30m 36s + 29m 42s + 29m 42s"};
        // Questions and times are shortened apart from each other: 1 question throughout gives one
        // figure, while 2400, 2400 and 2401 s are written out in full because the last differs.
        QTest::newRow("the last takes the remainder") << 7201 << 3 << QStringList{"Split into 3 sections.", "Per section: 1 Q", "Section time: 40m + 40m + 40m 1s"};
        QTest::newRow("two questions") << 100 << 2 << QStringList{"Split into 2 sections.", "Per section: 1 Q", "Section time: 50s"};
        QTest::newRow("one question") << 3660 << 1 << QStringList{"Split into 1 section.", "Per section: 1 Q", "Section time: 1h 1m"};
    }
    void sectionFacts() {
        QFETCH(int, seconds);
        QFETCH(int, questions);
        QFETCH(QStringList, facts);
        const SectionSplitFacts f = sectionSplitFacts(seconds, questions);
        // Fields 0 to 3 are the first four words, which make up the first sentence. The outer
        // brackets keep the macro from taking the commas in the braces as its own.
        QCOMPARE((QStringList{f.description.section(QLatin1Char(' '), 0, 3), f.questions, f.time}), facts);
        QVERIFY(f.description.endsWith(QStringLiteral(" Each has its own timer \u2014 finish one before moving on.")));
    }

    void durations_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("seconds");
        QTest::newRow("h:m:s") << "1:30:00" << 5400;
        QTest::newRow("m:s") << "1:30" << 90;
        QTest::newRow("s") << " 45 " << 45;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("not a number") << "1:xx" << 0;
        QTest::newRow("four parts") << "1:2:3:4" << 0;
        // What no plan can split: a negative limit, or one whose seconds would wrap an int.
        QTest::newRow("negative") << "-01:00:00" << 0;
        // Each part fits an int, but 277777777 * 3600 + 46 * 60 + 40 is 1,000,000,000,000, far
        // above 2,147,483,647. The sum needs a wider type or a check before it is narrowed.
        QTest::newRow("past an int") << "277777777:46:40" << 0;
    }
    void durations() {
        QFETCH(QString, text);
        QFETCH(int, seconds);
        QCOMPARE(parseDurationToSeconds(text), seconds);
    }

    // Each flag counts only where it belongs: the answer of a marked entry in `markedWithAnswer`,
    // a guess on answered and marked entries in `guessed`, neither on skipped or unvisited ones.
    void paletteFlagsCountByStatus_data() {
        using E = PaletteStats::Entry;
        QTest::addColumn<QList<E>>("entries");
        QTest::addColumn<QList<int>>("counts");  // total, answered, marked, skipped, notVisited, guessed, markedWithAnswer
        // An entry is status, guess flag, answer flag, in that order; swapping the two flags would
        // compile without a word.
        QTest::newRow("marked with an answer") << QList<E>{{QuestionStatus::marked, false, true}} << QList<int>{1, 0, 1, 0, 0, 0, 1};
        QTest::newRow("marked guess, no answer") << QList<E>{{QuestionStatus::marked, true, false}} << QList<int>{1, 0, 1, 0, 0, 1, 0};
        QTest::newRow("answered guess") << QList<E>{{QuestionStatus::answered, true, true}} << QList<int>{1, 1, 0, 0, 0, 1, 0};
        QTest::newRow("flags of skipped and unvisited")
            << QList<E>{{QuestionStatus::skipped, true, true}, {QuestionStatus::notVisited, true, true}} << QList<int>{2, 0, 0, 1, 1, 0, 0};
    }
    void paletteFlagsCountByStatus() {
        using E = PaletteStats::Entry;
        QFETCH(QList<E>, entries);
        QFETCH(QList<int>, counts);
        const PaletteStats s = PaletteStats::from(entries);
        QCOMPARE((QList<int>{s.total, s.answered, s.marked, s.skipped, s.notVisited, s.guessed, s.markedWithAnswer}), counts);
    }

    void paletteCounting() {
        using E = PaletteStats::Entry;
        // Four entries carry the guess flag, but only the answered and the marked one count, so
        // guessed is 2. Of the two marked entries one has an answer, so markedWithAnswer is 1.
        const PaletteStats s = PaletteStats::from({E{QuestionStatus::marked, false, true}, E{QuestionStatus::answered, true, true},
                                                   E{QuestionStatus::answered, false, true}, E{QuestionStatus::skipped, true, false},
                                                   E{QuestionStatus::notVisited, true, false}, E{QuestionStatus::marked, true, false}});
        QCOMPARE(s, (PaletteStats{6, 2, 2, 1, 1, 2, 1}));
        QCOMPARE(PaletteStats::from({}), PaletteStats{});
        // The flags are taken away one by one to show their rank: marked beats answered, and
        // answered beats skipped.
        MiniPaletteCellState cell{3, true, false, true, true, true};
        QCOMPARE(cell.toStatus(), QuestionStatus::marked);
        cell.isMarked = false;
        QCOMPARE(cell.toStatus(), QuestionStatus::answered);
        cell.isAnswered = false;
        QCOMPARE(cell.toStatus(), QuestionStatus::skipped);
        QCOMPARE(questionStatusName(QuestionStatus::notVisited), QStringLiteral("QuestionStatus.notVisited"));
    }

    // Every row of the cell colour table, first match winning, and the current cell's border.
    void paletteCellColours_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("hasAnswer");
        QTest::addColumn<bool>("isGuess");
        QTest::addColumn<QStringList>("look");  // fill, border, text, marker, guess badge, border width
        using S = QuestionStatus;
        // The guess flag is set but leaves no badge, because the rows for marked come before the
        // one for guesses.
        QTest::newRow("marked with an answer") << int(S::marked) << true << true
                                               << QStringList{"accentSoft", "warning", "ink", "warning", "-", "2"};
        // On the warning fill the number and mark are in the ink that reads on it (white: 2.3:1).
        QTest::newRow("marked without an answer") << int(S::marked) << false << true
                                                  << QStringList{"warning", "warning", "onWarning", "onWarning 0.9", "-", "1"};
        QTest::newRow("guessed answer") << int(S::answered) << true << true << QStringList{"warningSoft", "warning", "ink", "-", "warning", "1"};
        // The guess decides the look even without an answer, although PaletteStats does not count
        // a guess on a skipped question.
        QTest::newRow("guess on a skipped question") << int(S::skipped) << false << true
                                                     << QStringList{"warningSoft", "warning", "ink", "-", "warning", "1"};
        QTest::newRow("answered") << int(S::answered) << true << false << QStringList{"accent", "accent", "white", "-", "-", "1"};
        QTest::newRow("skipped") << int(S::skipped) << false << false << QStringList{"dangerSoft", "danger", "ink", "-", "-", "1"};
        QTest::newRow("not visited") << int(S::notVisited) << false << false << QStringList{"surface2", "border", "muted", "-", "-", "1"};
    }
    void paletteCellColours() {
        QFETCH(int, status);
        QFETCH(bool, hasAnswer);
        QFETCH(bool, isGuess);
        QFETCH(QStringList, look);
        QObject context;
        // Keeps the table free of colour values. A QHash has no fixed order, so names read back
        // from it are dependable only while the colours in use differ from one another.
        const QHash<QString, QColor> tokens{{"accent", AppTokens::accent(&context)},       {"accentSoft", AppTokens::accentSoft(&context)},
                                            {"warning", AppTokens::warning(&context)},     {"warningSoft", AppTokens::warningSoft(&context)},
                                            {"danger", AppTokens::danger(&context)},       {"dangerSoft", AppTokens::dangerSoft(&context)},
                                            {"surface2", AppTokens::surface2(&context)},   {"border", AppTokens::border(&context)},
                                            {"muted", AppTokens::muted(&context)},         {"ink", AppTokens::ink(&context)},
                                            {"white", QColor(Qt::white)},                  {"white 0.9", kit_color::at(Qt::white, 0.9)},
                                            {"onWarning", inkOnFill(AppTokens::warning(&context))},
                                            {"onWarning 0.9", kit_color::at(inkOnFill(AppTokens::warning(&context)), 0.9)}};
        // Turns a colour back into its name. No colour gives "-", and one outside the tokens gives
        // its ARGB hex, so a failed comparison still shows which colour came back.
        const auto name = [&](const std::optional<QColor>& c) {
            if (!c) return QStringLiteral("-");
            for (auto it = tokens.begin(); it != tokens.end(); ++it)
                if (it.value() == *c) return it.key();
            return c->name(QColor::HexArgb);
        };
        const auto lookOf = [&](const PaletteCellColors& c) {
            return QStringList{name(c.fill), name(c.border), name(c.text), name(c.marker), name(c.guessBadge), QString::number(c.borderWidth)};
        };
        // The guess flag goes before the answer flag here, the reverse of the table's columns.
        const PaletteCellColors cell = ExamPaletteColors::forStatus(&context, false, QuestionStatus(status), isGuess, hasAnswer);
        QCOMPARE(lookOf(cell), look);
        // The current cell keeps its row's look but for an accent border of width 2.
        QStringList current = look;
        // Index 1 is the border and 5 its width, in the order lookOf writes them.
        current[1] = QStringLiteral("accent");
        current[5] = QStringLiteral("2");
        QCOMPARE(lookOf(ExamPaletteColors::forStatus(&context, true, QuestionStatus(status), isGuess, hasAnswer)), current);
    }

    void stripScroll() {
        // Cells lie 42 apart, so cell 10 starts at 420; minus half of the 300 wide view and plus
        // 18 gives 288, which puts it near the middle. By the same sum cell 0 gives -132 and is
        // held at 0, and cell 99 gives 4026 and is held at the given maximum, 500.
        QCOMPARE(miniStripScrollTarget(0, 300, 1000), 0.0);
        QCOMPARE(miniStripScrollTarget(10, 300, 1000), 420.0 - 150 + 18);
        QCOMPARE(miniStripScrollTarget(99, 300, 500), 500.0);
    }

    void timerTones_data() {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<exam_timer_rules::Tone>("tone");
        using T = exam_timer_rules::Tone;
        // Both sides of each step are tried: 300, 120 and 60 already belong to the more pressing
        // tone.
        QTest::newRow("301") << 301 << T::normal;
        QTest::newRow("300") << 300 << T::warn;
        QTest::newRow("121") << 121 << T::warn;
        QTest::newRow("120") << 120 << T::urgent;
        QTest::newRow("61") << 61 << T::urgent;
        QTest::newRow("60") << 60 << T::critical;
        QTest::newRow("0") << 0 << T::critical;
    }
    void timerTones() {
        QFETCH(int, seconds);
        QFETCH(exam_timer_rules::Tone, tone);
        QCOMPARE(exam_timer_rules::toneFor(seconds), tone);
    }

    void timerTexts() {
        using namespace exam_timer_rules;
        QCOMPARE(formatMmSs(59), QStringLiteral("00:59"));
        QCOMPARE(formatMmSs(3725), QStringLiteral("62:05"));
        QCOMPARE(formatMmSs(6000), QStringLiteral("100:00"));
        QCOMPARE(formatMmSs(-4), QStringLiteral("00:00"));
        QVERIFY(!pulseWanted(60, false));
        // The pulse starts one second after the critical tone, which begins at 60, and is off
        // again at 0. The second argument turns it off.
        QVERIFY(pulseWanted(59, false));
        QVERIFY(!pulseWanted(59, true));
        QVERIFY(!pulseWanted(0, false));
        QCOMPARE(percentText(1, 3), QStringLiteral("33%"));
        // 12.5 becomes 13, so a half is rounded up and not cut off.
        QCOMPARE(percentText(1, 8), QStringLiteral("13%"));
        QCOMPARE(sectionLetter(1), QStringLiteral("B"));
    }

    void submitSeverity_data() {
        QTest::addColumn<int>("answered");
        QTest::addColumn<int>("remaining");
        QTest::addColumn<int>("totalSeconds");
        QTest::addColumn<bool>("timeUp");
        QTest::addColumn<submit_rules::Severity>("severity");
        using S = submit_rules::Severity;
        // A total of 0 s means no time is known, and then the answered share alone decides: 20% is
        // danger, 60% warning, 80% neutral.
        QTest::newRow("10 of 50, no time known") << 10 << 0 << 0 << false << S::danger;
        QTest::newRow("30 of 50") << 30 << 0 << 0 << false << S::warning;
        QTest::newRow("40 of 50") << 40 << 0 << 0 << false << S::neutral;
        // 100 of 3600 s is about 3% of the time, and the 20% answered no longer count against
        // submitting.
        QTest::newRow("too late to go back") << 10 << 100 << 3600 << false << S::neutral;
        // With 28% of the time left the same 20% gives warning, one step below the danger of the
        // first row.
        QTest::newRow("time fraction 0.28") << 10 << 1000 << 3600 << false << S::warning;
        QTest::newRow("time up") << 0 << 0 << 0 << true << S::neutral;
    }
    void submitSeverity() {
        QFETCH(int, answered);
        QFETCH(int, remaining);
        QFETCH(int, totalSeconds);
        QFETCH(bool, timeUp);
        QFETCH(submit_rules::Severity, severity);
        QCOMPARE(submit_rules::severity(answered, 50, remaining, totalSeconds, timeUp), severity);
    }

    void submitTexts() {
        using namespace submit_rules;
        // 3725 s is 1h 2m 5s; here, with an hour in the figure, the seconds are dropped.
        QCOMPARE(formatTime(3725), QStringLiteral("1h 2m"));
        QCOMPARE(formatTime(59), QStringLiteral("59s"));
        QCOMPARE(formatTime(61), QStringLiteral("1m 1s"));
        QCOMPARE(formatTime(-3), QStringLiteral("0s"));
        QCOMPARE(submit_rules::unanswered(55, 50), 0);
        QCOMPARE(title(Mode::section, QString(), false), QStringLiteral("Submit section?"));
        QCOMPARE(title(Mode::section, QStringLiteral("Section B"), false), QStringLiteral("Submit Section B?"));
        QCOMPARE(title(Mode::mock, QString(), true), QStringLiteral("Time's up \u2014 submit exam?"));
        QCOMPARE(timeLine(Mode::section, QString(), false, 61, false), QStringLiteral("1m 1s remaining"));
        QCOMPARE(timeLine(Mode::section, QString(), true, 61, false), QStringLiteral(" 1m 1s remaining"));
        QCOMPARE(timeLine(Mode::exam, QString(), false, 0, true), QStringLiteral("time expired"));
        QVERIFY(banner(Severity::danger, 10, 50).startsWith(QStringLiteral("Only 10 of 50")));
    }

    void skipNudge() {
        SkipNudgeState state;
        // The result of check is true when what is shown changes, in either direction, and false
        // when it stays as it was. The steps below share one state, so their order matters.
        QVERIFY(!state.check(std::nullopt));
        QVERIFY(!state.check(attemptOf({openQuestions(3, 74)}, 0, 1)));
        QVERIFY(!state.check(attemptOf({openQuestions(3, 80)}, 5, 0)));  // out of range: nothing
        QVERIFY(state.check(attemptOf({openQuestions(3, 75)}, 0, 1)));
        QCOMPARE(state.message(), QStringLiteral("You've spent 01:15 here."));
        // Answered while shown: it stays.
        auto answered = attemptOf({openQuestions(3, 75)}, 0, 1);
        // Question 1 is the current one. The check gives false because nothing changes on screen,
        // not because the nudge is gone.
        answered.sections[0].answers[1].answered = true;
        QVERIFY(!state.check(answered));
        QVERIFY(state.isShown());
        // "Keep trying" on 0:5 keeps 0:5 quiet, but 1:5 can still be nudged.
        SkipNudgeState sections;
        QVERIFY(sections.check(attemptOf({openQuestions(6, 90), openQuestions(6, 90)}, 0, 5)));
        sections.dismiss();
        // 95 s is well over the 75 that nudges, so it is the dismissal that keeps this quiet. It
        // is kept by section and question together, which is why question 5 of section 1 nudges in
        // the next step.
        QVERIFY(!sections.check(attemptOf({openQuestions(6, 95), openQuestions(6, 90)}, 0, 5)));
        QVERIFY(sections.check(attemptOf({openQuestions(6, 95), openQuestions(6, 90)}, 1, 5)));
        // Moving on hides it.
        QVERIFY(sections.check(attemptOf({openQuestions(6, 0), openQuestions(6, 0)}, 1, 0)));
        // The check before returned true for the hiding itself; question 0 with 0 s has nothing to
        // show.
        QVERIFY(!sections.isShown());
    }

    void fabGeometry() {
        FabRowGeometry g;
        g.screen = QSizeF(1000, 800);
        g.margin = QMarginsF(16, 16, 16, 16);
        g.bottomReserve = 96;
        // A row without a size yet counts as 168 by 56, so a position can be worked out before it
        // has been laid out.
        g.row = FabRowGeometry::effectiveRowSize(QSizeF(0, 0));
        QCOMPARE(g.row, QSizeF(168, 56));
        // x is 1000 - 16 - 168 = 816; y is 800 - 16 - 96 - 56 = 632, because the resting place
        // stays above the bottom reserve.
        QCOMPARE(g.defaultPosition(FabRowGeometry::Anchor::bottomRight), QPointF(816, 632));
        QCOMPARE(g.defaultPosition(FabRowGeometry::Anchor::centerRight), QPointF(816, (704.0) / 2 - 28));
        // Less than 40 from the left margin is pulled onto it: 39 away goes to 16, and exactly 40
        // away stays at 56.
        QCOMPARE(g.snap(QPointF(16 + 39, 300)).x(), 16.0);
        QCOMPARE(g.snap(QPointF(16 + 40, 300)).x(), 56.0);
        QCOMPARE(g.clamp(QPointF(5000, 5000)), QPointF(816, 728));  // dragging reaches the bottom margin
        QCOMPARE(g.snap(QPointF(300, 632 + 30)).y(), 632.0);
        QCOMPARE(g.snap(QPointF(300, 632 - 30)).y(), 632.0);
        // 692 is 60 from the resting line and stays. It is also just 36 from the clamp limit 728,
        // so that limit does not attract the way the resting line does.
        QCOMPARE(g.snap(QPointF(300, 632 + 60)).y(), 692.0);
        // Stored as shares of the screen, 500 / 1000 and 400 / 800, so the place carries over to
        // another size.
        QCOMPARE(FabRowGeometry::storeFraction(QPointF(500, 400), QSizeF(1000, 800)), QStringLiteral("0.5,0.5"));
        // Text without two readable numbers gives no value, so the result has to be tested before
        // it is dereferenced, unless the text is known to be good as in the last line.
        QVERIFY(!FabRowGeometry::parseFraction(QStringLiteral("0.5")));
        QVERIFY(!FabRowGeometry::parseFraction(QStringLiteral("a,b")));
        QCOMPARE(*FabRowGeometry::parseFraction(QStringLiteral("0.25,1")), QPointF(0.25, 1));
    }

    void keyMap_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("intent");
        QTest::newRow("right") << int(Qt::Key_Right) << 0 << "next";
        QTest::newRow("left") << int(Qt::Key_Left) << 0 << "previous";
        // Indexes count from 0: C is the third letter, so option 2, and the digit 5 jumps to 4.
        QTest::newRow("C") << int(Qt::Key_C) << 0 << "option 2";
        QTest::newRow("R") << int(Qt::Key_R) << 0 << "review";
        QTest::newRow("G") << int(Qt::Key_G) << 0 << "guess";
        QTest::newRow("5 of 5") << int(Qt::Key_5) << 0 << "jump 4";
        QTest::newRow("6 of 5") << int(Qt::Key_6) << 0 << "";
        // The keypad counts as a modifier like Ctrl, Shift or Alt, and a modifier blocks the key,
        // so this 1 does nothing.
        QTest::newRow("keypad 1") << int(Qt::Key_1) << int(Qt::KeypadModifier) << "";
        QTest::newRow("ctrl A") << int(Qt::Key_A) << int(Qt::ControlModifier) << "";
        QTest::newRow("shift R") << int(Qt::Key_R) << int(Qt::ShiftModifier) << "";
        QTest::newRow("alt right") << int(Qt::Key_Right) << int(Qt::AltModifier) << "";
        QTest::newRow("E") << int(Qt::Key_E) << 0 << "";
    }
    void keyMap() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, intent);
        const QKeyEvent event(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers));
        const auto got = ExamKeyIntent::from(event, 5);
        // Stays empty when there is no intent, which is what the rows with "" expect.
        QString text;
        if (got) {
            switch (got->kind) {
            case ExamKeyIntent::Kind::next: text = "next"; break;
            case ExamKeyIntent::Kind::previous: text = "previous"; break;
            case ExamKeyIntent::Kind::selectOption: text = QStringLiteral("option %1").arg(got->index); break;
            case ExamKeyIntent::Kind::toggleReview: text = "review"; break;
            case ExamKeyIntent::Kind::toggleGuess: text = "guess"; break;
            case ExamKeyIntent::Kind::jump: text = QStringLiteral("jump %1").arg(got->index); break;
            }
        }
        QCOMPARE(text, intent);
    }
};

REGISTER_TEST(AttemptRulesTest);
#include "attempt_rules_test.moc"
