#pragma once
#include "app/core/app_export.h"
#include <QPointer>
#include <QScrollArea>
#include <functional>
#include <optional>

#include "app/widgets/attempt/palette_stats.h"

class PaletteCellButton;
class QHBoxLayout;
class QVariantAnimation;

// The compact horizontal palette above the question: 36-unit cells 6 apart with 12 of inset,
// the current cell glowing. When rebuilt with a different current cell it scrolls that cell to
// the middle (clamped to the ends) over 250 ms; the first build does not scroll. Resized or
// shown again (a window made narrower), it puts the current cell back in the middle at once.
class APP_EXPORT MiniPaletteStrip : public QScrollArea {
    Q_OBJECT
public:
    MiniPaletteStrip(QList<MiniPaletteCellState> cells, std::function<void(int)> onTap, int height = 36, QWidget* parent = nullptr);

    void setCells(const QList<MiniPaletteCellState>& cells);
    QList<PaletteCellButton*> cellButtons() const { return buttons_; }
    std::optional<int> lastScrolledIndex() const { return lastScrolled_; }
    // Finishes a running scroll animation at its end (tests, screenshots).
    void finishScroll();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void rebuildCells();
    // Puts the current cell in the middle at once, after the frame (when the row has its width).
    void keepCurrentInView();
    void scrollToIndex(int index);

    QList<MiniPaletteCellState> cells_;
    std::function<void(int)> onTap_;
    int height_;
    QWidget* strip_;
    QHBoxLayout* row_;
    QList<PaletteCellButton*> buttons_;
    std::optional<int> lastScrolled_;
    // The running scroll; it deletes itself when it stops, so the pointer empties with it.
    QPointer<QVariantAnimation> scroll_;
};
