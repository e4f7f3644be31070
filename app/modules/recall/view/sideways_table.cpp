#include "app/modules/recall/view/sideways_table.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>

#include "app/helpers/app_tokens.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/tappable.h"

namespace {
constexpr int kColumnGap = 24;
// The ring lies this far inside the visible part of the table; the cells keep `kRingClear` in
// from its sides, so that the ring passes beside the first and last cells, never over their text.
constexpr double kRingInset = 4;
constexpr int kRingClear = 8;

// The table's focus ring on a clear layer above the whole table: the cells lie on the viewport,
// above anything it paints, so a ring there would pass under them (a cell scrolled to the edge,
// the rules). It lets the pointer and the wheel through to the table.
class RingLayer : public QWidget {
public:
    explicit RingLayer(QAbstractScrollArea* table) : QWidget(table), table_(table) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        if (!Tappable::focusRingShown(table_)) return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath ring;
        // Round the viewport alone, clear of the scroll bar under it.
        ring.addRoundedRect(QRectF(table_->viewport()->geometry()).adjusted(kRingInset, kRingInset, -kRingInset, -kRingInset), 6, 6);
        Tappable::strokeFocusRing(p, ring, table_);
    }

private:
    QAbstractScrollArea* table_;
};

KitText* cellText(const QString& text, KitText::StyleFor style, QWidget* parent, const QString& name) {
    auto* t = new KitText(text, std::move(style), parent);
    t->setObjectName(name);
    t->setSingleLine();
    // As wide as its text: the table grows sideways instead of cutting or wrapping the cell.
    t->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return t;
}
}  // namespace

SidewaysTable::SidewaysTable(const QStringList& columns, const QList<QStringList>& rows, KitText::StyleFor headerStyle, KitText::StyleFor cellStyle,
                             QWidget* parent)
    : QScrollArea(parent), columns_(int(columns.size())) {
    setObjectName(QStringLiteral("flashcardTable"));
    setAccessibleName(QStringLiteral("Table, scrolls sideways"));
    setFrameShape(QFrame::NoFrame);
    // A stop of the keys only while part of it is cut (see takeKeysWhenCut).
    setFocusPolicy(Qt::NoFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setWidgetResizable(true);
    viewport()->setAutoFillBackground(false);
    auto* table = new QWidget(this);
    table->setObjectName(QStringLiteral("flashcardTableBody"));
    grid_ = new QGridLayout(table);
    grid_->setContentsMargins(kRingClear, 0, kRingClear, 0);
    grid_->setHorizontalSpacing(kColumnGap);
    grid_->setVerticalSpacing(0);
    grid_->setSizeConstraint(QLayout::SetMinimumSize);
    for (int c = 0; c < columns_; ++c) grid_->addWidget(cellText(columns[c], headerStyle, table, QStringLiteral("tableHeader")), 0, c, Qt::AlignVCenter);
    grid_->setRowMinimumHeight(0, kRowHeight);
    addRule(1);
    for (int r = 0; r < rows.size(); ++r) {
        const int at = 2 + 2 * r;
        for (int c = 0; c < columns_; ++c) grid_->addWidget(cellText(rows[r].value(c), cellStyle, table, QStringLiteral("tableCell")), at, c, Qt::AlignVCenter);
        grid_->setRowMinimumHeight(at, kRowHeight);
        addRule(at + 1);
    }
    // The last column takes what is left over, so a narrow table's rules still span the card.
    grid_->setColumnStretch(columns_, 1);
    setWidget(table);
    table->setAutoFillBackground(false);
    ringLayer_ = new RingLayer(this);
    connect(horizontalScrollBar(), &QScrollBar::rangeChanged, this, [this] { takeKeysWhenCut(); });
}

// The keys stop on the table only when it is wider than its card: the arrows then bring what is
// cut into view. A table that fits has nothing for them to do, and Tab goes on to what follows.
void SidewaysTable::takeKeysWhenCut() {
    const bool cut = horizontalScrollBar()->maximum() > 0;
    setFocusPolicy(cut ? Qt::StrongFocus : Qt::NoFocus);
    if (!cut && hasFocus()) focusNextChild();
}

void SidewaysTable::addRule(int row) {
    auto* rule = new RoundedBox(&AppTokens::border, {}, 0, grid_->parentWidget());
    rule->setFixedHeight(1);
    grid_->addWidget(rule, row, 0, 1, columns_ + 1);
}

int SidewaysTable::contentWidth() const { return widget()->minimumSizeHint().width(); }

int SidewaysTable::heightForWidth(int width) const {
    const int frame = 2 * frameWidth();
    const bool scrolls = contentWidth() > width - frame;
    return widget()->minimumSizeHint().height() + frame + (scrolls ? horizontalScrollBar()->sizeHint().height() : 0);
}

QSize SidewaysTable::sizeHint() const {
    const int w = contentWidth() + 2 * frameWidth();
    return {w, heightForWidth(w)};
}

// Narrower than its table is what it is for: only the height is held.
QSize SidewaysTable::minimumSizeHint() const { return {80, heightForWidth(80)}; }

void SidewaysTable::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    ringLayer_->setGeometry(rect());
    ringLayer_->raise();
    // Whether the scroll bar shows turns on the width: the height follows.
    if (height() != heightForWidth(width())) updateGeometry();
}

// Sideways keys move the table; up and down go on to the page around it.
void SidewaysTable::keyPressEvent(QKeyEvent* event) {
    QScrollBar* bar = horizontalScrollBar();
    switch (event->key()) {
        case Qt::Key_Left: bar->triggerAction(QAbstractSlider::SliderSingleStepSub); break;
        case Qt::Key_Right: bar->triggerAction(QAbstractSlider::SliderSingleStepAdd); break;
        case Qt::Key_Home: bar->setValue(bar->minimum()); break;
        case Qt::Key_End: bar->setValue(bar->maximum()); break;
        default: event->ignore(); return;
    }
    event->accept();
}

void SidewaysTable::focusInEvent(QFocusEvent* event) {
    QScrollArea::focusInEvent(event);
    ringLayer_->update();
}

void SidewaysTable::focusOutEvent(QFocusEvent* event) {
    QScrollArea::focusOutEvent(event);
    ringLayer_->update();
}
