/*
 * Shows a run's score, progress, hearts, streak and clock in one row. update turns a snapshot into
 * label texts and into the values kept for painting; paintEvent then draws the boxes, hearts and
 * ring at the places the layout gave the child widgets. hearts_ and ring_ are empty widgets that
 * only reserve room and carry accessible names, while the strip itself paints what appears there.
 */
#include "app/modules/challenges/view/challenge_attempt_strip.h"

#include <QHBoxLayout>
#include <QPainter>

#include "app/helpers/app_tokens.h"
#include "app/modules/challenges/store/challenge_header_texts.h"
#include "app/modules/challenges/view/challenge_view_parts.h"

namespace {
constexpr int kRing = 36;
// The attempt's own reds, the same in both themes: the hearts, and the ring when time is short.
const QColor kHeartRed(0xFFE53935);
const QColor kLowRed(0xFFF44336);
}

ChallengeAttemptStrip::ChallengeAttemptStrip(ChallengeType type, ChallengeConfig config, QWidget* parent)
    : QWidget(parent), type_(type), config_(config) {
    setObjectName(QStringLiteral("attemptStrip"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(24, 8, 20, 8);
    row->setSpacing(14);
    score_ = challenge_view::text(QString(), [](const QObject* c) { return challenge_view::tinted(c, &AppTokens::titleSm, &AppTokens::accent); }, this,
                                  QStringLiteral("attemptScore"), Qt::AlignCenter);
    score_->setMinimumWidth(40);
    row->addWidget(score_);
    progress_ = challenge_view::text(QString(), [](const QObject* c) { return challenge_view::tinted(c, &AppTokens::body, &AppTokens::muted); }, this,
                                     QStringLiteral("attemptProgress"));
    row->addWidget(progress_);
    hearts_ = new QWidget(this);
    hearts_->setObjectName(QStringLiteral("attemptHearts"));
    // Three cells of 22, the same step paintEvent uses to place the hearts.
    hearts_->setFixedSize(3 * 22, 22);
    hearts_->setVisible(type_ == ChallengeType::survival);
    row->addWidget(hearts_);
    row->addStretch(1);
    streak_ = challenge_view::text(QString(), [](const QObject* c) { return challenge_view::tinted(c, &AppTokens::caption, &AppTokens::onAccent); }, this,
                                   QStringLiteral("attemptStreak"), Qt::AlignCenter);
    streak_->setMinimumWidth(48);
    row->addWidget(streak_);
    ring_ = new QWidget(this);
    ring_->setObjectName(QStringLiteral("attemptRing"));
    ring_->setFixedSize(kRing, kRing);
    row->addWidget(ring_);
    // The ring plus the row's margins of 8 above and 8 below.
    setMinimumHeight(kRing + 16);
}

// These two types have one clock for the whole run; the others count down each question
// separately.
bool ChallengeAttemptStrip::wholeRunClock() const { return type_ == ChallengeType::sprint || type_ == ChallengeType::streakMaster; }

void ChallengeAttemptStrip::update(const ChallengePlaySnapshot& s) {
    using namespace challenge_header_texts;
    const bool whole = wholeRunClock();
    const qint64 shown = whole ? s.globalSecondsLeft : s.secondsLeft;
    // The full time must come from the same clock as the time shown, or the ring's fraction would
    // be wrong. For a question clock it depends on the question's index.
    const qint64 full = whole ? config_.globalSeconds : ChallengePlayEngine::perQuestionSeconds(type_, config_, s.index);
    score_->setText(QString::number(s.score));
    // The second number is the question on show, counted from 1: "3/5" means three right answers
    // with the fifth question open.
    progress_->setText(QStringLiteral("%1/%2").arg(s.correctCount).arg(s.index + 1));
    lives_ = s.lives;
    // Clamped so that the spoken text stays within 0 to 3 whatever the snapshot holds.
    hearts_->setAccessibleName(QStringLiteral("%1 of 3 lives").arg(std::clamp<qint64>(s.lives, 0, 3)));
    const QString pill = attemptStreakPill(s.streak);
    streak_->setText(pill);
    // Hidden when empty, as its minimum width would otherwise leave a blank pill; paintEvent
    // checks the same visibility.
    streak_->setVisible(!pill.isEmpty());
    ringText_ = attemptRingText(shown, whole);
    fraction_ = ringFraction(shown, full);
    low_ = shown <= 5;
    ring_->setAccessibleName(QStringLiteral("%1 left").arg(ringText_));
    // Named in full because update(snapshot) hides the base class's repaint function of that name.
    QWidget::update();
}

void ChallengeAttemptStrip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The box reaches 10 beyond the label on both sides, which the row's left margin of 24 leaves
    // room for.
    const QRectF scoreBox = QRectF(score_->geometry()).adjusted(-10, -4, 10, 4);
    p.setPen(Qt::NoPen);
    p.setBrush(AppTokens::accentSoft(this));
    p.drawRoundedRect(scoreBox, 10, 10);
    if (streak_->isVisible()) {
        const QRectF pill = QRectF(streak_->geometry()).adjusted(-6, -3, 6, 3);
        p.setBrush(AppTokens::accent(this));
        p.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
    }
    if (hearts_->isVisible()) {
        QFont f = AppTokens::body(this).font;
        f.setPointSizeF(14);
        p.setFont(f);
        p.setPen(kHeartRed);
        const QRect h = hearts_->geometry();
        // Filled hearts come first: with two lives left, the third is an outline.
        for (int i = 0; i < 3; ++i)
            p.drawText(QRect(h.left() + i * 22, h.top(), 22, h.height()), Qt::AlignCenter, i < lives_ ? QStringLiteral("♥") : QStringLiteral("♡"));
    }
    // The 3.5 wide line spreads 1.75 to either side of the circle, so an inset of 3 keeps it
    // inside the ring's widget.
    const QRectF ring = QRectF(ring_->geometry()).adjusted(3, 3, -3, -3);
    const QColor tone = low_ ? kLowRed : AppTokens::accent(this);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(AppTokens::border(this), 3.5));
    p.drawEllipse(ring);
    p.setPen(QPen(tone, 3.5, Qt::SolidLine, Qt::RoundCap));
    // drawArc counts in sixteenths of a degree, from three o'clock and anticlockwise. 90 * 16
    // therefore starts at the top, and the minus sign runs clockwise: a fraction of 0.25 gives
    // -1440, a quarter turn.
    p.drawArc(ring, 90 * 16, int(-360 * 16 * fraction_));
    TextStyle number = AppTokens::numeric(this, 11);
    number.font.setWeight(QFont::Bold);
    p.setFont(number.font);
    p.setPen(low_ ? kLowRed : AppTokens::ink(this));
    p.drawText(QRectF(ring_->geometry()), Qt::AlignCenter, ringText_);
}
