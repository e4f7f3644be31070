/*
 * Shows a small capsule telling whether the attempt is saved, driven by the feed's stateChanged
 * signal and the count given to setWaiting. Both end in setState, which keeps the spin animation,
 * accessible name, size and repaint in step with state_ and waiting_. The label, colours and glyph
 * are worked out afresh from those fields when asked for, so a change to them has to go through
 * setState to show. One single-shot timer serves two delays in turn, so its timeout connection is
 * swapped at each stage.
 */
#include "app/widgets/attempt/save_indicator.h"

#include <cmath>

#include <QFontMetrics>
#include <QPainter>
#include <QTimer>
#include <QVariantAnimation>

#include "app/helpers/app_tokens.h"
#include "app/helpers/clock.h"
#include "app/widgets/attempt/attempt_feed.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_icon.h"

SaveIndicator::SaveIndicator(AttemptFeed* feed, QWidget* parent)
    : QWidget(parent), feed_(feed), pending_(new QTimer(this)), spin_(new QVariantAnimation(this)) {
    pending_->setSingleShot(true);
    spin_->setDuration(900);
    // One turn takes 900 ms and repeats without end; 0 and 360 degrees look the same, so the loop
    // has no visible jump.
    spin_->setStartValue(0.0);
    spin_->setEndValue(360.0);
    spin_->setLoopCount(-1);
    connect(spin_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        angle_ = v.toDouble();
        update();
    });
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    if (feed_) {
        // A save known before this widget existed makes the badge start as "Saved". With no feed
        // or no such time it starts empty.
        if (const auto attempt = feed_->attempt()) lastSaved_ = attempt->lastSavedAt;
        connect(feed_, &AttemptFeed::stateChanged, this, &SaveIndicator::onPersist);
    }
    // Comes after lastSaved_ is read, because the accessible name set here depends on it.
    setState(State::idle);
}

// Each stateChanged counts as a save and restarts both stages. Saves at 0 and 200 ms give "Saved"
// at about 550 ms and the muted idle look 3 s later.
void SaveIndicator::onPersist() {
    setState(State::saving);
    // Drops whichever stage was connected. Otherwise handlers would pile up, and an old one could
    // switch to idle when the 350 ms delay ends.
    pending_->disconnect();
    pending_->stop();
    // A burst of saves keeps "Saving" until 350 ms after the last one.
    connect(pending_, &QTimer::timeout, this, [this] {
        lastSaved_ = Clock::now();
        setState(State::justSaved);
        pending_->disconnect();
        connect(pending_, &QTimer::timeout, this, [this] { setState(State::idle); });
        pending_->start(3000);
    });
    pending_->start(350);
}

void SaveIndicator::setState(State state) {
    state_ = state;
    // A spin already running is left alone, so a burst of saves does not throw the glyph back to
    // its start angle.
    if (state == State::saving && spin_->state() != QAbstractAnimation::Running) spin_->start();
    if (state != State::saving) {
        spin_->stop();
        angle_ = 0;  // back upright
    }
    QString name = label().isEmpty() ? QStringLiteral("Not saved yet") : label();
    // While saving, the name stays "Saving" even if writes wait, as the visible label does.
    if (waiting_ > 0 && state_ != State::saving)
        name = QStringLiteral("Saved on this device; %1 waiting for the server").arg(waiting_);
    setAccessibleName(name);
    // The size policy is fixed, so the layout must be told that sizeHint may have changed with the
    // label.
    updateGeometry();
    update();
}

void SaveIndicator::setWaiting(int count) {
    count = qMax(0, count);
    if (count == waiting_) return;
    waiting_ = count;
    // Entering the same state again refreshes name, size and colours without touching pending_, so
    // a running 3 s "Saved" is not prolonged.
    setState(state_);
}

QString SaveIndicator::label() const {
    const bool held = waiting_ > 0;
    switch (state_) {
    case State::saving: return QStringLiteral("Saving");
    case State::justSaved: return held ? QStringLiteral("Saved offline") : QStringLiteral("Saved");
    case State::idle:
        if (held) return QStringLiteral("Saved offline");
        return lastSaved_ ? QStringLiteral("Saved") : QString();
    }
    return {};
}

bool SaveIndicator::isSpinning() const { return spin_->state() == QAbstractAnimation::Running; }

QSize SaveIndicator::sizeHint() const { return sizeFor(label()); }

// These labels must match the ones label() can return, or a longer one would outgrow the room kept
// for it.
QSize SaveIndicator::widestSizeHint() const {
    QSize widest(0, 0);
    for (const QString& l : {QStringLiteral("Saving"), QStringLiteral("Saved"), QStringLiteral("Saved offline")})
        widest = widest.expandedTo(sizeFor(l));
    return widest;
}

QSize SaveIndicator::sizeFor(const QString& label) const {
    if (label.isEmpty()) return QSize(0, 0);
    // 24 px on the left hold the glyph and 10 px close the right side, the same 24 that paintEvent
    // indents the text by. An advance of 40 gives 74, raised to 76; an advance of 60 gives 94.
    return QSize(qMax(76, 24 + QFontMetrics(labelFont()).horizontalAdvance(label) + 10), 26);
}

QFont SaveIndicator::labelFont() const {
    QFont f = AppTokens::caption(this).font;
    f.setPixelSize(10);
    f.setWeight(QFont::DemiBold);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 0.1);
    return f;
}

// Waiting writes in the warning colour, a save just made in the success colour (on their soft
// tints, which follow the theme), otherwise muted on the surface.
QColor SaveIndicator::labelColor() const {
    if (state_ != State::saving && waiting_ > 0) return AppTokens::warning(this);
    if (state_ == State::justSaved) {
        // The success green a third of the way to the ink, so the small label reads on its tint
        // in either theme (the plain green is too light on the light tint).
        const QColor green = AppTokens::success(this);
        const QColor ink = AppTokens::ink(this);
        // Mixes one channel, 65% green to 35% ink: 100 toward 20 gives 65 + 7 = 72.
        const auto towardInk = [](int from, int to) { return int(std::lround(from * 0.65 + to * 0.35)); };
        return QColor(towardInk(green.red(), ink.red()), towardInk(green.green(), ink.green()), towardInk(green.blue(), ink.blue()));
    }
    return AppTokens::muted(this);
}

QColor SaveIndicator::fillColor() const {
    // Tests in the same order as labelColor, so that text and fill agree: waiting wins over a save
    // just made.
    if (state_ != State::saving && waiting_ > 0) return kit_color::at(AppTokens::warning(this), 0.12);
    if (state_ == State::justSaved) return AppTokens::successSoft(this);
    return AppTokens::surface(this);
}

// Sketch: a capsule (radius 20) with a faint border in the foreground colour, a glyph (turning
// while saving) and the label.
void SaveIndicator::paintEvent(QPaintEvent*) {
    if (label().isEmpty()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor fg = labelColor();
    const QColor bg = fillColor();
    QString glyph = QStringLiteral("check");
    if (state_ == State::saving) glyph = QStringLiteral("sync");
    if (state_ != State::saving && waiting_ > 0) glyph = QStringLiteral("cloud_off");
    else if (state_ == State::justSaved) glyph = QStringLiteral("check_circle");
    // The half-pixel inset puts the 1 px border on pixel centres, so it stays crisp and inside the
    // widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(kit_color::at(fg, 0.18), 1));
    p.setBrush(bg);
    p.drawRoundedRect(box, 20, 20);
    const QRectF icon(box.left() + 8, box.center().y() - 6, 12, 12);
    p.save();
    // Turns about the glyph's own centre; the restore below keeps the text upright.
    p.translate(icon.center());
    p.rotate(angle_);
    p.translate(-icon.center());
    KitIcon::paint(p, icon, glyph, fg, 11);
    p.restore();
    p.setFont(labelFont());
    p.setPen(fg);
    p.drawText(box.adjusted(24, 0, -8, 0), Qt::AlignVCenter | Qt::AlignLeft, label());
}
