/*
 * Counts down the seconds of one question and paints them as a ring in a pill, with the streak
 * beside it. The owner passes each redraw through setQuestion, which refills the count when the
 * question index changes; a one-second ticker then drives tick, which lowers the count, repaints
 * and reports the time-out at zero. sizeHint, placeIn and paintEvent share one set of widths, so a
 * change to the pill's contents has to be made in both the measuring and the painting code.
 */
#include "app/modules/shared_attempt/view/challenge_overlay.h"

#include <QPainter>

#include "app/helpers/app_tokens.h"
#include "app/helpers/decoration_painter.h"
#include "app/helpers/wording.h"
#include "app/shell/overlays.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/tour_host.h"

namespace {
namespace challenge_overlay_detail {
constexpr int kRing = 32;
constexpr int kPad = 8;
}  // namespace challenge_overlay_detail
}  // namespace

using namespace challenge_overlay_detail;

ChallengeOverlay::ChallengeOverlay(int secondsPerQuestion, int questionIndex, int streak, std::function<void()> onTimeOut, QWidget* parent)
    : QWidget(parent), seconds_(secondsPerQuestion), index_(questionIndex), streak_(streak), remaining_(secondsPerQuestion),
      onTimeOut_(std::move(onTimeOut)) {
    setObjectName(QStringLiteral("ChallengeOverlay"));
    setAttribute(Qt::WA_TransparentForMouseEvents);  // it takes no input of its own
    setAccessibleName(QStringLiteral("Challenge countdown"));
    start();
    updateGeometry();
}

void ChallengeOverlay::setQuestion(int secondsPerQuestion, int questionIndex, int streak) {
    // Compared before index_ is overwritten. A redraw of the same question keeps remaining_, so
    // answering or marking something cannot give time back.
    const bool restart = questionIndex != index_;
    seconds_ = secondsPerQuestion;
    index_ = questionIndex;
    if (streak != streak_) {
        streak_ = streak;
        updateGeometry();
    }
    if (restart) {
        remaining_ = seconds_;
        start();
    }
    update();
}

void ChallengeOverlay::start() {
    ticker_.stop();
    ticker_.start(1000, [this] { tick(); });
}

void ChallengeOverlay::tick() {
    if (!isVisible()) return;  // gone from the screen: the question it timed is no longer asked
    // A question over the attempt ("Pause attempt?", "Exit attempt?", the tour offer, any sheet)
    // or a guided tour holds the count: a student who stays finds it where it stood.
    if (Overlays::openCount(this) > 0 || TourHost::runningIn(this)) return;
    // The two returns above leave the ticker running, so the count resumes by itself on the first
    // tick after the hold ends.
    remaining_ -= 1;
    setAccessibleDescription(Wording::count(std::max(remaining_, 0), QStringLiteral("second"), QStringLiteral("seconds")) + QStringLiteral(" left"));
    update();
    if (remaining_ < 1) {
        // Stopped before the callback: the time-out is reported once, and a callback that moves on
        // to a new question can start the ticker again without it being stopped afterwards.
        ticker_.stop();
        if (onTimeOut_) onTimeOut_();
    }
}

// An allowance of zero or less gives an empty ring instead of a division by zero. With 15 of 30
// seconds left the value is 0.5.
double ChallengeOverlay::ringValue() const { return seconds_ <= 0 ? 0.0 : std::clamp(double(remaining_) / seconds_, 0.0, 1.0); }

QString ChallengeOverlay::streakText() const { return streak_ > 2 ? QStringLiteral("🔥 %1").arg(streak_) : QString(); }

QSize ChallengeOverlay::sizeHint() const {
    int w = kPad * 2 + kRing;
    // The streak adds a 16 px flame, a 2 px gap, the digits and 10 px before the ring. paintEvent
    // moves x by the same amounts.
    if (!streakText().isEmpty()) w += 16 + 2 + QFontMetrics(AppTokens::base(this, 800, 12).font).horizontalAdvance(QString::number(streak_)) + 10;
    return {w, kRing + kPad * 2};
}

// On a page 400 wide with top 56 and no streak, the 48 px square lands at x = 400 - 12 - 48 = 340
// and y = 62.
QRect ChallengeOverlay::placeIn(QSize size, int top) const {
    const QSize s = sizeHint();
    return QRect(size.width() - 12 - s.width(), top + 6, s.width(), s.height());
}

void ChallengeOverlay::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The inset leaves room inside the widget for the shadow, most of it below, where the shadow
    // is offset.
    const QRectF pill = QRectF(rect()).adjusted(2, 1, -2, -4);
    DecorationPainter::paintShadows(p, pill, 24, {BoxShadow{QColor(0, 0, 0, 26), QPointF(0, 4), 10, 0}});
    p.setPen(Qt::NoPen);
    p.setBrush(AppTokens::surface(this));
    p.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);

    double x = pill.left() + kPad - 2;
    const QFont bold = AppTokens::base(this, 800, 12).font;
    if (!streakText().isEmpty()) {
        // The flame is the icon font's: the text fonts carry no emoji.
        KitIcon::paint(p, QRectF(x, pill.top(), 16, pill.height()), QStringLiteral("local_fire_department"), AppTokens::warning(this), 16);
        x += 18;
        p.setFont(bold);
        p.setPen(AppTokens::warning(this));
        const QString n = QString::number(streak_);
        const double w = QFontMetricsF(bold).horizontalAdvance(n);
        p.drawText(QRectF(x, pill.top(), w, pill.height()), Qt::AlignVCenter | Qt::AlignLeft, n);
        x += w + 10;
    }
    const QColor tone = isUrgent() ? AppTokens::danger(this) : AppTokens::accent(this);
    // Inset by half of the 3 px pen, so the stroke's outer edge spans exactly kRing.
    const QRectF ring(x + 1.5, pill.center().y() - kRing / 2.0 + 1.5, kRing - 3, kRing - 3);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kit_color::at(AppTokens::muted(this), 0.18), 3));
    p.drawEllipse(ring);
    p.setPen(QPen(tone, 3, Qt::SolidLine, Qt::RoundCap));
    // Qt counts arcs in sixteenths of a degree, counter-clockwise from three o'clock. The arc
    // therefore starts at the top, and the negative span runs clockwise: a value of 0.5 gives
    // -2880, half a circle.
    p.drawArc(ring, 90 * 16, int(-360 * 16 * ringValue()));
    p.setFont(bold);
    p.setPen(isUrgent() ? AppTokens::danger(this) : AppTokens::ink(this));
    p.drawText(ring, Qt::AlignCenter, QString::number(std::clamp(remaining_, 0, 999)));
}
