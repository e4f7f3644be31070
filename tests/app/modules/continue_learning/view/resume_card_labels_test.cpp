/*
 * Checks the wording, tints, filters and grid widths of the continue-learning library by building
 * items in memory and comparing exact results. Qt Test runs each private slot, and a slot with a
 * partner of the same name ending in _data runs once for each row that partner adds. Some tests
 * fill a ContinueLearningItem by hand, to reach one label rule at a time. Others pass an
 * McqSessionState or an exam row through ContinueLearningBuilder, so the builder and the label
 * rules are checked together. Where resume_meta is called on the same session, the card and the
 * list of paused sessions are held to the same answer.
 */
#include <QTest>

#include "app/helpers/clock.h"
#include "app/models/json_kit.h"
#include "app/modules/attempt_engine/attempt_engine.h"
#include "app/modules/continue_learning/store/continue_learning_builder.h"
#include "app/modules/continue_learning/store/library_rules.h"
#include "app/widgets/resume_card_labels.h"
#include "tests/support/test_registry.h"

namespace {

// Leaves sessionType and isSectioned as the item has them by default, so label and tint rules fall
// back to the kind unless a test sets more. The counts are optional because an unknown count and a
// count of zero give different texts.
ContinueLearningItem labelsItem(ContinueLearningKind kind, std::optional<qint64> answered, std::optional<qint64> total) {
    ContinueLearningItem item;
    item.kind = kind;
    item.title = QStringLiteral("Cardiology Test 1");
    item.answeredCount = answered;
    item.totalCount = total;
    return item;
}

// An empty practice flag is a third state beside practice and test: the filter test relies on such
// a row counting under neither chip.
continue_watching_model::ExamTopicDetailModel labelsExam(const char* name, std::optional<bool> practice) {
    continue_watching_model::ExamTopicDetailModel row;
    row.examName = QString::fromUtf8(name);
    row.isPracticeMode = practice;
    return row;
}

}  // namespace

// The resume card's labels and the library's filters, texts and grid.
class ResumeCardLabelsTest : public QObject {
    Q_OBJECT
private slots:
    void countsAndFooter() {
        // With both counts unknown the card must not invent numbers: the position is a plain
        // phrase, the percentage is empty and the tap hint is shown.
        const ContinueLearningItem none = labelsItem(ContinueLearningKind::mcqPractice, std::nullopt, std::nullopt);
        QCOMPARE(ResumeCardLabels::positionLabel(none), QStringLiteral("In progress"));
        QCOMPARE(ResumeCardLabels::footer(none), QStringLiteral("Progress not tracked"));
        QCOMPARE(ResumeCardLabels::percentText(none), QString());
        QVERIFY(ResumeCardLabels::showsTapHint(none));
        // A known zero is real progress data. The position is the next question, 0 + 1, so it
        // reads "Q 1/40", and the percentage is "0%" rather than empty. The tap hint goes away.
        const ContinueLearningItem zero = labelsItem(ContinueLearningKind::mcqPractice, 0, 40);
        QCOMPARE(ResumeCardLabels::positionLabel(zero), QStringLiteral("Q 1/40"));
        QCOMPARE(ResumeCardLabels::percentText(zero), QStringLiteral("0%"));
        QCOMPARE(ResumeCardLabels::footer(zero), QStringLiteral("0 answered · 40 to go"));
        QVERIFY(!ResumeCardLabels::showsTapHint(zero));
        // No question index is set here, so the position comes from the answered count: 12
        // answered gives question 13, 12 / 40 gives 30%, and 40 - 12 leaves 28 to go.
        const ContinueLearningItem some = labelsItem(ContinueLearningKind::mcqPractice, 12, 40);
        QCOMPARE(ResumeCardLabels::positionLabel(some), QStringLiteral("Q 13/40"));
        QCOMPARE(ResumeCardLabels::percentText(some), QStringLiteral("30%"));
        QCOMPARE(ResumeCardLabels::footer(some), QStringLiteral("12 answered · 28 to go"));
        QCOMPARE(ResumeCardLabels::title(labelsItem(ContinueLearningKind::mock, 0, 0)), QStringLiteral("Cardiology Test 1"));
        ContinueLearningItem spaces = some;
        spaces.title = QStringLiteral("   ");
        QCOMPARE(ResumeCardLabels::title(spaces), QStringLiteral("Paused attempt"));
    }

    // Every card of one paused attempt says the same: the question it was left on (the card's
    // "Q n/total", the rows' "Question n") and the questions answered, whether the student went
    // back, skipped ahead or answered in order.
    void everyCardOfAnAttemptAgrees_data() {
        // The question index is zero-based while the labels count from one, so index 3 reads "Q
        // 4/10". It is a separate column from the answered count so that a label using the wrong
        // one of the two fails.
        QTest::addColumn<int>("at");
        QTest::addColumn<int>("answered");
        QTest::addColumn<QString>("position");
        QTest::addColumn<QString>("footer");
        QTest::addColumn<QString>("rowPosition");
        // The footer follows the answers alone: 5 answered of 10 leaves 5 to go, although the
        // attempt stands on question 4.
        QTest::newRow("went back") << 3 << 5 << "Q 4/10" << "5 answered · 5 to go" << "Question 4";
        QTest::newRow("skipped ahead") << 7 << 2 << "Q 8/10" << "2 answered · 8 to go" << "Question 8";
        // Here the index and the answered count are equal, so this row alone could not tell which
        // of them a label was built from; the two rows above do that.
        QTest::newRow("in order") << 5 << 5 << "Q 6/10" << "5 answered · 5 to go" << "Question 6";
    }
    void everyCardOfAnAttemptAgrees() {
        QFETCH(int, at);
        QFETCH(int, answered);
        QFETCH(QString, position);
        QFETCH(QString, footer);
        QFETCH(QString, rowPosition);
        McqSessionState s;
        s.sessionId = QStringLiteral("ue-1");
        s.sessionType = McqSessionType::test;
        s.examName = QStringLiteral("Nephrology Test 1");
        s.totalQuestions = 10;
        s.currentQuestionIndex = at;
        for (int i = 0; i < answered; ++i) {
            McqQuestionAnswer a;
            a.questionId = QStringLiteral("q%1").arg(i);
            // Skips the question the attempt stands on, so that one stays unanswered. With at = 3
            // and five answers the indexes are 0, 1, 2, 4, 5; with at = 7 and two answers they are
            // 0 and 1.
            a.questionIndex = i < at ? i : i + 1;
            a.selectedOptionId = QStringLiteral("a");
            s.answers.append(a);
        }
        const ContinueLearningItem item = ContinueLearningBuilder::fromMcqSession(s);
        QCOMPARE(ResumeCardLabels::positionLabel(item), position);
        QCOMPARE(ResumeCardLabels::footer(item), footer);
        QCOMPARE(resume_meta::resolveResumeMeta(s).positionLabel.value_or(QString()), rowPosition);
        // Ties the footer's number to the session's own count, so a builder that counted in
        // another way would show up here.
        QCOMPARE(s.effectiveAnsweredCount(), qint64(answered));
    }

    void timer_data() {
        // Enums travel as plain ints, which lets -1 stand for "no session type"; the test turns
        // them back into enums.
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("sessionType");
        QTest::addColumn<qint64>("elapsed");
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<QString>("label");
        using K = ContinueLearningKind;
        // Each value must have exactly the type its column was declared with, hence the qint64
        // casts; a plain int in a qint64 column is rejected by Qt Test at run time. Text literals
        // may go in as they are, since Qt Test stores them as QString.
        QTest::newRow("practice ignores time") << int(K::mcqPractice) << int(McqSessionType::practice) << qint64(10) << qint64(100) << "Practice";
        // This row and the next share the kind custom, so the session type has to decide between
        // "Practice" and a countdown.
        QTest::newRow("custom practice") << int(K::custom) << int(McqSessionType::customPractice) << qint64(10) << qint64(100) << "Practice";
        QTest::newRow("custom test") << int(K::custom) << int(McqSessionType::customTest) << qint64(40) << qint64(100) << "1m left";
        // 100 - 41 leaves 59 seconds, the last value shown in seconds; one second more, in the
        // next row, turns into "1m left".
        QTest::newRow("59s") << int(K::mcqTest) << -1 << qint64(41) << qint64(100) << "59s left";
        QTest::newRow("60s") << int(K::mock) << -1 << qint64(40) << qint64(100) << "1m left";
        // The limit is written as elapsed plus remainder: 3 * 3600 + 300 = 11100 seconds left,
        // which is 3 hours and 5 minutes.
        QTest::newRow("3h 5m") << int(K::mock) << -1 << qint64(100) << qint64(100 + 3 * 3600 + 300) << "3h 5m left";
        // Nothing left is its own text, not "0s left".
        QTest::newRow("time up") << int(K::mock) << -1 << qint64(100) << qint64(100) << "Time up";
        QTest::newRow("no limit") << int(K::serverMock) << -1 << qint64(100) << qint64(0) << "Timed";
        // An elapsed time of zero is taken as not known. The label is then "Timed", not the "1m
        // left" that 100 seconds remaining would give.
        QTest::newRow("no elapsed") << int(K::mcqTest) << -1 << qint64(0) << qint64(100) << "Timed";
    }
    void timer() {
        QFETCH(int, kind);
        QFETCH(int, sessionType);
        QFETCH(qint64, elapsed);
        QFETCH(qint64, limit);
        QFETCH(QString, label);
        ContinueLearningItem item = labelsItem(ContinueLearningKind(kind), 0, 10);
        if (sessionType >= 0) item.sessionType = McqSessionType(sessionType);
        item.wallClockElapsedSeconds = elapsed;
        // A limit of 0 in the table means the item has no limit at all, so the optional is left
        // empty instead of holding a zero.
        if (limit > 0) item.timeLimitSeconds = limit;
        QCOMPARE(ResumeCardLabels::timerLabel(item), label);
    }

    void pausedAgo_data() {
        QTest::addColumn<QDateTime>("paused");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("label");
        // Ten minutes past midnight keeps the calendar day and the elapsed hours apart, which the
        // rows below depend on.
        const QDateTime now(QDate(2026, 3, 10), QTime(0, 10));
        QTest::newRow("today") << QDateTime(QDate(2026, 3, 10), QTime(0, 1)) << now << "Paused today";
        // Only 20 minutes have passed, but the date has changed, so the label goes by the calendar
        // day and not by the hours.
        QTest::newRow("just before midnight") << QDateTime(QDate(2026, 3, 9), QTime(23, 50)) << now << "Yesterday";
        // 26 hours back from 00:10 on the 10th is 22:10 on the 8th. That is two dates back, yet
        // the label says one day, so past "Yesterday" whole 24-hour spans are counted: 26 / 24
        // gives 1.
        QTest::newRow("26 hours") << now.addSecs(-26 * 3600) << now << "1d ago";
        QTest::newRow("6 days") << now.addDays(-6) << now << "6d ago";
        // From seven days on the label changes to a date, with the day before the month and a
        // 12-hour time: 2 March at 21:05 reads "2/3 · 9:05 PM".
        QTest::newRow("7 days") << QDateTime(QDate(2026, 3, 2), QTime(21, 5)) << now << "2/3 · 9:05 PM";
    }
    void pausedAgo() {
        QFETCH(QDateTime, paused);
        QFETCH(QDateTime, now);
        QFETCH(QString, label);
        // The clock source and the now argument hold the same instant, so the expected label does
        // not depend on the day the test is run.
        VirtualClock clock(now.toMSecsSinceEpoch());
        Clock::setSource(&clock);
        QCOMPARE(ResumeCardLabels::pausedLabel(paused, now), label);
        Clock::setSource(nullptr);
    }

    void shortHM_data() {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("45s") << qint64(45) << "45s";
        QTest::newRow("10m") << qint64(600) << "10m";
        // A part that is zero is left out, so this is "1h" and not "1h 0m". The minutes are not
        // padded either: 3660 seconds is "1h 1m".
        QTest::newRow("1h") << qint64(3600) << "1h";
        QTest::newRow("1h 30m") << qint64(5400) << "1h 30m";
        QTest::newRow("1h 1m") << qint64(3660) << "1h 1m";
    }
    void shortHM() {
        QFETCH(qint64, seconds);
        QFETCH(QString, text);
        QCOMPARE(ResumeCardLabels::formatShortHM(seconds), text);
    }

    void sections() {
        ContinueLearningItem item = labelsItem(ContinueLearningKind::mock, 12, 40);
        // From here the 12 of 40 set above no longer shape the position. The label is built from
        // the section fields, which are filled one after another to show what each adds.
        item.isSectioned = true;
        QCOMPARE(ResumeCardLabels::positionLabel(item), QStringLiteral("this section"));
        // The section index is zero-based and becomes a letter when the section has no name: 1
        // gives B.
        item.currentSectionIndex = 1;
        QCOMPARE(ResumeCardLabels::positionLabel(item), QStringLiteral("Section B"));
        // The question index inside the section is zero-based as well, so 4 reads "Q 5".
        item.currentSectionQuestionIndex = 4;
        QCOMPARE(ResumeCardLabels::positionLabel(item), QStringLiteral("Section B · Q 5"));
        item.currentSectionTotal = 20;
        // A name replaces the whole "Section B" wording, and the section's total now follows the
        // question number.
        item.currentSectionName = QStringLiteral("Renal");
        QCOMPARE(ResumeCardLabels::positionLabel(item), QStringLiteral("Renal · Q 5/20"));
        // Without summaries of the sections there is nothing to draw, even though the item is
        // sectioned and its current section is known.
        QVERIFY(ResumeCardLabels::sectionStrip(item).isEmpty());
        // Four entries cover the shapes the strip has to cope with: a complete one, one that is
        // not an object, one with no name and a total that is not a number, and one named through
        // the other key, section_name.
        item.completedSectionSummaries = json_kit::parse(std::string(
            R"({"s1":{"name":"Section 2: Biochemistry","total":10,"answered":10},"s2":"skip","s3":{"total":"x"},"s4":{"section_name":"Renal"}})"));
        // Zero-based, so 3 points at s4, although its chip is the third one. The dropped s2 still
        // takes up its place: s3 keeps the letter C and s4 is the one marked current.
        item.currentSectionIndex = 3;
        const QList<ResumeCardLabels::SectionChip> chips = ResumeCardLabels::sectionStrip(item);
        QCOMPARE(chips.size(), 3);
        // The leading word "Section" is cut from the name to keep the chip short. The state is
        // done because all 10 of its 10 questions are answered.
        QCOMPARE(chips[0].label, QStringLiteral("2: Biochemistry"));
        QCOMPARE(chips[0].state, ResumeCardLabels::SectionState::done);
        QCOMPARE(chips[1].label, QStringLiteral("C"));
        QCOMPARE(chips[1].state, ResumeCardLabels::SectionState::pending);
        QCOMPARE(chips[2].label, QStringLiteral("Renal"));
        QCOMPARE(chips[2].state, ResumeCardLabels::SectionState::current);
    }

    // A paused bookmark practice (and a challenge, a Vozaza round) is named on its home card as
    // the list of paused sessions names it, not as a plain practice; a plain practice is named
    // alike in both.
    // A timed test the timed exam screen keeps as a practice (a custom module's test, a test of
    // bookmarks) is named, tinted and timed as the test it is, on the card and in the list alike.
    void modeLabelNamesTheSession_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("examType");
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("asTheList");
        QTest::addColumn<QString>("timer");
        QTest::newRow("bookmarks") << int(McqSessionType::bookmarkPractice) << QString() << "BOOKMARKS" << true << "Practice";
        QTest::newRow("challenge") << int(McqSessionType::challenge) << QString() << "CHALLENGE" << true << "Practice";
        QTest::newRow("vozaza") << int(McqSessionType::vozaza) << QString() << "VOZAZA" << true << "Practice";
        QTest::newRow("practice") << int(McqSessionType::practice) << QString() << "PRACTICE" << true << "Practice";
        QTest::newRow("test") << int(McqSessionType::test) << QString() << "TEST" << true << "10m left";
        QTest::newRow("custom test") << int(McqSessionType::customTest) << QString() << "CUSTOM" << true << "10m left";
        // The stored session type is practice in this row and the two after it. The exam type
        // overrules it, for the label and also for the timer, which counts down instead of saying
        // "Practice".
        QTest::newRow("custom module test in the timed exam") << int(McqSessionType::practice) << "Custom" << "CUSTOM" << true << "10m left";
        QTest::newRow("test of bookmarks in the timed exam") << int(McqSessionType::practice) << "McqBookmark" << "BOOKMARKS" << true << "10m left";
        QTest::newRow("mock bookmarks in the timed exam") << int(McqSessionType::practice) << "MockBookmark" << "BOOKMARKS" << true << "10m left";
    }
    void modeLabelNamesTheSession() {
        QFETCH(int, type);
        QFETCH(QString, examType);
        QFETCH(QString, label);
        QFETCH(bool, asTheList);
        QFETCH(QString, timer);
        McqSessionState s;
        s.sessionId = QStringLiteral("ue-1");
        s.sessionType = McqSessionType(type);
        if (!examType.isEmpty()) s.examType = examType;
        s.examName = QStringLiteral("Bookmarked MCQs");
        s.totalQuestions = 1;
        s.totalTimeLimitSeconds = 900;
        // Both elapsed values are set alike, so the timer has one possible answer whichever is
        // read: 900 - 300 = 600 seconds, "10m left".
        s.elapsedSeconds = s.wallClockElapsedSeconds = 300;
        const ContinueLearningItem item = ContinueLearningBuilder::fromMcqSession(s);
        QCOMPARE(ResumeCardLabels::modeLabel(item), label);
        // Compares the outcome of the comparison with the flag, so a row could also state that the
        // card and the list differ; the rows above all expect them to agree.
        QCOMPARE(resume_meta::resolveResumeMeta(s).typeLabel == label, asTheList);
        QCOMPARE(ResumeCardLabels::timerLabel(item), timer);
        // The card's tint is the one of the kind it is named as.
        if (!examType.isEmpty()) {
            // Builds the same session again as if it had been stored under the type it is shown
            // as. The exam type is cleared so that the session type alone picks the tint, which
            // the original session must match.
            McqSessionState shown = s;
            shown.sessionType = resume_meta::shownType(s);
            shown.examType.reset();
            QCOMPARE(ResumeCardLabels::tint(item), ResumeCardLabels::tint(ContinueLearningBuilder::fromMcqSession(shown)));
            QCOMPARE(resume_meta::resolveResumeMeta(s).color, resume_meta::typeColor(shown.sessionType));
        }
    }

    void tints() {
        ContinueLearningItem item = labelsItem(ContinueLearningKind::mock, 0, 0);
        QCOMPARE(ResumeCardLabels::tint(item).rgb, QRgb(0xFFD97706));
        item.isSectioned = true;
        QCOMPARE(ResumeCardLabels::tint(item).rgb, QRgb(0xFFE85A1A));
        // The kind is still mock and the item still sectioned, but the session type wins over
        // both, so the bookmark colour replaces the mock one.
        item.sessionType = McqSessionType::bookmarkPractice;
        QCOMPARE(ResumeCardLabels::tint(item).rgb, QRgb(0xFF0EA5E9));
        QCOMPARE(ResumeCardLabels::tint(labelsItem(ContinueLearningKind::mcqTest, 0, 0)).role, ResumeCardLabels::Tint::Role::warning);
    }

    // The card's tint: the session type decides when the item has one, else the kind; a mock's
    // colour follows whether it is sectioned.
    void tintBySessionTypeThenKind_data() {
        using Role = ResumeCardLabels::Tint::Role;
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("sessionType");  // -1: none
        QTest::addColumn<bool>("sectioned");
        QTest::addColumn<int>("role");
        QTest::addColumn<uint>("rgb");
        // Sets the colour to 0 for roles other than fixed, so a row names a colour only where the
        // test compares one. The casts match the column types, which Qt Test requires.
        const auto row = [](const char* name, ContinueLearningKind kind, int type, bool sectioned, Role role, QRgb rgb = 0) {
            QTest::newRow(name) << int(kind) << type << sectioned << int(role) << uint(role == Role::fixed ? rgb : 0);
        };
        using K = ContinueLearningKind;
        using T = McqSessionType;
        row("practice", K::mcqPractice, int(T::practice), false, Role::accent);
        row("test", K::mcqTest, int(T::test), false, Role::warning);
        row("mock", K::mock, int(T::mock), false, Role::fixed, 0xFFD97706);
        row("mock, sectioned", K::mock, int(T::mock), true, Role::fixed, 0xFFE85A1A);
        // The kind custom has two colours, told apart by session type: this one for practice and
        // the next for a test. With no session type, in "kind custom" below, it takes the test's
        // colour.
        row("custom practice", K::custom, int(T::customPractice), false, Role::fixed, 0xFFA569BD);
        row("custom test", K::custom, int(T::customTest), false, Role::fixed, 0xFF8E44AD);
        // This row, challenge and vozaza share the kind mcqPractice, whose own tint is the accent.
        // Their fixed colours therefore prove that the session type is looked at first.
        row("bookmark practice", K::mcqPractice, int(T::bookmarkPractice), false, Role::fixed, 0xFF0EA5E9);
        row("error book", K::errorBook, int(T::errorBook), false, Role::fixed, 0xFFC0392B);
        row("challenge", K::mcqPractice, int(T::challenge), false, Role::fixed, 0xFF10B981);
        row("vozaza", K::mcqPractice, int(T::vozaza), false, Role::fixed, 0xFF16A085);
        row("kind practice", K::mcqPractice, -1, false, Role::accent);
        row("kind test", K::mcqTest, -1, false, Role::warning);
        row("kind custom", K::custom, -1, false, Role::fixed, 0xFF8E44AD);
        row("kind error book", K::errorBook, -1, false, Role::fixed, 0xFFC0392B);
        row("kind notes", K::notes, -1, false, Role::warning);
        row("kind video", K::video, -1, false, Role::fixed, 0xFF7B70F1);
        row("kind server exam", K::serverExam, -1, false, Role::accent);
        row("kind server mock", K::serverMock, -1, false, Role::fixed, 0xFFD97706);
        row("kind server mock, sectioned", K::serverMock, -1, true, Role::fixed, 0xFFE85A1A);
    }
    void tintBySessionTypeThenKind() {
        QFETCH(int, kind);
        QFETCH(int, sessionType);
        QFETCH(bool, sectioned);
        QFETCH(int, role);
        QFETCH(uint, rgb);
        ContinueLearningItem item = labelsItem(ContinueLearningKind(kind), 3, 10);
        if (sessionType >= 0) item.sessionType = McqSessionType(sessionType);
        item.isSectioned = sectioned;
        const ResumeCardLabels::Tint tint = ResumeCardLabels::tint(item);
        QCOMPARE(int(tint.role), role);
        // The colour is compared for the fixed role alone; for accent and warning the role is the
        // whole expectation.
        if (tint.role == ResumeCardLabels::Tint::Role::fixed) QCOMPARE(uint(tint.rgb), rgb);
    }

    void filters() {
        using F = LibraryRules::McqFilter;
        // The three rows cover the three states of the practice flag. Bookmarks and custom have
        // nothing but the exam name to go by here, so the last row counts under practice,
        // bookmarks and custom at once.
        const QList<continue_watching_model::ExamTopicDetailModel> rows{
            labelsExam("Cardio set", std::nullopt), labelsExam("Renal set", false), labelsExam("Custom Bookmark Drill", true)};
        const QMap<F, int> counts = LibraryRules::countsFor(rows);
        // The chips are not a partition of the rows: the four below "All" add up to 4 for 3 rows,
        // because one row has three chips and the first has none.
        QCOMPARE(counts.value(F::all), 3);
        QCOMPARE(counts.value(F::practice), 1);
        QCOMPARE(counts.value(F::test), 1);
        QCOMPARE(counts.value(F::bookmarks), 1);
        QCOMPARE(counts.value(F::custom), 1);
        // A missing row passes "All" and fails the practice chip.
        QVERIFY(!LibraryRules::matches(F::practice, nullptr));
        QVERIFY(LibraryRules::matches(F::all, nullptr));
    }

    // A paused session's card stands under the chip of the kind its card names, as built from the
    // session saved on this device; "All" takes every one.
    void pausedSessionsStandUnderTheirChip_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("testType");
        QTest::addColumn<int>("chip");  // -1: under "All" only
        using F = LibraryRules::McqFilter;
        QTest::newRow("practice") << int(McqSessionType::practice) << QString() << int(F::practice);
        QTest::newRow("test") << int(McqSessionType::test) << QString() << int(F::test);
        QTest::newRow("custom module practice") << int(McqSessionType::customPractice) << QString() << int(F::custom);
        QTest::newRow("custom test") << int(McqSessionType::customTest) << QString() << int(F::custom);
        QTest::newRow("custom test kept as a practice") << int(McqSessionType::practice) << QStringLiteral("Custom") << int(F::custom);
        QTest::newRow("bookmarks") << int(McqSessionType::bookmarkPractice) << QString() << int(F::bookmarks);
        QTest::newRow("bookmarks test kept as a practice") << int(McqSessionType::practice) << QStringLiteral("McqBookmark") << int(F::bookmarks);
        // An exam type that names neither custom nor bookmarks still marks the stored practice as
        // a timed test; the first row, with no exam type, stays under practice.
        QTest::newRow("timed test kept as a practice") << int(McqSessionType::practice) << QStringLiteral("Regular") << int(F::test);
        QTest::newRow("error book") << int(McqSessionType::errorBook) << QString() << -1;
        QTest::newRow("challenge") << int(McqSessionType::challenge) << QString() << -1;
    }
    void pausedSessionsStandUnderTheirChip() {
        QFETCH(int, type);
        QFETCH(QString, testType);
        QFETCH(int, chip);
        using F = LibraryRules::McqFilter;
        McqSessionState s;
        s.sessionId = QStringLiteral("sess-chip");
        s.sessionType = McqSessionType(type);
        s.examName = QStringLiteral("Daily practice");
        s.totalQuestions = 10;
        if (!testType.isEmpty()) s.examType = testType;
        const ContinueLearningItem item = ContinueLearningBuilder::fromMcqSession(s);
        // An empty result becomes -1, a value outside the filters tried below, so it can be
        // compared with the table's "no chip".
        QCOMPARE(int(LibraryRules::filterOf(item).value_or(F(-1))), chip);
        // Tries every chip listed, not just the expected one, so a session that also turned up
        // under a second chip would fail. With chip -1 the expectation is true for "All" alone.
        for (F f : {F::all, F::practice, F::test, F::bookmarks, F::custom})
            QCOMPARE(LibraryRules::matches(f, item), f == F::all || int(f) == chip);
    }

    // A paper paused on the server is described by its size, in the plural for one question too.
    void serverRowSubtitleCountsQuestions_data() {
        QTest::addColumn<qint64>("questions");
        QTest::addColumn<QString>("subtitle");
        QTest::newRow("one") << qint64(1) << "1 questions · Practice mode";
        QTest::newRow("many") << qint64(40) << "40 questions · Practice mode";
        // Zero is written out like any other number instead of leaving the subtitle empty.
        QTest::newRow("none") << qint64(0) << "0 questions · Practice mode";
    }
    void serverRowSubtitleCountsQuestions() {
        QFETCH(qint64, questions);
        QFETCH(QString, subtitle);
        continue_watching_model::ExamTopicDetailModel row = labelsExam("Cardio set", true);
        row.totalQuestions = questions;
        QCOMPARE(QString(ContinueLearningBuilder::fromExamRow(row, Clock::now()).subtitle.value_or(QString())), subtitle);
    }

    void tabsTextsAndGrid() {
        // No requested tab and a text that is not recognised, such as "MCQ" in capitals, both open
        // the videos tab.
        QCOMPARE(LibraryRules::resolveInitialTab(std::nullopt), LibraryRules::Tab::videos);
        QCOMPARE(LibraryRules::resolveInitialTab(QStringLiteral("MCQ")), LibraryRules::Tab::videos);
        QCOMPARE(LibraryRules::resolveInitialTab(QStringLiteral("mocks")), LibraryRules::Tab::mocks);
        // The first candidate with text left after trimming wins, and it is returned trimmed. When
        // none has any, the result is "Untitled".
        QCOMPARE(LibraryRules::titleFallback({QString(), QStringLiteral("  Anatomy "), std::nullopt, std::nullopt}), QStringLiteral("Anatomy"));
        QCOMPARE(LibraryRules::titleFallback({QStringLiteral(" "), std::nullopt, std::nullopt, std::nullopt}), QStringLiteral("Untitled"));
        QCOMPARE(LibraryRules::videoSubtitle(QStringLiteral("  ")), QStringLiteral("Tap to resume from the beginning"));
        // A position already in clock form passes through unchanged, while one of digits only is
        // read as seconds: 647 is 10 * 60 + 47, and 3725 is 3600 + 2 * 60 + 5.
        QCOMPARE(LibraryRules::videoSubtitle(QStringLiteral("12:30")), QStringLiteral("Paused at 12:30"));
        // The history's whole seconds read as the player's clock.
        QCOMPARE(LibraryRules::videoSubtitle(QStringLiteral("647")), QStringLiteral("Paused at 00:10:47"));
        QCOMPARE(LibraryRules::videoSubtitle(QStringLiteral("3725")), QStringLiteral("Paused at 01:02:05"));
        QCOMPARE(LibraryRules::gridFor(599).columns, 1);
        QCOMPARE(LibraryRules::gridFor(600).columns, 2);
        // 600 minus 40 for the outer margins and 16 for the one gap leaves 544, or 272 for each of
        // two cards.
        QCOMPARE(LibraryRules::gridFor(600).cardWidth, 272.0);
        QCOMPARE(LibraryRules::gridFor(1400).columns, 3);
        QCOMPARE(LibraryRules::gridFor(2000).columns, 4);
        QCOMPARE(LibraryRules::gridFor(2000).cardWidth, 478.0);
        // A mock row without an id offers no open.
        continue_watching_model::MockExamTopicDetailModel mock;
        // The arguments for opening a mock are empty until the row has an id, so a caller has to
        // check them before reading a value, as the next check does after setting one.
        QVERIFY(!LibraryRules::mockArguments(mock));
        mock.sId = QStringLiteral("m-1");
        QCOMPARE(LibraryRules::mockArguments(mock)->value("id").toString(), QStringLiteral("m-1"));
    }

    // The library's grid: one full-width column under 600; from 600 the columns that fit 436
    // each with the 16 between them counted once less, held between 2 and 4, sharing the width.
    void gridColumnsStepAtTheirWidths_data() {
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("columns");
        QTest::addColumn<double>("cardWidth");
        // The single column loses the 40 of margin and no gap: 599 - 40 = 559. One unit wider, the
        // card drops to 272 because a second column appears.
        QTest::newRow("599") << 599.0 << 1 << 559.0;
        // By fit alone this width would hold one column, (600 - 40 + 16) / 436 being about 1.3;
        // the lower bound raises it to two.
        QTest::newRow("600") << 600.0 << 2 << 272.0;
        QTest::newRow("1331, a pixel short of three") << 1331.0 << 2 << 637.5;
        // (1332 - 40 + 16) / 436 is exactly 3. The cards then get (1332 - 40 - 32) / 3 = 420,
        // which is the 436 step without its gap.
        QTest::newRow("1332, three fit") << 1332.0 << 3 << 420.0;
        QTest::newRow("1767, a pixel short of four") << 1767.0 << 3 << (1767.0 - 40 - 32) / 3;
        QTest::newRow("1768, four fit") << 1768.0 << 4 << 420.0;
        // About nine columns would fit here, so the upper bound decides, and the cards grow to 978
        // each.
        QTest::newRow("4000, held at four") << 4000.0 << 4 << (4000.0 - 40 - 48) / 4;
    }
    void gridColumnsStepAtTheirWidths() {
        QFETCH(double, width);
        QFETCH(int, columns);
        QFETCH(double, cardWidth);
        const LibraryRules::Grid grid = LibraryRules::gridFor(width);
        QCOMPARE(grid.columns, columns);
        QCOMPARE(grid.cardWidth, cardWidth);
    }
};

// Qt's generated meta-object code is included below because the Q_OBJECT class is declared in a
// source file. It has to come after the class, and without it the build fails to link.
REGISTER_TEST(ResumeCardLabelsTest);
#include "resume_card_labels_test.moc"
