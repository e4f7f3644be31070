#pragma once
#include "app/core/app_export.h"
#include <QColor>
#include <QFont>
#include <QLineEdit>
#include <functional>

// One digit cell of the code fields: a one-character input that lets only 0-9 through, drawn
// by its owner's look (fill, outline, digit colour and font). A paste (Ctrl+V, Shift+Insert or
// the context menu) is handed to the owner whole as `pasted`, so the owner can spread a copied
// code over the cells; a Backspace key-down (not a repeat) is announced before the cell acts.
class APP_EXPORT OtpCell : public QLineEdit {
    Q_OBJECT
public:
    struct Look {
        QColor fill;
        QColor outline;
        double outlineWidth = 1;
        QColor digit;
        QColor caret;
        QFont font;
    };
    using LookFor = std::function<Look(const OtpCell* cell)>;

    OtpCell(int index, LookFor look, QWidget* parent = nullptr);
    int index() const { return index_; }
    // Replaces the text without reporting a user edit (no textEdited).
    void setDigit(const QString& text);

signals:
    void pasted(const QString& text);
    void backspaceDown();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void pasteFromClipboard();
    int index_;
    LookFor look_;
};
