/*
 * Checks the bookmark_rules functions directly, with literal input and expected output, so no
 * store, network or clock takes part. In most tests a slot ending in _data fills a table, and Qt
 * Test then runs the slot of the same name once for each row, fetching the columns by name. The
 * remaining slots hold their cases inline. The two helpers above the class build rows and options
 * with just the fields a case needs, and everything else stays at its default.
 */
#include <QTest>

#include "tests/support/test_registry.h"

#include "app/modules/bookmarks/store/bookmark_rules.h"

namespace {

using BrRow = bookmark_rules::Row;

// Leaving out correct gives a row with no result at all, which the mode filter must tell apart
// from a wrong answer.
BrRow brRow(QString text, std::optional<bool> correct = std::nullopt) {
    BrRow r;
    r.questionText = std::move(text);
    r.isCorrect = correct;
    return r;
}

solution_reports_model::Options brOption(const char* value, const char* title) {
    solution_reports_model::Options o;
    o.value = QString::fromLatin1(value);
    o.answerTitle = QString::fromLatin1(title);
    return o;
}

}  // namespace

// The bookmark screens' rules: stem cleaning, option colouring, the pager's positions, the
// texts of labels and ages, the AI prompt and the revision's gathering.
class BookmarkRulesTest : public QObject {
    Q_OBJECT
private slots:
    // Each text goes through both cleaners because they differ on a double hyphen: listPreview
    // turns it into a bullet, stripMarkers leaves it alone.
    void stemCleaning_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("preview");   // the question list
        QTest::addColumn<QString>("stripped");  // read cards and flashcards
        // The line breaks after the marker go with it, so a stem that is nothing but a marker ends
        // up empty instead of as blank lines.
        QTest::newRow("marker only") << "----Case----\n\n\n" << "" << "";
        QTest::newRow("case then stem") << "----Case 1----\nA man of 40.\n\n\nWhat next?" << "A man of 40.\nWhat next?"
                                        << "A man of 40.\nWhat next?";
        QTest::newRow("double hyphen") << "beta--blocker" << "beta•blocker" << "beta--blocker";
        QTest::newRow("three breaks") << "a\n\n\nb" << "a\nb" << "a\nb";
        // The marker shares its line with other text, so neither function removes it. listPreview
        // then replaces its hyphens pair by pair, which is why four hyphens become two bullets.
        QTest::newRow("marker inside a line stays") << "x ----y---- z" << "x ••y•• z" << "x ----y---- z";
    }
    void stemCleaning() {
        QFETCH(QString, text);
        QFETCH(QString, preview);
        QFETCH(QString, stripped);
        QCOMPARE(bookmark_rules::listPreview(text), preview);
        QCOMPARE(bookmark_rules::stripMarkers(text), stripped);
    }

    // The review's stem: cut at image markers, tab-indented bullets spaced by depth.
    void stemSegments_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("segments");
        QTest::newRow("no markers") << "Stem" << QStringList{"Stem"};
        // One tab before the hyphens becomes five spaces before the bullet.
        QTest::newRow("tab bullet inside") << "Signs:\n\t--fever" << QStringList{"Signs:\n     •fever"};
        // At the very start of a segment the indent is dropped and the bullet comes first.
        QTest::newRow("tab bullet first") << "\t--fever" << QStringList{"•fever"};
        // Each further tab adds six spaces: 5 for one tab, 11 for two, 17 for three, that is 6 *
        // tabs - 1.
        QTest::newRow("deep bullets") << "x\n\t\t--a\n\t\t\t--b" << QStringList{QStringLiteral("x\n") + QString(11, ' ') + "•a\n" + QString(17, ' ') + "•b"};
        QTest::newRow("words") << "beta--blocker" << QStringList{"beta•blocker"};
        // Here a marker in the middle of a line does count, unlike in stemCleaning. It splits the
        // stem in two, and the spaces that stood next to it are trimmed from both parts.
        QTest::newRow("image marker") << "Look ----img---- then" << QStringList{"Look", "then"};
    }
    void stemSegments() {
        QFETCH(QString, text);
        QFETCH(QStringList, segments);
        QCOMPARE(bookmark_rules::stemSegments(text), segments);
    }

    // Wrong B with key A; right A; a guess; a missing percentage.
    void optionColouring_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("guess");
        // The tone is stored as an int and the enum is cast on both sides, here and in the
        // comparison.
        QTest::addColumn<int>("tone");
        QTest::addColumn<QString>("share");
        using T = bookmark_rules::OptionTone;
        // The key is shown as correct even though B was picked. The slot fixes the key at A and
        // the percentage at 40 for the whole table.
        QTest::newRow("key") << "A" << "B" << "" << int(T::correct) << "40% Got this answer correct";
        QTest::newRow("picked wrong") << "B" << "B" << "" << int(T::wrong) << "40% Marked this incorrect";
        QTest::newRow("other") << "C" << "B" << "" << int(T::neutral) << "40% Marked this";
        // The guess changes the tone but not the wording: shareLine is not given the guess, so D
        // reads like any other option that was not picked.
        QTest::newRow("guess") << "D" << "B" << "D" << int(T::guess) << "40% Marked this";
        QTest::newRow("key picked") << "A" << "A" << "" << int(T::correct) << "40% Got this answer correct";
    }
    void optionColouring() {
        QFETCH(QString, value);
        QFETCH(QString, selected);
        QFETCH(QString, guess);
        QFETCH(int, tone);
        QFETCH(QString, share);
        QCOMPARE(int(bookmark_rules::optionTone(value, QStringLiteral("A"), selected, guess)), tone);
        QCOMPARE(bookmark_rules::shareLine(value, QStringLiteral("A"), selected, QStringLiteral("40")).text, share);
        // C is neither the key nor the selected option in any row, so the wording stays the same
        // throughout, and a missing percentage reads as 0%.
        QCOMPARE(bookmark_rules::shareLine(QStringLiteral("C"), QStringLiteral("A"), selected, std::nullopt).text, QStringLiteral("0% Marked this"));
    }

    // Each tone's text and frame colours in both themes, and the share line's colour.
    void optionColours_data() {
        // The theme changes just the text colour of guess and neutral; correct and wrong look the
        // same in both. The share colour takes no theme, and guess and neutral use the same one.
        QTest::addColumn<int>("tone");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<quint32>("text");
        QTest::addColumn<quint32>("frame");
        QTest::addColumn<quint32>("share");
        using T = bookmark_rules::OptionTone;
        QTest::newRow("correct light") << int(T::correct) << false << 0xFF32A545u << 0xFF329B62u << 0xFF32A545u;
        QTest::newRow("correct dark") << int(T::correct) << true << 0xFF32A545u << 0xFF329B62u << 0xFF32A545u;
        QTest::newRow("wrong light") << int(T::wrong) << false << 0xFFFF5959u << 0xFFFF0000u << 0xFFFF5959u;
        QTest::newRow("wrong dark") << int(T::wrong) << true << 0xFFFF5959u << 0xFFFF0000u << 0xFFFF5959u;
        QTest::newRow("guess light") << int(T::guess) << false << 0xFF795548u << 0xFF795548u << 0xFFFF9F59u;
        QTest::newRow("guess dark") << int(T::guess) << true << 0xFFF5F6FAu << 0xFF795548u << 0xFFFF9F59u;
        // The frame is written 0u because Qt Test requires a streamed value to have exactly the
        // column's type, and a plain 0 would be an int.
        QTest::newRow("plain light") << int(T::neutral) << false << 0xFF000000u << 0u << 0xFFFF9F59u;
        QTest::newRow("plain dark") << int(T::neutral) << true << 0xFFF5F6FAu << 0u << 0xFFFF9F59u;
    }
    void optionColours() {
        QFETCH(int, tone);
        QFETCH(bool, dark);
        const auto t = bookmark_rules::OptionTone(tone);
        const bookmark_rules::OptionColours c = bookmark_rules::optionColours(t, dark);
        // QTEST compares with the named column of the current row, so these three need no QFETCH.
        QTEST(c.text, "text");
        QTEST(c.frame, "frame");
        QTEST(bookmark_rules::shareColour(t), "share");
    }

    // Positions count from 0, so 11 is the last of 12. A step past either end stays where it is
    // instead of wrapping round.
    void pager_data() {
        QTest::addColumn<bool>("forward");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("expected");
        QTest::addColumn<bool>("locked");
        QTest::newRow("next") << true << 3 << 12 << 4 << false;
        QTest::newRow("next on the last") << true << 11 << 12 << 11 << false;
        QTest::newRow("previous") << false << 3 << 12 << 2 << false;
        // Standing on the first question is not enough to lock the previous button; the next row
        // shows the lock when there is a single question.
        QTest::newRow("previous on the first") << false << 0 << 12 << 0 << false;
        QTest::newRow("previous on one question") << false << 0 << 1 << 0 << true;
    }
    void pager() {
        QFETCH(bool, forward);
        QFETCH(int, index);
        QFETCH(int, count);
        QFETCH(int, expected);
        QFETCH(bool, locked);
        const bookmark_rules::PagerStep step = forward ? bookmark_rules::next(index, count) : bookmark_rules::previous(index, count);
        QCOMPARE(step.index, expected);
        QCOMPARE(step.previousLocked, locked);
    }

    // Removal keeps the position within the shorter list; the header pads to two digits.
    void pagerAfterRemovalAndHeader() {
        // The last of three was removed while it was open: position 2 no longer exists among two
        // rows, so the pager falls back to 1.
        QCOMPARE(bookmark_rules::clampedIndex(2, 2), 1);
        QCOMPARE(bookmark_rules::clampedIndex(0, 2), 0);
        // An empty list gives 0, which is not a valid position there, so a caller must still check
        // the count before reading a row.
        QCOMPARE(bookmark_rules::clampedIndex(5, 0), 0);
        // The header counts from 1, so index 3 shows as 04. Padding is a minimum width, and larger
        // numbers are not cut.
        QCOMPARE(bookmark_rules::pagerHeader(3, 12), QStringLiteral("Q - 04/12"));
        QCOMPARE(bookmark_rules::pagerHeader(11, 120), QStringLiteral("Q - 12/120"));
    }

    // The cards' lines: an attempt's bookmarks and (above 0) attempts, an exam's questions, and
    // a category's date on the day it was given in.
    void cardLines_data() {
        // The lines are computed while the table is being built, so the slot below has nothing to
        // call and just compares two strings.
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("expected");
        // The attempt count is passed as a JSON value, so it may be an integer, a real or
        // something that is no number at all.
        const auto attempts = [](std::optional<qint64> b, std::optional<Json> a) { return bookmark_rules::attemptLine(b, a); };
        QTest::newRow("one bookmark, no attempt count") << attempts(1, std::nullopt) << "1 bookmark";
        QTest::newRow("no bookmark count, 0 attempts") << attempts(std::nullopt, Json(0)) << "0 bookmarks";
        QTest::newRow("one attempt") << attempts(3, Json(1)) << "3 bookmarks · 1 attempt";
        // A real such as 2.0 is printed as a whole number and takes the plural.
        QTest::newRow("two attempts as a real") << attempts(2, Json(2.0)) << "2 bookmarks · 2 attempts";
        // Text that looks like a number is not converted; the attempts part is left out, as it is
        // for a missing count.
        QTest::newRow("attempts not a number") << attempts(2, Json("3")) << "2 bookmarks";
        QTest::newRow("exam with one") << bookmark_rules::examQuestionsLine(1) << "1 question";
        QTest::newRow("exam with none") << bookmark_rules::examQuestionsLine(0) << "0 questions";
        QTest::newRow("exam without a count") << bookmark_rules::examQuestionsLine(std::nullopt) << "0 questions";
        QTest::newRow("exam with twelve") << bookmark_rules::examQuestionsLine(12) << "12 questions";
        // Half past eleven in the evening UTC is already the next day further east, yet the card
        // must show the 5th, so the date is not moved to local time.
        QTest::newRow("date late in the UTC evening") << bookmark_rules::createdDate(QStringLiteral("2024-03-05T23:30:00.000Z")) << "5 Mar 2024";
        QTest::newRow("date without a time zone") << bookmark_rules::createdDate(QStringLiteral("2024-11-21T08:00:00")) << "21 Nov 2024";
        // Text that is not a date is shown unchanged instead of being blanked.
        QTest::newRow("date that does not parse") << bookmark_rules::createdDate(QStringLiteral("last week")) << "last week";
        QTest::newRow("no date") << bookmark_rules::createdDate(QString()) << "";
    }
    void cardLines() {
        QFETCH(QString, line);
        QFETCH(QString, expected);
        QCOMPARE(line, expected);
    }

    void labels_data() {
        QTest::addColumn<qint64>("number");  // -1: missing
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("label");
        // Two spaces stand in front of a one-digit number and none in front of a three-digit one.
        // The cast to qint64 is needed to match the column type.
        QTest::newRow("7") << qint64(7) << 0 << "  Q 7";
        QTest::newRow("123") << qint64(123) << 0 << "Q 123";
        // Without a number the label falls back to the position, which counts from 0, so 4 becomes
        // Q 5.
        QTest::newRow("missing at 4") << qint64(-1) << 4 << "  Q 5";
    }
    void labels() {
        QFETCH(qint64, number);
        QFETCH(int, position);
        QFETCH(QString, label);
        QCOMPARE(bookmark_rules::questionLabel(number < 0 ? std::nullopt : std::optional<qint64>(number), position), label);
        // These two do not depend on the row: exactly one takes the singular, and zero takes the
        // plural.
        QCOMPARE(bookmark_rules::counted(1, QStringLiteral("question")), QStringLiteral("1 question"));
        QCOMPARE(bookmark_rules::counted(0, QStringLiteral("bookmark")), QStringLiteral("0 bookmarks"));
    }

    // Ages are rounded down to whole units: 90 seconds is 1 minute, 26 hours is 1 day and 13 days
    // is 1 week. A time in the future, as a device with a slow clock may see, reads as just now.
    void ages_data() {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("future") << qint64(-30) << "just now";
        QTest::newRow("90 s") << qint64(90) << "1m ago";
        QTest::newRow("5 min") << qint64(300) << "5m ago";
        QTest::newRow("26 h") << qint64(26 * 3600) << "1d ago";
        QTest::newRow("6 d") << qint64(6 * 86400) << "6d ago";
        QTest::newRow("13 d") << qint64(13 * 86400) << "1w ago";
    }
    void ages() {
        QFETCH(qint64, seconds);
        QFETCH(QString, text);
        // The current time is an argument of ago, so a fixed one keeps the results independent of
        // the machine's clock.
        const QDateTime now = QDateTime::fromString(QStringLiteral("2026-03-01T12:00:00Z"), Qt::ISODate);
        QCOMPARE(bookmark_rules::ago(now.addSecs(-seconds), now), text);
    }

    // A query of one character, counted after trimming, does not filter at all. That is why x
    // matches Cardiology although the name has no x in it.
    void searchNeedsTwoCharacters_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<bool>("matches");
        QTest::newRow("one") << "x" << true;
        QTest::newRow("one in spaces") << "  x " << true;
        QTest::newRow("capitals") << "CARD" << true;
        QTest::newRow("middle") << "diol" << true;
        QTest::newRow("none") << "neuro" << false;
    }
    void searchNeedsTwoCharacters() {
        QFETCH(QString, query);
        QFETCH(bool, matches);
        QCOMPARE(bookmark_rules::nameMatches(QStringLiteral("Cardiology"), query), matches);
        // An item without a name stays in the list as long as the query does not narrow, and drops
        // out once it does: kept for x, gone for CARD.
        QCOMPARE(bookmark_rules::nameMatches(std::nullopt, query), !bookmark_rules::narrows(query));
    }

    // The correct title is found by matching correctOption with an option's value, and the other
    // titles are joined with commas in their given order.
    void aiPromptAndOptions() {
        BrRow r = brRow(QStringLiteral("Drug of choice?"));
        r.correctOption = QStringLiteral("B");
        r.options = QList<solution_reports_model::Options>{brOption("A", "Aspirin"), brOption("B", "Heparin"), brOption("C", "Warfarin")};
        QCOMPARE(bookmark_rules::aiPrompt(r), QStringLiteral("Explain why Heparin is the answer to the Question Drug of choice? and why the "
                                                             "remaining Aspirin, Warfarin are not correct answer"));
        // No option has the value Z, so the title is left blank, which gives the double space
        // after why, and all three options count as remaining.
        r.correctOption = QStringLiteral("Z");
        QCOMPARE(bookmark_rules::aiPrompt(r), QStringLiteral("Explain why  is the answer to the Question Drug of choice? and why the "
                                                             "remaining Aspirin, Heparin, Warfarin are not correct answer"));
        // The text has four lettered lines even with two options; the missing ones keep their
        // letter and the space after it.
        r.options = QList<solution_reports_model::Options>{brOption("A", "One"), brOption("B", "Two")};
        QCOMPARE(bookmark_rules::optionsText(r), QStringLiteral("a) One\nb) Two\nc) \nd) "));
    }

    // Route words are matched with case: review is recognised, Review is not. An empty or unknown
    // mode falls back to the error book, and an unknown kind to regular.
    void revisionRoutes() {
        using M = bookmark_rules::RevisionMode;
        QCOMPARE(bookmark_rules::revisionModeFrom(QString()), M::errorBook);
        QCOMPARE(bookmark_rules::revisionModeFrom(QStringLiteral("Review")), M::errorBook);
        QCOMPARE(bookmark_rules::revisionModeFrom(QStringLiteral("review")), M::review);
        QCOMPARE(bookmark_rules::bookmarkKindFrom(QStringLiteral("master")), bookmark_rules::BookmarkKind::master);
        QCOMPARE(bookmark_rules::bookmarkKindFrom(QStringLiteral("Master")), bookmark_rules::BookmarkKind::regular);
        // The result is not the bare ratio: 18 over 16 is 112.5 percent, while 120 is expected.
        QCOMPARE(bookmark_rules::textScaleFor(18, 16), 120);
    }

    // Duplicates by text, the first copy kept; no text never counts; the error book keeps only
    // those answered wrongly (a missing result is not wrong).
    void gatheringAndModes() {
        QList<BrRow> all;
        // The same list of seen texts must be passed to each call, as it is what lets the second
        // batch recognise q1 from the first.
        QStringList seen;
        bookmark_rules::addUnseen(all, seen, {brRow("q1", false), brRow("", false), brRow("q2", true)});
        // The second q1 is dropped although its result differs, so the first copy's false remains.
        // With q2 and q3 that makes three rows, and the one without text is left out.
        bookmark_rules::addUnseen(all, seen, {brRow("q1", true), brRow("q3")});
        QCOMPARE(all.size(), 3);
        QCOMPARE(all[0].isCorrect, std::optional<bool>(false));
        // Just q1 is left: q2 was answered correctly and q3 has no result.
        QCOMPARE(bookmark_rules::forMode(all, bookmark_rules::RevisionMode::errorBook).size(), 1);
        QCOMPARE(bookmark_rules::forMode(all, bookmark_rules::RevisionMode::read).size(), 3);
    }
};

// The class uses Q_OBJECT inside a .cpp, so the moc output has to be included after the class
// definition.
REGISTER_TEST(BookmarkRulesTest);
#include "bookmark_rules_test.moc"
