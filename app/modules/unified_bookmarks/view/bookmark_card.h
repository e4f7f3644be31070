#pragma once
#include <QColor>
#include <functional>
#include <optional>

#include "app/modules/unified_bookmarks/store/mcq_preview.h"
#include "app/services/bookmarks/unified_bookmark.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/tappable.h"

class QVBoxLayout;

// One bookmark of the hub, of any kind. Collapsed: a header line (selection mark, kind badge,
// stale pill, display id, where it came from, scope and book pills, a chevron), the title and
// the student's tags. An MCQ card opens on a press into its outcome line, error-book state,
// subtitle, an inline preview of the question with a reveal toggle, and its actions. The card
// holds no data: the hub keeps its view state (cards are drawn again on every change of the
// hub) and everything it does besides drawing goes back to the hub through `Actions`.
class BookmarkCard : public Tappable {
    Q_OBJECT
public:
    static constexpr int kLongPressMs = 500;

    struct Actions {
        std::function<void()> onTap;        // selection mode, a non-MCQ card, the "Open" chip
        std::function<void()> onLongPress;  // the hub toggles the bookmark in its selection
        std::function<void()> onPractice;   // optional: given for MCQs
        std::function<void()> onReview;     // optional: given for MCQs
        std::function<void()> onRemove;     // optional: given for MCQs
        std::function<void(const QString& tag)> onTagTap;
        std::function<void()> onToggleExpanded;  // a press on an MCQ card outside selection mode
        std::function<void()> onToggleReveal;    // the preview's reveal toggle
    };
    // What the hub knows about the card's place in it.
    struct Inputs {
        bool selected = false;
        bool selectMode = false;
        bool stale = false;
        QString activeTag;
    };
    // The card's own view state, kept by the hub while the card stays in the list.
    struct ViewState {
        bool expanded = false;
        bool loadingPreview = false;
        bool revealed = false;
        std::optional<McqPreview> preview;  // none: nothing fetched, or a reply without a question
    };
    BookmarkCard(const UnifiedBookmark& bookmark, Inputs inputs, Actions actions, ViewState state, QWidget* parent = nullptr);

    // The Material icon of a bookmark's kind: a checklist, a book, or a play screen.
    static QString iconFor(const UnifiedBookmark& bookmark);
    // The colour of a bookmark's kind: the accent for MCQs, amber for notes, red for the rest.
    static ColorRole colourFor(const UnifiedBookmark& bookmark);

protected:
    void tap() override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void addHeader(QVBoxLayout* column);
    void addTags(QVBoxLayout* column);
    void addExpandedLines(QVBoxLayout* column);
    void addKindLines(QVBoxLayout* column);
    void addInlinePreview(QVBoxLayout* column);
    void addActionRow(QVBoxLayout* column);

    UnifiedBookmark bookmark_;
    Inputs inputs_;
    Actions actions_;
    ViewState state_;
    qint64 pressedAt_ = 0;
    bool longFired_ = false;
};
