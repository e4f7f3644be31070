/*
 * Checks the plain rules in FeaturedRules with values alone, building no widgets and making no
 * requests. Table rows drive the chapter times and the notes file, where the name worked out from
 * an address is passed on to savePathFor() as a real save would need; the video list is checked
 * directly with small fixtures.
 */
#include <QTest>

#include "app/modules/featured/store/featured_rules.h"
#include "tests/support/test_registry.h"

namespace {
featured_list_model::Videos featuredVideo(std::optional<QString> name) {
    featured_list_model::Videos v;
    v.topicName = std::move(name);
    return v;
}
}  // namespace

// Chapter times, the "More Videos" list and the notes file's address and name.
class FeaturedRulesTest : public QObject {
    Q_OBJECT
private slots:
    void chapterTimes_data() {
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("text");  // "-" for none
        QTest::newRow("10m 5s") << "00:10:05" << "10m 5s";
        // Hours are added to the minutes: 1 * 60 + 2 = 62.
        QTest::newRow("hours fold in") << "01:02:03" << "62m 3s";
        // Empty input gives an empty text, not "none"; only malformed times give nullopt, which
        // the test turns into "-".
        QTest::newRow("empty") << "" << "";
        QTest::newRow("two parts") << "10:05" << "-";
        QTest::newRow("word") << "aa:bb:cc" << "-";
    }
    void chapterTimes() {
        QFETCH(QString, time);
        QFETCH(QString, text);
        QCOMPARE(FeaturedRules::minutesAndSeconds(time).value_or(QStringLiteral("-")), text);
    }

    // Videos are told apart by topic name, so both entries named "A" go and two remain. With no
    // shown video all four stay. A missing name equals another missing name, which leaves just
    // "B".
    void moreVideosLeavesOutTheShownOne() {
        const QList<featured_list_model::Videos> list{featuredVideo(QStringLiteral("A")), featuredVideo(QStringLiteral("B")),
                                                      featuredVideo(QStringLiteral("A")), featuredVideo(QStringLiteral("C"))};
        QCOMPARE(FeaturedRules::moreVideos(featuredVideo(QStringLiteral("A")), list).size(), 2);
        QCOMPARE(FeaturedRules::moreVideos(std::nullopt, list).size(), 4);
        QCOMPARE(FeaturedRules::moreVideos(featuredVideo(std::nullopt), {featuredVideo(std::nullopt), featuredVideo(QStringLiteral("B"))}).size(), 1);
    }

    // The name saved under is one plain component in the documents folder, whatever the address.
    void notesFile_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << "http://h/media/pdf/cardio-notes.pdf" << "getPDF/cardio-notes.pdf" << "cardio-notes";
        QTest::newRow("no address") << "" << "" << "note";
        // The encoded slashes do not split the address, and their percent signs are encoded once
        // more, so %2F becomes %252F. The empty name column means no exact name is expected; the
        // checks on slashes and dots still apply.
        QTest::newRow("encoded steps") << "http://h/x/..%2F..%2Fevil.pdf" << "getPDF/..%252F..%252Fevil.pdf" << "";
        // The dot in the folder "a.b" must not be taken for the start of an extension.
        QTest::newRow("no extension") << "http://h/a.b/notes" << "getPDF/notes" << "notes";
    }
    void notesFile() {
        QFETCH(QString, url);
        QFETCH(QString, path);
        QFETCH(QString, name);
        const FeaturedRules::NotesFile file = FeaturedRules::notesFileFor(url);
        QCOMPARE(file.downloadPath, path);
        if (!name.isEmpty()) QCOMPARE(file.fileName, name);
        QVERIFY(!file.fileName.contains(QLatin1Char('/')));
        QVERIFY(!file.fileName.contains(QStringLiteral("..")));
        const std::optional<QString> saved = FeaturedRules::savePathFor(QStringLiteral("/docs"), file.fileName);
        // Checked before the pointer-style access below, which is undefined on an empty optional.
        QVERIFY(saved);
        QVERIFY(saved->startsWith(QStringLiteral("/docs/")));
        QVERIFY(saved->endsWith(QStringLiteral(".pdf")));
    }
};

REGISTER_TEST(FeaturedRulesTest);
#include "featured_rules_test.moc"
