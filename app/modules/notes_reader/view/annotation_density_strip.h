#pragma once
#include <QList>
#include <QWidget>
#include <functional>

#include "app/modules/notes_reader/store/annotation_overlay_item.h"

class Tappable;

// A narrow strip beside the PDF: one tick per annotation at its page's height (page 1 at the
// top), in the annotation's colour; a tick moves the PDF to its page.
class AnnotationDensityStrip : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 14;
    static constexpr int kTickHeight = 8;
    static constexpr int kMaxPages = 9999;

    AnnotationDensityStrip(std::function<void(int page)> onTap, QWidget* parent = nullptr);
    void setItems(const QList<AnnotationOverlayItem>& items, int pageCount);

    // Where the tick of an annotation on page `pageIndex` (0-based) starts in a strip `height`
    // high: its page's share of the pages (clamped to 1…9999) of the height.
    static double tickTop(int pageIndex, int pageCount, double height);
    // "p12 · highlight".
    static QString tickTip(const AnnotationOverlayItem& item);
    QList<Tappable*> ticks() const { return ticks_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeTicks();

    std::function<void(int)> onTap_;
    QList<AnnotationOverlayItem> items_;
    int pageCount_ = 0;
    QList<Tappable*> ticks_;
};
