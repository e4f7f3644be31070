/*
 * Checks the home_rules functions as plain input-to-output rules, with no storage, network or
 * widgets set up. In the first class, Qt Test pairs each slot with the `_data` slot of the same
 * name and runs it once per row, so adding a case usually means adding a row. The second class
 * covers the two `destinationFor` overloads, one fed by a history item and one by a resume entry,
 * both built from JSON by the helpers below. Where a rule may yield nothing, the tables write that
 * as an empty string, and the test checks presence before reading the result.
 */
#include <QTest>

#include "app/models/json_kit.h"
#include "app/modules/attempt_engine/attempt_engine.h"
#include "app/modules/dashboard/store/home_rules.h"
#include "tests/support/test_registry.h"

namespace {

// Goes through the model's own `fromJson`, so the history tests also depend on how it reads keys
// such as `_id`, `topic_id` and `Pdfcontents`.
HomePageWatchingModel item(const char* json) { return HomePageWatchingModel::fromJson(json_kit::parse(std::string(json))); }

// The fixed id `p-1` matters to the callers: resume rows expecting `p-1` show that the entry's own
// id was used, while other ids must have come from `extras`.
ResumeEntry resume(ResumeKind kind, const char* extras) {
    ResumeEntry e;
    e.kind = kind;
    e.primaryId = QStringLiteral("p-1");
    e.title = QStringLiteral("Saved thing");
    e.extras = json_kit::parse(std::string(extras));
    return e;
}

}  // namespace

// The home's width steps, greeting, badge and tile columns, each at its boundaries.
class HomeRulesTest : public QObject {
    Q_OBJECT
private slots:
    // Rows sit in pairs on either side of each step: daily columns change at 600, content width at
    // 760 and 1200, and wide starts at 1100. The paused card follows its own steps, at 600 and
    // 900.
    void widths_data() {
        QTest::addColumn<int>("window");
        QTest::addColumn<int>("maxWidth");
        QTest::addColumn<bool>("wide");
        QTest::addColumn<int>("dailyColumns");
        QTest::addColumn<double>("pausedCard");
        // Below 600 one card takes the row: 599 - 44 = 555.
        QTest::newRow("599") << 599 << 720 << false << 2 << 555.0;
        // From 600 to 899 the expected widths fit two cards a row, (window - 60) / 2: 600 gives
        // 270, 759 gives 349.5 and 899 gives 419.5. The half pixels are why the column is a
        // double.
        QTest::newRow("600") << 600 << 720 << false << 4 << 270.0;
        QTest::newRow("759") << 759 << 720 << false << 4 << 349.5;
        QTest::newRow("760") << 760 << 1100 << false << 4 << 350.0;
        QTest::newRow("899") << 899 << 1100 << false << 4 << 419.5;
        // From 900 on the card stops growing with the window and stays at 380, so it is narrower
        // here than at 899.
        QTest::newRow("900") << 900 << 1100 << false << 4 << 380.0;
        QTest::newRow("1099") << 1099 << 1100 << false << 4 << 380.0;
        // The wide layout starts while the content width is still 1100; the two steps are
        // independent.
        QTest::newRow("1100 is wide") << 1100 << 1100 << true << 4 << 380.0;
        QTest::newRow("1199") << 1199 << 1100 << true << 4 << 380.0;
        QTest::newRow("1200") << 1200 << 1400 << true << 4 << 380.0;
    }
    void widths() {
        QFETCH(int, window);
        QFETCH(int, maxWidth);
        QFETCH(bool, wide);
        QFETCH(int, dailyColumns);
        QFETCH(double, pausedCard);
        QCOMPARE(home_rules::maxContentWidth(window), maxWidth);
        QCOMPARE(home_rules::isWide(window), wide);
        QCOMPARE(home_rules::dailyColumns(window), dailyColumns);
        QCOMPARE(home_rules::pausedCardWidth(window), pausedCard);
    }

    // Each part of the day is pinned by its first and last hour: morning 0 to 11, afternoon 12 to
    // 16, evening 17 to 23.
    void greeting_data() {
        QTest::addColumn<int>("hour");
        QTest::addColumn<QString>("text");
        QTest::newRow("midnight") << 0 << "Good morning";
        QTest::newRow("11") << 11 << "Good morning";
        QTest::newRow("12") << 12 << "Good afternoon";
        QTest::newRow("16") << 16 << "Good afternoon";
        QTest::newRow("17") << 17 << "Good evening";
        QTest::newRow("23") << 23 << "Good evening";
    }
    void greeting() {
        QFETCH(int, hour);
        QFETCH(QString, text);
        QCOMPARE(home_rules::greeting(hour), text);
    }

    void greetingName_data() {
        QTest::addColumn<QString>("fullname");
        // Tells a missing name from an empty one, which a QString column alone would blur; the
        // test turns false into `std::nullopt`.
        QTest::addColumn<bool>("present");
        QTest::addColumn<QString>("shown");
        QTest::newRow("absent") << "" << false << "Welcome back";
        QTest::newRow("empty") << "" << true << "Welcome back";
        QTest::newRow("blanks") << " \t " << true << "Welcome back";
        // Tabs count as separators like spaces, and leading blanks must not produce an empty first
        // word.
        QTest::newRow("loose spaces") << "  Asha \t  Rao  " << true << "Asha";
        // A leading title is skipped in favour of the next word, but the row below keeps it when
        // there is no other word to show.
        QTest::newRow("title first") << "Dr. Asha Menon" << true << "Asha";
        QTest::newRow("title alone") << "Dr." << true << "Dr.";
    }
    void greetingName() {
        QFETCH(QString, fullname);
        QFETCH(bool, present);
        QFETCH(QString, shown);
        QCOMPARE(home_rules::greetingName(present ? std::optional<QString>(fullname) : std::nullopt), shown);
    }

    // Zero and negative counts both give an empty badge, and the cap starts just above 99, so 99
    // is still shown exactly.
    void unreadBadge_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("badge");
        QTest::newRow("none") << 0 << "";
        QTest::newRow("negative") << -3 << "";
        QTest::newRow("99") << 99 << "99";
        QTest::newRow("100") << 100 << "99+";
    }
    void unreadBadge() {
        QFETCH(int, count);
        QFETCH(QString, badge);
        QCOMPARE(home_rules::unreadBadge(count), badge);
    }

    // The coach card's pattern: the first "high" or "medium" one, else the first; a "low" one
    // leaves the card's own line.
    void topPattern_data() {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("headline");  // empty: none chosen
        QTest::addColumn<QString>("severity");
        // List order beats severity: the medium pattern is chosen because it comes before the high
        // one.
        QTest::newRow("low, medium, high") << R"({"patterns": [{"headline": "L", "severity": "low"}, {"headline": "M", "severity": "medium"}, {"headline": "H", "severity": "high"}]})"
                                           << "M" << "medium";
        QTest::newRow("high first") << R"({"patterns": [{"headline": "H", "severity": "high"}, {"headline": "M", "severity": "medium"}]})" << "H" << "high";
        // With no high or medium, the first pattern is the candidate, but being low it is dropped
        // and the result is empty.
        QTest::newRow("all low") << R"({"patterns": [{"headline": "L1", "severity": "low"}, {"headline": "L2", "severity": "low"}]})" << "" << "";
        // An unfamiliar severity is neither preferred nor dropped: it wins here only by being
        // first, and its word is passed on unchanged.
        QTest::newRow("another word, first") << R"({"patterns": [{"headline": "Odd", "severity": "info"}, {"headline": "L", "severity": "low"}]})"
                                             << "Odd" << "info";
        // The default is applied before choosing, so N counts as medium and overtakes the earlier
        // low pattern.
        QTest::newRow("no severity reads as medium") << R"({"patterns": [{"headline": "L", "severity": "low"}, {"headline": "N"}]})" << "N" << "medium";
        QTest::newRow("empty list") << R"({"patterns": []})" << "" << "";
        QTest::newRow("no list") << R"({"success": true})" << "" << "";
    }
    void topPattern() {
        QFETCH(QString, reply);
        QFETCH(QString, headline);
        QFETCH(QString, severity);
        const auto top = home_rules::topPattern(json_kit::parse(reply.toUtf8()));
        QCOMPARE(top.has_value(), !headline.isEmpty());
        // Rows that expect nothing end here; reading through an empty optional would be undefined.
        if (!top) return;
        QCOMPARE(top->headline, headline);
        QCOMPARE(top->severity, severity);
    }

    void prefetch_data() {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("seconds");
        QTest::newRow("MCQ bank") << "testcategory" << "/v2/getAllTestCategory" << 600;
        QTest::newRow("mocks") << "mockexamhome" << "/mock/categories" << 600;
        QTest::newRow("notes") << "notescategory" << "/v2/getAllPdfCategory" << 900;
        QTest::newRow("videos") << "videolectures" << "/v2/getAllVideoCategory" << 900;
        QTest::newRow("bookmarks") << "bookmarksunified" << "/bookmarks/unified?type=all&limit=50" << 300;
        // The empty path means no prefetch for this route; the 0 is a filler that is not compared.
        QTest::newRow("other") << "brainhome" << "" << 0;
    }
    void prefetch() {
        QFETCH(QString, route);
        QFETCH(QString, path);
        QFETCH(int, seconds);
        const auto p = home_rules::prefetchFor(route);
        QCOMPARE(p.has_value(), !path.isEmpty());
        if (p) {
            QCOMPARE(p->path, path);
            QCOMPARE(p->maxAgeSeconds, seconds);
        }
    }
};

// Where each continue card leads, with the arguments its screen reads.
class ContinueDestinationTest : public QObject {
    Q_OBJECT
private slots:
    void historyItems_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("route");
        QTest::addColumn<bool>("reloadAfter");
        // Video is the one kind in this table that asks for a reload afterwards.
        QTest::newRow("video") << R"({"type": "video", "_id": "v1"})" << "videoplaydetail" << true;
        QTest::newRow("pdf") << R"({"type": "pdf", "_id": "n1"})" << "notesreadview" << false;
        QTest::newRow("exam") << R"({"type": "exam", "_id": "e1"})" << "selecttestlist" << false;
        QTest::newRow("mock") << R"({"type": "mockExam", "_id": "m1"})" << "allselecttestlist" << false;
        QTest::newRow("unknown kind") << R"({"type": "podcast", "_id": "x"})" << "" << false;
        QTest::newRow("no kind") << R"({"_id": "x"})" << "" << false;
    }
    void historyItems() {
        QFETCH(QString, json);
        QFETCH(QString, route);
        QFETCH(bool, reloadAfter);
        // The byte array from `toUtf8()` lives until the end of this full expression, and `item`
        // copies the text into a `std::string`, so the raw pointer stays valid long enough.
        const auto d = home_rules::destinationFor(item(json.toUtf8().constData()));
        QCOMPARE(d.has_value(), !route.isEmpty());
        if (!d) return;
        QCOMPARE(d->route, route);
        QCOMPARE(d->reloadAfter, reloadAfter);
    }

    // The player gets the item's values as they are; absent ones travel empty, the title as "".
    void videoArguments() {
        // Has no title or category id on purpose; the last two checks rely on their absence.
        const char* json = R"({"type": "video", "_id": "v1", "topic_id": "t1", "pausedTime": "00:04:10", "videoLink": "https://cdn.example/v1.m3u8", "Pdfcontents": "/media/n.pdf", "isBookmark": true})";
        const auto d = home_rules::destinationFor(item(json));
        QVERIFY(d);
        const QVariantMap& a = d->arguments;
        QCOMPARE(a.value("topicId").toString(), "t1");
        QCOMPARE(a.value("videoTopicId").toString(), "t1");
        QCOMPARE(a.value("titleId").toString(), "v1");
        QCOMPARE(a.value("contentId").toString(), "v1");
        QCOMPARE(a.value("pauseTime").toString(), "00:04:10");
        QCOMPARE(a.value("videoPlayUrl").toString(), "https://cdn.example/v1.m3u8");
        QCOMPARE(a.value("contentUrl").toString(), "/media/n.pdf");
        QCOMPARE(a.value("isBookmark").toBool(), true);
        QCOMPARE(a.value("isDownloaded").toBool(), false);
        QCOMPARE(a.value("pageNo").toInt(), 0);
        QVERIFY(a.contains("title") && a.value("title").toString().isEmpty());
        // `value()` also returns an invalid QVariant for a key that is not there, so `contains` is
        // needed to prove that the key itself is sent.
        QVERIFY(a.contains("categoryId") && !a.value("categoryId").isValid());
    }

    void resumePoints_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("extras");
        QTest::addColumn<QString>("route");
        QTest::addColumn<QVariantMap>("arguments");
        // A numeric exam id arrives as the text "4711". The paper list key is expected too, with
        // no value, because the test compares the key lists.
        QTest::newRow("custom test, numeric exam id")
            << int(ResumeKind::customTest) << R"({"examId": 4711})" << "ShowTestScreen"
            << QVariantMap{{"id", "4711"}, {"type", "topic"}, {"testExamPaperListModel", QVariant()}};
        // Without an exam id the route changes as well as the id, which falls back to the entry's
        // `p-1`.
        QTest::newRow("custom test, no exam id")
            << int(ResumeKind::customTest) << "{}" << "selecttestlist" << QVariantMap{{"id", "p-1"}, {"type", "topic"}};
        QTest::newRow("mock, exam id") << int(ResumeKind::mockExam) << R"({"examId": "mx"})" << "allselecttestlist"
                                       << QVariantMap{{"id", "mx"}, {"type", "topic"}, {"showPredictive", true}};
        // Unlike the custom test, a mock does not fall back to `p-1`: both `id` and
        // `showPredictive` are left out.
        QTest::newRow("mock, no exam id") << int(ResumeKind::mockExam) << "{}" << "allselecttestlist" << QVariantMap{{"type", "topic"}};
        QTest::newRow("video") << int(ResumeKind::video) << R"({"positionSeconds": 95})" << "videoplaydetail"
                               << QVariantMap{{"topicId", "p-1"}, {"positionSeconds", 95}};
        QTest::newRow("live class") << int(ResumeKind::liveClass) << "{}" << "liveclassmainscreen" << QVariantMap{};
    }
    void resumePoints() {
        QFETCH(int, kind);
        QFETCH(QString, extras);
        QFETCH(QString, route);
        QFETCH(QVariantMap, arguments);
        const home_rules::Destination d = home_rules::destinationFor(resume(ResumeKind(kind), extras.toUtf8().constData()));
        QCOMPARE(d.route, route);
        // QVariantMap keeps its keys sorted, so this compares the sets of names whatever the
        // insertion order, and catches extra arguments that the loop below would not visit.
        QCOMPARE(d.arguments.keys(), arguments.keys());
        // Values are compared as text, so 95 and "95" count as equal; the type of an argument is
        // not pinned here.
        for (auto it = arguments.cbegin(); it != arguments.cend(); ++it)
            QCOMPARE(d.arguments.value(it.key()).toString(), it.value().toString());
        QCOMPARE(d.prefetched, ResumeKind(kind) == ResumeKind::liveClass);
    }

    void noteResumePoint() {
        // The names change on the way: `subjectName` becomes `category_name` and `currentPage`
        // becomes `pageNo`. The subcategory and content address are not in the extras and read as
        // empty text.
        const home_rules::Destination d =
            home_rules::destinationFor(resume(ResumeKind::note, R"({"topicName": "Valves", "subjectName": "Cardiology", "currentPage": 7})"));
        QCOMPARE(d.route, "notesreadview");
        QCOMPARE(d.arguments.value("titleId").toString(), "p-1");
        QCOMPARE(d.arguments.value("topic_name").toString(), "Valves");
        QCOMPARE(d.arguments.value("category_name").toString(), "Cardiology");
        QCOMPARE(d.arguments.value("subcategory_name").toString(), "");
        QCOMPARE(d.arguments.value("contentUrl").toString(), "");
        QCOMPARE(d.arguments.value("pageNo").toInt(), 7);
        QCOMPARE(d.arguments.value("isCompleted").toBool(), false);
    }
};

REGISTER_TEST(HomeRulesTest);
REGISTER_TEST(ContinueDestinationTest);
#include "home_rules_test.moc"
