/*
 * Builds the card that offers to go on from another device and passes the student's answer to the
 * callbacks it was given; it does not hide or delete itself. The constructor lays out the badge,
 * texts and buttons, paintEvent draws the card behind them, and the first show event starts the
 * entrance. The close button and Escape both end in the same onDismiss_ callback.
 */
#include "app/widgets/handoff_banner.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/decoration_painter.h"
#include "app/widgets/attempt/dismiss_button.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"

using namespace sheet_parts;

namespace handoff_banner_detail {
constexpr int kEntranceMs = 320;
}  // namespace handoff_banner_detail

// The match is exact and case-sensitive: "Tablet", an empty string and an unknown kind all give
// the phone. The handoff dialogs and the device rows in the settings use this too, the latter
// passing an empty string for a device with no type.
QString HandoffBanner::deviceIcon(const QString& deviceType) {
    if (deviceType == QLatin1String("tablet")) return QStringLiteral("tablet_mac");
    if (deviceType == QLatin1String("desktop")) return QStringLiteral("laptop");
    return QStringLiteral("smartphone");
}

HandoffBanner::HandoffBanner(QString deviceName, QString deviceType, QString preview, std::function<void()> onAccept,
                             std::function<void()> onDismiss, QWidget* parent)
    : QWidget(parent), onDismiss_(onDismiss) {
    using namespace handoff_banner_detail;
    setObjectName(QStringLiteral("HandoffBanner"));
    const QString title = QStringLiteral("Continue from ") + deviceName + QStringLiteral("?");
    setAccessibleName(title);
    auto* row = new QHBoxLayout(this);
    // The shadow's room comes first, then the card's own padding: 10 + 14 = 24 on the left and 10
    // + 10 = 20 on the other sides. paintEvent insets the card by the same kShadowMargin, so the
    // two must change together.
    row->setContentsMargins(kShadowMargin + 14, kShadowMargin + 10, kShadowMargin + 10, kShadowMargin + 10);
    row->setSpacing(12);
    row->addWidget(new IconBadge(deviceIcon(deviceType), &AppTokens::accent, &AppTokens::accentSoft, 40, 22, 12, this));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    title_ = text(title, [](const QObject* c) { return weighted(AppTokens::body(c)); }, this);
    title_->setSingleLine();
    texts->addWidget(title_);
    // Without a preview no second label is made and preview_ stays null, which previewText()
    // answers with an empty string.
    if (!preview.isEmpty()) {
        preview_ = text(preview, [](const QObject* c) { return AppTokens::caption(c).withColor(AppTokens::muted(c)); }, this);
        preview_->setSingleLine();
        texts->addWidget(preview_);
    }
    row->addLayout(texts, 1);
    accept_ = new CtaButton(CtaButton::Kind::primary, QStringLiteral("Continue here"), QString(), std::move(onAccept), 38, this);
    accept_->setObjectName(QStringLiteral("ContinueHereButton"));
    row->addWidget(accept_);
    auto* close = new DismissButton(QStringLiteral("Dismiss"), this);
    close->setObjectName(QStringLiteral("DismissHandoffButton"));
    close->setAccessibleName(QStringLiteral("Dismiss"));
    connect(close, &QAbstractButton::clicked, this, [this] {
        if (onDismiss_) onDismiss_();
    });
    dismiss_ = close;
    row->addWidget(close);
    setTabOrder(accept_, close);
    // Focus given to the banner itself lands on "Continue here", and Tab goes from there to the
    // close button.
    setFocusProxy(accept_);
}

QString HandoffBanner::titleText() const { return title_->text(); }
QString HandoffBanner::previewText() const { return preview_ ? preview_->text() : QString(); }

void HandoffBanner::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    BoxDecoration box = AppTokens::cardDecoration(this);
    box.radius = 16;
    box.shadows = AppTokens::shadow2(this);
    const int m = kShadowMargin;
    DecorationPainter::paintBox(p, QRectF(rect()).adjusted(m, m, -m, -m), box);
}

void HandoffBanner::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!animated_) animateIn();
}

// Escape answers like the close button: the offer is turned down.
void HandoffBanner::keyPressEvent(QKeyEvent* event) {
    // With no dismiss callback Escape is left to QWidget like any other key. After the callback
    // nothing of the banner is touched, since the callback may take it away.
    if (event->key() == Qt::Key_Escape && onDismiss_) {
        onDismiss_();
        return;
    }
    QWidget::keyPressEvent(event);
}

void HandoffBanner::animateIn() {
    // Set before anything else, so hiding the banner and showing it again does not replay the
    // entrance.
    animated_ = true;
    auto* opacity = new QGraphicsOpacityEffect(this);
    setGraphicsEffect(opacity);
    auto* group = new QParallelAnimationGroup(this);
    // Having the group as parent is what adds each animation to it, so the fade and the slide
    // start and end together.
    auto* fade = new QPropertyAnimation(opacity, "opacity", group);
    fade->setDuration(handoff_banner_detail::kEntranceMs);
    fade->setStartValue(0.0);
    fade->setEndValue(1.0);
    fade->setEasingCurve(QEasingCurve::OutCubic);
    auto* slide = new QPropertyAnimation(this, "pos", group);
    slide->setDuration(handoff_banner_detail::kEntranceMs);
    // The slide ends where the banner stands at its first show, so it has to be placed before it
    // is shown; a move during the 320 ms is overwritten by the next step. A banner 100 high starts
    // 120 above its place.
    slide->setStartValue(pos() - QPoint(0, int(height() * 1.2)));
    slide->setEndValue(pos());
    slide->setEasingCurve(QEasingCurve::OutCubic);
    // The effect is dropped at the end: text drawn through it would stay slightly soft.
    connect(group, &QAbstractAnimation::finished, this, [this] { setGraphicsEffect(nullptr); });
    entrance_ = group;
    // The group deletes itself when it stops, and entrance_, a QPointer, then turns null.
    group->start(QAbstractAnimation::DeleteWhenStopped);
}
