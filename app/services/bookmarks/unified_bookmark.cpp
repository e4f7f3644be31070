/*
 * Reads one element of the unified list into a record and answers questions about its kind and
 * outcome. The reader picks a default or a substitute key where the reply leaves a field out, and
 * keeps "not sent" apart from "empty" for the optional fields. Numbers are strict, apart from the
 * error-book progress, so a malformed one throws and the page that holds the bookmark is rejected
 * with it.
 */
#include "app/services/bookmarks/unified_bookmark.h"

#include "app/services/bookmarks/bookmark_reading.h"

// The one place that decides which kinds count as MCQs; the search rows and bookmarkMcqCount both
// go by it, so a new question kind must be added here.
bool UnifiedBookmark::isMcq() const {
    return type == QLatin1String("mcq") || type == QLatin1String("mock") || type == QLatin1String("mock_exam");
}

// An unset isCorrect adds no word, while false adds "Wrong"; the other two speak only when true.
// So isCorrect false, wasGuessed true and isSlow unset give "Wrong · Guessed". The kind of
// bookmark is not checked here.
QString UnifiedBookmark::tagString() const {
    QStringList parts;
    if (isCorrect) parts.append(*isCorrect ? QStringLiteral("Correct") : QStringLiteral("Wrong"));
    if (wasGuessed.value_or(false)) parts.append(QStringLiteral("Guessed"));
    if (isSlow.value_or(false)) parts.append(QStringLiteral("Slow"));
    return parts.join(QStringLiteral(" · "));
}

UnifiedBookmark UnifiedBookmark::fromJson(const Json& j) {
    namespace r = bookmark_reading;
    UnifiedBookmark b;
    b.id = r::text(j, "id");
    // "kind" is asked only when "type" is null or missing, and "mcq" is used when both are. An
    // empty "type" counts as present and stays empty, so isMcq is then false.
    b.type = json_kit::valueAt(j, "type").is_null() ? r::text(j, "kind", QStringLiteral("mcq")) : r::text(j, "type");
    b.source = r::text(j, "source", QStringLiteral("mcq_bank"));
    b.title = r::text(j, "title");
    b.subtitle = r::text(j, "subtitle");
    b.topicName = r::text(j, "topic_name");
    b.bookSource = r::text(j, "book_source");
    // The first key with a value wins, in this order; the times are not compared, so a later
    // "updated_at" does not replace "bookmarked_at". With none of them the text stays empty.
    for (const char* key : {"bookmarked_at", "updated_at", "created_at"}) {
        if (json_kit::valueAt(j, key).is_null()) continue;
        b.bookmarkedAt = r::text(j, key);
        break;
    }
    b.deepLink = r::text(j, "deep_link");
    b.questionId = r::optionalText(j, "question_id");
    b.examId = r::optionalText(j, "exam_id");
    b.discussionId = r::optionalText(j, "discussion_id");
    b.postId = r::optionalText(j, "post_id");
    b.contentId = r::optionalText(j, "content_id");
    b.pageNumber = r::optionalNumber(j, "page_number");
    b.timestamp = r::real(j, "timestamp");
    // These four stay unset for anything but a JSON boolean, so a missing outcome is not shown as
    // a wrong answer.
    b.isCorrect = r::optionalBoolean(j, "is_correct");
    b.wasGuessed = r::optionalBoolean(j, "was_guessed");
    b.isSlow = r::optionalBoolean(j, "is_slow");
    b.markedForReview = r::optionalBoolean(j, "marked_for_review");
    b.lastReviewedAt = r::optionalText(j, "last_reviewed_at");
    b.bookmarkLevel = r::text(j, "bookmark_level", QStringLiteral("specific"));
    b.textbookCode = r::optionalText(j, "textbook_code");
    b.chapterNumber = r::optionalNumber(j, "chapter_number");
    b.bookPage = r::optionalNumber(j, "book_page");
    b.highlightedText = r::optionalText(j, "highlighted_text");
    b.progressCurrentPage = r::optionalNumber(j, "progress_current_page");
    b.progressTotalPages = r::optionalNumber(j, "progress_total_pages");
    b.progressPercentage = r::optionalNumber(j, "progress_percentage");
    b.inErrorBook = r::flag(j, "in_error_book");
    // Unlike the numbers above, a wrong form here gives 0 and does not cost the bookmark.
    b.errorBookProgress = r::lenientNumber(json_kit::valueAt(j, "error_book_progress"));
    b.errorBookGraduated = r::flag(j, "error_book_graduated");
    b.mcqDisplayId = r::text(j, "mcq_display_id");
    b.sources = r::convertedTextList(j, "sources");
    for (const QString& tag : r::convertedTextList(j, "tags"))
        if (!tag.isEmpty()) b.tags.append(tag);
    return b;
}
