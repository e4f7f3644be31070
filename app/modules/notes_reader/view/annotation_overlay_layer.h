#pragma once
#include <QList>
#include <QRectF>
#include <QVariantList>
#include <QWidget>

#include "app/modules/notes_reader/store/annotation_overlay_item.h"

// The annotations drawn over the pages on screen: given the records and where each visible page
// is drawn (the PDF view's page rectangles), it paints every record of those pages in list
// order. Clicks pass through to the document.
class AnnotationOverlayLayer : public QWidget {
    Q_OBJECT
public:
    explicit AnnotationOverlayLayer(QWidget* parent = nullptr);

    void setItems(QList<AnnotationOverlayItem> items);
    // Maps {page (1-based), x, y, width, height, pointWidth, pointHeight} in this widget.
    void setPages(const QVariantList& pages);
    const QList<AnnotationOverlayItem>& items() const { return items_; }

    // What is drawn now: the record and its rectangle in this widget (a badge's pill for a
    // record without a box).
    struct Drawn {
        AnnotationOverlayItem item;
        QRectF rect;
        bool badge = false;
    };
    QList<Drawn> drawn() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<AnnotationOverlayItem> items_;
    QVariantList pages_;
};
