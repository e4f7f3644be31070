#include "app/modules/sectioned_exam/view/section_tab_strip.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

#include "app/helpers/spacing.h"
#include "app/widgets/sheet_parts.h"

using sheet_parts::CtaButton;

namespace {
constexpr int kTabHeight = 36;
// Room around a revealed tab, so its focus ring is not cut at the edge of the row.
constexpr int kRevealMargin = 3;

// "Section Cardiology" → "Cardiology": the short label of a tab when the row lacks the room.
QString shortLabel(const QString& label) {
    static const QString prefix = QStringLiteral("Section ");
    return label.startsWith(prefix) && label.size() > prefix.size() ? label.mid(prefix.size()) : label;
}
}  // namespace

SectionTabStrip::SectionTabStrip(const QStringList& labels, std::function<void(int)> onChoose, QWidget* parent)
    : QScrollArea(parent), labels_(labels), onChoose_(std::move(onChoose)) {
    setObjectName(QStringLiteral("SectionTabStrip"));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    // The row scrolls by the keyboard, the wheel and clicks on a partly shown tab; a bar under
    // three or four tabs would only take their room.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFixedHeight(kTabHeight + 2 * kRevealMargin);
    setFocusPolicy(Qt::NoFocus);

    auto* page = new QWidget(this);
    auto* row = new QHBoxLayout(page);
    row->setContentsMargins(kRevealMargin, kRevealMargin, kRevealMargin, kRevealMargin);
    row->setSpacing(Space::s8);
    for (int i = 0; i < labels.size(); ++i) {
        auto* tab = new CtaButton(CtaButton::Kind::outline, labels[i], {}, [this, i] {
            setCurrent(i);
            if (onChoose_) onChoose_(i);
        }, kTabHeight, page);
        tab->setAccessibleName(labels[i]);
        // As wide as its label: the row scrolls rather than squeezing (and eliding) a tab.
        tab->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        tab->installEventFilter(this);
        row->addWidget(tab);
        tabs_ << tab;
    }
    row->addStretch(1);
    setWidget(page);
    page->setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
}

void SectionTabStrip::setCurrent(int index) {
    if (index < 0 || index >= tabs_.size()) return;
    current_ = index;
    for (int i = 0; i < tabs_.size(); ++i) {
        tabs_[i]->setIcon(i == index ? QStringLiteral("check") : QString());
        tabs_[i]->updateGeometry();  // the check mark widens the tab
    }
    fitLabels();
    reveal(tabs_[index]);
}

int SectionTabStrip::naturalWidth() const { return widget() ? widget()->sizeHint().width() : 0; }

// Whole labels when the row has the room for them; otherwise every tab drops the word
// "Section", so that the row shows all its tabs at once instead of cutting the first one off at
// the edge. The spoken names keep the whole label. Where even the short labels do not fit, the
// row scrolls as before.
void SectionTabStrip::fitLabels() {
    QWidget* page = widget();
    if (!page || !page->layout() || viewport()->width() <= 0) return;
    const auto useLabels = [&](bool whole) {
        for (int i = 0; i < tabs_.size(); ++i) {
            const QString label = whole ? labels_.value(i) : shortLabel(labels_.value(i));
            if (tabs_[i]->label() != label) tabs_[i]->setLabel(label);
            tabs_[i]->setAccessibleName(labels_.value(i));
            tabs_[i]->updateGeometry();
        }
        page->layout()->invalidate();
    };
    useLabels(true);
    compact_ = naturalWidth() > viewport()->width();
    if (compact_) useLabels(false);
}

void SectionTabStrip::reveal(QWidget* tab) {
    // The chosen tab grows by its check mark: lay the row out (and size the page) first.
    if (QWidget* page = widget(); page && page->layout()) {
        page->layout()->activate();
        page->resize(std::max(viewport()->width(), page->minimumSizeHint().width()), viewport()->height());
    }
    ensureWidgetVisible(tab, kRevealMargin, 0);
}

void SectionTabStrip::moveBy(int from, int step) {
    const int to = from + step;
    if (to < 0 || to >= tabs_.size()) return;
    tabs_[to]->setFocus(Qt::TabFocusReason);
    tabs_[to]->click();
}

bool SectionTabStrip::eventFilter(QObject* watched, QEvent* event) {
    const int index = tabs_.indexOf(static_cast<CtaButton*>(watched));
    if (index < 0) return QScrollArea::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::MouseButtonPress) reveal(tabs_[index]);
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Left || key == Qt::Key_Right) {
            moveBy(index, key == Qt::Key_Left ? -1 : 1);
            return true;
        }
    }
    return QScrollArea::eventFilter(watched, event);
}

void SectionTabStrip::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    fitLabels();
    if (current_ >= 0) reveal(tabs_[current_]);
}

// A plain wheel turns the row sideways: it has no height to scroll.
void SectionTabStrip::wheelEvent(QWheelEvent* event) {
    const QPoint d = event->angleDelta();
    const int delta = std::abs(d.x()) > std::abs(d.y()) ? d.x() : d.y();
    QScrollBar* bar = horizontalScrollBar();
    bar->setValue(bar->value() - delta / 2);
    event->accept();
}
