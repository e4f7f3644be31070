#include "app/widgets/attempt/mini_palette_strip.h"

#include <QHBoxLayout>
#include <QScrollBar>
#include <QTimer>
#include <QVariantAnimation>

#include "app/helpers/spacing.h"
#include "app/widgets/attempt/palette_cell_button.h"
#include "app/widgets/kit_scroll_bars.h"

MiniPaletteStrip::MiniPaletteStrip(QList<MiniPaletteCellState> cells, std::function<void(int)> onTap, int height, QWidget* parent)
    : QScrollArea(parent), cells_(std::move(cells)), onTap_(std::move(onTap)), height_(height), strip_(new QWidget) {
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(false);
    // A paper longer than the row shows a thin bar under it, so the cells out of sight (the
    // thirtieth on of a 40-question mock at 1280 wide) are not taken for the whole paper.
    KitScrollBars::showSidewaysWhenNeeded(this);
    setFixedHeight(height_ + 4 + KitScrollBars::kSidewaysBar);
    setAccessibleName(QStringLiteral("Question palette"));
    // The student scrolls the palette to pick a question from it: the upright wheel moves it
    // along wherever it lies, not the page behind it, as the app's wheel habits read this.
    setProperty("takesUprightWheel", true);
    // The strip lies on whatever is behind it (the scroll area would paint its base colour).
    setStyleSheet(QStringLiteral("QScrollArea{background:transparent;}"));
    viewport()->setAutoFillBackground(false);
    row_ = new QHBoxLayout(strip_);
    row_->setContentsMargins(Space::s12, Space::s2, Space::s12, Space::s2);
    row_->setSpacing(Space::s6);
    setWidget(strip_);
    strip_->setAutoFillBackground(false);  // setWidget turns it on
    rebuildCells();
}

void MiniPaletteStrip::rebuildCells() {
    // Cells are reused: only their look changes when the counts stay.
    while (buttons_.size() > cells_.size()) delete buttons_.takeLast();
    for (qsizetype i = 0; i < cells_.size(); ++i) {
        const MiniPaletteCellState& cell = cells_[i];
        PaletteCellButton::Look look;
        look.status = cell.toStatus();
        look.current = cell.isCurrent;
        look.guess = cell.isGuess;
        // A marked answer looks as it does in the question map and the summary's
        // "Attempted and Marked for Review", not as a mark without an answer.
        look.hasAnswer = cell.isAnswered;
        look.glow = true;
        if (i < buttons_.size() && buttons_[i]->index() == cell.index) {
            buttons_[i]->setLook(look);
            continue;
        }
        auto* button = new PaletteCellButton(cell.index, look, strip_);
        button->setArrowsToPage(true);
        button->setFixedSize(height_, height_);
        // Shown now, not when the layout gets round to it: the row is sized below from the
        // cells it holds, and a cell still waiting to be shown counts for nothing, which left a
        // first row a few pixels high until the next change of cells.
        button->show();
        connect(button, &QAbstractButton::clicked, this, [this, index = cell.index] {
            if (onTap_) onTap_(index);
        });
        if (i < buttons_.size()) {
            row_->replaceWidget(buttons_[i], button);
            delete buttons_[i];
            buttons_[i] = button;
        } else {
            row_->addWidget(button);
            buttons_.append(button);
        }
    }
    strip_->adjustSize();
}

void MiniPaletteStrip::setCells(const QList<MiniPaletteCellState>& cells) {
    cells_ = cells;
    rebuildCells();
    std::optional<int> current;
    for (const MiniPaletteCellState& cell : cells_) {
        if (cell.isCurrent) {
            current = cell.index;
            break;
        }
    }
    if (!current || current == lastScrolled_) return;
    lastScrolled_ = current;
    // After the frame, when the strip knows its new width.
    QTimer::singleShot(0, this, [this, index = *current] { scrollToIndex(index); });
}

void MiniPaletteStrip::scrollToIndex(int index) {
    QScrollBar* bar = horizontalScrollBar();
    const double target = miniStripScrollTarget(index, viewport()->width(), bar->maximum());
    if (scroll_) scroll_->stop();
    scroll_ = new QVariantAnimation(this);
    scroll_->setDuration(250);
    scroll_->setEasingCurve(QEasingCurve::OutCubic);
    scroll_->setStartValue(double(bar->value()));
    scroll_->setEndValue(target);
    connect(scroll_, &QVariantAnimation::valueChanged, bar, [bar](const QVariant& v) { bar->setValue(int(std::lround(v.toDouble()))); });
    scroll_->start(QAbstractAnimation::DeleteWhenStopped);
}

void MiniPaletteStrip::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    keepCurrentInView();
}

void MiniPaletteStrip::showEvent(QShowEvent* event) {
    QScrollArea::showEvent(event);
    keepCurrentInView();
}

void MiniPaletteStrip::keepCurrentInView() {
    QTimer::singleShot(0, this, [this] {
        std::optional<int> current;
        for (const MiniPaletteCellState& cell : cells_)
            if (cell.isCurrent) current = cell.index;
        if (!current) return;
        if (scroll_) scroll_->stop();
        QScrollBar* bar = horizontalScrollBar();
        bar->setValue(int(std::lround(miniStripScrollTarget(*current, viewport()->width(), bar->maximum()))));
    });
}

void MiniPaletteStrip::finishScroll() {
    if (!scroll_) return;
    scroll_->setCurrentTime(scroll_->duration());
}
