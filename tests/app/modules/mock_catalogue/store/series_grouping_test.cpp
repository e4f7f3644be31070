/*
 * Checks how groupSeriesPapers splits a list of papers into labelled groups in its smart, book,
 * sequence and flat modes. The tests build papers with ids e1, e2 and so on, and a map from those
 * ids to series records that supply order, book and topics. The table-driven test flattens the
 * resulting groups into one string, so group order, labels and paper order are compared together;
 * the other tests look at keys and blurbs as well.
 */
#include <QTest>

#include "app/modules/mock_catalogue/store/series_grouping.h"
#include "tests/support/test_registry.h"

namespace {
using SeriesMap = QHash<QString, series_list::SeriesTest>;

// Ids count from 1, so papers(3) gives e1, e2 and e3. The record maps must use the same strings as
// keys to match.
QList<TestExamPaperListModel> papers(int n) {
    QList<TestExamPaperListModel> out;
    for (int i = 1; i <= n; ++i) {
        TestExamPaperListModel p;
        p.sId = QStringLiteral("e%1").arg(i);
        out.append(p);
    }
    return out;
}
// Book and topics default to empty, so record(5) carries an order and nothing to group by.
series_list::SeriesTest record(qint64 order, const QString& book = {}, const QStringList& topics = {}) {
    series_list::SeriesTest t;
    t.orderIndex = order;
    t.bookSource = book;
    for (const QString& name : topics) t.topicsCovered.append(series_list::TopicRef{name});
    return t;
}
// "label:id,id | label:id" — the groups as one line, for readable comparisons.
QString shape(const QList<SeriesGroup>& groups) {
    QStringList out;
    for (const SeriesGroup& g : groups) {
        QStringList ids;
        for (const auto& p : g.papers) ids << p.sId.value_or(QString());
        out << g.label + QLatin1Char(':') + ids.join(QLatin1Char(','));
    }
    return out.join(QStringLiteral(" | "));
}
}  // namespace
// Test-data columns are stored in QVariant, which needs the metatype. The alias is needed too: the
// comma in QHash<QString, ...> would split the macro's argument.
Q_DECLARE_METATYPE(SeriesMap)

// Splitting a series' papers into groups by topic, book, order or not at all.
class SeriesGroupingTest : public QObject {
    Q_OBJECT
private slots:
    // A record for e1 is present, yet no group appears: groups come from the papers handed in, not
    // from the records.
    void noPapersNoGroups() {
        for (auto mode : {SeriesGroupMode::smart, SeriesGroupMode::book, SeriesGroupMode::sequence, SeriesGroupMode::flat})
            QVERIFY(groupSeriesPapers({{"e1", record(1, "Harrison", {"Valves"})}}, mode, {}).isEmpty());
    }

    void onePaper() {
        const auto one = papers(1);
        auto groups = groupSeriesPapers({}, SeriesGroupMode::flat, one);
        QCOMPARE(groups.size(), 1);
        QCOMPARE(groups[0].key, QStringLiteral("all"));
        QCOMPARE(groups[0].blurb, QStringLiteral("1 test"));
        groups = groupSeriesPapers({}, SeriesGroupMode::sequence, one);
        QCOMPARE(groups[0].label, QStringLiteral("Tests 1–1"));
        QCOMPARE(groups[0].key, QStringLiteral("s:1-1"));
        QCOMPARE(groups[0].blurb, QStringLiteral("1 test in order"));
        // A topic held by a single paper gets no group of its own.
        QCOMPARE(shape(groupSeriesPapers({{"e1", record(0, {}, {"Valves"})}}, SeriesGroupMode::smart, one)), QStringLiteral("Mixed / Other:e1"));
        QCOMPARE(groupSeriesPapers({}, SeriesGroupMode::flat, papers(12))[0].blurb, QStringLiteral("12 tests"));
    }

    void groups_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<SeriesMap>("series");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("expected");
        const int smart = int(SeriesGroupMode::smart), book = int(SeriesGroupMode::book), sequence = int(SeriesGroupMode::sequence);
        QTest::newRow("no bundle: smart falls back on order") << 3 << SeriesMap{} << smart << "Tests 1–3:e1,e2,e3";
        QTest::newRow("no bundle: book is all mixed") << 2 << SeriesMap{} << book << "Mixed sources:e1,e2";
        // The label starts at 2, so e2's order 0 counts as unset and its place in the list, 2,
        // stands in. It ties with e3, and list order settles the tie.
        QTest::newRow("order keys with ties")
            << 3 << SeriesMap{{"e1", record(5)}, {"e2", record(0)}, {"e3", record(2)}} << sequence << "Tests 2–5:e2,e3,e1";
        QTest::newRow("order keys with gaps") << 2 << SeriesMap{{"e1", record(41)}, {"e2", record(3)}} << sequence << "Tests 3–41:e2,e1";
        QTest::newRow("books trimmed, case kept, mixed last")
            << 5
            << SeriesMap{{"e1", record(1, " Harrison ")}, {"e2", record(2, "Harrison")}, {"e3", record(3, "harrison")}, {"e4", record(4, "  ")},
                         {"e5", record(5, "Braunwald")}}
            << book << "Harrison:e1,e2 | Braunwald:e5 | harrison:e3 | Mixed sources:e4";
        // The rest lists papers without a topic first (e8, then e9 and e10, which have no record),
        // then e7 from the one-paper topic.
        QTest::newRow("topics: ties by name, single-paper topic joins the rest")
            << 10
            << SeriesMap{{"e1", record(1, {}, {"Renal"})},  {"e2", record(2, {}, {"Cardiac"})}, {"e3", record(3, {}, {"Renal"})},
                         {"e4", record(4, {}, {"Cardiac"})}, {"e5", record(5, {}, {"Renal"})},  {"e6", record(6, {}, {"Cardiac"})},
                         {"e7", record(7, {}, {"Lungs"})},  {"e8", record(8)}}
            << smart << "Cardiac:e2,e4,e6 | Renal:e1,e3,e5 | Mixed / Other:e8,e9,e10,e7";
        // The first non-blank name decides: e1 goes to Valves, e2 to Rhythm, and e3 skips its
        // blank entry.
        QTest::newRow("dominant topic: the earlier name wins a tie")
            << 4
            << SeriesMap{{"e1", record(1, {}, {"Valves", "Rhythm"})}, {"e2", record(2, {}, {"Rhythm", "Valves"})},
                         {"e3", record(3, {}, {" ", "Valves"})}, {"e4", record(4, {}, {"Rhythm"})}}
            << smart << "Rhythm:e2,e4 | Valves:e1,e3";
    }
    void groups() {
        QFETCH(int, count);
        QFETCH(SeriesMap, series);
        QFETCH(int, mode);
        QTEST(shape(groupSeriesPapers(series, SeriesGroupMode(mode), papers(count))), "expected");
    }

    void sequenceBlocksOfTen() {
        const auto groups = groupSeriesPapers({}, SeriesGroupMode::sequence, papers(25));
        QStringList labels;
        for (const auto& g : groups) labels << g.label + QLatin1Char('/') + g.blurb;
        // The extra parentheses keep the commas in the braces from splitting the macro's
        // arguments.
        QCOMPARE(labels, (QStringList{"Tests 1–10/10 tests in order", "Tests 11–20/10 tests in order", "Tests 21–25/5 tests in order"}));
        QCOMPARE(groups[1].key, QStringLiteral("s:11-20"));
    }
};
REGISTER_TEST(SeriesGroupingTest);

#include "series_grouping_test.moc"
