/*
 * Pins the numbers and wording that the notes_home functions derive from category counts, recent
 * notes, a study plan and review counts. Most slots are paired with a "_data" slot: Qt Test runs
 * the test once per row, and QFETCH reads each column by name, so names and types must match in
 * both places. seenEntry and categoryOf build the inputs, and calls that depend on time take
 * figuresNow() as an argument, so an expected age does not drift with the day of the run. The
 * class has no fields, so the slots share no state and can run in any order.
 */
#include <QTest>

#include "app/modules/notes_library/store/notes_home_figures.h"
#include "tests/support/test_registry.h"

namespace {

// Noon on a Wednesday, local time: every age below counts back from here.
QDateTime figuresNow() { return QDateTime(QDate(2026, 1, 7), QTime(12, 0)); }

// The id doubles as the title, which lets the tests compare plain lists of ids. The age is
// subtracted from the fixed clock, so a negative value gives a time in the future (-30 is
// 12:00:30), and nullopt leaves lastSeenAt as the model initialises it.
RecentNoteEntry seenEntry(const QString& id, std::optional<qint64> secondsAgo, bool completed = false) {
    RecentNoteEntry e;
    e.titleId = id;
    e.title = id;
    e.isCompleted = completed;
    if (secondsAgo) e.lastSeenAt = figuresNow().addSecs(-*secondsAgo);
    return e;
}

// A count of 0 is a present value here, unlike nullopt. The sid is not set, so a test that must
// tell categories apart has to fill it in itself.
NotesCategoryModel categoryOf(std::optional<qint64> notes, std::optional<qint64> done, qint64 progress = 0,
                              qint64 bookmarks = 0) {
    NotesCategoryModel c;
    c.Notes = notes;
    c.completedPdfCount = done;
    c.progressCount = progress;
    c.bookmarkPdfCount = bookmarks;
    return c;
}

// Seconds in 24 hours. Counting from noon leaves twelve hours of slack on either side, so a
// one-hour clock change cannot push an age of whole days onto another date. Being qint64, a
// product such as 3 * kDay fits a qint64 column without a cast.
constexpr qint64 kDay = 86'400;

}  // namespace

// The notes home's figures on a fixed clock.
class NotesHomeFiguresTest : public QObject {
    Q_OBJECT
private slots:
    void progress_data() {
        QTest::addColumn<QList<qint64>>("notesAndDone");  // pairs
        QTest::addColumn<int>("percent");
        QTest::addColumn<QString>("subtitle");
        // With no categories the total is zero: the expected percent is a plain 0, and a prompt
        // takes the place of the "done / total" line.
        QTest::newRow("empty catalogue") << QList<qint64>{} << 0 << "Start today";
        // Sums over both categories: 10 + 20 = 30 notes and 4 + 8 = 12 done, and 12 / 30 is 40%.
        // Averaging would not be told apart here, since each category is also at 40%.
        QTest::newRow("12 of 30") << QList<qint64>{10, 4, 20, 8} << 40 << "40% · 12 / 30 notes";
        // 5 / 1000 is 0.5%, the exact tie, so this row and the next fix the rounding from both
        // sides.
        QTest::newRow("half a percent rounds up") << QList<qint64>{1000, 5} << 1 << "1% · 5 / 1000 notes";
        QTest::newRow("0.4 percent rounds down") << QList<qint64>{1000, 4} << 0 << "0% · 4 / 1000 notes";
        // More done than published: the ring stops at 100 but the count shows as summed.
        QTest::newRow("over-complete") << QList<qint64>{2, 3} << 100 << "100% · 3 / 2 notes";
    }
    void progress() {
        QFETCH(QList<qint64>, notesAndDone);
        QFETCH(int, percent);
        QFETCH(QString, subtitle);
        QList<NotesCategoryModel> categories;
        // Takes the list two values at a time as notes, then done. The i + 1 bound means an empty
        // list gives no categories and an odd last value would be ignored rather than read past
        // the end.
        for (int i = 0; i + 1 < notesAndDone.size(); i += 2) categories << categoryOf(notesAndDone[i], notesAndDone[i + 1]);
        const notes_home::Progress p = notes_home::progressOf(categories);
        QCOMPARE(p.percent, percent);
        QCOMPARE(notes_home::progressSubtitle(p), subtitle);
    }

    void streak_data() {
        QTest::addColumn<QList<qint64>>("daysAgo");  // -1: no last-seen time
        QTest::addColumn<int>("streak");
        QTest::newRow("nothing") << QList<qint64>{} << 0;
        QTest::newRow("today only") << QList<qint64>{0} << 1;
        QTest::newRow("three days to today") << QList<qint64>{0, 1, 2} << 3;
        // Nothing was read today, yet the run ending yesterday stands: 6 and 5 January give 2.
        QTest::newRow("yesterday still counts") << QList<qint64>{1, 2} << 2;
        // The two days adjoin each other, but the newest is 5 January, two days before the clock,
        // so the run has already ended and the result is 0, not 2.
        QTest::newRow("gap of two days breaks") << QList<qint64>{2, 3} << 0;
        QTest::newRow("entries without time skipped") << QList<qint64>{-1, 0} << 1;
    }
    void streak() {
        QFETCH(QList<qint64>, daysAgo);
        QFETCH(int, streak);
        QList<RecentNoteEntry> recents;
        // A negative number becomes an entry with no last-seen time; any other becomes noon that
        // many days back, so 2 is noon on 5 January.
        for (qint64 d : daysAgo)
            recents << seenEntry(QString::number(d), d < 0 ? std::optional<qint64>() : std::optional<qint64>(d * kDay));
        QCOMPARE(notes_home::readingStreak(recents, figuresNow()), streak);
    }

    // Unfinished notes of 7+ days: "due" first, oldest first, five at most.
    void retention() {
        // The order is mixed so that the result depends on sorting. Six entries qualify (7, 9, 15,
        // 20, 21 and 30 days), one more than the cap. "done" is the oldest of all and would come
        // first if finished notes were not left out.
        const QList<RecentNoteEntry> recents{
            seenEntry("fresh", 6 * kDay),        seenEntry("fade7", 7 * kDay),  seenEntry("due21", 21 * kDay),
            seenEntry("done", 40 * kDay, true),  seenEntry("fade15", 15 * kDay), seenEntry("due30", 30 * kDay),
            seenEntry("notime", std::nullopt),   seenEntry("fade20", 20 * kDay), seenEntry("fade9", 9 * kDay)};
        QStringList order;
        QStringList levels;
        for (const auto& row : notes_home::retentionDueList(recents, figuresNow())) {
            order << row.entry.titleId;
            // Whatever is not "due" is written as "fading", so a further level added to the enum
            // would pass here under that name.
            levels << (row.level == notes_home::RetentionLevel::due ? "due" : "fading");
        }
        // The cap drops from the young end: "fade7" qualifies by age but is the sixth in line.
        QCOMPARE(order, (QStringList{"due30", "due21", "fade20", "fade15", "fade9"}));
        QCOMPARE(levels, (QStringList{"due", "due", "fading", "fading", "fading"}));
        // Under the cap of five every boundary shows: 6 days is not listed, exactly 7 is
        // fading, exactly 21 is due.
        const QList<RecentNoteEntry> few{seenEntry("fresh6", 6 * kDay), seenEntry("fade7", 7 * kDay), seenEntry("fade8", 8 * kDay),
                                         seenEntry("fade20", 20 * kDay), seenEntry("due21", 21 * kDay)};
        // Both lists are reused, so without clearing them the second comparison would see the five
        // earlier rows in front of the new ones.
        order.clear();
        levels.clear();
        for (const auto& row : notes_home::retentionDueList(few, figuresNow())) {
            order << row.entry.titleId;
            levels << (row.level == notes_home::RetentionLevel::due ? "due" : "fading");
        }
        QCOMPARE(order, (QStringList{"due21", "fade20", "fade8", "fade7"}));
        QCOMPARE(levels, (QStringList{"due", "fading", "fading", "fading"}));
        QCOMPARE(notes_home::retentionAge(seenEntry("a", kDay), figuresNow()), QStringLiteral("1 day ago"));
        QCOMPARE(notes_home::retentionAge(seenEntry("a", 9 * kDay), figuresNow()), QStringLiteral("9 days ago"));
        // A note with no last-seen time has no age to word. QCOMPARE treats a null and an empty
        // QString as equal, so either result passes.
        QCOMPARE(notes_home::retentionAge(seenEntry("a", std::nullopt), figuresNow()), QString());
    }

    void planSummary() {
        practice_plans::StudyPlan plan;
        // 20 + 15 + 10 gives the 45 minutes expected below.
        for (qint64 m : {20, 15, 10}) {
            practice_plans::StudyPlanItem item;
            item.estMinutes = m;
            plan.items << item;
        }
        QCOMPARE(notes_home::planSummary(plan, false), QStringLiteral("3 steps · ~45m"));
        // Shrinking keeps the first item, the one of 20 minutes, which also brings out the
        // singular "step".
        plan.items.resize(1);
        // The flag is true here and the summary still shows the plan: it only matters when there
        // is no plan, as the next two checks show.
        QCOMPARE(notes_home::planSummary(plan, true), QStringLiteral("1 step · ~20m"));
        QCOMPARE(notes_home::planSummary(std::nullopt, true), QStringLiteral("Personalizing..."));
        QCOMPARE(notes_home::planSummary(std::nullopt, false), QStringLiteral("Tap to see today's plan"));
    }

    void srsBanner_data() {
        QTest::addColumn<qint64>("due");
        QTest::addColumn<qint64>("reviewed");
        QTest::addColumn<qint64>("streak");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("headline");
        QTest::addColumn<QString>("second");
        // A streak of 4 alone does not bring up the banner. The two texts are placeholders,
        // because srsBanner returns before comparing them for a hidden row.
        QTest::newRow("nothing due, nothing reviewed") << qint64(0) << qint64(0) << qint64(4) << false << QString() << QString();
        QTest::newRow("one due, no streak") << qint64(1) << qint64(0) << qint64(0) << true << "1 card due today"
                                            << "Tap to start your daily review · 25 target";
        QTest::newRow("many due, streak") << qint64(7) << qint64(2) << qint64(3) << true << "7 cards due today"
                                          << "Keep your 3-day streak alive";
        QTest::newRow("caught up, no streak") << qint64(0) << qint64(3) << qint64(0) << true << "All caught up · 3 reviewed today"
                                              << "Add cards from the Recall sheet to grow your stack";
        QTest::newRow("caught up, streak of one") << qint64(0) << qint64(3) << qint64(1) << true
                                                  << "All caught up · 3 reviewed today" << "1-day streak — come back tomorrow";
    }
    // The banner is there while cards are due or some were reviewed; its lines follow the
    // server's review streak.
    void srsBanner() {
        QFETCH(qint64, due);
        QFETCH(qint64, reviewed);
        QFETCH(qint64, streak);
        QFETCH(bool, shown);
        QFETCH(QString, headline);
        QFETCH(QString, second);
        SrsDueCount counts;
        counts.dueToday = due;
        counts.reviewedToday = reviewed;
        counts.streakDays = streak;
        // Fixed for all rows; it surfaces only in the second line of "one due, no streak", as "25
        // target".
        counts.dailyTarget = 25;
        const notes_home::SrsBannerTexts texts = notes_home::srsBannerTexts(counts);
        QCOMPARE(texts.shown, shown);
        // Compared before the early return, so the flag is checked for hidden rows too. It follows
        // the due count alone: a shown "caught up" banner has it false.
        QCOMPARE(texts.due, due > 0);
        if (!shown) return;
        QCOMPARE(texts.headline, headline);
        QCOMPARE(texts.second, second);
    }

    // Ten subjects: the six least read, least first; one half exactly is not yet "good".
    void coverage() {
        QList<NotesCategoryModel> categories;
        // Shares by index: 90, 0, 51, 50, 0, 100, 120, 20, 30 and 80 percent. Index 4 has no notes
        // at all and is expected to count as 0%, not to be skipped.
        const QList<QPair<qint64, qint64>> counts{{10, 9}, {10, 0}, {100, 51}, {10, 5}, {0, 0}, {10, 10},
                                                  {10, 12}, {10, 2}, {10, 3}, {10, 8}};
        for (int i = 0; i < counts.size(); ++i) {
            NotesCategoryModel c = categoryOf(counts[i].first, counts[i].second);
            // The position serves as the id, so the order compared below reads as indexes into
            // counts.
            c.sid = QString::number(i);
            categories << c;
        }
        const QList<notes_home::CoverageRow> rows = notes_home::coverageRows(categories);
        QStringList order, percents, good;
        for (const auto& r : rows) {
            order << r.category.sid.value_or(QString());
            percents << QString::number(r.percent);
            good << (r.good ? "g" : "-");
        }
        // Indexes 1 and 4 tie at 0% and are expected in their input order, so the sort must not
        // swap equals. Indexes 9, 0, 5 and 6, from 80% up, fall outside the six.
        QCOMPARE(order, (QStringList{"1", "4", "7", "8", "3", "2"}));
        QCOMPARE(percents, (QStringList{"0", "0", "20", "30", "50", "51"}));
        QCOMPARE(good, (QStringList{"-", "-", "-", "-", "-", "g"}));
        // An over-complete subject is clamped for its bar but sorted by its own share.
        const QList<notes_home::CoverageRow> few = notes_home::coverageRows({categoryOf(10, 12), categoryOf(10, 10)});
        QCOMPARE(few.at(0).percent, 100);
        // Both rows show 100 percent, so only the done count tells them apart: 10 / 10 is 1.0 and
        // sorts ahead of 12 / 10 at 1.2. Sorting by the clamped percent would make them a tie and
        // leave 12 in front.
        QCOMPARE(few.at(0).category.completedPdfCount, std::optional<qint64>(10));
    }

    void filters_data() {
        QTest::addColumn<int>("notes");
        QTest::addColumn<int>("done");
        QTest::addColumn<int>("inProgress");
        QTest::addColumn<int>("bookmarks");
        QTest::addColumn<QString>("categoryShows");     // letters a b i c: all, bookmarked, inProgress, completed
        QTest::addColumn<QString>("subcategoryShows");
        QTest::newRow("untouched") << 4 << 0 << 0 << 0 << "a" << "a";
        // The row where the two rules part: three notes begun and none finished is in progress for
        // a category but not for a subcategory.
        QTest::newRow("opened, none done") << 4 << 0 << 3 << 0 << "ai" << "a";
        QTest::newRow("some done") << 4 << 1 << 2 << 1 << "abi" << "abi";
        QTest::newRow("all done") << 4 << 4 << 0 << 0 << "ac" << "ac";
        // Done equals notes here, 0 of 0, but a subject without notes must not count as completed.
        QTest::newRow("empty subject") << 0 << 0 << 0 << 0 << "a" << "a";
    }
    // The category rule counts "progressCount"; the subcategory rule does not.
    void filters() {
        QFETCH(int, notes);
        QFETCH(int, done);
        QFETCH(int, inProgress);
        QFETCH(int, bookmarks);
        QFETCH(QString, categoryShows);
        QFETCH(QString, subcategoryShows);
        const NotesCategoryModel c = categoryOf(notes, done, inProgress, bookmarks);
        NotesSubCategoryModel s;
        s.Notes = notes;
        // The two models spell this field differently: completPdfCount here, completedPdfCount in
        // NotesCategoryModel.
        s.completPdfCount = done;
        s.progressCount = inProgress;
        s.bookmarkPdfCount = bookmarks;
        using F = notes_home::CategoryFilter;
        // Letters are appended in this order, so the expected strings in the rows must keep it:
        // "abi", never "bai".
        const QList<QPair<QChar, F>> filters{{'a', F::all}, {'b', F::bookmarked}, {'i', F::inProgress}, {'c', F::completed}};
        QString category, subcategory;
        for (const auto& [letter, filter] : filters) {
            if (notes_home::categoryPasses(c, filter)) category += letter;
            if (notes_home::subcategoryPasses(s, filter)) subcategory += letter;
        }
        QCOMPARE(category, categoryShows);
        QCOMPARE(subcategory, subcategoryShows);
    }

    void recentTexts_data() {
        QTest::addColumn<qint64>("secondsAgo");
        QTest::addColumn<bool>("completed");
        QTest::addColumn<QString>("relative");
        QTest::addColumn<QString>("action");
        QTest::newRow("future") << qint64(-30) << false << "just now" << "Resume";
        // Units are cut, not rounded: 90 seconds is one whole minute. In the same way 13 days, in
        // the last row, is still "1w ago".
        QTest::newRow("90 s") << qint64(90) << false << "1m ago" << "Resume";
        QTest::newRow("59 min") << qint64(59 * 60) << false << "59m ago" << "Resume";
        // 25 hours back is 11:00 on 6 January, the day before the clock's date.
        QTest::newRow("25 h") << qint64(25 * 3600) << true << "yesterday" << "Quiz";
        QTest::newRow("3 days, completed") << 3 * kDay << true << "3d ago" << "Quiz";
        QTest::newRow("6 days") << 6 * kDay << false << "6d ago" << "Resume";
        // A completed note asks for "Quiz" at 3 days and "Review" at 10; the rows do not fix where
        // between them the change falls. An unfinished note stays at "Resume" even at 13 days.
        QTest::newRow("10 days, completed") << 10 * kDay << true << "1w ago" << "Review";
        QTest::newRow("13 days") << 13 * kDay << false << "1w ago" << "Resume";
    }
    void recentTexts() {
        QFETCH(qint64, secondsAgo);
        QFETCH(bool, completed);
        QFETCH(QString, relative);
        QFETCH(QString, action);
        const RecentNoteEntry e = seenEntry("n", secondsAgo, completed);
        QCOMPARE(notes_home::relativeTime(e.lastSeenAt, figuresNow()), relative);
        QCOMPARE(notes_home::actionLabel(e, figuresNow()), action);
        // Keyed by the action label, so each row checks that icon and label change together.
        const QHash<QString, QString> icons{{"Resume", "play_arrow"}, {"Quiz", "quiz"}, {"Review", "psychology"}};
        QCOMPARE(notes_home::actionIcon(e, figuresNow()), icons.value(action));
    }

    void stampAndBreadcrumb() {
        QCOMPARE(notes_home::fullStamp(QDateTime(QDate(2026, 1, 5), QTime(15, 7))), QStringLiteral("Mon, 5 Jan · 3:07 PM"));
        // Midnight's hour 0 is written as 12 AM, while 12:30 in the next check stays 12 with PM.
        QCOMPARE(notes_home::fullStamp(QDateTime(QDate(2026, 1, 5), QTime(0, 5))), QStringLiteral("Mon, 5 Jan · 12:05 AM"));
        QCOMPARE(notes_home::fullStamp(QDateTime(QDate(2026, 1, 6), QTime(12, 30))), QStringLiteral("Tue, 6 Jan · 12:30 PM"));
        QCOMPARE(notes_home::fullStamp(std::nullopt), QString());
        RecentNoteEntry e = seenEntry("Heart failure", 0);
        e.categoryName = QStringLiteral("Cardiology");
        e.subcategoryName = QStringLiteral("Failure");
        e.topicName = QStringLiteral("Heart failure");
        // The topic repeats the note's title, so it is left out; once it differs, as "HFpEF" does
        // below, it becomes the third part.
        QCOMPARE(notes_home::breadcrumb(e), QStringLiteral("Cardiology · Failure"));
        e.topicName = QStringLiteral("HFpEF");
        QCOMPARE(notes_home::breadcrumb(e), QStringLiteral("Cardiology · Failure · HFpEF"));
        QCOMPARE(notes_home::breadcrumb(seenEntry("x", 0)), QString());
    }

    void priorityColour_data() {
        QTest::addColumn<QString>("text");
        // qint64 holds every 32-bit colour as a positive number, which leaves -1 free to mean that
        // no colour is expected.
        QTest::addColumn<qint64>("argb");  // -1: none
        // Surrounding spaces and the hash are dropped, and six digits get a full FF alpha in
        // front. With eight digits, as in the next row, the first two are the alpha.
        QTest::newRow("hash and six") << " #E5534B " << qint64(0xFFE5534B);
        QTest::newRow("eight with alpha") << "80112233" << qint64(0x80112233);
        QTest::newRow("four digits") << "#ABCD" << qint64(-1);
        QTest::newRow("not hex") << "#GGGGGG" << qint64(-1);
        QTest::newRow("empty") << "" << qint64(-1);
    }
    void priorityColour() {
        QFETCH(QString, text);
        QFETCH(qint64, argb);
        const std::optional<quint32> c = notes_home::priorityColor(text);
        QCOMPARE(c.has_value(), argb >= 0);
        // Rows expecting no colour end with the has_value check above, since there is nothing to
        // dereference.
        if (c) QCOMPARE(qint64(*c), argb);
    }

    void donut_data() {
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("done");
        QTest::addColumn<int>("inProgress");
        QTest::addColumn<bool>("complete");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("says");
        // A note in progress counts as half: (1 + 2 × 0.5) / 4 is 50%.
        QTest::newRow("weighted half") << 4 << 1 << 2 << false << "50" << "50% read · 1 of 4 notes finished, 2 in progress";
        // 0.5 / 4 is 12.5%, which rounds up to 13 in both the label and the sentence.
        QTest::newRow("one begun") << 4 << 0 << 1 << false << "13" << "13% read · 0 of 4 notes finished, 1 in progress";
        QTest::newRow("all done") << 4 << 4 << 0 << true << "" << "4 of 4 notes read";
        QTest::newRow("one note done") << 1 << 1 << 0 << true << "" << "1 of 1 note read";
        QTest::newRow("untouched") << 4 << 0 << 0 << false << "·" << "0% read · 0 of 4 notes finished, 0 in progress";
        // With a total of 0 the three begun notes have nothing to be a share of: the figure stays
        // at 0% and the donut is not complete, although done equals total.
        QTest::newRow("no notes") << 0 << 0 << 3 << false << "·" << "0% read · 0 of 0 notes finished, 3 in progress";
    }
    void donut() {
        QFETCH(int, total);
        QFETCH(int, done);
        QFETCH(int, inProgress);
        QFETCH(bool, complete);
        QFETCH(QString, label);
        QFETCH(QString, says);
        const notes_home::Donut d = notes_home::donutOf(total, done, inProgress);
        QCOMPARE(d.complete, complete);
        QCOMPARE(d.label, label);
        QCOMPARE(d.says, says);
    }
};

REGISTER_TEST(NotesHomeFiguresTest);
#include "notes_home_figures_test.moc"
