#pragma once
#include <QString>

#include "app/widgets/tappable.h"

// One entry of the "Question tools" sheet: an icon tile, the label with an optional line of
// explanation under it and, when the entry has an action, a chevron at the right. An entry
// without an action is drawn muted and without the chevron; pressing any entry closes the sheet
// with its key (the sheet runs the action, if any, once it has closed).
class OverflowItem : public Tappable {
    Q_OBJECT
    Q_PROPERTY(bool muted READ muted CONSTANT)
public:
    struct Entry {
        QString key;
        QString label;
        QString subtitle;  // may be empty: the label alone, centred against the tile
        QString icon;
        bool hasAction = true;
    };

    OverflowItem(Entry entry, QWidget* sheet);

    QString label() const { return entry_.label; }
    bool muted() const { return !entry_.hasAction; }
    bool hasChevron() const { return entry_.hasAction; }
    // Where the parts are drawn, in the item's coordinates.
    QRectF tileRect() const;
    QRectF labelRect() const;
    QRectF chevronRect() const;

    QSize sizeHint() const override;

protected:
    void tap() override;
    void paintEvent(QPaintEvent* event) override;

private:
    QRectF tapArea() const;
    double textLeft() const;
    double textRight() const;
    void paintTile(QPainter& p) const;
    void paintTexts(QPainter& p) const;
    void paintChevron(QPainter& p) const;

    Entry entry_;
    QWidget* sheet_;
};
