/*
 * Keeps two panes and a thin divider in place by one number, the left pane's share in ratio_. The
 * divider turns mouse and key input into beginDrag(), dragBy() and endDrag() calls. dragBy()
 * changes the share and place() turns it into pixel geometry for all three widgets. A resize runs
 * place() alone, so it neither alters nor saves the share; endDrag() and resetRatio() save it.
 */
#include "app/widgets/attempt/wide_split_layout.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "app/helpers/app_tokens.h"
#include "app/services/storage/preferences.h"
#include "app/widgets/kit_color.h"

namespace {
namespace wide_split_layout_detail {

// The divider: drags, double clicks and arrow keys go to the layout.
class SplitDivider : public QWidget {
public:
    explicit SplitDivider(WideSplitLayout* layout) : QWidget(layout), layout_(layout) {
        setObjectName(QStringLiteral("WideSplitDivider"));
        setAccessibleName(QStringLiteral("Resize panes"));
        setAccessibleDescription(QStringLiteral("Drag or use the arrow keys; double-click to reset"));
        setCursor(Qt::SplitHCursor);
        setFocusPolicy(Qt::StrongFocus);
        setAttribute(Qt::WA_Hover);
    }

protected:
    void enterEvent(QEnterEvent*) override { layout_->setHovered(true); }
    void leaveEvent(QEvent*) override { layout_->setHovered(false); }
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() != Qt::LeftButton) return;
        // Global coordinates are needed because the divider itself moves with each dragBy(); a
        // local x would shift along with it.
        lastX_ = e->globalPosition().x();
        layout_->beginDrag();
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        // dividerActive() is also true on mere hover, so the button test is what limits this to a
        // drag.
        if (!layout_->dividerActive() || !(e->buttons() & Qt::LeftButton)) return;
        const double x = e->globalPosition().x();
        layout_->dragBy(x - lastX_);
        lastX_ = x;
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton) layout_->endDrag();
    }
    // The release that follows a double click still runs endDrag(), which saves the half set here
    // once more.
    void mouseDoubleClickEvent(QMouseEvent*) override { layout_->resetRatio(); }
    void keyPressEvent(QKeyEvent* e) override {
        if (e->key() != Qt::Key_Left && e->key() != Qt::Key_Right) return QWidget::keyPressEvent(e);
        // One key press is a whole drag, so each 24-pixel step is saved at once.
        layout_->beginDrag();
        layout_->dragBy(e->key() == Qt::Key_Left ? -24 : 24);
        layout_->endDrag();
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const bool active = layout_->dividerActive() || hasFocus();
        const QColor accent = AppTokens::accent(this);
        if (active) p.fillRect(rect(), kit_color::at(accent, 0.18));
        p.setPen(Qt::NoPen);
        p.setBrush(active ? accent : AppTokens::border(this));
        p.drawRoundedRect(QRectF(width() / 2.0 - 1, 0, 2, height()), 2, 2);
    }

private:
    WideSplitLayout* layout_;
    double lastX_ = 0;
};

}  // namespace wide_split_layout_detail
}  // namespace

using namespace wide_split_layout_detail;

double WideSplitLayout::storedRatio(const Preferences& preferences) {
    const std::optional<double> stored = preferences.getDouble(QString::fromLatin1(kPreferenceKey));
    // An unusable value is replaced, not clamped: 0.9 gives 0.5 rather than 0.7. NaN fails both
    // comparisons and gives 0.5 too.
    return stored && *stored >= kMin && *stored <= kMax ? *stored : 0.5;
}

WideSplitLayout::WideSplitLayout(QWidget* left, QWidget* right, Preferences& preferences, QWidget* parent)
    : QWidget(parent), left_(left), right_(right), preferences_(preferences) {
    setObjectName(QStringLiteral("WideSplitLayout"));
    left_->setParent(this);
    right_->setParent(this);
    divider_ = new SplitDivider(this);
    // The preferences are read in memory, so the stored share is known before the first layout.
    ratio_ = storedRatio(preferences_);
}

int WideSplitLayout::leftWidth() const {
    const double available = width() - kDividerWidth;
    // For a width of 1208, 1200 is available: a share of 0.5 gives 600, and the limits are 360 and
    // 840.
    return int(std::round(std::clamp(ratio_ * available, kMin * available, kMax * available)));
}

void WideSplitLayout::place() {
    const int l = leftWidth();
    left_->setGeometry(0, 0, l, height());
    divider_->setGeometry(l, 0, kDividerWidth, height());
    // The right pane takes what is left after rounding, so no gap opens between the panes.
    right_->setGeometry(l + kDividerWidth, 0, std::max(0, width() - l - kDividerWidth), height());
}

void WideSplitLayout::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place();
}

void WideSplitLayout::beginDrag() {
    dragging_ = true;
    divider_->update();
}

void WideSplitLayout::dragBy(double dx) {
    const double available = width() - kDividerWidth;
    // Without room beside the divider the division below would have no meaning, so the share
    // stays.
    if (available <= 0) return;
    // With 1200 available and the left pane at 600, a move of 60 gives 660 / 1200 = 0.55.
    ratio_ = std::clamp((leftWidth() + dx) / available, kMin, kMax);
    place();
}

void WideSplitLayout::endDrag() {
    dragging_ = false;
    divider_->update();
    save();
}

void WideSplitLayout::resetRatio() {
    ratio_ = 0.5;
    place();
    save();
}

void WideSplitLayout::setHovered(bool on) {
    hovered_ = on;
    divider_->update();
}

// A failed write is not the student's concern: the share in use stays.
void WideSplitLayout::save() { preferences_.setDouble(QString::fromLatin1(kPreferenceKey), ratio_); }
