#include <QTest>

#include "app/modules/notes_library/store/topic_list_rules.h"
#include "tests/support/test_metatypes.h"
#include "tests/support/test_registry.h"

// The topic list's filters and the status a note card shows.
class TopicListRulesTest : public QObject {
    Q_OBJECT
private slots:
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

    void matches_data() {
        QTest::addColumn<std::optional<bool>>("completed");
        QTest::addColumn<std::optional<qint64>>("page");
        QTest::addColumn<std::optional<bool>>("notStart");
        QTest::addColumn<bool>("inProgress");
        QTest::addColumn<QString>("status");
        QTest::newRow("untouched") << std::optional<bool>() << std::optional<qint64>() << std::optional<bool>() << false << "Not started";
        QTest::newRow("on page 3") << std::optional<bool>(false) << std::optional<qint64>(3) << std::optional<bool>(true) << true << "In progress";
        QTest::newRow("opened, page 0") << std::optional<bool>(false) << std::optional<qint64>(0) << std::optional<bool>(false) << true
                                        << "Not started";
        QTest::newRow("completed") << std::optional<bool>(true) << std::optional<qint64>(9) << std::optional<bool>(false) << false << "Completed";
    }
    void matches() {
        QFETCH(std::optional<bool>, completed);
        QFETCH(std::optional<qint64>, page);
        QFETCH(std::optional<bool>, notStart);
        QFETCH(bool, inProgress);
        QFETCH(QString, status);
        NotesTopicModel t;
        t.isCompleted = completed;
        t.pageNumber = page;
        t.notStart = notStart;
        QCOMPARE(topic_list::matches(t, topic_list::Filter::inProgress), inProgress);
        QCOMPARE(topic_list::matches(t, topic_list::Filter::completed), completed.value_or(false));
        QVERIFY(!topic_list::matches(t, topic_list::Filter::offline));
        QCOMPARE(topic_list::statusLabel(topic_list::statusOf(t)), status);
    }
};

REGISTER_TEST(TopicListRulesTest);
#include "topic_list_rules_test.moc"
