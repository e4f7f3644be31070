#include "app/widgets/fit_scroll_column.h"

#include <QApplication>
#include <QEvent>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "app/widgets/kit_scroll_bars.h"

namespace {
// The least height it gives up to: a few lines of content stay in view in any window.
constexpr int kLeastHeight = 48;
}  // namespace

FitScrollColumn::FitScrollColumn(QWidget* parent) : QScrollArea(parent) {
    setObjectName(QStringLiteral("fitScrollColumn"));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The kit's thin bar while the content runs past the view, none when it fits: the column
    // often lies on a kit-painted panel (the sign-in brand panel) that no style sheet reaches,
    // where the platform's bar with its arrow buttons would show.
    KitScrollBars::showWhenNeeded(this);
    setFocusPolicy(Qt::NoFocus);
    viewport()->setAutoFillBackground(false);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    body_ = new QWidget;
    column_ = new QVBoxLayout(body_);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);
    // The body is as tall as its content needs at the view's width (or the view, when taller):
    // its least height at its least width, where its texts wrap onto more lines, would make it
    // scroll by those lines with room to spare.
    column_->setSizeConstraint(QLayout::SetNoConstraint);
    body_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    setWidget(body_);
    // setWidget turns the body's fill on: on a page without the app's style sheet (a kit-painted
    // one, such as the sign-in page) it would cover what the host paints behind the column (the
    // brand panel's gradient) with the window's colour.
    body_->setAutoFillBackground(false);
    // A content that grows or shrinks (a field growing by a line) asks its host for room again.
    body_->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { focusMoved(now); });
}

bool FitScrollColumn::scrolls() const { return verticalScrollBar()->maximum() > verticalScrollBar()->minimum(); }

QSize FitScrollColumn::sizeHint() const {
    const QSize content = body_->sizeHint();
    return QSize(content.width(), heightForWidth(width() > 0 ? width() : content.width()));
}

QSize FitScrollColumn::minimumSizeHint() const {
    return QSize(body_->minimumSizeHint().width(), std::min(kLeastHeight, body_->sizeHint().height()));
}

int FitScrollColumn::heightForWidth(int width) const {
    return body_->hasHeightForWidth() ? body_->heightForWidth(width) : body_->sizeHint().height();
}

bool FitScrollColumn::eventFilter(QObject* watched, QEvent* event) {
    if (watched == body_ && event->type() == QEvent::LayoutRequest) {
        updateGeometry();
        settleBar();
    }
    return QScrollArea::eventFilter(watched, event);
}

void FitScrollColumn::resizeEvent(QResizeEvent* event) {
    settleBar();
    QScrollArea::resizeEvent(event);
}

// A bar that showed once (the content measured before its texts grew, a host still settling)
// narrows the view, and the content's lines wrap onto more lines beside it: the scroll area
// then keeps the bar for the height it caused, and a host that gave the content all the room
// it needs still scrolls it. Whether the content fits is asked at the full width, with no bar.
void FitScrollColumn::settleBar() {
    if (property(KitScrollBars::kProperty).toString() != QLatin1String("needed")) return;
    const QSize room = maximumViewportSize();
    const bool fits = heightForWidth(room.width()) <= room.height();
    const Qt::ScrollBarPolicy policy = fits ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded;
    // Set only when it differs: a policy set again lays the content out again.
    if (verticalScrollBarPolicy() != policy) setVerticalScrollBarPolicy(policy);
}

// The host may move the focus itself (a dialog's own Tab ring) rather than through this area,
// so the focus is followed wherever it comes from.
void FitScrollColumn::focusMoved(QWidget* now) {
    if (now && body_->isAncestorOf(now) && scrolls()) ensureWidgetVisible(now, 0, 8);
}
