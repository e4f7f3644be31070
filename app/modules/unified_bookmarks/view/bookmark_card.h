#pragma once
#include <QWidget>
#include <functional>

#include "app/services/bookmarks/unified_bookmark.h"

// One bookmark of the hub: kind icon, title, subtitle and topic, the outcome line of an MCQ, the
// student's tags (a tag toggles the hub's tag filter), and for MCQs the practice, review and
// remove actions. Selected cards carry an accent outline.
class BookmarkCard : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void()> onOpen;
        std::function<void()> onSelect;
        std::function<void()> onPractice;  // MCQs only
        std::function<void()> onReview;    // MCQs only
        std::function<void()> onRemove;    // MCQs only
        std::function<void(const QString& tag)> onTagTap;
    };
    BookmarkCard(const UnifiedBookmark& bookmark, bool selected, bool selectMode, bool stale, const QString& activeTag,
                 Actions actions, QWidget* parent = nullptr);

    // The Material icon of a bookmark's kind.
    static QString iconFor(const UnifiedBookmark& bookmark);
};
