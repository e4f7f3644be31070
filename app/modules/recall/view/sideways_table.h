#pragma once
#include <QScrollArea>
#include <QStringList>

#include "app/widgets/kit_text.h"

class QGridLayout;

// A table whose cells keep to one line: a header row, then one row per entry (36 high) with a
// rule under each. Wider than its place, it scrolls sideways, by the scroll bar, a sideways
// wheel or, once focused, the arrow keys, Home and End. It is as tall as its rows (and the
// scroll bar while one shows), so it never scrolls up and down. Rows short of cells are filled
// with empty ones; cells past the last column are left out. Reached by the keys, it shows the
// kit's focus ring inside its visible part, above the cells.
class SidewaysTable : public QScrollArea {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 36;

    SidewaysTable(const QStringList& columns, const QList<QStringList>& rows, KitText::StyleFor headerStyle, KitText::StyleFor cellStyle,
                  QWidget* parent = nullptr);

    // The table's own width: wider than the viewport means it scrolls.
    int contentWidth() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void addRule(int row);
    void takeKeysWhenCut();
    QGridLayout* grid_;
    QWidget* ringLayer_;
    int columns_;
};
