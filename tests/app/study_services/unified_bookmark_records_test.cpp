/*
 * Passes small literal JSON texts to the fromJson readers of the bookmark, page, facet and study
 * records and checks the resulting fields. There is no server, clock or stored state, so the tests
 * do not depend on each other. They pin down three outcomes for an odd value: it falls back to a
 * default, it is converted, or the reader throws.
 */
#include <QTest>

#include "app/models/json_kit.h"
#include "app/services/bookmarks/bookmark_study_records.h"
#include "app/services/bookmarks/unified_bookmark.h"
#include "app/services/bookmarks/unified_bookmarks_page.h"
#include "tests/support/test_registry.h"

namespace {
// Parses a literal so that the readers get the same Json type as a real reply would give them.
Json recordJson(const char* text) { return json_kit::parse(QByteArray(text)); }
}  // namespace

// The bookmark replies read field by field: which key wins, which shapes count, and which
// wrong shapes fail the whole page rather than being guessed at.
class UnifiedBookmarkRecordsTest : public QObject {
    Q_OBJECT

private slots:
    void bookmarkFields() {
        // An empty object shows the defaults: text and flags get a fixed value, while the optional
        // fields stay empty.
        const UnifiedBookmark none = UnifiedBookmark::fromJson(Json::object());
        QCOMPARE(none.source, QStringLiteral("mcq_bank"));
        QCOMPARE(none.bookmarkLevel, QStringLiteral("specific"));
        QVERIFY(none.isMcq());
        QVERIFY(!none.inErrorBook && !none.errorBookGraduated);
        QCOMPARE(none.errorBookProgress, qint64(0));
        QVERIFY(!none.questionId && !none.pageNumber && !none.timestamp && !none.isCorrect);
        QCOMPARE(none.tagString(), QString());

        const UnifiedBookmark b = UnifiedBookmark::fromJson(recordJson(
            R"({"id":123,"type":"notes","kind":"video","bookmarked_at":null,"updated_at":"u","created_at":"c",)"
            R"("in_error_book":1,"error_book_progress":2.9,"error_book_graduated":"true","sources":[null,7,"notes"]})"));
        QCOMPARE(b.id, QStringLiteral("123"));
        QCOMPARE(b.type, QStringLiteral("notes"));
        // "type" is "notes" and "kind" is "video"; type decides.
        QVERIFY(b.isNotes() && !b.isMcq());
        // bookmarked_at is null, so the next date in line is taken: updated_at wins over
        // created_at.
        QCOMPARE(b.bookmarkedAt, QStringLiteral("u"));
        // Flags count just as JSON booleans: the number 1 here and the text "true" below both read
        // as false.
        QVERIFY(!b.inErrorBook);
        // Reals are cut to whole numbers, 2.9 to 2, while a count sent as text reads as 0, as with
        // "4" below.
        QCOMPARE(b.errorBookProgress, qint64(2));
        QVERIFY(!b.errorBookGraduated);
        // Entries that are not text are kept in their text form, so null becomes the word "null"
        // and the list keeps its length.
        QCOMPARE(b.sources, (QStringList{"null", "7", "notes"}));
        QCOMPARE(UnifiedBookmark::fromJson(recordJson(R"({"error_book_progress":"4"})")).errorBookProgress, qint64(0));
        QCOMPARE(UnifiedBookmark::fromJson(recordJson(R"({"is_correct":true,"is_slow":true})")).tagString(), QStringLiteral("Correct · Slow"));
    }

    // A page without "page" is page 1; "has_more" counts only as the boolean; a count of the
    // stats that is text fails the page, while the same text among the facets counts 0.
    void pageAndFacets() {
        const UnifiedBookmarksPage page = UnifiedBookmarksPage::fromJson(recordJson(R"({"bookmarks":[{"id":"a"},3,{"id":"b"}],"has_more":"true"})"));
        QCOMPARE(page.page, qint64(1));
        QVERIFY(!page.hasMore);
        // The bare 3 between the two objects is skipped, leaving "a" and "b".
        QCOMPARE(page.bookmarks.size(), 2);
        QVERIFY(!page.loadFailed);
        QVERIFY(UnifiedBookmarksPage::failure().loadFailed);
        QVERIFY_THROWS_EXCEPTION(std::exception, UnifiedBookmarksPage::fromJson(recordJson(R"({"stats":{"by_type":{"mcq":"3"}}})")));
        // One bookmark with a page number sent as text fails the whole page; the bad entry is not
        // skipped as the bare 3 above is.
        QVERIFY_THROWS_EXCEPTION(std::exception, UnifiedBookmarksPage::fromJson(recordJson(R"({"bookmarks":[{"page_number":"3"}]})")));
        const BookmarkFilterFacets facets = BookmarkFilterFacets::fromJson(recordJson(R"({"mcq_tags":{"wrong":"3","slow":2.7}})"));
        QCOMPARE(facets.mcqTags, (BookmarkCounts{{"wrong", 0}, {"slow", 2}}));
        // The empty facets still name their known keys, each with 0.
        QCOMPARE(BookmarkFilterFacets::empty().mcqTags, (BookmarkCounts{{"wrong", 0}, {"guessed", 0}, {"slow", 0}, {"correct", 0}}));
        QCOMPARE(BookmarkFilterFacets::empty().bySource, (BookmarkCounts{{"mcq_bank", 0}, {"mock_exam", 0}}));
    }

    void studyRecords() {
        QCOMPARE(BookmarkPracticeDashboardAttempt::fromJson(Json::object()).title, QStringLiteral("Bookmarked MCQs"));
        // "items" may be a list instead of an object of counts; its entries are not counted, so
        // the three totals stay 0.
        const DigestBlock listed = DigestBlock::fromJson(recordJson(R"({"items":[1,2,3]})"));
        QCOMPARE(listed.notes + listed.videos + listed.mcqs, qint64(0));
        const DigestBlock counted = DigestBlock::fromJson(recordJson(R"({"items":{"notes":2,"videos":1.8,"mcqs":null}})"));
        QCOMPARE(counted.notes, qint64(2));
        QCOMPARE(counted.videos, qint64(1));
        QCOMPARE(counted.mcqs, qint64(0));
        // Within the object, null counts as 0 and 1.8 as 1, but a count sent as text throws.
        QVERIFY_THROWS_EXCEPTION(std::exception, DigestBlock::fromJson(recordJson(R"({"items":{"notes":"2"}})")));
        const RevisionStep step = RevisionStep::fromJson(recordJson(R"({"question_ids":[1,"q2",null]})"));
        // The ids follow the same text-form rule as sources: 1 becomes "1" and null becomes
        // "null", so positions are kept.
        QCOMPARE(step.questionIds, (QStringList{"1", "q2", "null"}));
    }
};

REGISTER_TEST(UnifiedBookmarkRecordsTest);
#include "unified_bookmark_records_test.moc"
