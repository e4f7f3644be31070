/*
 * Checks rule functions by passing plain values in and comparing the labels, texts, lists and
 * numbers that come back. It covers the solution bar and its reports, sticky notes, bookmark
 * records, the highlighter mark, and the texts, stem splitting and confetti of the daily review.
 * The two bookmark tests that reach the preferences open a TempStorage first. Table tests take
 * their rows from the slot of the same name ending in _data, and QTEST compares a result with the
 * named column of the current row.
 */
#include <QRandomGenerator>
#include <QTest>

#include "app/helpers/clock.h"
#include "app/modules/review_queue/store/bookmark_meta.h"
#include "app/modules/review_queue/store/daily_review_rules.h"
#include "app/modules/review_queue/store/solution_action_rules.h"
#include "app/modules/review_queue/store/sticky_note.h"
#include "app/modules/review_queue/view/highlighter_toolbar.h"
#include "app/services/storage/preferences.h"
#include "tests/support/temp_storage.h"
#include "tests/support/test_registry.h"

using solution_action_rules::BarInputs;

// The rules of the solution aids and the daily review, without widgets.
class SolutionAidsRulesTest : public QObject {
    Q_OBJECT

private slots:
    void barRowAndMoreSheet_data() {
        QTest::addColumn<bool>("notes");
        QTest::addColumn<bool>("highlight");
        QTest::addColumn<bool>("wrong");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<bool>("questionText");
        QTest::addColumn<QStringList>("row");
        QTest::addColumn<int>("chips");
        // Highlight and Notes depend on the host's flags, while "Ask Duzeri" and "More" stay in
        // the row without them.
        QTest::newRow("host without notes or highlight") << false << false << false << true << true
                                                         << QStringList{"Ask Duzeri", "More"} << 8;
        QTest::newRow("everything") << true << true << true << true << true
                                    << QStringList{"Highlight", "Notes", "Ask Duzeri", "Why wrong", "More"} << 8;
        // "Why wrong" needs both a wrong answer and a selected option; the wrong flag alone does
        // not bring it up.
        QTest::newRow("wrong without a selected option") << false << false << true << false << true << QStringList{"Ask Duzeri", "More"} << 8;
        // Without question text the sheet loses "Listen" and nothing else, so the 8 chips become
        // 7.
        QTest::newRow("no question text: no Listen") << false << true << false << true << false
                                                     << QStringList{"Highlight", "Ask Duzeri", "More"} << 7;
    }
    void barRowAndMoreSheet() {
        QFETCH(bool, notes);
        QFETCH(bool, highlight);
        QFETCH(bool, wrong);
        QFETCH(bool, selected);
        QFETCH(bool, questionText);
        BarInputs in;
        in.questionId = QStringLiteral("q1");
        in.hasNotes = notes;
        in.hasHighlight = highlight;
        in.isWrong = wrong;
        // When nothing is selected the field keeps its default, which is how BarInputs says that
        // no option was chosen.
        if (selected) in.selectedOption = QStringLiteral("B");
        if (questionText) in.questionText = QStringLiteral("Which nerve?");
        QTEST(solution_action_rules::rowLabels(in), "row");
        const QStringList chips = solution_action_rules::moreLabels(in);
        // QTEST reads the column as the type of its first argument, so the size is cast to the int
        // the column was declared with.
        QTEST(int(chips.size()), "chips");
        QCOMPARE(chips.contains(QStringLiteral("Listen")), questionText);
        QCOMPARE(chips.last(), QStringLiteral("Report"));
    }

    // An empty user exam id counts as none: the mistake debrief runs.
    void whyWrongFlow() {
        BarInputs in;
        QVERIFY(!solution_action_rules::usesAttemptWhyWrong(in));
        in.userExamId = QString();
        QVERIFY(!solution_action_rules::usesAttemptWhyWrong(in));
        // A non-empty id is what switches to the attempt's own flow; the default and the empty
        // string above both stay with the debrief.
        in.userExamId = QStringLiteral("ue-1");
        QVERIFY(solution_action_rules::usesAttemptWhyWrong(in));
    }

    // Three local reasons are renamed for the server, three pass unchanged, and a reason outside
    // the list is sent as "other".
    void reportReasons_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("server");
        QTest::newRow("wrong correct") << "wrong_correct" << "wrong_correct_answer";
        QTest::newRow("broken stem") << "broken_stem" << "ambiguous";
        QTest::newRow("outdated") << "outdated_reference" << "outdated";
        QTest::newRow("duplicate") << "duplicate" << "duplicate";
        QTest::newRow("image") << "image_missing" << "image_missing";
        QTest::newRow("other") << "other" << "other";
        QTest::newRow("unknown") << "spam" << "other";
    }
    void reportReasons() {
        QFETCH(QString, value);
        QTEST(solution_action_rules::serverReason(value), "server");
    }

    // Empty details send none; the fallback post keeps the local reason and the text as typed.
    void reportFallbackPost() {
        QVERIFY(!solution_action_rules::reportDetails(QString()));
        // The spaces around the text survive, so details are tested for being empty but not
        // trimmed.
        QCOMPARE(*solution_action_rules::reportDetails(QStringLiteral("  B is right ")), QStringLiteral("  B is right "));
        // The tag holds "broken_stem", not the server's "ambiguous", and the space after the
        // bracket stays even when no text follows.
        QCOMPARE(solution_action_rules::reportPost(QStringLiteral("broken_stem"), QString()), QStringLiteral("[REPORT:broken_stem] "));
        QCOMPARE(solution_action_rules::reportPost(QStringLiteral("other"), QStringLiteral("x")), QStringLiteral("[REPORT:other] x"));
        QCOMPARE(solution_action_rules::reasons().first().value, QStringLiteral("wrong_correct"));
    }

    // A saved note replaces its namesake or goes first; a delete removes every copy of the id.
    void stickyNoteLists() {
        using sticky_note::StickyNote;
        // The 250 milliseconds are there to show up in the JSON below, which a whole second could
        // not prove.
        const QDateTime at(QDate(2027, 3, 4), QTime(9, 30, 0, 250));
        StickyNote a{QStringLiteral("n-1"), QStringLiteral("A"), QString(), QStringLiteral("blue"), at};
        StickyNote b{QStringLiteral("n-2"), QStringLiteral("B"), QString(), QStringLiteral("pink"), at};
        // saved() returns the new list, so its result has to be assigned back or the change is
        // lost.
        QList<StickyNote> notes = sticky_note::saved({}, a);
        notes = sticky_note::saved(notes, b);
        QCOMPARE(notes.first().id, QStringLiteral("n-2"));
        StickyNote a2 = a;
        a2.title = QStringLiteral("A2");
        // The match is made by id: n-1 sits at index 1 behind n-2, and its new version takes that
        // same place instead of moving to the front.
        notes = sticky_note::saved(notes, a2);
        QCOMPARE(notes.size(), 2);
        QCOMPARE(notes[1].title, QStringLiteral("A2"));
        // The list passed in is n-2, n-1 and a second n-1. Both copies go and n-2 is left, so the
        // size is 1.
        notes = sticky_note::removed(notes + QList<StickyNote>{a}, QStringLiteral("n-1"));
        QCOMPARE(notes.size(), 1);
        // The id is "n-" followed by the number passed in, unchanged.
        QCOMPARE(StickyNote::newId(1700000000123), QStringLiteral("n-1700000000123"));
        // The stored text fixes the key order, writes the empty body as "" and gives the time with
        // milliseconds and no zone suffix.
        const Json j = a.toJson();
        QCOMPARE(QString::fromStdString(j.dump()),
                 QStringLiteral("{\"id\":\"n-1\",\"title\":\"A\",\"body\":\"\",\"color\":\"blue\",\"updated_at\":\"2027-03-04T09:30:00.250\"}"));
    }

    void bookmarkMetaRecords_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("present");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("color");
        QTest::addColumn<bool>("storedTime");
        // A null QString, unlike an empty one, tells the test to remove the key instead of storing
        // a text.
        QTest::newRow("missing key") << QString() << false << "" << "" << false;
        QTest::newRow("not JSON") << "{oops" << false << "" << "" << false;
        QTest::newRow("an array") << "[1,2]" << false << "" << "" << false;
        // An object without fields is still a record, so load() returns one filled with defaults;
        // text that is not a JSON object gives no record.
        QTest::newRow("empty object takes defaults") << "{}" << true << "general" << "yellow" << false;
        QTest::newRow("a full record") << R"({"category":"tricky","note":"n","color":"blue","savedAt":"2027-01-02T03:04:05.000"})" << true << "tricky"
                                       << "blue" << true;
        // An unreadable time does not discard the record: category and colour are kept and the
        // current time takes the place of savedAt.
        QTest::newRow("a bad time reads as now") << R"({"category":"pearl","color":"green","savedAt":"yesterday"})" << true << "pearl" << "green" << false;
        // The number 7 is turned into "7", and the colour falls back to yellow because the record
        // has none.
        QTest::newRow("a number becomes its text") << R"({"category":7})" << true << "7" << "yellow" << false;
    }
    void bookmarkMetaRecords() {
        QFETCH(QString, stored);
        QFETCH(bool, present);
        testing_support::TempStorage storage;
        Preferences& prefs = Preferences::instance();
        // The row's name is part of the id, so no two rows share a key.
        const QString id = QStringLiteral("q-meta-%1").arg(QTest::currentDataTag());
        if (stored.isNull()) prefs.remove(BookmarkMeta::key(id));
        else prefs.setString(BookmarkMeta::key(id), stored);
        // The lower bound is read before load() and set one second early, so a time that load()
        // takes from the clock cannot fall below it.
        const QDateTime before = Clock::now().addSecs(-1);
        const std::optional<BookmarkMeta> meta = BookmarkMeta::load(prefs, id);
        QCOMPARE(meta.has_value(), present);
        // Rows without a record end here. Going on would dereference an empty optional, and their
        // remaining columns are mere fillers.
        if (!meta) return;
        QTEST(meta->category, "category");
        QTEST(meta->color, "color");
        QFETCH(bool, storedTime);
        // The stored text has no zone, so it is read as local time, which is also what this
        // QDateTime constructor uses.
        if (storedTime) QCOMPARE(meta->savedAt, QDateTime(QDate(2027, 1, 2), QTime(3, 4, 5)));
        else QVERIFY(meta->savedAt >= before);
    }

    // The record is written under its key with "savedAt" in camel case, and removed again.
    // The five categories in the order the sheet shows them, each with the colour it sets.
    void bookmarkCategories() {
        QStringList rows;
        // Joining id, label and colour into one string lets a single list comparison check order,
        // count and contents together.
        for (const BookmarkMeta::Category& c : BookmarkMeta::categories()) rows << c.id + QLatin1Char('|') + c.label + QLatin1Char('|') + c.color;
        QCOMPARE(rows, (QStringList{QStringLiteral("high_yield|⭐ High-yield|yellow"), QStringLiteral("revise|🔁 Need revision|pink"),
                                    QStringLiteral("tricky|🧠 Tricky|blue"), QStringLiteral("pearl|💎 Clinical pearl|green"),
                                    QStringLiteral("general|🔖 General|yellow")}));
    }

    // Takes one record through save, the raw stored text, load and remove, so a change of key or
    // field name shows up even when save and load still agree with each other.
    void bookmarkMetaRoundTrip() {
        testing_support::TempStorage storage;
        Preferences& prefs = Preferences::instance();
        BookmarkMeta m;
        m.category = QStringLiteral("high_yield");
        // The colour is looked up from the category, which makes it yellow here, as the stored
        // text below confirms.
        m.color = BookmarkMeta::colorOf(m.category);
        m.note = QStringLiteral("check");
        m.savedAt = QDateTime(QDate(2027, 5, 6), QTime(7, 8, 9));
        QVERIFY(BookmarkMeta::save(prefs, QStringLiteral("q9"), m));
        // The key is the prefix "mcq_bookmark_meta:" plus the question id. Changing the prefix or
        // a field name would leave records already stored unreadable.
        QCOMPARE(*prefs.getString(QStringLiteral("mcq_bookmark_meta:q9")),
                 QStringLiteral(R"({"category":"high_yield","note":"check","color":"yellow","savedAt":"2027-05-06T07:08:09.000"})"));
        QCOMPARE(BookmarkMeta::load(prefs, QStringLiteral("q9"))->note, QStringLiteral("check"));
        BookmarkMeta::remove(prefs, QStringLiteral("q9"));
        QVERIFY(!BookmarkMeta::load(prefs, QStringLiteral("q9")));
        QCOMPARE(BookmarkMeta::colorOf(QStringLiteral("revise")), QStringLiteral("pink"));
        // An unknown category gets yellow, the same colour an empty record falls back to.
        QCOMPARE(BookmarkMeta::colorOf(QStringLiteral("nope")), QStringLiteral("yellow"));
    }

    void highlighterMarks_data() {
        QTest::addColumn<QString>("active");
        QTest::addColumn<bool>("eraser");
        QTest::addColumn<QString>("marked");
        QTest::newRow("active colour") << "pink" << false << "pink";
        // The eraser wins over the colour: pink is still the active one, but no swatch is marked
        // while erasing.
        QTest::newRow("eraser hides the mark") << "pink" << true << "";
        QTest::newRow("no colour") << "" << false << "";
    }
    void highlighterMarks() {
        QFETCH(QString, active);
        QFETCH(bool, eraser);
        QFETCH(QString, marked);
        // An empty cell stands for no colour and is passed as nullopt. On the way back value_or
        // turns a missing mark into the empty string of the table.
        const auto got = HighlighterToolbar::markedSwatch(active.isEmpty() ? std::nullopt : std::optional<QString>(active), eraser);
        QCOMPARE(got.value_or(QString()), marked);
    }

    void heroStates_data() {
        QTest::addColumn<bool>("done");
        QTest::addColumn<int>("deck");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("button");
        QTest::newRow("done today") << true << 5 << "Done for today" << "Come back tomorrow to keep your streak alive." << "Already reviewed";
        // Having reviewed today decides first, whatever the deck holds.
        QTest::newRow("done today, deck empty") << true << 0 << "Done for today" << "Come back tomorrow to keep your streak alive."
                                                << "Already reviewed";
        QTest::newRow("a deck of 3") << false << 3 << "Today’s review" << "3 questions, picked from your bookmarks and review queue." << "Start review";
        QTest::newRow("a deck of 1") << false << 1 << "Today’s review" << "1 questions, picked from your bookmarks and review queue." << "Start review";
        // An empty deck keeps the title of a full one; the line and the button are what change.
        QTest::newRow("empty deck") << false << 0 << "Today’s review"
                                    << "Your queue is empty for now. Bookmark or mark questions during practice." << "Empty deck";
    }
    void heroStates() {
        QFETCH(bool, done);
        QFETCH(int, deck);
        // The state is worked out once, and the three texts follow from it. The line also takes
        // the deck size because it prints the number.
        const auto hero = daily_review_rules::hero(done, deck);
        QTEST(daily_review_rules::heroTitle(hero), "title");
        QTEST(daily_review_rules::heroLine(hero, deck), "line");
        QTEST(daily_review_rules::heroButton(hero), "button");
    }

    void homeAndSummaryTexts() {
        // Either number above zero is enough to show the content; it is left out when both are
        // zero.
        QVERIFY(!daily_review_rules::showsContent(0, 0));
        QVERIFY(daily_review_rules::showsContent(0, 1));
        QVERIFY(daily_review_rules::showsContent(2, 0));
        // The singular is used for exactly 1, so zero reads "0 days".
        QCOMPARE(daily_review_rules::streakLabel(1), QStringLiteral("1 day"));
        QCOMPARE(daily_review_rules::streakLabel(0), QStringLiteral("0 days"));
        // The index counts from zero and the title from one: index 0 of 1 reads "Review 1/1".
        QCOMPARE(daily_review_rules::sessionTitle(0, 1), QStringLiteral("Review 1/1"));
        // The current question counts towards the bar once the flag is true: 0 of 1 before, and (0
        // + 1) / 1 = 1.0 after.
        QCOMPARE(daily_review_rules::progress(0, false, 1), 0.0);
        QCOMPARE(daily_review_rules::progress(0, true, 1), 1.0);
        QCOMPARE(daily_review_rules::summaryLine(1, 3, 1), QStringLiteral("1 correct out of 3. Streak: 1 day."));
        QCOMPARE(daily_review_rules::summaryLine(2, 3, 2), QStringLiteral("2 correct out of 3. Streak: 2 days."));
        QCOMPARE(daily_review_rules::shareStreakLabel(2), QStringLiteral("Share my 2-day streak"));
        // What is left of the total after the other two numbers counts as skipped: 3 - 1 - 1 = 1.
        QCOMPARE(daily_review_rules::skipped(3, 1, 1), 1);
        // Here 3 - 3 - 2 would be -2, and the result stops at 0 so that no negative count is
        // shown.
        QCOMPARE(daily_review_rules::skipped(3, 3, 2), 0);
    }

    void summaryHeadlines_data() {
        QTest::addColumn<int>("correct");
        QTest::addColumn<int>("total");
        QTest::addColumn<QString>("headline");
        // The headline follows the share of correct answers: 1 of 3 is about 33%, 4 of 5 is 80%
        // and 2 of 4 is 50%.
        QTest::newRow("one of three") << 1 << 3 << "Done — keep at it.";
        QTest::newRow("four of five") << 4 << 5 << "You crushed it!";
        QTest::newRow("half") << 2 << 4 << "Nice work.";
        // With a total of zero there is no share to work out, and the result is the lowest
        // headline.
        QTest::newRow("empty deck") << 0 << 0 << "Done — keep at it.";
    }
    void summaryHeadlines() {
        QFETCH(int, correct);
        QFETCH(int, total);
        QTEST(daily_review_rules::summaryHeadline(correct, total), "headline");
    }

    void celebrationTexts_data() {
        QTest::addColumn<int>("days");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("subtitle");
        // The subtitle goes by range: these rows switch text at 7, 30 and 100 days, and 6, 29 and
        // 99 pin the last day before each switch.
        const QString habit = "You're building the habit. Keep showing up.";
        const QString chain = "Consistency is your edge. Don't break the chain.";
        const QString top = "Most aspirants quit by now. You're already in the top 5%.";
        const QString level = "You're playing on a different level. Almost no one makes it here.";
        QTest::newRow("3") << 3 << "3-day streak!" << habit;
        QTest::newRow("7") << 7 << "1-week streak!" << chain;
        QTest::newRow("14") << 14 << "2-week streak!" << chain;
        QTest::newRow("30") << 30 << "30 days strong!" << top;
        QTest::newRow("60") << 60 << "60 days!" << top;
        // The title goes by exact day: 99 has no wording of its own and takes the general "N-day
        // streak!" form, while 100 has one.
        QTest::newRow("99") << 99 << "99-day streak!" << top;
        QTest::newRow("100") << 100 << "100 days!" << level;
        QTest::newRow("200") << 200 << "200 days!" << level;
        QTest::newRow("365") << 365 << "A full year!" << level;
        QTest::newRow("6, still building") << 6 << "6-day streak!" << habit;
        QTest::newRow("29, still a chain") << 29 << "29-day streak!" << chain;
        QTest::newRow("5 no milestone") << 5 << "5-day streak!" << habit;
    }
    void celebrationTexts() {
        QFETCH(int, days);
        QTEST(daily_review_rules::celebrationTitle(days), "title");
        QTEST(daily_review_rules::celebrationSubtitle(days), "subtitle");
    }

    void stemPieces() {
        using daily_review_rules::StemPiece;
        // Fences mark the images' places; the text between them is dropped.
        QList<StemPiece> p = daily_review_rules::stemPieces(QStringLiteral("First ----img1.png---- Second"), 2);
        // The fence cuts the stem into "First" and "Second", both trimmed, and the images go to
        // the segments in order: 0 to the first and 1 to the second.
        QCOMPARE(p.size(), 2);
        QCOMPARE(p[0].text, QStringLiteral("First"));
        QCOMPARE(p[0].image, 0);
        QCOMPARE(p[1].text, QStringLiteral("Second"));
        QCOMPARE(p[1].image, 1);
        // Without fences every image follows the text, once each.
        p = daily_review_rules::stemPieces(QStringLiteral("Plain stem"), 3);
        // One text piece plus three images makes 4 pieces. The text carries -1 for no image, and
        // the last piece holds image 2.
        QCOMPARE(p.size(), 4);
        QCOMPARE(p[0].image, -1);
        QCOMPARE(p[3].image, 2);
        // Images beyond the segments are not shown.
        p = daily_review_rules::stemPieces(QStringLiteral("A ----x---- B"), 5);
        // Two segments take images 0 and 1; images 2 to 4 find no segment and are dropped.
        QCOMPARE(p.size(), 2);
        // A fence does not span lines.
        QCOMPARE(daily_review_rules::stemPieces(QStringLiteral("a ----x\ny---- b"), 0).size(), 1);
        // A pair of dashes becomes a bullet even inside a word. The tab before the second one
        // turns into five spaces, while the first line loses its indent at the start of the piece.
        QCOMPARE(daily_review_rules::stemPieces(QStringLiteral("\t--lead\n\t--next and a--b"), 0).first().text,
                 QStringLiteral("•lead\n     •next and a•b"));
        // Three tabs give 17 spaces where one gave 5, so the indent is not simply five per tab.
        // Called directly, bulletText keeps the leading spaces.
        QCOMPARE(daily_review_rules::bulletText(QStringLiteral("\t\t\t--x")), QString(17, QLatin1Char(' ')) + QStringLiteral("•x"));
    }

    void explanationSources_data() {
        QTest::addColumn<QString>("annotation");  // JSON text; empty for none
        QTest::addColumn<QString>("explanation");
        QTest::addColumn<QString>("shown");
        QTest::newRow("no annotation") << "" << "Protamine." << "Protamine.";
        // The annotation parses but has no insert text, so the plain explanation is shown as if
        // there were none.
        QTest::newRow("empty op list") << "[{}]" << "Protamine." << "Protamine.";
        // The inserts are joined in order, "Heparin " and "reversal", and the newline at the end
        // is dropped.
        QTest::newRow("ops win") << R"([{"insert":"Heparin "},{"insert":"reversal\n"}])" << "Protamine." << "Heparin reversal";
        // Valid JSON whose ops are a number and not a list falls back to the explanation without
        // failing.
        QTest::newRow("unreadable ops") << R"({"ops":1})" << "Protamine." << "Protamine.";
        // An explanation made of spaces counts as missing, so the reader gets the fixed sentence
        // and not a blank area.
        QTest::newRow("nothing at all") << "[{}]" << "  " << "No explanation available";
    }
    void explanationSources() {
        QFETCH(QString, annotation);
        QFETCH(QString, explanation);
        std::optional<Json> data;
        // An empty cell leaves the optional unset, which is a different case from an annotation
        // that parses but holds no text.
        if (!annotation.isEmpty()) data = json_kit::parse(annotation.toUtf8());
        QTEST(daily_review_rules::explanationText(data, explanation), "shown");
    }

    // The pieces start above the top edge and have fallen below the bottom one after the run.
    void confettiFalls() {
        // The fixed seed gives the same 60 pieces on every run, so a failure can be repeated.
        QRandomGenerator random(42);
        for (int i = 0; i < 60; ++i) {
            const auto p = daily_review_rules::randomParticle(random);
            QVERIFY(p.start.y() < 0);
            // The sideways drift is at most 0.2 either way; the tiny extra absorbs rounding in the
            // subtraction.
            QVERIFY(std::abs(p.end.x() - p.start.x()) <= 0.2 + 1e-9);
            // Six is a possible size and 14 is not, as the upper end of the range is open.
            QVERIFY(p.size >= 6 && p.size < 14);
            // The second argument is how far the run has come, from 0 to 1, and the last two are
            // the width and height of the area.
            QVERIFY(daily_review_rules::particlePosition(p, 0, 400, 800).y() < 0);
            QVERIFY(daily_review_rules::particlePosition(p, 1, 400, 800).y() > 800);
        }
        QCOMPARE(daily_review_rules::confettiAlpha(0), 255);
        // At the end 153 of 255 is left, which is 60%. The pieces are still visible then, so they
        // have to be below the bottom edge by that time or they would vanish in plain view.
        QCOMPARE(daily_review_rules::confettiAlpha(1), 153);
    }
};

REGISTER_TEST(SolutionAidsRulesTest);
#include "solution_aids_rules_test.moc"
