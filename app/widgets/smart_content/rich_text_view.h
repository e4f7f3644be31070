#pragma once
#include "app/core/app_export.h"
#include <QTextCursor>
#include <QWidget>
#include <memory>

class QTextDocument;

// Shows one laid-out QTextDocument at the width it is given, far lighter than a text editor
// widget: it paints the document, lets the reader select with the mouse (drag, double-click a
// word, triple-click a paragraph) and copy with Ctrl+C or the context menu, and reports link
// clicks. Reports its height for a width to layouts.
class APP_EXPORT RichTextView : public QWidget {
    Q_OBJECT
public:
    explicit RichTextView(QWidget* parent = nullptr);
    ~RichTextView() override;

    // Takes ownership of `document` (the previous one is deleted).
    void setDocument(QTextDocument* document);
    QTextDocument* document() const { return document_.get(); }
    void setSelectable(bool selectable);
    bool isSelectable() const { return selectable_; }

    // The selected text (badges as their words, line breaks as "\n"); empty without selection.
    QString selectedText() const;
    // The whole text as it would be copied.
    QString plainText() const;
    void selectAll();
    void clearSelection();
    // Copies the selection to the clipboard; false when nothing is selected.
    bool copySelection() const;
    // Selects characters [from, to) (tests, keyboard).
    void select(int from, int to);
    // Where the selection starts in the document; -1 without selection.
    int selectionStart() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

signals:
    void linkActivated(const QString& href);
    // The reader finished making a non-empty selection (mouse up, double-click, select calls).
    void selectionFinished();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void layoutTo(int width) const;
    bool unwrappedFits(int width) const;
    int wrappedHeightEstimate(int width) const;
    double narrowCharWidth() const;
    static double lineSpacingOf(const QFont& font);
    bool plainlyWiderThan(int width) const;
    int countedHeight(int width) const;
    int hitTest(const QPointF& point) const;
    QString anchorAt(const QPointF& point) const;
    void paintDecorations(QPainter& painter) const;

    std::unique_ptr<QTextDocument> document_;
    QTextCursor cursor_;
    bool selectable_ = true;
    bool dragging_ = false;
    QString pressedAnchor_;
    QPointF pressPos_;
    // The widest a view asks to be when nothing has placed it yet.
    static constexpr int kHintWidth = 640;
    mutable int laidOutWidth_ = -1;
    // The document holds its unwrapped layout (made for the size hint, no width set yet).
    mutable bool unwrapped_ = false;
};
