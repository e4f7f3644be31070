#pragma once
#include <QWidget>

class QVBoxLayout;
#include <functional>

#include "app/modules/unified_bookmarks/store/mcq_preview.h"
#include "app/services/bookmarks/unified_bookmark.h"

// One bookmark of the hub: kind icon, title, subtitle and topic, the outcome line of an MCQ, the
// student's tags (a tag toggles the hub's tag filter), and for MCQs the practice, review and
// remove actions and an inline preview of the question. Selected cards carry an accent outline.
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
        std::function<void()> onToggleDetails;  // MCQs only: the inline preview
        std::function<void()> onToggleReveal;
    };
    // The inline MCQ preview the hub keeps for the card (cards are drawn again on every change).
    struct Details {
        bool expanded = false;
        bool loading = false;
        bool revealed = false;
        std::optional<McqPreview> preview;
    };
    BookmarkCard(const UnifiedBookmark& bookmark, bool selected, bool selectMode, bool stale, const QString& activeTag,
                 Actions actions, Details details, QWidget* parent = nullptr);

    // The Material icon of a bookmark's kind.
    static QString iconFor(const UnifiedBookmark& bookmark);

private:
    void addPreview(QVBoxLayout* column, QWidget* box, const Details& details, const Actions& actions);
};
