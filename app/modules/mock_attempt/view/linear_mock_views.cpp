/*
 * Draws the timed mock's own widgets: the timer band, the option cards with their pictures, and
 * the submit pill. The band keeps deciding apart from drawing: `lookOf` turns raw values into
 * texts and tones, `setValues` stores the values and runs the animations, and `paintEvent` reads
 * both. An option card creates a picture only for a web address, and the picture loads its image
 * when it is first shown. Card and pill report a tap through the callback they were given and
 * leave the exam's state to their owner.
 */
#include "app/modules/mock_attempt/view/linear_mock_views.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QPainter>
#include <QWheelEvent>
#include <QPointer>
#include <QKeyEvent>
#include <QVariantAnimation>
#include <algorithm>
#include <cmath>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/widgets/image_loader.h"
#include "app/helpers/spacing.h"
#include "app/modules/timed_exam/timed_exam.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/smart_content/smart_content.h"
#include "app/widgets/smart_content/content_format.h"

QColor linearMockGuessColor(const QObject* context) {
    return AppTokens::isDark(context) ? QColor(0xA1, 0x88, 0x7F) : QColor(0x79, 0x55, 0x48);
}

// ---- timer band ---------------------------------------------------------------------------------

LinearMockTimerBand::Look LinearMockTimerBand::lookOf(const Values& values) {
    // Works from the values alone, with no widget or theme, which is why it gives tones and not
    // colours. The time's tone follows the seconds left and the bar's tone the share left, so they
    // can differ: 900 of 3600 seconds gives an ink time, since 900 is at least 300, over a danger
    // bar at 25 %.
    Look l;
    // At least 1, so the division below never meets a zero. A total of 0 gives a fraction of 0 and
    // an empty bar.
    l.total = std::max<qint64>(values.total, 1);
    l.remaining = std::clamp<qint64>(values.remaining, 0, l.total);
    l.fraction = std::clamp(double(l.remaining) / double(l.total), 0.0, 1.0);
    l.percent = int(std::lround(l.fraction * 100));
    // True from 29 seconds down to 1; at 0 the time stands still.
    l.pulsing = l.remaining >= 1 && l.remaining < 30;
    // Exactly 300 seconds is still ink and exactly 120 is still warning; danger begins at 119.
    l.timeTone = l.remaining >= 300 ? Tone::ink : (l.remaining < 120 ? Tone::danger : Tone::warning);
    // The limits belong to the lower step: exactly half left is already warning, exactly a quarter
    // already danger.
    l.barTone = l.fraction > 0.5 ? Tone::accent : (l.fraction > 0.25 ? Tone::warning : Tone::danger);
    l.timeText = fmt(l.remaining);
    // The second percent sign has no digit after it, so `arg()` leaves it in the text.
    l.percentLine = QStringLiteral("%1% left").arg(l.percent);
    l.answeredLine = QStringLiteral("%1 / %2 answered").arg(values.answered).arg(values.questions);
    // Held wins when both flags are set, so answers still waiting on the device are not shown as
    // plainly saved.
    l.pillText = values.held ? QStringLiteral("SAVED OFFLINE") : values.saved ? QStringLiteral("SAVED") : QString();
    return l;
}

// Negative time reads as 00:00, and hours appear only when there are some: 2537 gives 42:17 and
// 3725 gives 01:02:05.
QString LinearMockTimerBand::fmt(qint64 seconds) {
    seconds = std::max<qint64>(seconds, 0);
    const qint64 h = seconds / 3600, m = (seconds % 3600) / 60, s = seconds % 60;
    const auto two = [](qint64 v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    return h > 0 ? two(h) + QLatin1Char(':') + two(m) + QLatin1Char(':') + two(s) : two(m) + QLatin1Char(':') + two(s);
}

// Only sets the animations up. `setValues` starts them, and each new value merely schedules a
// repaint in which `paintEvent` reads the current value.
LinearMockTimerBand::LinearMockTimerBand(QWidget* parent) : QWidget(parent) {
    setFixedHeight(56);
    setAccessibleName(QStringLiteral("Time left"));
    pulse_ = new QVariantAnimation(this);
    pulse_->setStartValue(0.0);
    // Peaks halfway, 700 ms in, and ends where it began, so the endless loop has no visible jump.
    pulse_->setKeyValueAt(0.5, 1.0);
    pulse_->setEndValue(0.0);
    pulse_->setDuration(1400);
    pulse_->setLoopCount(-1);
    connect(pulse_, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    barFade_ = new QVariantAnimation(this);
    // Start and end colours are set when a fade begins, because they depend on the tones and the
    // theme at that moment.
    barFade_->setDuration(300);
    connect(barFade_, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
}

bool LinearMockTimerBand::isPulsing() const { return pulse_->state() == QAbstractAnimation::Running; }

QColor LinearMockTimerBand::toneColor(Tone tone) const {
    switch (tone) {
    case Tone::ink: return AppTokens::ink(this);
    case Tone::accent: return AppTokens::accent(this);
    case Tone::warning: return AppTokens::warning(this);
    case Tone::danger: return AppTokens::danger(this);
    }
    // Reached only by a value outside the four tones.
    return AppTokens::ink(this);
}

// Called with every change of the figures. The order matters: the first-call flag is read before
// it is set, and the old bar tone is compared before it is replaced.
void LinearMockTimerBand::setValues(const Values& values) {
    const bool first = !hasValues_;
    hasValues_ = true;
    values_ = values;
    // The pulse follows the unclamped time left, and only from the second set of values on: a
    // band that appears with little time left starts pulsing at the next tick.
    if (!first) {
        // The same 1 to 29 range as in `lookOf`. Starting only when not already running keeps a
        // tick each second from restarting the 1400 ms swell.
        const bool urgent = values.remaining >= 1 && values.remaining <= 29;
        if (urgent && !isPulsing()) pulse_->start();
        if (!urgent && isPulsing()) {
            pulse_->stop();
            // Puts the animation's value back to 0, the resting size.
            pulse_->setCurrentTime(0);
        }
    }
    const Look l = look();
    // The first values have no earlier tone, so the bar appears in its colour at once. Later a
    // fade runs only when a limit is crossed, not at every tick.
    if (barTone_ && *barTone_ != l.barTone) {
        barFade_->stop();
        barFade_->setStartValue(toneColor(*barTone_));
        barFade_->setEndValue(toneColor(l.barTone));
        barFade_->start();
    }
    barTone_ = l.barTone;
    // The several-argument `arg()` fills all places in one pass, so a percent sign inside one text
    // is not taken for a place. It reads, for example, "42:17 left, 12 / 50 answered, saved".
    setAccessibleDescription(l.pillText.isEmpty() ? QStringLiteral("%1 left, %2").arg(l.timeText, l.answeredLine)
                                                  : QStringLiteral("%1 left, %2, %3").arg(l.timeText, l.answeredLine, l.pillText.toLower()));
    update();
}

// Sketch (56 high, bottom border; columns 4 : 3 : 3 with gaps of 12):
//   GRAND MOCK 2                    ███████████░░░░░░░              [SAVED] / MOCK
//   42:17                               62% left                  12 / 50 answered
void LinearMockTimerBand::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const Look l = look();
    p.fillRect(rect(), AppTokens::surface(this));
    p.fillRect(QRectF(0, height() - 1, width(), 1), AppTokens::border(this));

    // The extra 1 at the bottom keeps the content off the border line.
    const QRectF inner = QRectF(rect()).adjusted(Space::s12, Space::s6, -Space::s12, -Space::s6 - 1);
    const double gap = Space::s12;
    // One tenth of the width left after the two gaps. An inner width of 424 leaves 400, so the
    // columns are 160, 120 and 120 wide. A band too narrow for the gaps gets zero widths, not
    // negative ones.
    const double unit = std::max(0.0, inner.width() - 2 * gap) / 10.0;
    const QRectF left(inner.left(), inner.top(), 4 * unit, inner.height());
    const QRectF middle(left.right() + gap, inner.top(), 3 * unit, inner.height());
    const QRectF right(middle.right() + gap, inner.top(), 3 * unit, inner.height());

    TextStyle title = AppTokens::overline(this);
    title.font.setWeight(QFont::Bold);
    title.font.setLetterSpacing(QFont::AbsoluteSpacing, 0.5);
    const QFontMetricsF titleMetrics(title.font);
    const double titleH = titleMetrics.height();

    // Left: the title over the time left, the time swelling by up to 6 % while it pulses.
    p.setFont(title.font);
    p.setPen(AppTokens::muted(this));
    p.drawText(QRectF(left.left(), left.top(), left.width(), titleH), Qt::AlignLeft | Qt::AlignVCenter,
               titleMetrics.elidedText(values_.title, Qt::ElideRight, left.width()));
    const TextStyle time = AppTokens::base(this, 800, 22, toneColor(l.timeTone), 1.1);
    const QRectF timeBox(left.left(), left.top() + titleH, left.width(), left.height() - titleH);
    // The scaling applies to the time alone; without the matching restore the bar and the right
    // column would move and swell too.
    p.save();
    const double scale = 1.0 + 0.06 * (isPulsing() ? pulse_->currentValue().toDouble() : 0.0);
    // The origin goes to the left edge at mid-height, so the time grows to the right and evenly up
    // and down while its left edge stays in line with the title.
    p.translate(timeBox.left(), timeBox.center().y());
    p.scale(scale, scale);
    p.setFont(time.font);
    p.setPen(time.color);
    p.drawText(QRectF(0, -timeBox.height() / 2, timeBox.width(), timeBox.height()), Qt::AlignLeft | Qt::AlignVCenter, l.timeText);
    p.restore();

    // Middle: the bar of time left, "NN% left" under it.
    const QRectF track(middle.left(), middle.center().y() - 9, middle.width(), 6);
    p.setPen(Qt::NoPen);
    p.setBrush(AppTokens::surface2(this));
    p.drawRoundedRect(track, 3, 3);
    // Outside a fade the colour is looked up at every paint, so a theme change shows at the next
    // one.
    const QColor fill = barFade_->state() == QAbstractAnimation::Running ? barFade_->currentValue().value<QColor>() : toneColor(l.barTone);
    p.setBrush(fill);
    // At zero nothing is drawn, so the empty track shows without a coloured remnant.
    if (l.fraction > 0) p.drawRoundedRect(QRectF(track.left(), track.top(), track.width() * l.fraction, track.height()), 3, 3);
    const TextStyle small = AppTokens::caption(this);
    p.setFont(small.font);
    p.setPen(small.color);
    p.drawText(QRectF(middle.left(), track.bottom() + Space::s4, middle.width(), middle.bottom() - track.bottom() - Space::s4),
               Qt::AlignHCenter | Qt::AlignTop, l.percentLine);

    // Right: the pill (or "MOCK") over the answered count, aligned to the end.
    const double pillH = 16;
    if (!l.pillText.isEmpty()) {
        QFont pillFont = AppTokens::base(this, 800, 9).font;
        pillFont.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
        const QString word = l.pillText;
        const QColor tone = values_.held ? AppTokens::warning(this) : AppTokens::success(this);
        // The icon, its gap, the word and the padding at both ends. The pill is placed from the
        // right edge, so a longer word makes it grow to the left.
        const double pillW = 10 + Space::s4 + QFontMetricsF(pillFont).horizontalAdvance(word) + 2 * Space::s6;
        const QRectF pill(right.right() - pillW, right.top(), pillW, pillH);
        p.setBrush(values_.held ? kit_color::at(tone, 0.12) : AppTokens::successSoft(this));
        p.setPen(QPen(kit_color::at(tone, 0.5), 1));
        // Moved in by half a pixel so that the one-pixel outline falls on whole pixels and looks
        // sharp.
        p.drawRoundedRect(pill.adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
        KitIcon::paint(p, QRectF(pill.left() + Space::s6, pill.center().y() - 5, 10, 10),
                       values_.held ? QStringLiteral("cloud_off") : QStringLiteral("cloud_done"), tone, 10);
        p.setFont(pillFont);
        p.setPen(tone);
        p.drawText(QRectF(pill.left() + Space::s6 + 10 + Space::s4, pill.top(), pillW, pill.height()), Qt::AlignLeft | Qt::AlignVCenter, word);
    } else {
        p.setFont(title.font);
        p.setPen(AppTokens::muted(this));
        p.drawText(QRectF(right.left(), right.top(), right.width(), pillH), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("MOCK"));
    }
    const TextStyle count = AppTokens::base(this, 700, 13, AppTokens::ink(this));
    p.setFont(count.font);
    p.setPen(count.color);
    p.drawText(QRectF(right.left(), right.top() + pillH + Space::s4, right.width(), right.height() - pillH - Space::s4),
               Qt::AlignRight | Qt::AlignVCenter, l.answeredLine);
}

// ---- option picture -------------------------------------------------------------------------------

MockOptionPicture::MockOptionPicture(QString url, ImageLoader* loader, QWidget* parent)
    : QWidget(parent), url_(std::move(url)), loader_(loader) {
    // Fixed before the image is there, so its arrival does not push the options below.
    setFixedHeight(250);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setAccessibleName(QStringLiteral("Option picture"));
}

QSize MockOptionPicture::sizeHint() const {
    // Takes 60 % of the parent's width but at least 120: a parent 500 wide gives 300.
    const int w = parentWidget() ? int(parentWidget()->width() * 0.6) : 300;
    return {std::max(w, 120), 250};
}

void MockOptionPicture::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!loader_) loader_ = ImageLoader::of(this);  // built before it joined the window
    // With no loader found yet, `requested_` stays false and the next show tries again. Once a
    // load has begun, showing the widget again does not ask a second time.
    if (requested_ || !loader_) return;
    requested_ = true;
    QPointer<MockOptionPicture> self(this);
    // The lambda captures nothing and takes all it needs as parameters: those are copied into the
    // coroutine's frame, while captures would be gone with the temporary lambda once the task
    // suspends. The widget may be deleted during the wait, so the QPointer is checked before
    // anything is written to it.
    startTask(QStringLiteral("MockOptionPicture.load"), [](QPointer<MockOptionPicture> self, ImageLoader* loader, QString url) -> QCoro::Task<void> {
        auto loading = loader->load(QUrl(url), QSize(600, 500));
        const QImage image = co_await std::move(loading);
        if (!self) co_return;
        self->image_ = image;
        self->update();
    }(self, loader_, url_));
}

// Scales the image to the box with its proportions kept, against the left edge and centred in
// height. An image of 1000 by 500 in a box of 300 by 250 becomes 300 by 150 at y = 50. Without an
// image the rectangle is empty.
QRectF MockOptionPicture::fitted() const {
    if (image_.isNull()) return {};
    const QSizeF size = QSizeF(image_.size()).scaled(QSizeF(width(), height()), Qt::KeepAspectRatio);
    return QRectF(QPointF(0, (height() - size.height()) / 2), size);
}

void MockOptionPicture::zoomBy(double factor, QPointF focus) {
    const double next = std::clamp(zoom_ * factor, kMinZoom, kMaxZoom);
    // At either limit the step changes nothing, so there is no repaint.
    if (next == zoom_) return;
    // The focus is taken only when zooming starts from the smallest size. Later steps keep it, so
    // the picture does not jump if the pointer has moved in between.
    if (zoom_ == kMinZoom) focus_ = focus;
    zoom_ = next;
    update();
}

void MockOptionPicture::wheelEvent(QWheelEvent* event) {
    // Without Ctrl the wheel scrolls the question as usual.
    if (!(event->modifiers() & Qt::ControlModifier) || event->angleDelta().y() == 0) {
        // Ignoring the event lets it travel on to the parent widgets.
        event->ignore();
        return;
    }
    // The two factors cancel out (1.25 × 0.8 = 1), so a step out undoes a step in unless a limit
    // cut one of them short.
    zoomBy(event->angleDelta().y() > 0 ? 1.25 : 0.8, event->position());
    event->accept();
}

// Sketch: the picture fitted into the box; zoomed, it grows around the focus point and is
// clipped to the box.
void MockOptionPicture::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setClipRect(rect());
    // Until the image is there, or if none comes, a plain box holds its place.
    if (image_.isNull()) {
        p.fillRect(rect(), AppTokens::surface2(this));
        return;
    }
    const QRectF base = fitted();
    // Each corner moves away from the focus by the zoom factor, so the point under the focus stays
    // put. A base at (0, 50) of 300 by 150 with focus (150, 125) and zoom 2 is drawn at (-150,
    // -25), 600 by 300.
    const QRectF shown(focus_ + (base.topLeft() - focus_) * zoom_, base.size() * zoom_);
    p.drawImage(zoom_ == kMinZoom ? base : shown, image_);
}

// ---- option card ----------------------------------------------------------------------------------

MockOptionCard::MockOptionCard(QString letter, QString text, std::function<void()> onTap, QWidget* parent, QString image, ContentEnv env)
    : Tappable(parent), onTap_(std::move(onTap)) {
    // Option texts come HTML-escaped like the stems, and read as the stem does.
    text = decodeHtmlEntities(text);
    // Uses the decoded text, as the label below does, so a screen reader does not read out raw
    // entities.
    setAccessibleName(QStringLiteral("Option %1: %2").arg(letter, text));
    // Enter and Space choose this option only while its ring shows that the keys are on it.
    setPressKeysNeedRing(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(Space::s16, Space::s12, Space::s16, Space::s12);
    column->setSpacing(Space::s8);
    auto* row = new QHBoxLayout;
    row->setSpacing(Space::s8);
    column->addLayout(row);
    // Any other string, the empty one included, gives a card without a picture.
    if (image.startsWith(QLatin1String("https://")) || image.startsWith(QLatin1String("http://"))) {
        picture_ = new MockOptionPicture(image, env.images, this);
        column->addWidget(picture_, 0, Qt::AlignLeft);
    }
    // The style reads `selected_` each time it is asked, so it follows both the choice and the
    // theme.
    label_ = new KitText(letter + QStringLiteral(". ") + text, [this](const QObject* c) {
        return AppTokens::base(c, selected_ ? 600 : 400, 15, selected_ ? QColor(Qt::white) : AppTokens::ink(c));
    }, this);
    // Lets clicks on the text fall through to the card, which is the widget that handles taps.
    label_->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(label_, 1);
}

QString MockOptionCard::text() const { return label_->text(); }

void MockOptionCard::setSelected(bool selected) {
    if (selected_ == selected) return;
    // Set before the style and the repaint below, since both read it.
    selected_ = selected;
    setAccessibleDescription(selected ? QStringLiteral("chosen") : QString());
    label_->setStyleFor([this](const QObject* c) {
        return AppTokens::base(c, selected_ ? 600 : 400, 15, selected_ ? QColor(Qt::white) : AppTokens::ink(c));
    });
    update();
}

// Only reports the tap. The card does not mark itself as chosen; that takes a call to
// `setSelected`.
void MockOptionCard::tap() {
    if (onTap_) onTap_();
}

void MockOptionCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The chosen card's pen is 2 wide and half of it falls outside the path, so an inset of 1
    // keeps the border from being cut off.
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    p.setPen(QPen(selected_ ? AppTokens::accent(this) : AppTokens::border(this), selected_ ? 2 : 1));
    p.setBrush(selected_ ? AppTokens::accent(this) : (hovered() ? AppTokens::surface2(this) : AppTokens::surface(this)));
    p.drawRoundedRect(box, 12, 12);
    // Inside the border, apart from it (on the chosen card's accent fill, in its text colour).
    paintInnerFocusRing(p, box, 12, 4, selected_ ? QColor(Qt::white) : QColor());
}

// ---- submit pill ----------------------------------------------------------------------------------

MockSubmitCta::MockSubmitCta(std::function<void()> onTap, QWidget* parent) : Tappable(parent), onTap_(std::move(onTap)) {
    setFixedHeight(27);
    // Runs the same path as later changes, so the name, tooltip and cursor match the locked state
    // from the start.
    setTimeUp(false);
}

// The accessible name, the width and the painted text all come from here, so they cannot drift
// apart.
QString MockSubmitCta::caption() const { return timeUp_ ? QStringLiteral("Submit exam") : QStringLiteral("Timer running"); }

void MockSubmitCta::setTimeUp(bool timeUp) {
    // Comes first because `caption()` depends on it.
    timeUp_ = timeUp;
    setAccessibleName(caption());
    setToolTip(timeUp ? QString() : QStringLiteral("Submit unlocks when timer ends"));
    setCursor(timeUp ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // The two captions differ in width, so the layout has to ask for the size hint again.
    updateGeometry();
    update();
}

QSize MockSubmitCta::sizeHint() const {
    const QFont f = AppTokens::base(this, 700, 12).font;
    // Left padding, icon of 14, gap, caption and right padding. These are the offsets `paintEvent`
    // draws at, so a change in one place needs the same change in the other.
    return {int(QFontMetricsF(f).horizontalAdvance(caption())) + 14 + Space::s6 + 2 * Space::s12, 27};
}

void MockSubmitCta::tap() {
    // While the timer runs a tap does nothing. The pill is not disabled for this; the tooltip
    // explains the lock.
    if (timeUp_ && onTap_) onTap_();
}

void MockSubmitCta::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(Qt::NoPen);
    p.setBrush(timeUp_ ? AppTokens::danger(this) : AppTokens::surface2(this));
    // A radius of half the height makes the ends fully round: the box is 26 high, so 13.
    p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    const QColor ink = timeUp_ ? QColor(Qt::white) : AppTokens::muted(this);
    KitIcon::paint(p, QRectF(Space::s12, (height() - 14) / 2.0, 14, 14), timeUp_ ? QStringLiteral("check") : QStringLiteral("lock"), ink, 14);
    p.setFont(AppTokens::base(this, 700, 12).font);
    p.setPen(ink);
    p.drawText(QRectF(Space::s12 + 14 + Space::s6, 0, width(), height()), Qt::AlignLeft | Qt::AlignVCenter, caption());
    paintFocusRing(p, box, box.height() / 2);
}
