/*
 * Checks how mock categories are sorted into titled rails, what a category row says, and how
 * scheduled mocks are filtered and laid out on a month grid. Inputs are built from small JSON
 * objects through the models' own fromJson, so parsing is exercised together with the rules. The
 * helpers at the top flatten results to short strings or name lists, so a wrong order or a missing
 * entry shows in a single comparison. The calendar checks chain two calls: byDay groups mocks by
 * date, and monthCells turns that map into the cells of one month.
 */
#include <QTest>

#include "app/modules/mock_catalogue/store/category_rails.h"
#include "app/modules/mock_catalogue/store/mock_calendar.h"
#include "tests/support/test_metatypes.h"
#include "tests/support/test_registry.h"

namespace {
// merge_patch overwrites keys that extra repeats and adds the rest. Without extra the category
// carries a name only, neither a type nor a series flag, which is the case the rail rules have to
// settle by default.
TestCategoryModel category(const QString& name, const Json& extra = Json::object()) {
    Json j{{"category_name", name.toStdString()}};
    j.merge_patch(extra);
    return TestCategoryModel::fromJson(j);
}
// "Rail:name,name | Rail:name", or "flat:name,…".
QString shape(const CategoryRails& rails) {
    QStringList out;
    auto names = [](const QList<TestCategoryModel>& list) {
        QStringList n;
        // A missing name becomes an empty entry, so the list keeps its length and the gap stays
        // visible between commas.
        for (const auto& c : list) n << c.categoryName.value_or(QString());
        return n.join(QLatin1Char(','));
    };
    for (const auto& rail : rails.rails) out << rail.title + QLatin1Char(':') + names(rail.categories);
    // The flat list is written only when there are no rails, so an expected text without "flat:"
    // says nothing about what flat holds.
    if (rails.rails.isEmpty()) out << QStringLiteral("flat:") + names(rails.flat);
    return out.join(QStringLiteral(" | "));
}
// The status and the go-live time sit in nested objects, as the model reads them. An empty goLive
// is sent as an empty string, not left out.
MockScheduleData scheduleAt(const QString& series, const QString& name, const std::string& goLive, const std::string& status = "scheduled",
                            bool registered = false) {
    return MockScheduleData::fromJson(Json{{"series_name", series.toStdString()},
                                           {"display_name", name.toStdString()},
                                           {"is_registered", registered},
                                           {"visibility", {{"status", status}}},
                                           {"attempt", {{"go_live_at", goLive}}}});
}
QStringList namesOf(const QList<MockScheduleData>& list) {
    QStringList out;
    for (const auto& s : list) out << s.displayName;
    return out;
}
}  // namespace

// The category rails of the mock home and the month calendar of the scheduled mocks.
class CatalogueListsTest : public QObject {
    Q_OBJECT
private slots:
    void rails_data() {
        QTest::addColumn<bool>("neetSs");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("headers");
        // Valves has no type and Blank only spaces, so both fall to the topic rail; Odd joins them
        // because its unknown type "grand" outweighs its series flag. Series B has the flag and no
        // type, so it joins Series A. Whole Cardio has no rail in this scope and is dropped.
        QTest::newRow("NEET SS") << true << "Topic Mocks:Valves,Blank,Odd | Razirezor Series:Series A,Series B" << true;
        // The other scope swaps the rails: subject mocks come first, and the two series categories
        // are the ones left out.
        QTest::newRow("INI-SS-ET") << false << "Subject Mocks:Whole Cardio | Topic Mocks:Valves,Blank,Odd" << true;
    }
    void rails() {
        QFETCH(bool, neetSs);
        // The kinds are interleaved on purpose for the check: rails must come out in their own
        // order while categories inside a rail keep the input order.
        const QList<TestCategoryModel> all{
            category("Valves", {{"category_type", "topic_mock"}}),
            category("Series A", {{"category_type", " razirezor "}}),
            category("Whole Cardio", {{"category_type", "subject_mock"}}),
            category("Blank", {{"category_type", "  "}}),
            category("Series B", {{"isSeries", true}}),
            category("Odd", {{"category_type", "grand"}, {"isSeries", true}}),
        };
        const CategoryRails rails = CategoryRails::of(all, neetSs);
        QTEST(shape(rails), "expected");
        QTEST(rails.showHeaders(), "headers");
    }

    void oneRailOrNone() {
        // One rail: no header. No rail of this scope: every category, flat, in the store's order.
        const auto one = CategoryRails::of({category("Valves"), category("Rhythm")}, true);
        QCOMPARE(shape(one), QStringLiteral("Topic Mocks:Valves,Rhythm"));
        QVERIFY(!one.showHeaders());
        // A category outside the scope is dropped as long as another one fills a rail. The flat
        // fallback in the next check needs every rail to be empty.
        QCOMPARE(shape(CategoryRails::of({category("Whole", {{"category_type", "subject_mock"}}), category("Series A", {{"isSeries", true}})}, true)),
                 QStringLiteral("Razirezor Series:Series A"));
        QCOMPARE(shape(CategoryRails::of({category("Series A", {{"category_type", "razirezor"}})}, false)), QStringLiteral("flat:Series A"));
    }

    void categoryRowTexts_data() {
        QTest::addColumn<Json>("fields");
        QTest::addColumn<QString>("openId");
        QTest::addColumn<QString>("counts");
        // All values differ, so a mix-up shows: _id wins over category_id, and the line takes its
        // 12 from AllTestCount, not the 9 of examCount. The next row has no AllTestCount and falls
        // back to examCount.
        QTest::newRow("both ids, all counts") << Json{{"_id", "c1"}, {"category_id", "k1"}, {"AllTestCount", 12}, {"examCount", 9}, {"userExamCount", 3}}
                                              << "c1" << "12 exams · 3 attempted";
        QTest::newRow("category id only") << Json{{"category_id", "k1"}, {"examCount", 9}} << "k1" << "9 exams · 0 attempted";
        QTest::newRow("nothing") << Json::object() << "" << "0 exams · 0 attempted";
        QTest::newRow("one exam, the count line as it stands") << Json{{"_id", "c2"}, {"examCount", 1}, {"userExamCount", 1}} << "c2" << "1 exams · 1 attempted";
    }
    void categoryRowTexts() {
        QFETCH(Json, fields);
        const TestCategoryModel c = TestCategoryModel::fromJson(fields);
        QTEST(category_rails::openIdOf(c), "openId");
        QTEST(category_rails::countLine(c), "counts");
    }

    void calendarFilters_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("expected");
        // The expected names follow the input order; filtering does not sort.
        QTest::newRow("all") << "all" << QStringList{"NEET SS Grand 1", "Clinical Mock", "Registered One", "Mock"};
        QTest::newRow("neet") << "neet_ss" << QStringList{"NEET SS Grand 1"};
        // "ini" anywhere in the joined names, "Clinical" included.
        QTest::newRow("ini") << "ini_ss_et" << QStringList{"Clinical Mock", "Mock"};
        QTest::newRow("registered") << "registered" << QStringList{"Registered One"};
    }
    void calendarFilters() {
        QFETCH(QString, key);
        // The series name counts too: "Mock" matches the ini key only through its series "Mini".
        const QList<MockScheduleData> all{scheduleAt("", "NEET SS Grand 1", "2027-03-05T10:00:00Z"),
                                          scheduleAt("Cardio ", "Clinical Mock", "2027-03-05T10:00:00Z"),
                                          scheduleAt("", "Registered One", "", "live", true),
                                          scheduleAt("Mini", "Mock", "")};
        QTEST(namesOf(mock_calendar::filtered(all, key)), "expected");
    }

    void calendarDays() {
        // A zoned go-live counts on its UTC date; the others keep their order within the day.
        const auto days = mock_calendar::byDay({scheduleAt("", "late", "2027-03-06T23:30:00Z"),
                                                scheduleAt("", "offset", "2027-03-07T01:00:00+05:30"),
                                                scheduleAt("", "none", ""), scheduleAt("", "live", "2027-03-06T08:00:00Z", "live")});
        // 01:00 on 7 March at +05:30 is 19:30 UTC on 6 March, so "offset" shares the day with the
        // others. "none" has no go-live and adds no key, not even an invalid date.
        QCOMPARE(days.keys(), (QList<QDate>{QDate(2027, 3, 6)}));
        // "late" at 23:30 stays ahead of "live" at 08:00: a day's list is not sorted by time.
        QCOMPARE(namesOf(days.value(QDate(2027, 3, 6))), (QStringList{"late", "offset", "live"}));

        // March 2027 starts on a Monday; August 2027 on a Sunday: six blanks before day 1.
        const QDate today(2027, 3, 10);
        // With no blanks in front, cells[i] is day i + 1: cells[5] is 6 March and cells[9] is 10
        // March, the day passed as today.
        auto cells = mock_calendar::monthCells(QDate(2027, 3, 1), days, today);
        QCOMPARE(cells.size(), 31);
        QCOMPARE(cells[5].dot, std::optional<MockTone>(MockTone::success));  // past, but one is still live
        QCOMPARE(cells[5].mockCount, 3);
        QVERIFY(cells[5].past && !cells[5].today && cells[9].today);
        QVERIFY(!cells[0].dot);
        cells = mock_calendar::monthCells(QDate(2027, 8, 1), {}, today);
        // Blanks are added in front only: 37 cells, with no filling up to a whole week at the end.
        QCOMPARE(cells.size(), 6 + 31);
        QVERIFY(!cells[5].date && cells[6].date == QDate(2027, 8, 1));

        const auto quiet = mock_calendar::byDay({scheduleAt("", "past", "2027-03-02T08:00:00Z"), scheduleAt("", "ahead", "2027-03-20T08:00:00Z")});
        cells = mock_calendar::monthCells(QDate(2027, 3, 1), quiet, today);
        // Both mocks have the status "scheduled", so the date alone decides: 2 March lies before
        // today, 10 March, and is muted, while 20 March is still ahead and takes the accent.
        QCOMPARE(cells[1].dot, std::optional<MockTone>(MockTone::muted));
        QCOMPARE(cells[19].dot, std::optional<MockTone>(MockTone::accent));
    }

    void monthsAndTitles() {
        // Stepping has to carry into the year in both directions.
        QCOMPARE(mock_calendar::stepMonth(QDate(2027, 12, 1), 1), QDate(2028, 1, 1));
        QCOMPARE(mock_calendar::stepMonth(QDate(2027, 1, 1), -1), QDate(2026, 12, 1));
        QCOMPARE(mock_calendar::monthLabel(QDate(2027, 3, 1)), QStringLiteral("March 2027"));
        QCOMPARE(mock_calendar::daySheetTitle(QDate(2027, 3, 7), 1), QStringLiteral("7/3/2027 - 1 mock"));
        QCOMPARE(mock_calendar::daySheetTitle(QDate(2027, 3, 7), 2), QStringLiteral("7/3/2027 - 2 mocks"));
    }
};
// The class is declared in a .cpp file, so the moc output has to be included below it; without
// that include the meta-object code for Q_OBJECT is missing at link time.
REGISTER_TEST(CatalogueListsTest);

#include "catalogue_lists_test.moc"
