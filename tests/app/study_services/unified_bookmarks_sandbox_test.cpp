#include <QDateTime>
#include <QTest>

#include "app/helpers/clock.h"
#include "app/helpers/http/resilient_http_shim.h"
#include "app/helpers/service_roots.h"
#include "app/services/bookmarks/unified_bookmarks_service.h"
#include "app/services/search/global_search_service.h"
#include "app/services/search/offline_search_index.h"
#include "tests/app/study_services/study_world.h"
#include "tests/app/support/sandbox_api_root.h"
#include "tests/support/test_registry.h"

using namespace study_testing;
using testing_support::awaitTask;
using testing_support::SandboxApiRoot;

// The bookmark and search clients against the sandbox: a question toggled on the main road shows
// in the unified list with the outcome of the student's submitted answer, wrong answers are
// suggested, practice starts over bookmarked questions, and the search finds an MCQ by its id.
class UnifiedBookmarksSandboxTest : public QObject {
    Q_OBJECT
    std::unique_ptr<StudyWorld> world_;
    std::unique_ptr<SandboxApiRoot> sandbox_;
    QString token_;

    Json bookmarksCall(const QByteArray& method, const QString& path, const Json& body = Json()) {
        const HttpReply reply = awaitTask(resilient_http_shim::send(
            method, QUrl(ServiceRoots::apiRoot() + path), HttpHeaders{{"Content-Type", "application/json"}, {"Authorization", token_.toUtf8()}},
            body.is_null() ? QByteArray() : QByteArray::fromStdString(body.dump())));
        return json_kit::parse(reply.body);
    }
    // A submitted cardiology attempt: Q1 right, Q2 and Q9 wrong.
    void finishAttempt() {
        const std::string now = Clock::now().toUTC().toString(Qt::ISODate).toStdString();
        const Json created = bookmarksCall("POST", QStringLiteral("/v2/UserExam/create"),
                                           Json{{"exam_id", "exam-card-t1"}, {"start_time", now}, {"end_time", now}});
        const std::string id = created.value("_id", std::string());
        for (const auto& [question, option] : {std::pair{"q-card-001", "B"}, std::pair{"q-card-002", "A"}, std::pair{"q-card-009", "A"}})
            bookmarksCall("POST", QStringLiteral("/UserAnswer/v2/createV2"),
                          Json{{"userExam_id", id}, {"question_id", question}, {"selected_option", option}, {"timePerQuestion", "00:00:40"}, {"attempted", true}});
        bookmarksCall("GET", QStringLiteral("/v2/getReportBySubmitV2/") + QString::fromStdString(id));
    }

private slots:
    void init() {
        world_ = std::make_unique<StudyWorld>();
        world_->useRealNetwork();
        sandbox_ = std::make_unique<SandboxApiRoot>();
        QVERIFY(sandbox_->started());
        token_ = sandbox_->demoToken();
        QVERIFY(!token_.isEmpty());
        world_->signIn(token_);
    }
    void cleanup() {
        sandbox_.reset();
        world_.reset();
    }

    void bookmarksFollowTheAttemptBook() {
        finishAttempt();
        OfflineSearchIndex index;
        UnifiedBookmarksService service(PlatformHttp(), &index);
        QCOMPARE(awaitTask(service.toggleMcqBookmark("exam-card-t1", true, "q-card-002")), BookmarkToggleStatus::done);
        UnifiedBookmarksQuery wrong;
        wrong.tags = {"wrong"};
        const UnifiedBookmarksPage page = awaitTask(service.list(wrong));
        QVERIFY(!page.loadFailed);
        const auto it = std::find_if(page.bookmarks.begin(), page.bookmarks.end(),
                                     [](const UnifiedBookmark& b) { return b.questionId == std::optional<QString>("q-card-002"); });
        QVERIFY(it != page.bookmarks.end());
        QCOMPARE(it->tagString(), QStringLiteral("Wrong"));
        QVERIFY(it->inErrorBook);
        QVERIFY(bookmarkCount(page.stats.mcqTags, "wrong") >= 1);
        // The page fed the label index.
        QVERIFY(!index.search(it->mcqDisplayId).isEmpty());

        // Q9 was answered wrongly and is not bookmarked: it is suggested.
        const QList<Json> suggestions = awaitTask(service.suggestBookmarks());
        const auto q9 = std::find_if(suggestions.begin(), suggestions.end(),
                                     [](const Json& s) { return json_kit::textForm(json_kit::valueAt(s, "question_id")) == "q-card-009"; });
        QVERIFY(q9 != suggestions.end());
        QCOMPARE(json_kit::textForm(json_kit::valueAt(*q9, "type")), QStringLiteral("in_error_book"));
        QVERIFY(!json_kit::textForm(json_kit::valueAt(*q9, "question_text")).isEmpty());

        // Practice over the wrong bookmarks, and a tag reported by the server's count.
        QVERIFY(!awaitTask(service.startPracticeFromFilters("practice", {"mcq_bank"}, "Wrong ones", {}, {"wrong"})).value_or("").isEmpty());
        QCOMPARE(awaitTask(service.bulkTag({it->id, "unknown-id"}, {"exam"})), 1);
        QVERIFY(awaitTask(service.fetchMcqPreview("q-card-002")).has_value());
        QVERIFY(awaitTask(service.examDigest(7)).has_value());
        QVERIFY(awaitTask(service.examDigest(0)) == std::nullopt);  // out of range: refused
        QVERIFY(awaitTask(service.revisionPlan("Acute coronary syndromes")).has_value());
    }

    // What the notes reader, the textbook reader and a discussion thread save shows in the
    // unified list, and their removals take it out again.
    void perSourceBookmarks() {
        UnifiedBookmarksService service;
        const qsizetype before = awaitTask(service.list({})).bookmarks.size();
        QVERIFY(awaitTask(service.bookmarkNotesPage("note-card-1", 3)).has_value());
        QCOMPARE(awaitTask(service.notesBookmarksForContent("note-card-1")).size(), 2);  // the seeded page 1 and page 3
        QVERIFY(awaitTask(service.bookmarkTextbookChapter("ch-12", 40)).has_value());
        QVERIFY(awaitTask(service.bookmarkTextbookPage(215, "ch-12")).has_value());
        QCOMPARE(awaitTask(service.textbookBookmarksForChapter("ch-12")).size(), 2);
        QVERIFY(awaitTask(service.bookmarkDiscussionPost("post-77")));
        QCOMPARE(awaitTask(service.list({})).bookmarks.size(), before + 4);
        QCOMPARE(awaitTask(service.removeNotesBookmark("note-card-1", 3)), 1);
        QCOMPARE(awaitTask(service.removeTextbookBookmark("ch-12", std::nullopt)), 1);  // the chapter, not the page
        QCOMPARE(awaitTask(service.textbookBookmarksForChapter("ch-12")).size(), 1);
        QVERIFY(!awaitTask(service.bookmarkNotesPage("no-such-note", 1)).has_value());
    }

    void searchFindsMcqById() {
        GlobalSearchService search;
        const std::optional<SearchResults> r = awaitTask(search.search("CARD-001"));
        QVERIFY(r);
        QVERIFY(r->direct);
        QCOMPARE(r->direct->type, QStringLiteral("mcq"));
        QVERIFY(!awaitTask(search.autocomplete("Acu")).isEmpty());
        QVERIFY(awaitTask(search.saveSearch("heart failure")));
        QCOMPARE(awaitTask(search.getSaved()).size(), 1);
    }
};

REGISTER_TEST(UnifiedBookmarksSandboxTest);
#include "unified_bookmarks_sandbox_test.moc"
