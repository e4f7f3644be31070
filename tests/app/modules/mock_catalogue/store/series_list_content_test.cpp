/*
 * Checks the pure functions that turn series data into what the series list shows: header texts,
 * tab counts, curated groups, grouping mode, card texts, chips, colours and insight lines. Papers,
 * records and bundles are parsed from small JSON literals, so a key left out of a literal
 * exercises the fallback for absent data. Many functions take a paper together with a pointer to
 * its record, and a null pointer stands for a paper without one. Enum values travel through the
 * test tables as int and are cast back or compared as int.
 */
#include <QTest>

#include "app/modules/mock_catalogue/store/series_list_content.h"
#include "tests/support/test_metatypes.h"
#include "tests/support/test_registry.h"

using namespace series_list_content;
using series_list::SeriesTest;

namespace {
Paper seriesPaper(const Json& j) { return Paper::fromJson(j); }
SeriesTest record(const Json& j) { return SeriesTest::fromJson(j); }
// The parser expects the series object under a "series" key, so the rows can give the inner object
// alone.
SeriesListBundle bundle(const Json& series) { return SeriesListBundle::fromJson(Json{{"series", series}}); }
// A paper without an id shows as "?", so one that slipped into a group would fail the comparison
// instead of vanishing from it.
QStringList idsOf(const SeriesGroup& g) {
    QStringList out;
    for (const auto& p : g.papers) out << p.sId.value_or(QStringLiteral("?"));
    return out;
}
}  // namespace

// The series list's header, tabs, curated layout, cards and insight texts.
class SeriesListContentTest : public QObject {
    Q_OBJECT
private slots:
    void header_data() {
        QTest::addColumn<Json>("series");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("subtitle");
        QTest::newRow("blank name, no subtitle") << Json{{"name", "  "}} << "Choose Test" << "";
        // The text is trimmed but keeps its own capitals; since it already says mock exam, in
        // whatever case, no prefix is added.
        QTest::newRow("mock exam subtitle kept") << Json{{"name", "Grand"}, {"subtitle", " MOCK EXAM pack "}} << "Grand" << "MOCK EXAM pack";
        QTest::newRow("series dot kept") << Json{{"name", "G"}, {"subtitle", "Weekly series · 2025"}} << "G" << "Weekly series · 2025";
        QTest::newRow("plain subtitle prefixed") << Json{{"name", "G"}, {"subtitle", "Cardiology"}} << "G" << "Mock Exam Series · Cardiology";
        QTest::newRow("three books") << Json{{"name", "G"}, {"books", {"A", "B", "C"}}} << "G" << "Mock Exam Series · A + B + C";
        // Up to three books are written out. With four, the first two are named and the remainder
        // counted: 4 - 2 gives "+2".
        QTest::newRow("four books") << Json{{"name", "G"}, {"books", {"A", "B", "C", "D"}}} << "G" << "Mock Exam Series · A + B +2";
    }
    void header() {
        QFETCH(Json, series);
        // Held as an optional because title and subtitle also accept an absent bundle, which must
        // give the same texts as a blank name without a subtitle.
        const std::optional<SeriesListBundle> b = bundle(series);
        QTEST(title(b), "title");
        QTEST(subtitle(b), "subtitle");
        QCOMPARE(title(std::nullopt), QStringLiteral("Choose Test"));
        QCOMPARE(subtitle(std::nullopt), QString());
    }

    void tabs() {
        // Paper "a" has no isCompleted, so its attempt flag alone makes it completed. Paper "b"
        // has no flag and counts as remaining, the same as "c" with an explicit false, so 1
        // completed and 2 remaining add up to 3.
        const QList<Paper> papers{seriesPaper({{"_id", "a"}, {"isAttempt", true}}), seriesPaper({{"_id", "b"}}), seriesPaper({{"_id", "c"}, {"isAttempt", false}})};
        const TabCounts c = countsOf(papers);
        QCOMPARE(c.all, 3);
        QCOMPARE(c.completed, 1);
        QCOMPARE(c.remaining, 2);
        QCOMPARE(papersOf(papers, Tab::remaining).size(), 2);
        QCOMPARE(emptyFor(Tab::remaining).title, QStringLiteral("No active tests right now"));
        QCOMPARE(emptyFor(Tab::all).title, QStringLiteral("No tests available yet"));
    }

    // A paused attempt (attempted, not submitted) leaves its paper to do: not in "Completed",
    // not done in its group, not drawn as done.
    void pausedAttemptIsNotDone() {
        // An explicit isCompleted of false outweighs isAttempt: "a" was attempted but stays
        // remaining with "c", and "b" alone is completed.
        const QList<Paper> papers{seriesPaper({{"_id", "a"}, {"isAttempt", true}, {"isCompleted", false}}),
                                  seriesPaper({{"_id", "b"}, {"isAttempt", true}, {"isCompleted", true}}),
                                  seriesPaper({{"_id", "c"}, {"isAttempt", false}, {"isCompleted", false}})};
        const TabCounts c = countsOf(papers);
        QCOMPARE(c.completed, 1);
        QCOMPARE(c.remaining, 2);
        QCOMPARE(papersOf(papers, Tab::completed).size(), 1);
        QCOMPARE(papersOf(papers, Tab::completed).first().sId, std::optional<QString>(QStringLiteral("b")));
        // The braces fill a group by position, four strings and then the papers, so a change in
        // the field order of SeriesGroup breaks this call.
        QCOMPARE(progressOf({"k", "", "", "", papers}).done, 1);
        QCOMPARE(toneOf(papers.first(), nullptr), MockTone::accent);
    }

    // A paper named twice is placed once; unnamed papers go to "Other"; papers without an id
    // are left out; an entry without id is keyed by its place.
    void curatedLayout() {
        const QList<Paper> papers{seriesPaper({{"_id", "p1"}}), seriesPaper({{"_id", "p2"}}), seriesPaper({{"exam_name", "no id"}}), seriesPaper({{"_id", "p3"}}),
                                  seriesPaper({{"_id", "p4"}})};
        // Groupings are worked through in order, and the first to name a paper keeps it. "cardio"
        // takes p2 and p1 in its own order and skips the unknown "missing"; the second is left
        // with p3; the third finds p1 taken and ends up empty.
        const auto groupings = QList<series_list::ServerGrouping>{
            series_list::ServerGrouping::fromJson({{"id", "cardio"}, {"label", "Cardio"}, {"exam_ids", {"p2", "p1", "missing"}}}),
            series_list::ServerGrouping::fromJson({{"label", ""}, {"exam_ids", {"p1", "p3"}}}),
            series_list::ServerGrouping::fromJson({{"id", "none"}, {"exam_ids", {"p1"}}}),
        };
        const QList<SeriesGroup> groups = curatedGroups(papers, groupings);
        // Two curated groups plus the leftovers: the grouping left without papers is dropped, not
        // shown empty.
        QCOMPARE(groups.size(), 3);
        QCOMPARE(idsOf(groups[0]), (QStringList{"p2", "p1"}));
        // The place counts from 0, so the second grouping gets "g:1". A blank label and an absent
        // icon are replaced by defaults.
        QCOMPARE(groups[1].key, QStringLiteral("g:1"));
        QCOMPARE(groups[1].label, QStringLiteral("Group"));
        QCOMPARE(groups[1].icon, QStringLiteral("📚"));
        QCOMPARE(idsOf(groups[1]), (QStringList{"p3"}));
        QCOMPARE(groups[2].key, QStringLiteral("leftovers"));
        QCOMPARE(idsOf(groups[2]), (QStringList{"p4"}));

        // One of two papers done is 50 %, which falls in the warning range; one of one is 100 %
        // and gives success. Papers need no id to be counted here.
        const GroupProgress half = progressOf({"k", "", "", "", {seriesPaper({{"isAttempt", true}}), seriesPaper(Json::object())}});
        QCOMPARE(half.tone, MockTone::warning);
        QCOMPARE(progressOf({"k", "", "", "", {seriesPaper({{"isAttempt", true}})}}).tone, MockTone::success);
    }

    // The group header's colour by the share done: at 80 % and above success, at 40 % and above
    // warning, below that (and for an empty group) the accent.
    void progressTone_data() {
        QTest::addColumn<int>("done");
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("tone");
        // The rows at exactly 80 % and 40 % pin both limits as inclusive, while 3/4 (75 %) and 1/3
        // (about 33 %) fall just into the range below.
        QTest::newRow("4/5 exactly 80 %") << 4 << 5 << int(MockTone::success);
        QTest::newRow("3/4 under 80 %") << 3 << 4 << int(MockTone::warning);
        QTest::newRow("2/5 exactly 40 %") << 2 << 5 << int(MockTone::warning);
        QTest::newRow("1/3 under 40 %") << 1 << 3 << int(MockTone::accent);
        // With a total of 0 there is no share to compute, so this case must not reach a division.
        QTest::newRow("empty group") << 0 << 0 << int(MockTone::accent);
    }
    void progressTone() {
        QFETCH(int, done);
        QFETCH(int, total);
        QFETCH(int, tone);
        SeriesGroup group{"k", "", "", "", {}};
        // The first `done` papers are marked attempted: with done 3 and total 4, indexes 0 to 2
        // are true and 3 is false.
        for (int i = 0; i < total; ++i) group.papers << seriesPaper({{"_id", QString::number(i).toStdString()}, {"isAttempt", i < done}});
        const GroupProgress g = progressOf(group);
        QCOMPARE(g.done, done);
        QCOMPARE(int(g.tone), tone);
    }

    // Ten papers stay one flat list; eleven are grouped by smart topics under the mode bar; a
    // mode the student chose holds in a small tab too.
    void groupModeByTabSize_data() {
        QTest::addColumn<int>("papers");
        QTest::addColumn<int>("chosen");  // -1: none
        QTest::addColumn<bool>("large");
        QTest::addColumn<int>("mode");
        QTest::newRow("9") << 9 << -1 << false << int(SeriesGroupMode::flat);
        QTest::newRow("10 at the limit") << 10 << -1 << false << int(SeriesGroupMode::flat);
        QTest::newRow("11 over it") << 11 << -1 << true << int(SeriesGroupMode::smart);
        QTest::newRow("4 with a chosen book mode") << 4 << int(SeriesGroupMode::book) << false << int(SeriesGroupMode::book);
        // Being large depends on the number of papers alone: choosing the flat mode for 15 papers
        // leaves the tab large.
        QTest::newRow("15 shown all") << 15 << int(SeriesGroupMode::flat) << true << int(SeriesGroupMode::flat);
    }
    void groupModeByTabSize() {
        QFETCH(int, papers);
        QFETCH(int, chosen);
        QFETCH(bool, large);
        QFETCH(int, mode);
        QCOMPARE(isLargeTab(papers), large);
        // -1 becomes an empty choice, which leaves the mode to the number of papers: flat for 10,
        // smart for 11.
        const auto choice = chosen < 0 ? std::nullopt : std::optional(SeriesGroupMode(chosen));
        QCOMPARE(int(groupModeFor(choice, papers)), mode);
    }

    void cardTitles_data() {
        QTest::addColumn<Json>("paperJson");
        QTest::addColumn<Json>("recordJson");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("summary");
        // The section count is the length of sectiondata, here two empty objects. The null record
        // stands for a paper that has none.
        QTest::newRow("paper only") << Json{{"exam_name", "Mock 1"}, {"totalQuestions", 50}, {"time_duration", "01:00:00"},
                                            {"isSection", true}, {"sectiondata", Json::array({Json::object(), Json::object()})}}
                                    << Json() << "Mock 1" << "50 Qs · 01:00:00 · 2 sections";
        // Zeros in the record act differently: a total of 0 replaces the paper's 50 and drops the
        // question count from the summary, while 0 minutes falls back on the paper's own duration.
        QTest::newRow("record name, minutes 0")
            << Json{{"exam_name", "Paper"}, {"totalQuestions", 50}, {"time_duration", "02:30:00"}}
            << Json{{"display_name", " Record "}, {"total_questions", 0}, {"time_minutes", 0}, {"book_source", "Harrison"}} << "Record"
            << "02:30:00 · Harrison";
        // With both names blank, the record's order index makes the title.
        QTest::newRow("order index") << Json{{"exam_name", ""}} << Json{{"display_name", "  "}, {"order_index", 7}} << "Test 7" << "";
        // Order index 0 does not count as a number to show, so the title is the last fallback. The
        // instruction serves as the summary when there are no figures to list.
        QTest::newRow("untitled, instruction") << Json{{"instruction", "Read carefully"}} << Json{{"order_index", 0}} << "Untitled Test"
                                               << "Read carefully";
    }
    void cardTitles() {
        QFETCH(Json, paperJson);
        QFETCH(Json, recordJson);
        const Paper p = seriesPaper(paperJson);
        const std::optional<SeriesTest> r = recordJson.is_null() ? std::nullopt : std::optional(record(recordJson));
        // The pointer refers to the record inside the optional, so `r` has to stay alive while the
        // texts are built. A null pointer is passed when there is no record.
        QTEST(cardTitle(p, r ? &*r : nullptr), "title");
        QTEST(cardSummary(p, r ? &*r : nullptr), "summary");
    }

    void cardChipsAndTones() {
        // One entry may hold several names joined by commas, and these are split. The comma before
        // "and more" does not start a new name, and a blank entry is dropped.
        QCOMPARE(splitMergedNames({QStringLiteral("Heart failure, Valve disease"), QStringLiteral("Lungs, and more"), QStringLiteral(" ")}),
                 (QStringList{"Heart failure", "Valve disease", "Lungs, and more"}));
        // The odd capitals show that the word is matched without regard to case and rewritten as
        // "Hard". The tag "x" must not turn up among the topics.
        const Paper hard = seriesPaper({{"difficulty", "hARD"}, {"topic_names", {"A, B", " "}}, {"tags", {"x"}}});
        QCOMPARE(difficultyOf(hard)->first, QStringLiteral("Hard"));
        QCOMPARE(difficultyOf(hard)->second, MockTone::danger);
        QCOMPARE(topicsOf(hard, nullptr), (QStringList{"A", "B"}));
        QVERIFY(!difficultyOf(seriesPaper({{"difficulty", "  "}})));
        // The record's topics stand in only when the paper has none.
        const SeriesTest r = record({{"topics_covered", {{{"name", "From record"}}}}, {"status", "recommended"}});
        QCOMPARE(topicsOf(seriesPaper(Json::object()), &r), (QStringList{"From record"}));
        QCOMPARE(statusIconOf(&r), StatusIcon::recommended);
        // The record's status outranks the paper's attempt flag: "recommended" gives the accent
        // although the paper was attempted. Without a record, the same flag gives success.
        QCOMPARE(toneOf(seriesPaper({{"isAttempt", true}}), &r), MockTone::accent);
        QCOMPARE(toneOf(seriesPaper({{"isAttempt", true}}), nullptr), MockTone::success);
        QCOMPARE(statusIconOf(nullptr), StatusIcon::fresh);
    }

    void attemptsAndReadiness() {
        // attempt_index counts from 1 and the list from 0, so attempts[3] is attempt 4. Attempts 1
        // and 3 equal the best in score and rank, attempt 4 shares just its score and attempt 5
        // just its rank.
        const SeriesTest r = record({{"attempts", {{{"attempt_index", 1}, {"score", 120}, {"total", 200}, {"rank", 9}},
                                                   {{"attempt_index", 2}, {"score", 90}, {"total", 0}, {"rank", 30}},
                                                   {{"attempt_index", 3}, {"score", 120}, {"total", 200}, {"rank", 9}},
                                                   {{"attempt_index", 4}, {"score", 120}, {"total", 200}, {"rank", 15}},
                                                   {{"attempt_index", 5}, {"score", 100}, {"total", 200}, {"rank", 9}}}},
                                     {"best", {{"score", 120}, {"rank", 9}}},
                                     {"rank_delta_from_prev", -3}});
        // A best result reached twice is marked on both rows, not on the first alone.
        QVERIFY(isBest(r.attempts[0], r));
        QVERIFY(!isBest(r.attempts[1], r));
        QVERIFY(isBest(r.attempts[2], r));
        // The best row needs both the best's score and its rank: a tie on one alone is not it.
        QVERIFY(!isBest(r.attempts[3], r));
        QVERIFY(!isBest(r.attempts[4], r));
        QCOMPARE(attemptScore(r.attempts[0]), QStringLiteral("120/200"));
        // This attempt's total is 0, so the score stands without a denominator.
        QCOMPARE(attemptScore(r.attempts[1]), QStringLiteral("90"));
        // The sign turns into the arrow and the figure is shown without it: -3 reads "↓ 3 ranks".
        QCOMPARE(rankMovement(r)->text, QStringLiteral("↓ 3 ranks from previous test"));
        QCOMPARE(rankMovement(r)->tone, MockTone::danger);
        // A change of 0 gives no movement line, and by itself it does not give the card a detail
        // part either.
        QVERIFY(!rankMovement(record({{"rank_delta_from_prev", 0}})));
        QVERIFY(!hasDetail(record({{"rank_delta_from_prev", 0}})));
        // Success starts at 70. The warning range runs from 50, checked in insights(), up to 69,
        // and 49 is already danger.
        QCOMPARE(readinessTone(69), MockTone::warning);
        QCOMPARE(readinessTone(70), MockTone::success);
        QCOMPARE(readinessTone(49), MockTone::danger);
        QCOMPARE(severityTone(QStringLiteral("red")), MockTone::danger);
        QCOMPARE(severityTone(QStringLiteral("amber")), MockTone::warning);
    }

    // A card's tone and status icon by the record's status; the difficulty pill by its word.
    void cardStatus_data() {
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("tone");
        QTest::addColumn<int>("icon");
        QTest::newRow("completed") << "completed" << int(MockTone::success) << int(StatusIcon::completed);
        QTest::newRow("incomplete") << "incomplete" << int(MockTone::warning) << int(StatusIcon::incomplete);
        QTest::newRow("recommended") << "recommended" << int(MockTone::accent) << int(StatusIcon::recommended);
        QTest::newRow("not attempted") << "not_attempted" << int(MockTone::accent) << int(StatusIcon::fresh);
        // A status the code does not know is treated like "not_attempted" instead of being an
        // error.
        QTest::newRow("other") << "archived" << int(MockTone::accent) << int(StatusIcon::fresh);
    }
    void cardStatus() {
        QFETCH(QString, status);
        const SeriesTest r = record({{"status", status.toStdString()}});
        // The paper is marked as not attempted, so a success or warning tone can come from the
        // record's status alone.
        QTEST(int(toneOf(seriesPaper({{"isAttempt", false}}), &r)), "tone");
        QTEST(int(statusIconOf(&r)), "icon");
    }
    void difficultyPills_data() {
        QTest::addColumn<QString>("difficulty");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("tone");
        QTest::newRow("easy") << "easy" << "Easy" << int(MockTone::success);
        QTest::newRow("MEDIUM") << "MEDIUM" << "Medium" << int(MockTone::warning);
        QTest::newRow("hARD") << "hARD" << "Hard" << int(MockTone::danger);
        // An unknown word still gets a pill: its first letter is capitalised and it takes the
        // neutral accent.
        QTest::newRow("other") << "tricky" << "Tricky" << int(MockTone::accent);
    }
    void difficultyPills() {
        QFETCH(QString, difficulty);
        const auto pill = difficultyOf(seriesPaper({{"difficulty", difficulty.toStdString()}}));
        // Must come before the lines that dereference the pill, because a failed QVERIFY leaves
        // the function.
        QVERIFY(pill);
        QTEST(pill->first, "text");
        QTEST(int(pill->second), "tone");
        QVERIFY(!difficultyOf(seriesPaper({{"difficulty", "  "}})));
        const auto up = rankMovement(record({{"rank_delta_from_prev", 4}}));
        QCOMPARE(up->text, QStringLiteral("↑ 4 ranks from previous test"));
        QCOMPARE(up->tone, MockTone::success);
    }

    // Each trend's chip and colour; a change figure takes the trend's colour.
    void trendChips_data() {
        QTest::addColumn<QString>("trend");
        QTest::addColumn<QString>("chip");
        QTest::addColumn<int>("tone");
        QTest::newRow("improving") << "improving" << "↑ improving" << int(MockTone::success);
        QTest::newRow("mastered") << "mastered" << "✓ mastered" << int(MockTone::success);
        QTest::newRow("regressing") << "regressing" << "↓ regressing" << int(MockTone::danger);
        // The chip shows the words with a space, while the data spells the trend with an
        // underscore.
        QTest::newRow("needs work") << "needs_work" << "⚠ needs work" << int(MockTone::danger);
        QTest::newRow("stagnant") << "stagnant" << "— stagnant" << int(MockTone::warning);
        QTest::newRow("absent") << "" << "— stagnant" << int(MockTone::warning);
    }
    void trendChips() {
        QFETCH(QString, trend);
        QTEST(series_list_content::trendChip(trend).text, "chip");
        QTEST(int(series_list_content::trendChip(trend).tone), "tone");
        // The change is last minus first accuracy, 62 - 50 = +12. Its colour follows the trend
        // word and not the sign, so this rise is drawn as danger in the "regressing" row.
        const auto rising = series_list::CrossTopic::fromJson(
            {{"name", "ACS"}, {"points", {{{"test_index", 1}}, {{"test_index", 3}}}}, {"first_accuracy", 50}, {"last_accuracy", 62}, {"trend", trend.toStdString()}});
        QCOMPARE(crossTopicChange(rising)->text, QStringLiteral("+12%"));
        QTEST(int(crossTopicChange(rising)->tone), "tone");
    }

    void insights() {
        QCOMPARE(readinessTone(50), MockTone::warning);
        using series_list::SeriesOverview;
        // Either score is enough to show the figures; a trend without a score, checked further
        // down, is not.
        QVERIFY(overviewShowsStats(SeriesOverview::fromJson({{"best_score", 1}})));
        QVERIFY(overviewShowsStats(SeriesOverview::fromJson({{"avg_score", 1}})));
        QCOMPARE(overviewTrendLine(SeriesOverview::fromJson({{"trend_marks_per_test", 3}})), QStringLiteral("Trend: +3 marks/test"));
        // A trend of 0 is left out of the line, which leaves the projection. The total of 200
        // gives it its denominator.
        const SeriesOverview flat = SeriesOverview::fromJson({{"trend_marks_per_test", 0}, {"projected_next", 150}, {"best_score_total", 200}, {"best_score", 140}});
        QCOMPARE(overviewTrendLine(flat), QStringLiteral("Projected next: ~150/200"));
        // With both parts present they are joined by a dot, and the minus sign comes from the
        // number itself. No total is given, so the projection is a bare figure.
        const SeriesOverview falling = SeriesOverview::fromJson({{"trend_marks_per_test", -4}, {"projected_next", 90}});
        QCOMPARE(overviewTrendLine(falling), QStringLiteral("Trend: -4 marks/test · Projected next: ~90"));
        // The denominator follows the paper's total, never the score: a scored series with no total projects a bare figure.
        const SeriesOverview noTotal = SeriesOverview::fromJson({{"best_score", 140}, {"projected_next", 150}});
        QCOMPARE(overviewTrendLine(noTotal), QStringLiteral("Projected next: ~150"));
        QVERIFY(!overviewShowsStats(SeriesOverview::fromJson({{"trend_marks_per_test", 5}})));
        QCOMPARE(overviewScore(140, 0), QStringLiteral("140"));

        // A topic seen in one test shows its last accuracy, 60, and not the first, 40. One point
        // has nothing to be compared with, so there is no change figure.
        const auto one = series_list::CrossTopic::fromJson({{"name", "ACS"}, {"points", {{{"test_index", 2}}}}, {"first_accuracy", 40}, {"last_accuracy", 60}});
        QCOMPARE(crossTopicPath(one), QStringLiteral("T2: 60%"));
        QVERIFY(!crossTopicChange(one));
        // The path pairs the first point's test index with the first accuracy and the last point's
        // with the last: T1 with 70, T4 with 55. The change is 55 - 70 = -15.
        const auto two = series_list::CrossTopic::fromJson(
            {{"name", "ACS"}, {"points", {{{"test_index", 1}}, {{"test_index", 4}}}}, {"first_accuracy", 70}, {"last_accuracy", 55}, {"trend", "regressing"}});
        QCOMPARE(crossTopicPath(two), QStringLiteral("T1: 70% → T4: 55%"));
        QCOMPARE(crossTopicChange(two)->text, QStringLiteral("-15%"));
        QCOMPARE(crossTopicChange(two)->tone, MockTone::danger);
        // An unknown trend word gets the same chip as an absent one.
        QCOMPARE(trendChip(QStringLiteral("sideways")).text, QStringLiteral("— stagnant"));
        QCOMPARE(trendChip(QStringLiteral("sideways")).tone, MockTone::warning);
    }
};

REGISTER_TEST(SeriesListContentTest);
#include "series_list_content_test.moc"
