/*
 * Decides where a bookmark opens and words the dialogs for stale and removed ones. The target
 * starts as Kind::none and a branch sets another kind only once the id it needs is present, so an
 * early return means there is nowhere to go. The named content types are tested before the MCQ
 * rule, which also looks at the source.
 */
#include "app/modules/unified_bookmarks/store/bookmark_open_target.h"

#include <cmath>

BookmarkOpenTarget BookmarkOpenTarget::of(const UnifiedBookmark& b) {
    BookmarkOpenTarget t;
    // Type and source are compared in lower case, so "Video" and "video" lead to the same place.
    const QString type = b.type.toLower();
    const QString source = b.source.toLower();
    const QString contentId = b.contentId.value_or(QString());
    if (type == QLatin1String("notes")) {
        if (contentId.isEmpty()) return t;
        t.kind = Kind::route;
        t.route = QStringLiteral("notesreadview");
        // Both page keys get the same value, and without a page number both are present but hold a
        // null variant.
        const QVariant page = b.pageNumber ? QVariant(*b.pageNumber) : QVariant();
        t.arguments = {{"titleId", contentId}, {"contentId", contentId}, {"title", b.subtitle.isEmpty() ? QStringLiteral("Notes") : b.subtitle},
                       {"pageNo", page}, {"jumpToAnnotationPage", page}, {"contentUrl", QString()}, {"topic_name", b.topicName},
                       {"category_name", QString()}, {"subcategory_name", QString()}, {"isDownloaded", false}, {"isCompleted", false},
                       {"topicId", QVariant()}, {"categoryId", QVariant()}, {"subcategoryId", QVariant()}, {"isBookMark", true}};
        return t;
    }
    if (type == QLatin1String("video")) {
        if (contentId.isEmpty()) return t;
        t.kind = Kind::route;
        t.route = QStringLiteral("videoplaydetail");
        t.arguments = {{"contentId", contentId}, {"titleId", contentId}, {"title", b.title}, {"topic_name", b.topicName}};
        // A position of 0 or none leaves both keys out. Otherwise they carry whole seconds as
        // text: 12.5 becomes "13".
        if (b.timestamp && *b.timestamp > 0) {
            // Halves round away from zero, as std::round does.
            const QString at = QString::number(static_cast<qint64>(std::round(*b.timestamp)));
            t.arguments.insert(QStringLiteral("pauseTime"), at);
            t.arguments.insert(QStringLiteral("startAt"), at);
        }
        return t;
    }
    if (type == QLatin1String("textbook")) {
        // Trimmed and put in upper case before the test, so " ab1 " opens as "AB1" and a code of
        // blanks counts as missing. Chapter and page are optional and go along only when above 0.
        const QString code = b.textbookCode.value_or(QString()).trimmed().toUpper();
        if (code.isEmpty()) return t;
        t.kind = Kind::route;
        t.route = QStringLiteral("textbooklibrary");
        t.arguments = {{"textbookCode", code}};
        if (b.chapterNumber && *b.chapterNumber > 0) t.arguments.insert(QStringLiteral("chapter"), *b.chapterNumber);
        if (b.bookPage && *b.bookPage > 0) t.arguments.insert(QStringLiteral("bookPage"), *b.bookPage);
        return t;
    }
    if (type == QLatin1String("discussion")) {
        const QString discussion = b.discussionId.value_or(QString()).trimmed();
        if (discussion.isEmpty()) return t;
        t.kind = Kind::discussion;
        t.discussionId = discussion;
        // May be empty: the thread id alone is enough for a discussion target.
        t.postId = b.postId.value_or(QString()).trimmed();
        return t;
    }
    static const QStringList kMcqSources{"mcq_bank", "mock_exam", "custom_module", "daily_quiz"};
    // Either sign is enough: the bookmark calls itself an MCQ, or its source is one of these four.
    if (b.isMcq() || kMcqSources.contains(source)) {
        if (b.questionId.value_or(QString()).trimmed().isEmpty()) return t;
        // The target carries no question id or arguments here, so the caller has to take
        // questionId from the bookmark itself.
        t.kind = Kind::practice;
    }
    return t;
}

QString bookmarkStaleText(const UnifiedBookmark& b) {
    static const QString tail = QStringLiteral(
        " points to content that's no longer available. It may have been removed or moved. Would you like to clean it up?");
    if (b.title.isEmpty()) return QStringLiteral("This bookmark") + tail;
    // Exactly 90 characters stay whole; 91 become the first 90 and an ellipsis. size and left
    // count UTF-16 units. The removal text works the same way with 60.
    const QString title = b.title.size() > 90 ? b.title.left(90) + QChar(0x2026) : b.title;
    return QLatin1Char('"') + title + QLatin1Char('"') + tail;
}

QString bookmarkRemoveText(const UnifiedBookmark& b) {
    if (b.title.isEmpty()) return QStringLiteral("Remove this bookmark?");
    const QString title = b.title.size() > 60 ? b.title.left(60) + QChar(0x2026) : b.title;
    return QStringLiteral("Remove \"") + title + QStringLiteral("\"?");
}
