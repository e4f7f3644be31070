/*
 * Lays out numbered question cells in a wrapping grid or a single scrolling row, with optional
 * count pills and filter chips above. New props and a new filter both go through build, which
 * discards the child widgets and makes them again from props_ and filter_, then dims and places
 * them. Positions are computed by hand, so heightForWidth and placeGrid have to agree on sizes and
 * gaps. In the scrolling form the current cell is centred after a show and when the current index
 * changes, but not before the first resize.
 */
#include "app/modules/shared_attempt/view/question_palette.h"

#include "app/modules/shared_attempt/shared_attempt.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

#include "app/helpers/app_tokens.h"
#include "app/modules/shared_attempt/view/q_palette_cell.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/tappable.h"

namespace {
namespace q_palette_view_detail {

constexpr int kFilterRowHeight = 34;  // 4 of it below the chips

// One filter chip: "Skipped · 3"; the selected one in the accent colours.
class FilterChip : public Tappable {
public:
    FilterChip(QString text, bool selected, std::function<void()> onTap, QWidget* parent)
        : Tappable(parent), text_(std::move(text)), selected_(selected), onTap_(std::move(onTap)) {
        setObjectName(QStringLiteral("QPaletteFilterChip"));
        setAccessibleName(text_ + (selected_ ? QStringLiteral(", selected") : QString()));
        setCursor(Qt::PointingHandCursor);
        setCheckable(false);
        // Measured with the same font that paintEvent uses, plus 12 px on each side. The chip
        // cannot shrink, so a long row scrolls instead of cutting its texts.
        const QFontMetrics fm(AppTokens::base(this, 600, 12).font);
        setFixedSize(fm.horizontalAdvance(text_) + 24, kFilterRowHeight - 4);
    }
    QString text() const { return text_; }

protected:
    void tap() override {
        if (onTap_) onTap_();
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QPaletteColors k = QPaletteColors::of(this);
        // Inset by half a pixel, so the thin border of a selected chip is not clipped at the
        // widget's edge.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(selected_ ? QPen(kit_color::at(AppTokens::accent(this), 0.3), 0.5) : QPen(Qt::NoPen));
        p.setBrush(selected_ ? k.currentFill : k.unattemptedFill);
        p.drawRoundedRect(box, 8, 8);
        p.setPen(selected_ ? k.filterChipActiveText : k.unattemptedText);
        p.setFont(AppTokens::base(this, 600, 12).font);
        p.drawText(box, Qt::AlignCenter, text_);
        paintFocusRing(p, box, 8);
    }

private:
    QString text_;
    bool selected_;
    std::function<void()> onTap_;
};

// The line of counts: a dot and "count label" on a faint fill of the pill's colour, wrapping.
class CountPills : public QWidget {
public:
    CountPills(QList<QPair<QString, int>> counts, QWidget* parent) : QWidget(parent), counts_(std::move(counts)) {
        setObjectName(QStringLiteral("QPaletteSummary"));
        QStringList texts;
        for (const auto& [label, n] : counts_) texts << QStringLiteral("%1 %2").arg(n).arg(label);
        setAccessibleName(texts.join(QStringLiteral(", ")));
    }
    QStringList texts() const {
        QStringList out;
        for (const auto& [label, n] : counts_) out << QStringLiteral("%1 %2").arg(n).arg(label);
        return out;
    }
    bool hasHeightForWidth() const override { return true; }
    // Boxes are laid out from top to bottom, so the last one's lower edge is the whole height: two
    // lines give 24 + 6 + 24 = 54, and no counts give 0.
    int heightForWidth(int w) const override {
        const QList<QRectF> boxes = layout(w);
        return boxes.isEmpty() ? 0 : int(std::ceil(boxes.last().bottom()));
    }
    QSize sizeHint() const override { return {300, heightForWidth(300)}; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // One box per entry and in the same order, which is what lets the loop use one index for
        // boxes and counts_.
        const QList<QRectF> boxes = layout(width());
        p.setFont(font());
        for (int i = 0; i < boxes.size(); ++i) {
            const QColor c = colorOf(counts_[i].first);
            p.setPen(Qt::NoPen);
            p.setBrush(kit_color::at(c, 0.12));
            p.drawRoundedRect(boxes[i], 6, 6);
            p.setBrush(c);
            p.drawEllipse(QRectF(boxes[i].left() + 8, boxes[i].center().y() - 4, 8, 8));
            p.setPen(c);
            p.setFont(AppTokens::base(this, 700, 11).font);
            // The text starts 21 px in: 8 of padding, the 8 px dot and a 5 px gap. These are the
            // same figures that layout adds up for the pill's width.
            p.drawText(boxes[i].adjusted(21, 0, -8, 0), Qt::AlignVCenter | Qt::AlignLeft,
                       QStringLiteral("%1 %2").arg(counts_[i].second).arg(counts_[i].first));
        }
    }

private:
    // White is the number colour of the filled cells; on a light page it would vanish, so it
    // reads as the ink there.
    QColor colorOf(const QString& label) const {
        // Colours are chosen by the label's exact text, so a label renamed where the counts are
        // made would drop to the muted colour below.
        static const QStringList light{QStringLiteral("Correct"), QStringLiteral("Incorrect"), QStringLiteral("Answered"),
                                       QStringLiteral("Marked")};
        if (light.contains(label)) return AppTokens::isDark(this) ? QColor(Qt::white) : AppTokens::ink(this);
        if (label == QLatin1String("Skipped") || label == QLatin1String("Guessed")) return AppTokens::ink(this);
        return AppTokens::muted(this);
    }
    // Hides QWidget::layout() inside this class. Measuring and painting both call it, so the
    // height reported always fits the lines drawn.
    QList<QRectF> layout(int width) const {
        const QFontMetricsF fm(AppTokens::base(this, 700, 11).font);
        QList<QRectF> out;
        double x = 0, y = 0;
        for (const auto& [label, n] : counts_) {
            const double w = 8 + 8 + 5 + fm.horizontalAdvance(QStringLiteral("%1 %2").arg(n).arg(label)) + 8;
            // Wraps when the pill would cross the right edge, except at the start of a line, so a
            // pill wider than the widget leaves no blank line above it. With a width of 200 and
            // pills of 90, two fit at 0 and 98, and the third goes to y = 30.
            if (x > 0 && x + w > width) x = 0, y += 24 + 6;
            out << QRectF(x, y, w, 24);
            x += w + 8;
        }
        return out;
    }
    QList<QPair<QString, int>> counts_;
};

}  // namespace q_palette_view_detail
}  // namespace

using namespace q_palette_view_detail;

QuestionPalette::QuestionPalette(Props props, QWidget* parent) : QWidget(parent), props_(std::move(props)) {
    setObjectName(QStringLiteral("QuestionPalette"));
    build();
}

void QuestionPalette::setProps(Props props) {
    // Read before props_ is replaced. Centring just on a change of index leaves the reader's
    // scroll position alone when, for example, only an answer was updated.
    const std::optional<int> oldCurrent = props_.currentIndex;
    props_ = std::move(props);
    build();
    if (props_.scrollable && props_.currentIndex != oldCurrent) centreCurrent(true);
}

void QuestionPalette::selectFilter(QPaletteFilter filter) {
    // Choosing the active filter again neither rebuilds nor signals, which also ends any loop with
    // a listener that sets the filter it was just told about.
    if (filter_ == filter) return;
    filter_ = filter;
    build();
    emit filterChanged(filter);
}

QStringList QuestionPalette::summaryTexts() const {
    // A dynamic_cast, because CountPills has no Q_OBJECT macro for qobject_cast to work with.
    // Without a summary the pointer is null and the list is empty.
    if (auto* pills = dynamic_cast<CountPills*>(summary_)) return pills->texts();
    return {};
}

void QuestionPalette::build() {
    // Rebuilt whole: a palette has at most a few hundred light cells and changes on a user action.
    const int keptOffset = scroll_ ? scroll_->horizontalScrollBar()->value() : 0;
    // Deleted later and not at once: the rebuild may have been started by a tap on one of these
    // chips or cells, whose handler is still running. Chips and cells are not in the list because
    // they go with the row or grid that is their parent.
    for (QWidget* w : {summary_, filterRow_, static_cast<QWidget*>(scroll_), grid_})
        if (w) w->deleteLater();
    // Cleared right away, because the height and placement code takes a non-null pointer to mean
    // that the part is shown.
    summary_ = filterRow_ = grid_ = nullptr;
    scroll_ = nullptr;
    cells_.clear();
    chips_.clear();
    config_ = q_palette::cellConfig(AppTokens::isLowTier(), props_.context);

    if (props_.showSummary) {
        QList<QPair<QString, int>> shown;
        // Zero counts are left out. If none remain there is no summary widget, and no height is
        // reserved for one.
        for (const auto& entry : q_palette::counts(props_.context, props_.items))
            if (entry.second > 0) shown << entry;
        if (!shown.isEmpty()) {
            summary_ = new CountPills(shown, this);
            summary_->show();
        }
    }
    const QList<QPaletteFilter> offered = QPaletteVisibility::availableFilters(props_.context);
    // A single filter would offer no choice, so the row needs at least two.
    if (props_.showFilters && offered.size() > 1) {
        auto* scroll = new QScrollArea(this);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->viewport()->setAutoFillBackground(false);
        auto* row = new QWidget;
        row->setAutoFillBackground(false);
        auto* h = new QHBoxLayout(row);
        h->setContentsMargins(0, 0, 0, 4);
        h->setSpacing(6);
        for (QPaletteFilter f : offered) {
            auto* chip = new FilterChip(q_palette::chipText(f, props_.items), f == filter_, [this, f] { selectFilter(f); }, row);
            h->addWidget(chip);
            chips_ << chip;
        }
        h->addStretch(1);
        scroll->setWidget(row);
        row->setAutoFillBackground(false);
        scroll->setWidgetResizable(true);
        scroll->setFixedHeight(kFilterRowHeight);
        filterRow_ = scroll;
        filterRow_->show();
    }

    // Made without a parent: either the scroll area takes it over below, or setParent does. The
    // latter hides a widget, so show() has to follow.
    grid_ = new QWidget;
    grid_->setAutoFillBackground(false);
    for (int i = 0; i < props_.items.size(); ++i) {
        const bool current = props_.currentIndex && *props_.currentIndex == i;
        // The tap reports the position in props_.items, not the number printed on the cell.
        // props_.onTap is looked up at the time of the tap.
        auto* cell = new QPaletteCell(props_.items[i], props_.context, config_, current, [this, i] {
            if (props_.onTap) props_.onTap(i);
        }, grid_);
        cells_ << cell;
    }
    if (props_.scrollable) {
        scroll_ = new QScrollArea(this);
        scroll_->setObjectName(QStringLiteral("QPaletteRow"));
        scroll_->setFrameShape(QFrame::NoFrame);
        scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        scroll_->viewport()->setAutoFillBackground(false);
        scroll_->setWidget(grid_);
        grid_->setAutoFillBackground(false);  // the scroll area turns it on: the page's fill shows
        scroll_->setFixedHeight(int(std::ceil(config_.outerSize())) + 2);
        scroll_->show();
        // The row needs its full width before the offset is put back; with an empty range the
        // scroll bar would clamp the value to 0.
        placeGrid();
        scroll_->horizontalScrollBar()->setValue(keptOffset);
    } else {
        grid_->setParent(this);
    }
    grid_->show();
    // New cells start at full strength, so the dimming is applied without a fade; otherwise each
    // rebuild would flash the filtered cells.
    applyFilter(false);
    placeGrid();
    updateGeometry();
}

// Cells that do not pass the filter keep their place and still respond to taps; they are just
// drawn fainter.
void QuestionPalette::applyFilter(bool animate) {
    for (QPaletteCell* cell : cells_) cell->setDimmed(!q_palette::passes(filter_, cell->item(), props_.items), animate);
}

int QuestionPalette::headerHeight() const {
    int h = 0;
    if (summary_) h += summary_->heightForWidth(width()) + 10;
    if (filterRow_) h += kFilterRowHeight + 8;
    return h;
}

// Must follow the same sums as placeGrid, or the grid is cut off or leaves a gap. Only the cells'
// part depends on the form: one fixed line when scrolling, wrapped lines otherwise.
int QuestionPalette::heightForWidth(int width) const {
    int h = 0;
    if (summary_) h += summary_->heightForWidth(width) + 10;
    if (filterRow_) h += kFilterRowHeight + 8;
    const int side = int(std::ceil(config_.outerSize()));
    if (props_.scrollable) return h + side + 2;
    const int pitch = side + int(config_.spacing);
    // One gap is added to the width because the last cell of a line needs none after it. With a
    // side of 40, a gap of 8 and a width of 300, that is 308 / 48 = 6 per line; 20 cells then take
    // 4 lines and 4 * 48 - 8 = 184 px. The lower bound of 1 avoids a division by zero on very
    // narrow widths.
    const int perRow = std::max(1, (width + int(config_.spacing)) / pitch);
    const int rows = (int(cells_.size()) + perRow - 1) / perRow;
    return h + (rows == 0 ? 0 : rows * pitch - int(config_.spacing));
}

QSize QuestionPalette::sizeHint() const {
    const int w = std::max(width(), 320);
    return {w, heightForWidth(w)};
}

void QuestionPalette::placeGrid() {
    int y = 0;
    if (summary_) {
        const int h = summary_->heightForWidth(width());
        summary_->setGeometry(0, 0, width(), h);
        y += h + 10;
    }
    if (filterRow_) {
        filterRow_->setGeometry(0, y, width(), kFilterRowHeight);
        y += kFilterRowHeight + 8;
    }
    const int side = int(std::ceil(config_.outerSize()));
    const int gap = int(config_.spacing);
    if (props_.scrollable) {
        // Takes one gap fewer than there are cells; without cells the sum is negative and is
        // raised to 0.
        grid_->setFixedSize(std::max(0, int(cells_.size()) * (side + gap) - gap), side);
        for (int i = 0; i < cells_.size(); ++i) cells_[i]->move(i * (side + gap), 0);
        scroll_->setGeometry(0, y, width(), side + 2);
        return;
    }
    const int perRow = std::max(1, (width() + gap) / (side + gap));
    for (int i = 0; i < cells_.size(); ++i) cells_[i]->move((i % perRow) * (side + gap), (i / perRow) * (side + gap));
    // The grid gets the height left under the header, or 0 when the header already fills the
    // palette.
    grid_->setGeometry(0, y, width(), std::max(0, height() - y));
}

void QuestionPalette::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeGrid();
    // From here on centreCurrent may act; before the first resize the viewport's width would mean
    // nothing.
    laidOut_ = true;
}

// Each show posts a centring, so a row that was scrolled away returns to the current cell when it
// reappears. With the palette as the timer's context, nothing runs if it is destroyed first.
void QuestionPalette::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The first centring jumps, after the row has its size.
    if (props_.scrollable)
        QTimer::singleShot(0, this, [this] { centreCurrent(false); });
}

void QuestionPalette::centreCurrent(bool animate) {
    if (!scroll_ || !laidOut_) return;
    const double pitch = config_.outerSize() + config_.spacing;
    QScrollBar* bar = scroll_->horizontalScrollBar();
    // Without a current index the first cell is used. An empty result means there is nothing to
    // scroll, and the bar is left as it is.
    const auto target = q_palette::centreOffset(props_.currentIndex.value_or(0), int(props_.items.size()), pitch,
                                                scroll_->viewport()->width(), bar->maximum());
    if (!target) return;
    if (!animate || AppTokens::isLowTier()) {
        bar->setValue(int(*target));
        return;
    }
    // No start value is set, so the slide begins wherever the bar stands. It deletes itself when
    // it ends, and Qt also stops it if a rebuild destroys the bar under it.
    auto* slide = new QPropertyAnimation(bar, "value", this);
    slide->setDuration(300);
    slide->setEasingCurve(QEasingCurve::OutCubic);
    slide->setEndValue(int(*target));
    slide->start(QAbstractAnimation::DeleteWhenStopped);
}

namespace shared_attempt {

QWidget* createQuestionPalette(PaletteProps props, QWidget* parent) {
    QuestionPalette::Props p;
    p.context = props.context;
    p.items = std::move(props.items);
    p.onTap = std::move(props.onTap);
    p.currentIndex = props.currentIndex;
    p.showSummary = props.showSummary;
    p.showFilters = props.showFilters;
    p.scrollable = props.scrollable;
    auto* palette = new QuestionPalette(std::move(p), parent);
    // Set before onFilter is connected, so the starting filter is not reported back to the caller
    // as if the user had chosen it.
    palette->selectFilter(props.filter);
    // One row keeps one height, whatever the width: a column short of room must not squeeze it.
    if (palette->sizePolicy().verticalPolicy() != QSizePolicy::Fixed && !palette->hasHeightForWidth())
        palette->setFixedHeight(palette->heightForWidth(palette->sizeHint().width()));
    if (props.onFilter) QObject::connect(palette, &QuestionPalette::filterChanged, palette, props.onFilter);
    return palette;
}

}  // namespace shared_attempt
