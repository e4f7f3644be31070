/*
 * Shows a row of text tabs and tracks which one is selected. The strip holds the only record of
 * the selection: each tab asks for it through a callback while painting and reports taps through
 * another. Both taps and outside calls go through the same setter, which updates the accessible
 * descriptions, repaints the tabs and then announces a change.
 */
#include "app/widgets/column_sides.h"
#include "app/widgets/report_cards/report_tab_strip.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/widgets/tappable.h"

namespace {

// One tab: its label, accent and bold while selected, muted otherwise, with the underline.
class StripTab : public Tappable {
public:
    // Both callbacks are called without a check for empty, so each must hold a function.
    StripTab(QString label, std::function<void()> onTap, std::function<bool()> selected, QWidget* parent)
        : Tappable(parent), label_(std::move(label)), onTap_(std::move(onTap)), selected_(std::move(selected)) {
        setAccessibleName(label_);
        setCursor(Qt::PointingHandCursor);
    }
    QSize sizeHint() const override {
        // Measured at the selected weight, 700, even for an unselected tab, so the width does not
        // depend on the selection.
        const QFontMetricsF fm(AppTokens::base(this, 700, 14).font);
        return QSize(int(std::ceil(fm.horizontalAdvance(label_))) + 2 * Space::s16, 44);
    }

protected:
    void tap() override { onTap_(); }
    // Label centred; a 3-high accent bar along the bottom while selected.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const bool on = selected_();
        const QColor color = on ? AppTokens::accent(this) : AppTokens::muted(this);
        p.setFont(AppTokens::base(this, on ? 700 : 600, 14).font);
        p.setPen(color);
        p.drawText(rect(), Qt::AlignCenter, label_);
        if (on) {
            p.setPen(Qt::NoPen);
            p.setBrush(color);
            p.drawRoundedRect(QRectF(Space::s8, height() - 3, width() - 2 * Space::s8, 3), 1.5, 1.5);
        }
        paintFocusRing(p, QRectF(rect()).adjusted(2, 4, -2, -4), 8);
    }

private:
    QString label_;
    std::function<void()> onTap_;
    std::function<bool()> selected_;
};

}  // namespace

ReportTabStrip::ReportTabStrip(const QStringList& labels, QWidget* parent) : QWidget(parent), labels_(labels) {
    setAccessibleName(QStringLiteral("Tabs"));
    auto* row = new QHBoxLayout(this);
    // The bottom margin of 1 keeps the tabs off the hairline that the strip paints there.
    row->setContentsMargins(Space::s8, 0, Space::s8, 1);
    row->setSpacing(0);
    // Its line runs the window's width; the tabs stand over the page's column.
    ColumnSides::keep(this, Space::s8);
    for (int i = 0; i < labels.size(); ++i) {
        // The index is captured by value, as the loop variable is gone when a tap or a paint
        // comes.
        auto* t = new StripTab(labels[i], [this, i] { setCurrent(i); }, [this, i] { return current_ == i; }, this);
        t->setObjectName(QStringLiteral("tab_") + labels[i]);
        tabs_.append(t);
        row->addWidget(t);
    }
    row->addStretch(1);
    // Must follow the loop, since the setter ignores an index without a tab; with no labels it
    // does nothing.
    setCurrent(0);
}

// An index out of range gives null.
QWidget* ReportTabStrip::tab(int index) const { return tabs_.value(index); }

// Selecting the current tab again refreshes the tabs but emits nothing. The signal comes last, so
// a handler already sees the new selection and descriptions.
void ReportTabStrip::setCurrent(int index) {
    if (index < 0 || index >= tabs_.size()) return;
    const bool changed = index != current_;
    current_ = index;
    for (int i = 0; i < tabs_.size(); ++i) {
        tabs_[i]->setAccessibleDescription(i == index ? QStringLiteral("selected") : QString());
        tabs_[i]->update();
    }
    if (changed) emit currentChanged(index);
}

// The surface strip with a hairline along its bottom.
void ReportTabStrip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), AppTokens::surface(this));
    p.fillRect(QRect(0, height() - 1, width(), 1), AppTokens::border(this));
}
