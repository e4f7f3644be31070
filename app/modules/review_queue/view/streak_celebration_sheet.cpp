/*
 * Builds the sheet shown for a streak milestone and runs one pass of falling confetti with it. The
 * constructor draws the pieces, lays out the card and starts a clock whose value goes from 0 to 1;
 * each new value is passed to the confetti view, which repaints from that number alone. The static
 * entry point hands the sheet to the overlay first and then moves the confetti from the sheet to
 * the overlay layer, since that layer must exist before it can be a parent. From then on an event
 * filter, not the sheet's own resize, keeps the confetti sized.
 */
#include "app/modules/review_queue/view/streak_celebration_sheet.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QRandomGenerator>
#include <QVariantAnimation>
#include <QVBoxLayout>
#include <cmath>
#include <numbers>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/haptics.h"
#include "app/helpers/spacing.h"
#include "app/modules/review_queue/view/review_palette.h"
#include "app/shell/overlays.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/shared_views/share_helpers.h"
#include "app/widgets/sheet_parts.h"

ConfettiView::ConfettiView(QList<daily_review_rules::ConfettiParticle> particles, QWidget* parent)
    : QWidget(parent), particles_(std::move(particles)) {
    setObjectName(QStringLiteral("confetti"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

// Positions are computed from the progress at paint time, so storing the number and asking for a
// repaint is enough; an unchanged value skips the repaint.
void ConfettiView::setProgress(double t) {
    if (t == progress_) return;
    progress_ = t;
    update();
}

// Each piece is a small rounded rectangle, size × 0.6 size, turned about its centre, on its way
// from above the top edge to below the bottom one; all share one fading opacity.
void ConfettiView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // One alpha for the whole frame; it replaces whatever alpha the piece's own colour carries.
    const int alpha = daily_review_rules::confettiAlpha(progress_);
    for (const auto& piece : particles_) {
        QColor c = QColor::fromRgba(piece.color);
        c.setAlpha(alpha);
        // Save and restore keep one piece's shift and turn from adding to the next one's.
        p.save();
        p.translate(daily_review_rules::particlePosition(piece, progress_, width(), height()));
        // The rule gives radians and QPainter takes degrees: pi becomes 180.
        p.rotate(daily_review_rules::particleRotation(piece, progress_) * 180 / std::numbers::pi);
        p.setBrush(c);
        // The origin is now the piece's centre, so the box is placed around it: a size of 10 gives
        // a rectangle from (-5, -3), 10 wide and 6 high.
        p.drawRoundedRect(QRectF(-piece.size / 2, -piece.size * 0.3, piece.size, piece.size * 0.6), 1.5, 1.5);
        p.restore();
    }
}

namespace {

// A round badge on an orange gradient with a white fire icon.
class StreakBadge : public QWidget {
public:
    explicit StreakBadge(QWidget* parent) : QWidget(parent) { setFixedSize(72, 72); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The gradient runs corner to corner, from the light tone at the top left to the deep one
        // at the bottom right.
        QLinearGradient g(0, 0, width(), height());
        g.setColorAt(0, QColor(0xFF, 0xB3, 0x47));
        g.setColorAt(1, QColor(0xFF, 0x7A, 0x00));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawEllipse(rect());
        KitIcon::paint(p, QRectF(rect()), QStringLiteral("local_fire_department"), Qt::white, 36);
    }
};

}  // namespace

StreakCelebrationSheet::StreakCelebrationSheet(int streakDays, QRandomGenerator* random, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("streakCelebration"));
    setAccessibleName(daily_review_rules::celebrationTitle(streakDays));
    // The generator is used during construction and its pointer is not kept by the sheet.
    QRandomGenerator* source = random ? random : QRandomGenerator::global();
    QList<daily_review_rules::ConfettiParticle> particles;
    for (int i = 0; i < kParticles; ++i) particles << daily_review_rules::randomParticle(*source);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    auto* card = new QWidget(this);
    auto* col = new QVBoxLayout(card);
    col->setContentsMargins(Space::s20, Space::s8, Space::s20, Space::s20);
    col->setSpacing(Space::s12);
    col->addWidget(new sheet_parts::GrabHandle(40, card), 0, Qt::AlignHCenter);
    col->addWidget(new StreakBadge(card), 0, Qt::AlignHCenter);
    auto* title = new KitText(daily_review_rules::celebrationTitle(streakDays), [](const QObject* c) { return AppTokens::displayMd(c); }, card);
    title->setObjectName(QStringLiteral("celebrationTitle"));
    title->setAlignment(Qt::AlignCenter);
    col->addWidget(title);
    auto* line = new KitText(daily_review_rules::celebrationSubtitle(streakDays), [](const QObject* c) { return AppTokens::body(c); }, card);
    line->setObjectName(QStringLiteral("celebrationSubtitle"));
    line->setAlignment(Qt::AlignCenter);
    col->addWidget(line);
    auto* row = new QHBoxLayout;
    using sheet_parts::CtaButton;
    // The share action checks a guarded pointer before it hands the sheet on. "Keep going" can use
    // a plain this, because its button is a descendant of the sheet and goes with it.
    QPointer<StreakCelebrationSheet> self(this);
    auto* share = new CtaButton(CtaButton::Kind::outline, QStringLiteral("Share"), QStringLiteral("share"), [self, streakDays] {
        if (self) startTask(QStringLiteral("streak share"), ShareHelpers::shareStreak(self, streakDays));
    }, 44, card);
    share->setAccessibleName(QStringLiteral("Share"));
    auto* keep = new CtaButton(CtaButton::Kind::accent, QStringLiteral("Keep going"), QString(), [this] { Overlays::close(this); }, 44, card);
    keep->setAccessibleName(QStringLiteral("Keep going"));
    row->addWidget(share, 1);
    row->addWidget(keep, 2);
    col->addLayout(row);
    root->addWidget(card);
    // The confetti lets clicks through; shown in a window it leaves the sheet for the overlay.
    confetti_ = new ConfettiView(std::move(particles), this);
    // The duration is kRunMs and the default easing is linear, so after 1000 of the 4000 ms the
    // progress is 0.25.
    clock_ = new QVariantAnimation(this);
    clock_->setStartValue(0.0);
    clock_->setEndValue(1.0);
    clock_->setDuration(kRunMs);
    // The confetti is the connection's context as well: once it is destroyed, by whichever parent
    // holds it then, the connection ends.
    connect(clock_, &QVariantAnimation::valueChanged, confetti_, [this](const QVariant& v) {
        if (confetti_) confetti_->setProgress(v.toDouble());
    });
    clock_->start();
}

QCoro::Task<void> StreakCelebrationSheet::show(QWidget* context, int streakDays) {
    Haptics::heavy();
    // Made without a parent; the overlay call below puts it into the window.
    auto* sheet = new StreakCelebrationSheet(streakDays);
    // A QCoro task starts running when it is called, so the sheet is already being placed here.
    // Awaiting at once would delay the confetti move until the sheet had closed.
    auto shown = Overlays::showSheet(context, sheet);
    // The overlay exists once the sheet is handed over; it covers the window.
    for (QWidget* up = sheet->parentWidget(); up; up = up->parentWidget())
        if (up->parentWidget() == up->window()) {
            // The layer wanted is the ancestor directly under the window. If the loop finds none,
            // the confetti stays a child of the sheet and resizeEvent sizes it.
            sheet->spreadConfettiOver(up);
            break;
        }
    co_await std::move(shown);
}

void StreakCelebrationSheet::spreadConfettiOver(QWidget* layer) {
    // setParent hides a widget and keeps its old geometry, so the size must be set and show called
    // again. Lowering puts it beneath its new siblings, the card's holder among them.
    confetti_->setParent(layer);
    confetti_->setGeometry(layer->rect());
    confetti_->lower();
    confetti_->show();
    layer->installEventFilter(this);
}

// Tracks the layer's size after the move. The result comes from the base class, so the layer still
// gets its own resize event.
bool StreakCelebrationSheet::eventFilter(QObject* watched, QEvent* event) {
    if (confetti_ && watched == confetti_->parentWidget() && event->type() == QEvent::Resize)
        confetti_->setGeometry(confetti_->parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

void StreakCelebrationSheet::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Applies while the confetti is still inside the sheet. It is in no layout, so its size is set
    // by hand, and raised to fall in front of the card.
    if (!confetti_ || confetti_->parentWidget() != this) return;
    confetti_->setGeometry(rect());
    confetti_->raise();
}
