/*
 * Builds the practice card from hand-made props, reads back the texts and buttons visible in the
 * window, and checks which callback a press reaches. Each test is a pair of slots: the one ending
 * in _data lists rows, and its partner fetches a row, fills a session and passes props to show().
 * There the card gets callbacks that write their names into calls_, so after press() a test
 * compares that list with the names it expects. init() and cleanup() run around each row, so every
 * row has its own world and window.
 */
#include <QScrollArea>
#include <QTest>

#include "app/helpers/clock.h"
#include "app/modules/test_hub/view/practice_mode_card.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/lead_text.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/tappable.h"
#include "tests/app/modules/mcq_bank/mcq_bank_world.h"
#include "tests/support/test_registry.h"

using mcq_bank_testing::McqBankWorld;

namespace {

// The correct count is derived, so wrong must not exceed answered: 9 answered with 2 wrong gives 7
// correct. Accuracy, average time, dates and the resume question are not set here; a test that
// needs them sets them on the result.
PracticeSessionStats session(PracticeStatus status, int answered, int wrong, int bookmarked = 0, int total = 40) {
    PracticeSessionStats s;
    s.sessionId = QStringLiteral("s1");
    s.status = status;
    s.totalQuestions = total;
    s.answeredCount = answered;
    s.wrongCount = wrong;
    s.correctCount = answered - wrong;
    s.bookmarkedCount = bookmarked;
    return s;
}

// Only the key and the headline vary. The label is fixed because the tests find the box's button
// by the name "Go now".
practice_insights::PracticeRecommendation advice(const QString& key, const QString& headline = QStringLiteral("Drill the weak ones")) {
    practice_insights::PracticeRecommendation r;
    r.headline = headline;
    r.body = QStringLiteral("Six wrong answers share two concepts.");
    r.actionKey = key;
    r.actionLabel = QStringLiteral("Go now");
    return r;
}

}  // namespace

// The practice card from its inputs alone: which body it shows, its texts and buttons, which
// action each button calls (and which do nothing), the folded line and the restart question.
class PracticeModeCardTest : public QObject {
    Q_OBJECT
    std::unique_ptr<McqBankWorld> world_;
    // Names of the callbacks run since the last show(), in call order.
    QStringList calls_;

    // Replaces the eight callbacks below whatever the caller has set, but leaves onTakeTimedTest
    // alone, so a test that needs that one sets it before calling. The props are taken by value,
    // so the caller can still read its own copy afterwards.
    PracticeModeCard* show(PracticeModeCard::Props props) {
        calls_.clear();
        // The inner lambda keeps only the pointer to the name. That is enough for the string
        // literals used here, which live as long as the program; a temporary string would dangle
        // by the time a button is pressed.
        const auto record = [this](const char* name) { return [this, name] { calls_ << QString::fromLatin1(name); }; };
        props.onStart = record("start");
        props.onResume = record("resume");
        props.onReviewAll = record("reviewAll");
        props.onDrillWrong = record("drillWrong");
        props.onPracticeBookmarked = record("bookmarked");
        props.onRestart = record("restart");
        props.onRecommendationAction = record("recommendation");
        props.onToggleCollapse = record("toggle");
        // Sized before the page is shown, so that each test lays the card out in the same space.
        world_->window()->resize(720, 900);
        auto* page = new QScrollArea;
        page->setWidgetResizable(true);
        auto* card = new PracticeModeCard(std::move(props));
        page->setWidget(card);
        world_->showPage(page);
        return card;
    }
    // Gathers from the whole window and not just the card, which is how the restart dialog's lines
    // are found too. Each entry is a complete text, so contains() on the list is an exact match
    // and not a search for part of a line.
    QStringList texts() const {
        QStringList out;
        for (KitText* t : world_->window()->findChildren<KitText*>())
            if (t->isVisible()) out << t->text();
        return out;
    }
    // Finds a visible button by its accessible name, or returns null. Disabled buttons are found
    // as well, so a result says that the button is there, not that it works.
    QAbstractButton* button(const QString& name) const {
        for (QAbstractButton* b : world_->window()->findChildren<QAbstractButton*>())
            if (b->isVisible() && b->accessibleName() == name) return b;
        return nullptr;
    }
    // True means that a button was found and clicked, not that anything came of it. The effect has
    // to be read from calls_, and this is how the tests tell a button that does nothing from one
    // that is missing.
    bool press(const QString& name) {
        QAbstractButton* b = button(name);
        if (!b) return false;
        // A CustomButton is clicked in the middle of its own box, which need not be the middle of
        // the widget; other buttons are clicked in the middle of their rect.
        const QPoint at = qobject_cast<CustomButton*>(b) ? static_cast<CustomButton*>(b)->boxRect().center().toPoint() : b->rect().center();
        QTest::mouseClick(b, Qt::LeftButton, {}, at);
        return true;
    }

private slots:
    // The world first: it sets the clock the card reads its times against.
    void init() { world_ = std::make_unique<McqBankWorld>(); }
    // Runs after each data row, so the next init() does not start beside the previous world.
    void cleanup() { world_.reset(); }

    // The "AI suggests" box replaces the not-started hint; its button is left out where it would
    // repeat the body's own main button, and a blank headline shows no box at all.
    void recommendationBox_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("headline");
        QTest::addColumn<bool>("box");
        QTest::addColumn<bool>("action");
        // The status goes through the table as an int and is cast back in the test.
        const int fresh = int(PracticeStatus::notStarted), paused = int(PracticeStatus::inProgress), done = int(PracticeStatus::completed);
        // The same key gives different results by status. "resume" brings no button on a paused
        // card, which has its own resume button, but does on a completed one; "review_all" is the
        // other way round.
        QTest::newRow("not started, start") << fresh << "start" << "Warm up first" << true << false;
        QTest::newRow("not started, drill") << fresh << "drill_wrong" << "Warm up first" << true << true;
        // Three spaces count as blank, so testing the headline for emptiness alone would not be
        // enough.
        QTest::newRow("not started, blank headline") << fresh << "drill_wrong" << "   " << false << false;
        QTest::newRow("paused, resume") << paused << "resume" << "Keep going" << true << false;
        QTest::newRow("paused, review all") << paused << "review_all" << "Keep going" << true << true;
        QTest::newRow("complete, review all") << done << "review_all" << "Well done" << true << false;
        QTest::newRow("complete, resume") << done << "resume" << "Well done" << true << true;
    }
    void recommendationBox() {
        QFETCH(int, status);
        QFETCH(QString, key);
        QFETCH(QString, headline);
        QFETCH(bool, box);
        QFETCH(bool, action);
        PracticeModeCard::Props props;
        props.collapsed = false;
        props.totalQuestions = 40;
        // Not started means that the props hold no state at all, so those rows build no session.
        if (PracticeStatus(status) != PracticeStatus::notStarted) props.state = PracticeState::of(session(PracticeStatus(status), 12, 4));
        props.recommendation = advice(key, headline);
        show(props);
        QCOMPARE(texts().contains(QStringLiteral("AI suggests")), box);
        QCOMPARE(button(QStringLiteral("Go now")) != nullptr, action);
        // The hint and the box exclude each other, so the hint is expected exactly when box is
        // false. Other statuses are not asked about the hint.
        if (PracticeStatus(status) == PracticeStatus::notStarted)
            QCOMPARE(texts().contains(QStringLiteral("Answer one question at a time. See the explanation right after. Save & exit anytime — "
                                                     "your progress sticks.")),
                     !box);
        if (action) {
            QVERIFY(press(QStringLiteral("Go now")));
            // The card reports one general action whatever the key is: even with "drill_wrong" the
            // list holds "recommendation" and not "drillWrong".
            QCOMPARE(calls_, QStringList{"recommendation"});
        }
    }

    // The paused body's buttons: the resume names its question, review and wrong keep their
    // place with a count of 0 but do nothing, the bookmarked practice only when offered and there.
    void pausedButtons_data() {
        QTest::addColumn<int>("resumeIndex");  // −1: none saved
        QTest::addColumn<int>("answered");
        QTest::addColumn<int>("wrong");
        QTest::addColumn<int>("bookmarked");
        QTest::addColumn<bool>("offerBookmarked");
        QTest::addColumn<QString>("resume");
        QTest::addColumn<QStringList>("pressed");  // button names pressed, in order
        QTest::addColumn<QStringList>("calls");
        // The saved index counts from 0 and the label from 1, so index 0 reads "Q1" and index 7
        // below reads "Q8". Three buttons are pressed but only one call is expected, which shows
        // that the two with a count of 0 exist and stay silent.
        QTest::newRow("nothing answered") << 0 << 0 << 0 << 0 << true << "Resume from Q1"
                                          << QStringList{"Review All (0)", "Wrong (0)", "Resume from Q1"} << QStringList{"resume"};
        QTest::newRow("no saved question") << -1 << 5 << 2 << 3 << true << "Resume Practice"
                                           << QStringList{"Review All (5)", "Wrong (2)", "Bookmarked (3)"}
                                           << QStringList{"reviewAll", "drillWrong", "bookmarked"};
        QTest::newRow("bookmarked not offered") << 7 << 9 << 1 << 3 << false << "Resume from Q8" << QStringList{"Bookmarked (3)"}
                                                << QStringList{};
    }
    void pausedButtons() {
        QFETCH(int, resumeIndex);
        QFETCH(int, answered);
        QFETCH(int, wrong);
        QFETCH(int, bookmarked);
        QFETCH(bool, offerBookmarked);
        QFETCH(QString, resume);
        QFETCH(QStringList, pressed);
        QFETCH(QStringList, calls);
        PracticeSessionStats s = session(PracticeStatus::inProgress, answered, wrong, bookmarked);
        // With −1 the field is left unset. Index 0 is a real saved question and must not be taken
        // for none.
        if (resumeIndex >= 0) s.resumeQuestionIndex = resumeIndex;
        PracticeModeCard::Props props;
        props.collapsed = false;
        props.state = PracticeState::of(s);
        props.showBookmarked = offerBookmarked;
        show(props);
        QVERIFY(button(resume));
        QVERIFY(texts().contains(QStringLiteral(" / 40 practised")));
        QVERIFY(texts().contains(QStringLiteral("PRACTICE MODE")));
        QVERIFY(texts().contains(QStringLiteral("Paused")));
        // One spelling on the paper's page: the question pool above the card says "practised".
        for (const QString& t : texts()) QVERIFY2(!t.contains(QLatin1String("practiced")), qPrintable(t));
        // A button may be missing in one case only, the bookmarked practice that was not offered.
        // In the third row press() returns false for "Bookmarked (3)" and the test goes on; a
        // missing "Wrong (0)" would fail.
        for (const QString& name : pressed)
            if (!press(name)) QVERIFY2(!offerBookmarked && name.startsWith(QLatin1String("Bookmarked")), qPrintable(name));
        QCOMPARE(calls_, calls);
        // A button with nothing to practise keeps its place, drawn muted.
        for (const QString& name : {QStringLiteral("Review All (%1)").arg(answered), QStringLiteral("Wrong (%1)").arg(wrong)}) {
            auto* b = qobject_cast<CustomButton*>(button(name));
            QVERIFY2(b, qPrintable(name));
            const bool none = name.startsWith(QLatin1String("Review")) ? answered < 1 : wrong < 1;
            // Checked in both directions: a count of 0 must be drawn muted, and a count above 0
            // must not be.
            QCOMPARE(b->foregroundColor() == AppTokens::muted(b), none);
        }
    }

    // The count chips of both open bodies: "Correct" and "Wrong" always, "Saved" and "Error Book"
    // only above 0; each count set heavier than its label.
    void countChips_data() {
        QTest::addColumn<bool>("completed");
        QTest::addColumn<int>("bookmarked");
        QTest::addColumn<int>("errorBook");
        QTest::addColumn<QStringList>("chips");
        // The session below has 9 answered and 2 wrong, which gives the 7 correct.
        QTest::newRow("paused, nothing saved") << false << 0 << 0 << QStringList{"7 Correct", "2 Wrong"};
        QTest::newRow("paused, one saved") << false << 1 << 0 << QStringList{"7 Correct", "2 Wrong", "1 Saved"};
        QTest::newRow("complete, saved and in the error book") << true << 3 << 1 << QStringList{"7 Correct", "2 Wrong", "3 Saved", "1 Error Book"};
    }
    void countChips() {
        QFETCH(bool, completed);
        QFETCH(int, bookmarked);
        QFETCH(int, errorBook);
        QFETCH(QStringList, chips);
        PracticeSessionStats s = session(completed ? PracticeStatus::completed : PracticeStatus::inProgress, 9, 2, bookmarked);
        s.errorBookCount = errorBook;
        PracticeModeCard::Props props;
        props.collapsed = false;
        props.state = PracticeState::of(s);
        PracticeModeCard* card = show(props);
        // The row and its chips are found by object name, so renaming them in the card breaks this
        // test.
        auto* row = card->findChild<QWidget*>(QStringLiteral("countChips"));
        QVERIFY(row);
        QStringList shown;
        // The accessible name holds count and label together, as in "7 Correct". Comparing the
        // full lists checks the order of the chips and also that no chip for a count of 0 is left.
        for (auto* chip : row->findChildren<QWidget*>(QStringLiteral("countTag"))) shown << chip->accessibleName();
        QCOMPARE(shown, chips);
        for (auto* text : row->findChildren<LeadText*>()) {
            // The lead is the heavier part of the text, here the count, and it carries the space
            // before the label. The weight must be above DemiBold, not equal to it.
            QVERIFY(text->lead().endsWith(QLatin1Char(' ')));
            QVERIFY(text->leadWeight() > QFont::DemiBold);
        }
    }

    // The complete body: full progress, the date, "Review All", and under it only the buttons
    // that have something to practise (none: an empty row).
    void completedBody_data() {
        QTest::addColumn<int>("wrong");
        QTest::addColumn<bool>("offerBookmarked");
        QTest::addColumn<QStringList>("secondary");
        // A wrong count of 0 removes the button here, while the paused body keeps it as "Wrong
        // (0)".
        QTest::newRow("nothing wrong, bookmarked not offered") << 0 << false << QStringList{};
        QTest::newRow("wrong and bookmarked") << 3 << true << QStringList{"Wrong (3)", "Bookmarked (2)"};
        QTest::newRow("bookmarked only") << 0 << true << QStringList{"Bookmarked (2)"};
    }
    void completedBody() {
        QFETCH(int, wrong);
        QFETCH(bool, offerBookmarked);
        QFETCH(QStringList, secondary);
        // Always 2 bookmarked, so whether that button shows depends on the offer alone.
        PracticeSessionStats s = session(PracticeStatus::completed, 40, wrong, 2);
        s.completedAt = QDateTime(QDate(2026, 3, 4), QTime(10, 0));
        PracticeModeCard::Props props;
        props.collapsed = false;
        props.state = PracticeState::of(s);
        props.showBookmarked = offerBookmarked;
        show(props);
        // The progress is made of two texts, the number and the rest, so each is looked up by
        // itself.
        QVERIFY(texts().contains(QStringLiteral("40")));
        QVERIFY(texts().contains(QStringLiteral(" / 40 practised")));
        QVERIFY(texts().contains(QStringLiteral("Completed 4 Mar 2026")));
        QVERIFY(texts().contains(QStringLiteral("Complete")));
        QVERIFY(button(QStringLiteral("Review All")));
        QStringList shown;
        // The names are gathered in this loop's order, so the comparison proves which buttons are
        // there but not how they are placed.
        for (const QString& name : {QStringLiteral("Wrong (%1)").arg(wrong), QStringLiteral("Bookmarked (2)")})
            if (button(name)) shown << name;
        QCOMPARE(shown, secondary);
        QVERIFY(press(QStringLiteral("Review All")));
        QCOMPARE(calls_, QStringList{"reviewAll"});
    }

    // A week after completion the spaced review is due, with the retention of its age.
    void spacedReviewReminder_data() {
        QTest::addColumn<int>("hoursAgo");
        QTest::addColumn<QString>("line");  // empty: no reminder
        // One hour short of a week, 167 hours, must show nothing. The rows for 14 and 15 days and
        // for 30 and 31 days stand on both sides of a step: 14 days still gives 75%, 15 gives 60%,
        // 30 still 60% and 31 gives 50%.
        QTest::newRow("6 days 23 hours") << 7 * 24 - 1 << "";
        QTest::newRow("7 days") << 7 * 24 << "Completed 7 days ago — retention ~85%";
        QTest::newRow("14 days") << 14 * 24 << "Completed 14 days ago — retention ~75%";
        QTest::newRow("15 days") << 15 * 24 << "Completed 15 days ago — retention ~60%";
        QTest::newRow("30 days") << 30 * 24 << "Completed 30 days ago — retention ~60%";
        QTest::newRow("31 days") << 31 * 24 << "Completed 31 days ago — retention ~50%";
    }
    void spacedReviewReminder() {
        QFETCH(int, hoursAgo);
        QFETCH(QString, line);
        PracticeSessionStats s = session(PracticeStatus::completed, 40, 0);
        // The extra minute puts the age just past the full hour, so a row does not sit exactly on
        // its limit. For 7 days that is 604,860 seconds against a limit of 604,800; the row before
        // it comes to 601,260 and stays below.
        s.completedAt = Clock::now().addSecs(-qint64(hoursAgo) * 3600 - 60);
        PracticeModeCard::Props props;
        props.collapsed = false;
        props.state = PracticeState::of(s);
        show(props);
        QCOMPARE(texts().contains(QStringLiteral("SPACED REVIEW DUE")), !line.isEmpty());
        // Without a reminder there is no line to compare and no "Quick Review" to press.
        if (line.isEmpty()) return;
        QVERIFY2(texts().contains(line), qPrintable(texts().join(QLatin1Char('|'))));
        QVERIFY(press(QStringLiteral("Quick Review")));
        // "Quick Review" has no action of its own; it runs the same one as "Review All".
        QCOMPARE(calls_, QStringList{"reviewAll"});
    }

    // Folded, the card is one line that unfolds on a click anywhere on it.
    void foldedSummary_data() {
        QTest::addColumn<bool>("withSession");
        QTest::addColumn<QStringList>("line");
        QTest::newRow("no session") << false << QStringList{"Not started", "120 Qs available — tap to expand"};
        QTest::newRow("paused session") << true << QStringList{"Paused", "12 / 40", "67% acc", "✗ 6 wrong", "🔖 2", "3h ago"};
    }
    void foldedSummary() {
        QFETCH(bool, withSession);
        QFETCH(QStringList, line);
        PracticeModeCard::Props props;
        props.collapsed = true;
        // Differs from the session's 40 on purpose of the check: the paused line must read "12 /
        // 40" from the session, and 120 appears only when there is none.
        props.totalQuestions = 120;
        if (withSession) {
            PracticeSessionStats s = session(PracticeStatus::inProgress, 12, 6, 2);
            // Twelve answered with 6 wrong would work out at 50%. The 67 set on the next line must
            // appear instead, so the card has to show the stored accuracy and not calculate one.
            s.accuracy = 67;
            // 10,920 seconds, or 3 hours and 2 minutes, which must read as "3h ago". The spare two
            // minutes keep the age clear of the full hour.
            s.lastActiveAt = Clock::now().addSecs(-3 * 3600 - 120);
            props.state = PracticeState::of(s);
        }
        show(props);
        for (const QString& t : line) QVERIFY2(texts().contains(t), qPrintable(t + QStringLiteral(" in ") + texts().join(QLatin1Char('|'))));
        // The body's main button must not be visible while the card is folded.
        QVERIFY(!button(QStringLiteral("Start Practice")));
        // The folded line is itself a button, found by this accessible name and clicked in its
        // middle.
        QVERIFY(press(QStringLiteral("Practice mode, show details")));
        QCOMPARE(calls_, QStringList{"toggle"});
    }

    // The restart question: drill advice from 3 wrong of 5 answered, else the plain question;
    // each answer calls its action once, Cancel none.
    void restartQuestion_data() {
        QTest::addColumn<int>("wrong");
        QTest::addColumn<int>("answered");
        QTest::addColumn<int>("avg");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("calls");
        // With no average time the minutes match 45 seconds a question: 120 questions take 90
        // minutes, and 10 take 7.5, shown as 8.
        QTest::newRow("advice, drill") << 10 << 50 << 0
                                       << QStringList{"Before you restart…", "Recommended: Drill 10 Wrong (~8 min)",
                                                      "instead of restarting all 120 (~90 min)"}
                                       << "Drill Wrong" << QStringList{"drillWrong"};
        // With an average of 37 seconds the estimate follows the student's own pace: 10 questions
        // take 370 seconds, about 6 minutes, and 120 take 4,440 seconds, which is 74 minutes.
        QTest::newRow("advice, own pace, restart anyway") << 10 << 50 << 37
                                                         << QStringList{"Recommended: Drill 10 Wrong (~6 min)", "instead of restarting all 120 (~74 min)"}
                                                         << "Restart anyway" << QStringList{"restart"};
        // Exactly on both limits, so the advice must already appear.
        QTest::newRow("3 of 5, cancel") << 3 << 5 << 0 << QStringList{"Before you restart…"} << "Cancel" << QStringList{};
        // Enough answered but only 2 wrong, so there is no advice. The last row is the opposite
        // case: 4 wrong would be enough, but 4 answered is one too few.
        QTest::newRow("2 of 50, restart") << 2 << 50 << 0
                                          << QStringList{"Restart Practice?",
                                                         "Your current progress (50 of 120 answered) will be archived. You'll start fresh from Q1."}
                                          << "Restart" << QStringList{"restart"};
        QTest::newRow("4 of 4, plain") << 4 << 4 << 0 << QStringList{"Restart Practice?"} << "Cancel" << QStringList{};
    }
    void restartQuestion() {
        QFETCH(int, wrong);
        QFETCH(int, answered);
        QFETCH(int, avg);
        QFETCH(QStringList, lines);
        QFETCH(QString, answer);
        QFETCH(QStringList, calls);
        // The 0 for bookmarked is there only to reach the last parameter, the 120 questions that
        // the expected lines name.
        PracticeSessionStats s = session(PracticeStatus::inProgress, answered, wrong, 0, 120);
        s.avgTimeSeconds = avg;
        PracticeModeCard::Props props;
        props.collapsed = false;
        props.state = PracticeState::of(s);
        show(props);
        QVERIFY(press(QStringLiteral("Restart Practice")));
        // "Cancel" stands for the dialog as a whole, since both forms of the question have it: the
        // dialog is open once the button is visible and closed once it is gone.
        QTRY_VERIFY(button(QStringLiteral("Cancel")));
        for (const QString& l : lines) QVERIFY2(texts().contains(l), qPrintable(l));
        QVERIFY(press(answer));
        QTRY_VERIFY(!button(QStringLiteral("Cancel")));
        // The card acts once the dialog has closed.
        if (calls.isEmpty()) McqBankWorld::settle();
        // Polled because the call may come a little after the dialog has gone. An expected empty
        // list would match at the first look, before a late call could arrive, which is why that
        // case settles first.
        QTRY_COMPARE(calls_, calls);
    }

    // The insight blocks inside the card: the gap's glyph and wording by signal, its button only
    // with the card's timed-test action, the prediction's facts as label and value, and no
    // difficulty block when no bucket has questions.
    void insightBlocks_data() {
        QTest::addColumn<QString>("signal");
        QTest::addColumn<bool>("timedTest");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("button");
        // The last column is about the gap block only. The prediction brings a button of the same
        // name, so the number expected in the window is worked out at the end of the test.
        QTest::newRow("speed issue, with the action") << "speed_issue" << true << "speed" << "Speed issue, not knowledge" << true;
        QTest::newRow("speed issue, without") << "speed_issue" << false << "speed" << "Speed issue, not knowledge" << false;
        QTest::newRow("inverse") << "inverse" << true << "psychology" << "Tests sharper than practice" << true;
        // The gap is 18 points in this row too, yet the wording is the level one, so the signal
        // decides the title and not the size of the gap.
        QTest::newRow("level") << "flat" << false << "compare_arrows" << "Practice ≈ test (82% vs 64%)" << false;
    }
    void insightBlocks() {
        QFETCH(QString, signal);
        QFETCH(bool, timedTest);
        QFETCH(QString, icon);
        QFETCH(QString, title);
        // This local hides the class's button() for the rest of the function. press() still
        // reaches the method, but a direct lookup here would need this->button().
        QFETCH(bool, button);
        PracticeModeCard::Props props;
        props.collapsed = false;
        props.state = PracticeState::of(session(PracticeStatus::inProgress, 20, 5));
        practice_insights::TestGap gap;
        gap.practiceAccuracy = 82;
        gap.testAccuracyAvg = 64;
        gap.gap = signal == QLatin1String("inverse") ? -18 : 18;
        gap.signal = signal;
        gap.testAttemptsCount = 2;
        props.testGap = gap;
        practice_insights::DifficultyBreakdown empty;
        // Buckets are given but all hold 0 questions. This differs from giving no breakdown: the
        // block has to notice by itself that it has nothing to show.
        empty.buckets = {{QStringLiteral("Easy"), 0, 0, std::nullopt}, {QStringLiteral("Hard"), 0, 0, std::nullopt}};
        props.difficulty = empty;
        // The level row gets no prediction, so the card is also tried without one.
        if (!signal.startsWith(QLatin1String("flat"))) {
            practice_insights::ExamPrediction p;
            p.available = true;
            // Low and high are equal for both score and rank, so each must appear as one figure,
            // "410" and "Rank 1200", and not as a range.
            p.predictedScoreLow = 410;
            p.predictedScoreHigh = 410.0;
            p.predictedRankLow = 1200;
            p.predictedRankHigh = 1200;
            p.cohortTotalAttempters = 5400;
            p.cohortTop10Threshold = 455.5;
            p.basePct = 58;
            props.prediction = p;
        }
        int timed = 0;
        // Counted here because show() does not set this callback. Without the action it stays
        // empty, and the card must then offer no timed-test button at all.
        if (timedTest) props.onTakeTimedTest = [&timed] { ++timed; };
        show(props);
        QVERIFY(texts().contains(title));
        QVERIFY(texts().contains(QStringLiteral("2 tests")));
        bool glyph = false;
        // Goes through the icons of the whole window, so it proves that the glyph is visible
        // somewhere but not that it belongs to the gap block.
        for (KitIconView* v : world_->window()->findChildren<KitIconView*>()) glyph = glyph || (v->isVisible() && v->name() == icon);
        QVERIFY2(glyph, qPrintable(icon));
        QVERIFY(!texts().contains(QStringLiteral("Accuracy by difficulty")));
        if (props.prediction) {
            QVERIFY(texts().contains(QStringLiteral("410")));
            QVERIFY(texts().contains(QStringLiteral("Rank 1200")));
            // Label and value are separate texts, so the pair is looked up by the accessible name
            // that joins them. The threshold must keep its decimal, 455.5.
            for (const QString& fact : {QStringLiteral("Cohort 5400 attempters"), QStringLiteral("Top 10% ≥ 455.5"), QStringLiteral("Composite 58%")}) {
                bool found = false;
                for (QWidget* w : world_->window()->findChildren<QWidget*>()) found = found || (w->isVisible() && w->accessibleName() == fact);
                QVERIFY2(found, qPrintable(fact));
            }
        }
        // The gap's button only for a speed issue; the prediction's whenever the action is given.
        int buttons = 0;
        for (QAbstractButton* b : world_->window()->findChildren<QAbstractButton*>())
            if (b->isVisible() && b->accessibleName() == QLatin1String("Take a Timed Test")) ++buttons;
        // By row: the speed issue with the action gives 1 + 1 = 2, without it 0, the inverse gap 0
        // + 1 = 1 from the prediction alone, and the level one 0.
        const int expected = (button && signal == QLatin1String("speed_issue") ? 1 : 0) + (timedTest && props.prediction ? 1 : 0);
        QCOMPARE(buttons, expected);
        if (expected > 0) {
            // Where both buttons are present, press() takes the first one found; either must run
            // the action exactly once.
            QVERIFY(press(QStringLiteral("Take a Timed Test")));
            QCOMPARE(timed, 1);
        }
    }
};

// The include below brings in the code moc generates, which is needed because the Q_OBJECT class
// is declared in a .cpp file.
REGISTER_TEST(PracticeModeCardTest);
#include "practice_mode_card_test.moc"
