/*
 * Checks the pure rules behind a topic list: which tab a piece of text opens, which filter a topic
 * passes, which status label it gets and which picture stands for it. Each test fills a plain
 * topic record from a data row and compares the rules' answers, with no widget or store involved.
 * The progress rows feed the same record to the filters and to both status functions, so their
 * agreements and differences are fixed together.
 */
#include <QTest>

#include "app/modules/notes_library/store/topic_list_rules.h"
#include "tests/support/test_metatypes.h"
#include "tests/support/test_registry.h"

// The topic list's filters and the status a note card shows.
class TopicListRulesTest : public QObject {
    Q_OBJECT
private slots:
    // Only the exact spelling is recognised. Unknown text, including another letter case of a
    // known name, and empty text both open the "all" tab. The enum is carried as int, so a
    // mismatch prints as numbers.
    void initialTab_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("filter");
        QTest::newRow("in_progress") << "in_progress" << int(topic_list::Filter::inProgress);
        QTest::newRow("camel case is not a tab") << "inProgress" << int(topic_list::Filter::all);
        QTest::newRow("offline") << "offline" << int(topic_list::Filter::offline);
        QTest::newRow("empty") << "" << int(topic_list::Filter::all);
    }
    void initialTab() {
        QFETCH(QString, text);
        QFETCH(int, filter);
        QCOMPARE(int(topic_list::resolveInitialTab(text)), filter);
    }

    // Absent and false are different inputs here: notStart set to false means the topic was
    // opened, while an absent flag says nothing. A topic is in progress when it is not completed
    // and either has a page above 0 or was opened.
    void matches_data() {
        QTest::addColumn<std::optional<bool>>("completed");
        QTest::addColumn<std::optional<qint64>>("page");
        QTest::addColumn<std::optional<bool>>("notStart");
        QTest::addColumn<bool>("inProgress");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("treeStatus");
        QTest::newRow("untouched") << std::optional<bool>() << std::optional<qint64>() << std::optional<bool>() << false << "Not started"
                                   << "Not started";
        QTest::newRow("page 0, started flag absent") << std::optional<bool>() << std::optional<qint64>(0) << std::optional<bool>() << false
                                                     << "Not started" << "Not started";
        QTest::newRow("on page 3") << std::optional<bool>(false) << std::optional<qint64>(3) << std::optional<bool>(true) << true << "In progress"
                                   << "In progress";
        // The one row where the two labels part: opening the topic is enough for the filter and
        // the tree, but the card's status still waits for a page above 0.
        QTest::newRow("opened, page 0") << std::optional<bool>(false) << std::optional<qint64>(0) << std::optional<bool>(false) << true
                                        << "Not started" << "In progress";
        QTest::newRow("first page, not opened") << std::optional<bool>() << std::optional<qint64>(1) << std::optional<bool>(true) << true
                                                << "In progress" << "In progress";
        // Completion wins over the page and the opened flag; either of those alone would have put
        // the topic in progress.
        QTest::newRow("completed") << std::optional<bool>(true) << std::optional<qint64>(9) << std::optional<bool>(false) << false << "Completed"
                                   << "Completed";
    }
    void matches() {
        QFETCH(std::optional<bool>, completed);
        QFETCH(std::optional<qint64>, page);
        QFETCH(std::optional<bool>, notStart);
        QFETCH(bool, inProgress);
        QFETCH(QString, status);
        QFETCH(QString, treeStatus);
        NotesTopicModel t;
        t.isCompleted = completed;
        t.pageNumber = page;
        t.notStart = notStart;
        QCOMPARE(topic_list::matches(t, topic_list::Filter::inProgress), inProgress);
        // An absent completed flag counts as not completed.
        QCOMPARE(topic_list::matches(t, topic_list::Filter::completed), completed.value_or(false));
        // The offline filter matches in none of the rows, so these three progress fields alone
        // never make a topic count as offline.
        QVERIFY(!topic_list::matches(t, topic_list::Filter::offline));
        QCOMPARE(topic_list::statusLabel(topic_list::statusOf(t)), status);
        QCOMPARE(topic_list::statusLabel(topic_list::treeStatusOf(t)), treeStatus);
    }

    // The lookup goes small cover, full cover, small landscape, full landscape, and an empty
    // string counts as missing. With an empty small cover and "cf" as the full one, the answer is
    // "cf". When nothing is left the result is empty text.
    void treeImage_data() {
        QTest::addColumn<Json>("thumbnail");
        QTest::addColumn<QString>("image");
        QTest::newRow("small cover first") << Json{{"cover_small_url", "cs"}, {"cover_full_url", "cf"}, {"landscape_small_url", "ls"}} << "cs";
        QTest::newRow("empty small cover, full cover") << Json{{"cover_small_url", ""}, {"cover_full_url", "cf"}} << "cf";
        QTest::newRow("landscape when no cover") << Json{{"landscape_small_url", ""}, {"landscape_full_url", "lf"}} << "lf";
        QTest::newRow("none") << Json::object() << "";
    }
    // A note's tree picture: cover before landscape, small before full, empty ones passed over.
    void treeImage() {
        QFETCH(Json, thumbnail);
        QFETCH(QString, image);
        NotesTopicModel t;
        t.thumbnail = thumbnail;
        QCOMPARE(topic_list::treeImageOf(t), image);
    }
};

REGISTER_TEST(TopicListRulesTest);
#include "topic_list_rules_test.moc"
