#include <QTest>

#include "app/services/enrichment/notes_enrichment_service.h"
#include "tests/app/study_services/study_world.h"
#include "tests/support/test_registry.h"

using namespace study_testing;
using testing_support::awaitTask;
using Answer = testing_support::FakeTransport::Answer;
using Fault = testing_support::FakeTransport::Fault;

namespace {
const QString kNotesHex = QStringLiteral("65f0a1b2c3d4e5f6aabbccdd");
const QString kNotesUrl = QStringLiteral("https://cdn.test/notes/cardio notes.pdf");

Json notesPage(int index, const char* summary) { return {{"page_index", index}, {"summary", summary}, {"key_terms", {"preload"}}}; }

Json notesChapterBody() {
    return {{"chapter_summary", "Heart"}, {"total_pages", 12}, {"status", "ready"},
            {"pages", {notesPage(1, "one"), notesPage(2, "two"), notesPage(3, "three"), 7}}};
}

QString notesPathOf(const HttpRequest& r) {
    const QString q = r.url.query(QUrl::FullyEncoded);
    return r.url.path().section(QStringLiteral("/notes/"), 1) + (q.isEmpty() ? QString() : QLatin1Char('?') + q);
}

QStringList notesTrail(const testing_support::FakeTransport& net) {
    QStringList out;
    for (const HttpRequest& r : net.requests) out.append(notesPathOf(r));
    return out;
}
}  // namespace

// The notes reader's enrichment: URL first and the server id second, the chapter filling the
// page memory, and the failures that end a call.
class NotesEnrichmentTest : public QObject {
    Q_OBJECT
    std::unique_ptr<StudyWorld> world_;

private slots:
    void init() { world_ = std::make_unique<StudyWorld>(); }
    void cleanup() { world_.reset(); }

    void chapterOrder_data() {
        QTest::addColumn<QString>("contentId");
        QTest::addColumn<Answer>("byUrl");
        QTest::addColumn<Answer>("byId");
        QTest::addColumn<QStringList>("trail");
        QTest::addColumn<bool>("found");
        const Answer absent = StudyWorld::ok({{"status", "absent"}});
        const Answer present = StudyWorld::ok({{"status", "present"}, {"enrichment", notesChapterBody()}});
        const QString byUrl = QStringLiteral("enrichment-by-url?contentUrl=https%3A%2F%2Fcdn.test%2Fnotes%2Fcardio+notes.pdf");
        const QString byId = QStringLiteral("content/") + kNotesHex + QStringLiteral("/enrichment");
        QTest::newRow("found by url") << kNotesHex << present << absent << QStringList{byUrl} << true;
        QTest::newRow("absent by url, then id (trimmed)") << "  " + kNotesHex + " " << absent << present << QStringList{byUrl, byId} << true;
        QTest::newRow("refused by url, then id") << kNotesHex << Answer::json(500, "{}") << present << QStringList{byUrl, byId} << true;
        QTest::newRow("ten-character id never asked") << QStringLiteral("abcdef0123") << absent << present << QStringList{byUrl} << false;
        QTest::newRow("url time-out ends the call") << kNotesHex << Answer::fail(Fault::Hang) << present << QStringList{byUrl} << false;
        QTest::newRow("real page count is unreadable")
            << kNotesHex << StudyWorld::ok({{"status", "present"}, {"enrichment", {{"total_pages", 12.0}}}}) << present
            << QStringList{byUrl} << false;
        QTest::newRow("page summary a number is unreadable")
            << kNotesHex << StudyWorld::ok({{"status", "present"}, {"enrichment", {{"pages", {{{"summary", 3}}}}}}}) << present
            << QStringList{byUrl} << false;
        QTest::newRow("dropped card wrongly typed")
            << kNotesHex << StudyWorld::ok({{"status", "present"}, {"enrichment", {{"pages", {{{"buzzword", {{{"why", 1}}}}}}}}}}) << present
            << QStringList{byUrl} << false;
    }
    void chapterOrder() {
        QFETCH(QString, contentId);
        QFETCH(Answer, byUrl);
        QFETCH(Answer, byId);
        QFETCH(QStringList, trail);
        QFETCH(bool, found);
        world_->net().on("GET", StudyWorld::path("/notes/enrichment-by-url"), byUrl);
        world_->net().on("GET", StudyWorld::path("/notes/content/" + kNotesHex + "/enrichment"), byId);
        NotesEnrichmentService service;
        const auto chapter = awaitTask(service.chapter(kNotesUrl, contentId));
        QCOMPARE(notesTrail(world_->net()), trail);
        QCOMPARE(chapter.has_value(), found);
        if (!found) QCOMPARE(service.cachedPageCount(), 0);
    }

    // One chapter fills the page memory under both keys; pages outside it are asked for, and a
    // page fetched by id is kept under the URL key too.
    void pagesFilledFromTheChapter() {
        world_->net().on("GET", StudyWorld::path("/notes/enrichment-by-url"),
                         StudyWorld::ok({{"status", "present"}, {"enrichment", notesChapterBody()}}));
        world_->net().on("GET", StudyWorld::path("/notes/enrichment-by-url/page"), StudyWorld::ok({{"status", "absent"}}));
        world_->net().on("GET", StudyWorld::path("/notes/content/" + kNotesHex + "/enrichment/page/4"),
                         StudyWorld::ok({{"status", "present"}, {"page", notesPage(4, "four")}}));
        NotesEnrichmentService service;
        QVERIFY(awaitTask(service.chapter(kNotesUrl, kNotesHex)));
        QCOMPARE(service.cachedPageCount(), 6);
        QCOMPARE(awaitTask(service.page(kNotesUrl, 2, kNotesHex))->summary, QStringLiteral("two"));
        QCOMPARE(awaitTask(service.page(QString(), 3, kNotesHex))->summary, QStringLiteral("three"));
        QCOMPARE(world_->net().requests.size(), 1);
        QVERIFY(awaitTask(service.chapter(QString(), " " + kNotesHex)));
        QCOMPARE(world_->net().requests.size(), 1);

        QCOMPARE(awaitTask(service.page(kNotesUrl, 4, kNotesHex))->summary, QStringLiteral("four"));
        QCOMPARE(notesTrail(world_->net()).mid(1),
                 (QStringList{"enrichment-by-url/page?contentUrl=https%3A%2F%2Fcdn.test%2Fnotes%2Fcardio+notes.pdf&page=4",
                              "content/" + kNotesHex + "/enrichment/page/4"}));
        QVERIFY(awaitTask(service.page(kNotesUrl, 4)));
        QCOMPARE(world_->net().requests.size(), 3);

        // Page 0 is never served nor asked for.
        QVERIFY(!awaitTask(service.page(kNotesUrl, 0, kNotesHex)));
        QCOMPARE(world_->net().requests.size(), 3);
    }

    void chapterWithoutPageIndexIsPageZero() {
        world_->net().on("GET", StudyWorld::path("/notes/enrichment-by-url"),
                         StudyWorld::ok({{"status", "present"}, {"enrichment", {{"pages", {{{"summary", "no index"}}}}}}}));
        world_->net().on("GET", StudyWorld::path("/notes/enrichment-by-url/page"), StudyWorld::ok({{"status", "absent"}}));
        NotesEnrichmentService service;
        QVERIFY(awaitTask(service.chapter(kNotesUrl)));
        QVERIFY(!awaitTask(service.page(kNotesUrl, 1)));
        QCOMPARE(world_->sent("GET", "/notes/enrichment-by-url/page"), 1);
    }

    void signedOutAndSignOut() {
        world_->net().on("GET", StudyWorld::path("/notes/enrichment-by-url"),
                         StudyWorld::ok({{"status", "present"}, {"enrichment", notesChapterBody()}}));
        NotesEnrichmentService service;
        QVERIFY(awaitTask(service.chapter(kNotesUrl)));
        service.clearAll();
        world_->signOut();
        QVERIFY(!awaitTask(service.chapter(kNotesUrl)));
        QVERIFY(!awaitTask(service.page(kNotesUrl, 1)));
        QCOMPARE(world_->net().requests.size(), 1);
    }
};

REGISTER_TEST(NotesEnrichmentTest);
#include "notes_enrichment_test.moc"
