/*
 * Plays a short burst of confetti with a badge over a window. show checks whether a celebration
 * may run, then lays a CelebrationLayer over the context's window and sets a timer to delete it.
 * The layer draws its pieces at random once; afterwards one animation moves t_ from 0 to 1 and
 * asks for a repaint. Each paint works out places, scale and opacity from t_ through the static
 * functions, which hold no state of their own.
 */
#include "app/modules/challenges/view/celebration_overlay.h"

#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QRandomGenerator>
#include <QVariantAnimation>
#include <cmath>

#include "app/core/app_scope.h"
#include "app/core/local_attempts.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/clock.h"
#include "app/helpers/decoration_painter.h"
#include "app/modules/challenges/store/adaptive_challenge.h"
#include "app/services/device/device_performance.h"
#include "app/widgets/kit_color.h"

namespace {

// The overlay: confetti and the badge, painted for the motion's progress; clicks pass through.
class CelebrationLayer : public QWidget {
public:
    CelebrationLayer(QString emoji, QString title, QWidget* parent) : QWidget(parent), emoji_(std::move(emoji)), title_(std::move(title)) {
        setObjectName(QStringLiteral("celebrationOverlay"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAccessibleName(emoji_ + QLatin1Char(' ') + title_);
        QRandomGenerator* random = QRandomGenerator::global();
        // The pieces are fixed here and painting only reads them, so each one follows a single
        // smooth path.
        for (int i = 0; i < CelebrationOverlay::kPieces; ++i) pieces_.append(CelebrationOverlay::spawn(*random));
        motion_ = new QVariantAnimation(this);
        motion_->setDuration(CelebrationOverlay::kMotionMs);
        motion_->setStartValue(0.0);
        motion_->setEndValue(1.0);
        connect(motion_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
            // The animation keeps Qt's default linear easing, so t_ is the share of time gone: 0.5
            // after one second.
            t_ = v.toDouble();
            update();
        });
        motion_->start();
    }
    QString title() const { return title_; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        paintConfetti(p);
        paintBadge(p);
    }

private:
    // Each piece a rounded rectangle 1.6 × size by size (radius 2), turned by its rotation and
    // spin, at its thrown-and-falling place.
    void paintConfetti(QPainter& p) {
        const double a = CelebrationOverlay::confettiOpacity(t_);
        if (a <= 0) return;
        p.setPen(Qt::NoPen);
        for (const auto& piece : pieces_) {
            const QPointF at = CelebrationOverlay::positionAt(piece, t_);
            // Saved and restored around each piece, or the shifts and turns would add up from one
            // piece to the next.
            p.save();
            p.translate(at.x() * width(), at.y() * height());
            // The angles are in radians while QPainter turns in degrees; a spin of 4 adds about
            // 229 degrees by the end.
            p.rotate((piece.rotation + piece.spin * t_) * 180.0 / M_PI);
            p.setBrush(kit_color::at(piece.colour, a));
            // Centred on the origin, so the piece turns about its own middle.
            p.drawRoundedRect(QRectF(-0.8 * piece.size, -0.5 * piece.size, 1.6 * piece.size, piece.size), 2, 2);
            p.restore();
        }
    }

    // ╭──────────────────────────╮  a golden pill (0xFFFFD54F → 0xFFFFA000, top left to bottom
    // │  🏆  Personal best!      │  right) with a soft amber shadow; the emoji at 28 pt and the
    // ╰──────────────────────────╯  label white, 16 pt, extra bold; scaled about the centre
    void paintBadge(QPainter& p) {
        const double scale = CelebrationOverlay::badgeScale(t_);
        const double opacity = CelebrationOverlay::badgeOpacity(t_);
        // At t = 0 the scale is 0, so the first frame has no badge.
        if (scale <= 0 || opacity <= 0) return;
        QFont emojiFont = font();
        emojiFont.setPointSizeF(28);
        QFont labelFont = AppTokens::body(this).font;
        labelFont.setPointSizeF(16);
        labelFont.setWeight(QFont::ExtraBold);
        labelFont.setLetterSpacing(QFont::AbsoluteSpacing, -0.3);
        const QFontMetricsF em(emojiFont), lm(labelFont);
        // The width is 24 of padding on both sides, the two texts, and a gap of 12 between them;
        // the x positions below must follow the same numbers.
        const double w = em.horizontalAdvance(emoji_) + 12 + lm.horizontalAdvance(title_) + 48;
        const double h = std::max(em.height(), lm.height()) + 24;
        p.save();
        p.setOpacity(opacity);
        // The origin moves to the centre before scaling, so the pill grows from its middle and not
        // from a corner.
        p.translate(width() / 2.0, height() / 2.0);
        p.scale(scale, scale);
        const QRectF pill(-w / 2, -h / 2, w, h);
        DecorationPainter::paintShadows(p, pill, h / 2, {BoxShadow{kit_color::at(QColor(0xFFFFA000), 0.45), QPointF(0, 8), 28, 0}});
        QLinearGradient g(pill.topLeft(), pill.bottomRight());
        g.setColorAt(0, QColor(0xFFFFD54F));
        g.setColorAt(1, QColor(0xFFFFA000));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawRoundedRect(pill, h / 2, h / 2);
        double x = pill.left() + 24;
        p.setFont(emojiFont);
        p.setPen(Qt::white);
        // The box is 2 wider than the measured text, but x then advances by the bare width plus
        // 12, so the gap stays as measured.
        p.drawText(QRectF(x, pill.top(), em.horizontalAdvance(emoji_) + 2, h), Qt::AlignVCenter | Qt::AlignLeft, emoji_);
        x += em.horizontalAdvance(emoji_) + 12;
        p.setFont(labelFont);
        p.drawText(QRectF(x, pill.top(), lm.horizontalAdvance(title_) + 4, h), Qt::AlignVCenter | Qt::AlignLeft, title_);
        p.restore();
    }

    QString emoji_, title_;
    QList<CelebrationOverlay::Piece> pieces_;
    QVariantAnimation* motion_ = nullptr;
    double t_ = 0;
};

}  // namespace

bool CelebrationOverlay::allowed() { return !AdaptiveChallenge::isLow() && DevicePerformance::enableAnimations(); }

void CelebrationOverlay::show(QWidget* context, const QString& emoji, const QString& title) {
    if (!context || !allowed()) return;
    // A mock exam running on this device is not to be distracted from.
    if (auto* attempts = AppScope::find<LocalAttempts>(context); attempts && attempts->isMockInProgress()) return;
    // The layer belongs to the window and not to the context, so it covers the whole window and
    // outlives the context if only that is deleted.
    QWidget* host = context->window();
    auto* layer = new CelebrationLayer(emoji, title, host);
    layer->setGeometry(host->rect());
    layer->show();
    layer->raise();
    QPointer<QWidget> guard(layer);
    Clock::singleShot(kShownMs, layer, [guard] {
        // The window may have deleted the layer before the time is up; the guard is then null and
        // nothing is deleted twice.
        if (guard) guard->deleteLater();
    });
}

const QList<QColor>& CelebrationOverlay::confettiColours() {
    static const QList<QColor> colours{QColor(0xFFFF6F00), QColor(0xFFD81B60), QColor(0xFF1976D2),
                                       QColor(0xFF388E3C), QColor(0xFFFFD54F), QColor(0xFF7B1FA2)};
    return colours;
}

CelebrationOverlay::Piece CelebrationOverlay::spawn(QRandomGenerator& random) {
    const auto& colours = confettiColours();
    Piece p;
    // bounded leaves out its upper limit, so the index stays within the list.
    p.colour = colours[int(random.bounded(colours.size()))];
    p.dx = (random.generateDouble() - 0.5) * 1.6;
    // The shift of 0.4 sends most pieces upwards: the result is negative for draws below about
    // 0.79.
    p.dy = (random.generateDouble() - 0.5) * 1.4 - 0.4;
    p.size = random.generateDouble() * 6 + 4;
    p.rotation = random.generateDouble() * 2 * M_PI;
    p.spin = (random.generateDouble() - 0.5) * 8;
    return p;
}

// With dx 0.4 and dy -0.6, a piece is at (0.7, 0.30) at t = 0.5 and at (0.9, 0.45) at t = 1, back
// at its starting height.
QPointF CelebrationOverlay::positionAt(const Piece& piece, double t) { return {piece.dx * t + 0.5, piece.dy * t + 0.45 + 0.6 * t * t}; }

// At t = 0.7 half of the fading span has passed, which gives 0.5.
double CelebrationOverlay::confettiOpacity(double t) { return 1 - std::min(std::max(t - 0.4, 0.0), 0.6) / 0.6; }

double CelebrationOverlay::elasticOut(double x) {
    if (x <= 0) return 0;
    // The formula alone would end at about 1.001, so the end is pinned to land exactly on 1.
    if (x >= 1) return 1;
    // Passes 1 at x = 0.1 and reaches 1.25 at x = 0.2, then swings around 1 ever more weakly.
    return std::pow(2.0, -10 * x) * std::sin((x - 0.1) * 2 * M_PI / 0.4) + 1;
}

// The pop takes the first 0.6 of the motion, and min holds it there afterwards. At t = 0.12, x is
// 0.2 and the scale 1.25 × 1.2 = 1.5, before it settles at 1.2.
double CelebrationOverlay::badgeScale(double t) { return elasticOut(std::min(t, 0.6) / 0.6) * 1.2; }

double CelebrationOverlay::badgeOpacity(double t) { return 1 - std::min(std::max(t - 0.6, 0.0), 0.4) / 0.4; }
