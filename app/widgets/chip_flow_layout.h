#pragma once
#include "app/core/app_export.h"
#include <QLayout>
#include <QList>

// Lays its items out left to right and wraps to a new line when the width runs out (a card's
// chips, a sheet's pills). Its height follows its width. A spacer item is a gap between two
// groups of items on one line, left out where it would open a line.
class APP_EXPORT ChipFlowLayout : public QLayout {
public:
    explicit ChipFlowLayout(QWidget* parent = nullptr, int spacing = 4);
    ~ChipFlowLayout() override;

    void addItem(QLayoutItem* item) override;
    int count() const override { return int(items_.size()); }
    QLayoutItem* itemAt(int index) const override { return items_.value(index); }
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return arrange(QRect(0, 0, width, 0), false); }
    QSize sizeHint() const override { return minimumSize(); }
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;
    // Items of one line stand on its middle rather than its top (words of a sentence beside a
    // taller link button).
    void setCentreLines(bool centre) { centreLines_ = centre; }
    // Each line stands in the middle of the width rather than at its left (a row of actions
    // under a centred card).
    void setCentreAcross(bool centre) { centreAcross_ = centre; }
    // The space between lines when it differs from the space between items (a strip of small
    // chips sits its lines closer than its chips).
    void setLineGap(int gap) { lineGap_ = gap; }

private:
    int arrange(const QRect& rect, bool apply) const;
    QList<QLayoutItem*> items_;
    int gap_;
    int lineGap_ = -1;  // none: the items' gap
    bool centreLines_ = false;
    bool centreAcross_ = false;
};
