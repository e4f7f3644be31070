/*
 * Decides whether a notification is shown, puts it on a floating card and carries out its tap.
 * show() picks the host window and removes the previous card; the new card then lays itself out,
 * slides in and starts its own timer. The timer, the close button, an upward flick and Escape go
 * through leave(), which slides out and ends in removeNow(); that reports to the overlay through
 * removed() and schedules deletion. Presses, keys and the action button go through activate() to
 * dispatch(), which closes the card before running the callback and the link. One value,
 * progress_, drives both position and opacity, and place() applies it.
 */
#include "app/shell/in_app_notification_overlay.h"

#include <QDateTime>
#include <algorithm>
#include <cmath>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "app/helpers/app_tokens.h"
#include "app/helpers/decoration_painter.h"
#include "app/helpers/spacing.h"
#include "app/widgets/image_loader.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/status_strip.h"
#include "app/widgets/tappable.h"

namespace {

// The picture under the texts, 16:9 and rounded 12: a ring in the accent while it loads, which
// fills with the bytes downloaded when the loader knows the picture's size (a turning quarter
// gap while it does not), a broken-picture icon when it fails.
class InAppNotificationImage : public QWidget {
public:
    InAppNotificationImage(const QString& url, ColorRole accent, QWidget* parent) : QWidget(parent), accent_(std::move(accent)) {
        setObjectName(QStringLiteral("inAppImage"));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // Mirrors fraction_, where -1 stands for a share not known yet.
        setProperty("loadedFraction", -1.0);
        // The progress signal is compared by address, so both sides use the fully encoded form;
        // otherwise a space on one side and %20 on the other would count as different pictures.
        const QString address = QUrl(url).toString(QUrl::FullyEncoded);
        if (ImageLoader* loader = ImageLoader::of(parent)) {
            connect(loader, &ImageLoader::downloadProgress, this, [this, address](const QUrl& u, qint64 received, qint64 total) {
                // The signal is not tied to this widget's picture, so others are skipped. A total
                // of 0 or less means the size is unknown and would spoil the division, and
                // progress no longer matters once the picture is there.
                if (u.toString(QUrl::FullyEncoded) != address || total <= 0 || !image_.isNull()) return;
                // 250 of 1000 bytes gives 0.25; the clamp keeps the arc within one full turn if
                // more arrives than was announced.
                fraction_ = std::clamp(double(received) / double(total), 0.0, 1.0);
                setProperty("loadedFraction", fraction_);
                update();
            });
            loader->loadFor(this, QUrl(url), QSize(800, 0), [this](const QImage& image) {
                image_ = image;
                // A null image is how a failed load shows up here; paintEvent() tests image_
                // first, then failed_.
                failed_ = image.isNull();
                update();
            });
        } else {
            // With no loader no callback would ever come, so the widget goes straight to the
            // broken-picture state instead of showing the ring for good.
            failed_ = true;
        }
    }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override { return w * 9 / 16; }
    QSize sizeHint() const override { return QSize(320, 180); }
    bool failed() const { return failed_; }

protected:
    // Sketch: the rounded picture, or while it loads a faint full ring with the accent arc over
    // the share downloaded (from twelve o'clock, clockwise).
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath clip;
        clip.addRoundedRect(QRectF(rect()), 12, 12);
        p.setClipPath(clip);
        p.fillRect(rect(), AppTokens::surface2(this));
        if (!image_.isNull()) {
            // Scales the picture to cover the box and centres it. An 800x600 picture in a 320x180
            // box becomes 320x240 at y = -30, and the clip cuts 30 px off the top and the bottom.
            const QSizeF s = QSizeF(image_.size()).scaled(QSizeF(size()), Qt::KeepAspectRatioByExpanding);
            p.drawImage(QRectF(QPointF((width() - s.width()) / 2, (height() - s.height()) / 2), s), image_);
        } else if (failed_) {
            KitIcon::paint(p, QRectF(rect()), QStringLiteral("broken_image"), AppTokens::muted(this), 28);
        } else {
            const QRectF ring(width() / 2.0 - 10, height() / 2.0 - 10, 20, 20);
            if (fraction_ >= 0) {
                p.setPen(QPen(kit_color::at(accent_(this), 0.2), 2.5));
                p.drawEllipse(ring);
                p.setPen(QPen(accent_(this), 2.5, Qt::SolidLine, Qt::RoundCap));
                // Qt counts angles in sixteenths of a degree, counter-clockwise from three
                // o'clock: 90 * 16 is twelve o'clock and a negative sweep runs clockwise. A
                // fraction of 0.25 gives -1440, a quarter turn.
                p.drawArc(ring, 90 * 16, -int(std::lround(fraction_ * 360 * 16)));
            } else {
                p.setPen(QPen(accent_(this), 2.5));
                p.drawArc(ring, 90 * 16, -270 * 16);
            }
        }
    }

private:
    ColorRole accent_;
    QImage image_;
    bool failed_ = false;
    double fraction_ = -1;  // unknown until the loader tells the picture's size
};

}  // namespace

InAppNotificationOverlay::InAppNotificationOverlay(Dependencies deps, QObject* parent) : QObject(parent), deps_(std::move(deps)) {}

// Matching is exact and case-sensitive; an unknown or empty type gets the bell in the accent. The
// accent is a role looked up with a widget later, not a finished colour.
InAppNotificationOverlay::Look InAppNotificationOverlay::lookOf(const QString& type) {
    auto is = [&type](std::initializer_list<const char*> names) {
        for (const char* n : names)
            if (type == QLatin1String(n)) return true;
        return false;
    };
    if (is({"streak"})) return {QStringLiteral("local_fire_department"), &AppTokens::success};
    if (is({"success", "mock_improvement"})) return {QStringLiteral("check_circle"), &AppTokens::success};
    if (is({"warning", "study_gap_5d", "study_gap_14d"})) return {QStringLiteral("warning"), &AppTokens::warning};
    if (is({"study_gap_2d"})) return {QStringLiteral("warning"), &AppTokens::accent};
    if (is({"security"})) return {QStringLiteral("shield"), &AppTokens::danger};
    if (is({"mock", "mock_available", "razirezor_registration"})) return {QStringLiteral("timer"), &AppTokens::accent};
    if (is({"order", "order_confirmed", "order_shipped", "order_delivered"})) return {QStringLiteral("local_shipping"), &AppTokens::accent};
    if (is({"content", "new_mcqs", "new_notes_chapter", "new_video"})) return {QStringLiteral("library_books"), &AppTokens::accent};
    if (is({"milestone_approaching"})) return {QStringLiteral("emoji_events"), &AppTokens::accent};
    return {QStringLiteral("notifications"), &AppTokens::accent};
}

// An empty result does more than drop the text: build() then shows a chevron instead of the button
// row, and displayMsFor() may pick the shorter time. A notification with only onTap gets no label.
QString InAppNotificationOverlay::actionLabelFor(const Notification& n) {
    if (!n.actionLabel.isEmpty()) return n.actionLabel;
    if (!n.deepLink.isEmpty()) return QStringLiteral("Open");
    return {};
}

// A deep link without a label still counts as an action, because actionLabelFor() answers "Open":
// 6000 ms. Title and body alone get 4000 ms.
int InAppNotificationOverlay::displayMsFor(const Notification& n) { return !n.imageUrl.isEmpty() || !actionLabelFor(n).isEmpty() ? 6000 : 4000; }

void InAppNotificationOverlay::show(Notification notification, QWidget* context) {
    // Dropped during an exam, not kept for later.
    if (deps_.examMode && deps_.examMode()) return;
    QWidget* host = deps_.navigatorView ? deps_.navigatorView() : nullptr;
    if (!host) host = context;
    // The card is parented to the top-level window, so it can float over every screen rather than
    // be clipped to the host widget.
    QWidget* window = host ? host->window() : nullptr;
    if (!window) return;
    // Runs after the early returns, so a notification that cannot be shown leaves the present card
    // alone. removeNow() clears current_ through removed() before the new card takes its place.
    if (current_) current_->removeNow();
    current_ = new InAppNotificationCard(this, std::move(notification), window);
}

void InAppNotificationOverlay::dispatch(InAppNotificationCard* card) {
    // A copy, because the callback below may destroy the window and with it the card that holds
    // the original.
    const Notification n = card->notification();
    // Closing first sets closed_, so a repeated activation from inside the callback does nothing,
    // and a card the callback shows is not the one removed here.
    card->removeNow();
    if (n.onTap) n.onTap();
    // The link is opened in addition to the callback, not instead of it.
    if (!n.deepLink.isEmpty() && deps_.openDeepLink) {
        const QUrl url(n.deepLink);
        if (url.isValid()) deps_.openDeepLink(url);  // a link that fails to route is ignored
    }
}

void InAppNotificationOverlay::removed(InAppNotificationCard* card) {
    // The check keeps a card that is no longer current from clearing the slot of its successor.
    if (current_ == card) current_ = nullptr;
}

namespace {

// How far inside the panel the card's ring runs: past the type's stripe down the left edge.
constexpr double kRingInset = 7;

}  // namespace

// ---- the card ---------------------------------------------------------------------------------

InAppNotificationCard::InAppNotificationCard(InAppNotificationOverlay* owner, InAppNotificationOverlay::Notification n, QWidget* window)
    : QWidget(window), owner_(owner), n_(std::move(n)), window_(window) {
    setObjectName(QStringLiteral("InAppNotificationCard"));
    setAccessibleName(n_.title.isEmpty() ? n_.body : n_.title);
    // Reachable with Tab but not focused by a click, so pressing the card does not pull the
    // keyboard focus from the screen below.
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    displayMs_ = InAppNotificationOverlay::displayMsFor(n_);
    build();
    // Must be set before place(), which finds the effect through graphicsEffect() and gives it the
    // starting opacity of 0.
    setGraphicsEffect(new QGraphicsOpacityEffect(this));
    // The card is in no layout of the window, so it has to watch for resizes itself.
    window->installEventFilter(this);
    // progress_ is still 0 here: the card starts above the window's top edge and transparent, so
    // it does not flash at its final place when shown.
    place();
    QWidget::show();
    raise();
    animateTo(1, {});
    // The display time counts from the card's creation, the entrance included.
    QPointer<InAppNotificationCard> self(this);
    QTimer::singleShot(displayMs_, this, [self] {
        if (self && !self->closed_ && self->isVisible()) self->leave();
    });
}

void InAppNotificationCard::build() {
    const InAppNotificationOverlay::Look look = InAppNotificationOverlay::lookOf(n_.type);
    const QString action = InAppNotificationOverlay::actionLabelFor(n_);
    const bool hasImage = !n_.imageUrl.isEmpty();
    auto* col = new QVBoxLayout(this);
    const int m = shadowMargin();
    // The extra 4 on the left is the width of the stripe that paintEvent() draws; m keeps the
    // content clear of the shadow area.
    col->setContentsMargins(Space::s16 + 4 + m, Space::s12 + m, Space::s12 + m, Space::s12 + m);
    col->setSpacing(Space::s8);
    auto* top = new QHBoxLayout;
    top->setSpacing(Space::s12);
    // The badge's tint is the accent at 14 % opacity. The role is captured by value because look
    // is gone by the time the badge asks for its colour.
    top->addWidget(new sheet_parts::IconBadge(look.icon, look.accent, [a = look.accent](const QObject* c) { return kit_color::at(a(c), 0.14); }, 40, 22, 10, this), 0,
                   Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* title = sheet_parts::text(n_.title, [](const QObject* c) { return sheet_parts::weighted(AppTokens::titleSm(c), 800); }, this);
    title->setSingleLine();
    title->setObjectName(QStringLiteral("inAppTitle"));
    texts->addWidget(title);
    auto* body = sheet_parts::text(n_.body, [](const QObject* c) { return AppTokens::caption(c).withColor(AppTokens::ink2(c)); }, this);
    body->setMaxLines(hasImage ? 4 : 6);
    body->setObjectName(QStringLiteral("inAppBody"));
    texts->addWidget(body);
    top->addLayout(texts, 1);
    if (action.isEmpty()) top->addWidget(new KitIconView(QStringLiteral("chevron_right"), 20, &AppTokens::muted, this), 0, Qt::AlignVCenter);
    col->addLayout(top);
    if (hasImage) {
        imageBox_ = new InAppNotificationImage(n_.imageUrl, look.accent, this);
        col->addWidget(imageBox_);
    }
    if (!action.isEmpty()) {
        auto* row = new QHBoxLayout;
        row->setSpacing(Space::s8);
        auto* open = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::accent, action, {}, [this] { activate(); }, 36, this);
        open->setObjectName(QStringLiteral("inAppAction"));
        open->setAccessibleName(action);
        row->addWidget(open, 1);
        auto* close = new IconButton(QStringLiteral("close"), &AppTokens::ink2, QStringLiteral("Close"), this);
        close->setObjectName(QStringLiteral("inAppClose"));
        close->setFill(&AppTokens::surface2);
        connect(close, &QAbstractButton::clicked, this, [this] { leave(); });
        row->addWidget(close);
        col->addLayout(row);
    }
}

void InAppNotificationCard::place() {
    if (!window_) return;
    // The widget reaches past the panel by the shadow's spill on every side.
    const int m = shadowMargin();
    // Leaves 12 px on each side of the panel: a 1000 px window gives 976. The widget itself is 2 *
    // m wider and starts at 12 - m, so the panel's left edge lands on 12.
    const int w = std::max(0, window_->width() - 24);
    // The layout's margins already include the shadow, so the height is asked for the full widget
    // width and nothing is added to it.
    const int h = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(w + 2 * m) : layout()->sizeHint().height();
    // At progress 1 this is 8; at 0 it is -h, wholly above the window. With h = 100 and progress
    // 0.5 it is 8 - 54 = -46.
    const int y = 8 - int((1 - progress_) * (h + 8));
    setGeometry(12 - m, y - m, w + 2 * m, h);
    if (auto* effect = qobject_cast<QGraphicsOpacityEffect*>(graphicsEffect())) effect->setOpacity(progress_);
}

void InAppNotificationCard::animateTo(double end, std::function<void()> done) {
    auto* anim = new QVariantAnimation(this);
    anim->setDuration(InAppNotificationOverlay::kSlideMs);
    anim->setStartValue(progress_);
    anim->setEndValue(end);
    anim->setEasingCurve(QEasingCurve::OutCubic);
    connect(anim, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        progress_ = v.toDouble();
        place();
    });
    QPointer<InAppNotificationCard> self(this);
    connect(anim, &QVariantAnimation::finished, this, [self, done] {
        // If removeNow() closed the card during the slide, the follow-up step is skipped.
        if (self && !self->closed_ && done) done();
    });
    anim->start(QAbstractAnimation::DeleteWhenStopped);
}

void InAppNotificationCard::leave() {
    // Several triggers can meet, such as the timer and the close button; leaving_ lets only the
    // first start an exit slide.
    if (closed_ || leaving_) return;
    leaving_ = true;
    animateTo(0, [this] { removeNow(); });
}

void InAppNotificationCard::removeNow() {
    if (closed_) return;
    // Set before anything else so that a nested call returns at once and the owner is told only
    // once.
    closed_ = true;
    if (owner_) owner_->removed(this);
    hide();
    // Deferred because this can run inside the card's own mouse or key handler, or inside its
    // button's click.
    deleteLater();
}

void InAppNotificationCard::activate() {
    // Only closed_ is tested, so a card already sliding out can still be opened.
    if (closed_) return;
    if (owner_) owner_->dispatch(this);
    else removeNow();
}

bool InAppNotificationCard::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_ && event->type() == QEvent::Resize) place();
    return QWidget::eventFilter(watched, event);
}

void InAppNotificationCard::mousePressEvent(QMouseEvent* event) {
    pressAt_ = event->globalPosition().toPoint();
    pressMs_ = QDateTime::currentMSecsSinceEpoch();
    dragging_ = false;
}

void InAppNotificationCard::mouseMoveEvent(QMouseEvent* event) {
    // Only vertical travel counts, and the flag holds until the next press: moving more than 8 px
    // and back is still a drag, not a tap.
    if (std::abs(event->globalPosition().toPoint().y() - pressAt_.y()) > 8) dragging_ = true;
}

// A quick upward flick (faster than 100 px/s) sends the card away; a plain press opens it.
void InAppNotificationCard::mouseReleaseEvent(QMouseEvent* event) {
    const int dy = event->globalPosition().toPoint().y() - pressAt_.y();
    // At least 1 ms, so the speed below never divides by zero. A move of -30 px in 200 ms is -150
    // px/s and dismisses; in 500 ms it is -60 and does not.
    const double seconds = std::max<qint64>(1, QDateTime::currentMSecsSinceEpoch() - pressMs_) / 1000.0;
    if (dragging_) {
        if (dy / seconds < -100) leave();
        // A slow or downward drag neither opens nor dismisses the card.
        return;
    }
    // Only the panel answers, not the shadow around it.
    if (panelRect().contains(event->position())) activate();
}

void InAppNotificationCard::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) activate();
    else if (event->key() == Qt::Key_Escape) leave();
    else QWidget::keyPressEvent(event);
}

// Rounded up so that a fractional spill is not cut off. build(), place() and panelRect() all rely
// on this same margin to agree on where the panel is.
int InAppNotificationCard::shadowMargin() const { return int(std::ceil(DecorationPainter::shadowExtent(AppTokens::shadow2(this)))); }

QRectF InAppNotificationCard::panelRect() const {
    const int m = shadowMargin();
    return QRectF(rect()).adjusted(m, m, -m, -m);
}

// Sketch: the surface panel, radius 16, lifted by the larger token shadow (no outline), with a
// 4 px accent stripe down its left edge; the kit's ring inside the panel, clear of the stripe
// and of the content, when the keys reach the card.
void InAppNotificationCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = panelRect();
    DecorationPainter::paintShadows(p, box, 16, AppTokens::shadow2(this));
    QPainterPath shape;
    shape.addRoundedRect(box, 16, 16);
    p.fillPath(shape, AppTokens::surface(this));
    // The stripe is a plain rectangle; the clip gives it the panel's rounded corners, and
    // restore() lifts the clip again before the ring is drawn.
    p.save();
    p.setClipPath(shape);
    p.fillRect(QRectF(box.left(), box.top(), 4, box.height()), InAppNotificationOverlay::lookOf(n_.type).accent(this));
    p.restore();
    if (Tappable::focusRingShown(this)) {
        QPainterPath ring;
        // The radius shrinks by the inset, 16 - 7 = 9, so the ring's corners stay parallel to the
        // panel's.
        ring.addRoundedRect(box.adjusted(kRingInset, kRingInset, -kRingInset, -kRingInset), 16 - kRingInset, 16 - kRingInset);
        Tappable::strokeFocusRing(p, ring, this);
    }
}
