#include "app/modules/challenges/view/challenge_mode_header.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "app/helpers/app_tokens.h"
#include "app/helpers/wording.h"
#include "app/modules/challenges/store/challenge_header_texts.h"
#include "app/modules/challenges/store/ghost_race.h"
#include "app/modules/challenges/view/challenge_view_parts.h"
#include "app/modules/challenges/view/versus_header.h"
#include "app/services/device/device_performance.h"
#include "app/widgets/box_fit_font.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/rounded_box.h"

namespace {
constexpr int kHeaderGauge = 64;
// The headers' fixed colours, the same in both themes: the red of a clock running out, the red
// of survival's hearts and last life, the orange of a streak of ten or more.
const QColor kClockRed(0xFFF44336);
const QColor kHeartRed(0xFFE53935);
const QColor kStreakOrange(0xFFFF6F00);
const QColor kClockRedFill(0x1F, 0xE5, 0x39, 0x35);
}

ChallengeModeHeader::ChallengeModeHeader(ChallengeType type, ChallengeConfig config, QWidget* parent)
    : QWidget(parent), type_(type), config_(config) {
    setObjectName(QStringLiteral("challengeHeader"));
    if (type_ == ChallengeType::versus) {
        // The race has a layout of its own: the question and standing over the two bars.
        auto* only = new QVBoxLayout(this);
        only->setContentsMargins(0, 0, 0, 0);
        versus_ = new VersusHeader(this);
        only->addWidget(versus_);
        return;
    }
    big_ = line(QStringLiteral("headerBig"), true);
    big_->setVisible(false);  // drawn in the gauge; kept for the accessible text
    first_ = line(QStringLiteral("headerFirst"), true);
    second_ = line(QStringLiteral("headerSecond"));
    second_->setStyleFor([this](const QObject* c) {
        TextStyle t = challenge_view::tinted(c, &AppTokens::caption, &AppTokens::muted);
        t.color = secondColour();
        return t;
    });
    side_ = line(QStringLiteral("headerSide"), true);
    side_->setAlignment(Qt::AlignCenter);
    if (type_ == ChallengeType::rapidFire) {
        // The score in a fully rounded accent pill (drawn behind the text by paintEvent).
        side_->setStyleFor([](const QObject* c) { return challenge_view::tinted(c, &AppTokens::titleSm, &AppTokens::accent); });
        side_->setMinimumWidth(56);
    } else {
        side_->setStyleFor([this](const QObject* c) { return challenge_view::bold(c, &AppTokens::body).withColor(sideColour()); });
    }
    if (type_ == ChallengeType::survival) {
        layOutSurvival();
        return;
    }
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16 + kHeaderGauge + 12, 10, 16, 14);
    row->setSpacing(12);
    auto* col = new QVBoxLayout;
    col->setSpacing(2);
    col->addWidget(first_);
    col->addWidget(second_);
    row->addLayout(col, 1);
    row->addWidget(side_);
    setMinimumHeight(kHeaderGauge + 24);
}

// The hearts (drawn) and the seconds' pill on one row; under it, the width of the header, the
// question's band on accent-soft with the lives line at its right.
void ChallengeModeHeader::layOutSurvival() {
    first_->setStyleFor([](const QObject* c) { return challenge_view::bold(c, &AppTokens::body).withColor(AppTokens::accent(c)); });
    side_->setMinimumWidth(40);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(16, 10, 16, 12);
    col->setSpacing(10);
    auto* top = new QHBoxLayout;
    top->setContentsMargins(0, 4, 10, 4);  // room for the pill drawn around the seconds
    top->addStretch(1);
    top->addWidget(side_);
    col->addLayout(top);
    auto* band = new RoundedBox([](const QObject* c) { return AppTokens::accentSoft(c); }, {}, 10, this);
    band->setObjectName(QStringLiteral("survivalBand"));
    auto* bl = new QHBoxLayout(band);
    bl->setContentsMargins(12, 8, 12, 8);
    bl->addWidget(first_);
    bl->addStretch(1);
    bl->addWidget(second_);
    first_->setParent(band);
    second_->setParent(band);
    col->addWidget(band);
}

KitText* ChallengeModeHeader::line(const QString& name, bool strong) {
    auto* t = challenge_view::text(QString(),
                                   strong ? KitText::StyleFor([](const QObject* c) { return challenge_view::bold(c, &AppTokens::body); })
                                          : KitText::StyleFor([](const QObject* c) { return challenge_view::tinted(c, &AppTokens::caption, &AppTokens::muted); }),
                                   this, name);
    return t;
}

void ChallengeModeHeader::update(const ChallengePlaySnapshot& s, const GhostRace* ghost) {
    using namespace challenge_header_texts;
    switch (type_) {
    case ChallengeType::rapidFire:
        low_ = s.secondsLeft <= 5;
        gauge_ = ringFraction(s.secondsLeft, config_.secondsPerQuestion);
        big_->setText(QString::number(s.secondsLeft));
        first_->setText(QStringLiteral("Q %1 / %2").arg(s.index + 1).arg(config_.questionCount));
        second_->setText(low_ ? QStringLiteral("Answer now!") : QStringLiteral("Beat the clock"));
        side_->setText(QString::number(s.score));
        break;
    case ChallengeType::sprint:
        low_ = s.globalSecondsLeft <= 30;
        gauge_ = config_.globalSeconds < 1 ? 0 : std::clamp(double(s.globalSecondsLeft) / double(config_.globalSeconds), 0.0, 1.0);
        big_->setText(clock(s.globalSecondsLeft));
        first_->setText(QStringLiteral("%1 answered").arg(s.answeredCount));
        second_->setText(sprintAccuracy(s.correctCount, s.answeredCount));
        side_->setText(QString());
        break;
    case ChallengeType::survival:
        low_ = s.secondsLeft <= 5;
        gauge_ = double(std::clamp<qint64>(s.lives, 0, 3)) / 3.0;
        big_->setText(Wording::count(s.lives, QStringLiteral("life"), QStringLiteral("lives")));
        lives_ = s.lives;
        moveHearts();
        first_->setText(QStringLiteral("🎯 You're on Q %1").arg(s.index + 1));
        second_->setText(livesLine(s.lives));
        side_->setText(QStringLiteral("%1s").arg(s.secondsLeft));
        break;
    case ChallengeType::streakMaster:
        broken_ = s.answered && !s.lastCorrect;
        streak_ = s.streak;
        low_ = s.globalSecondsLeft <= 30;
        gauge_ = 1;
        big_->setText(QString::number(s.streak));
        first_->setText(QStringLiteral("Streak"));
        second_->setText(QStringLiteral("Best this run: %1").arg(s.bestStreak));
        side_->setText(clock(s.globalSecondsLeft) + QStringLiteral(" left"));
        break;
    case ChallengeType::versus: {
        low_ = VersusHeader::secondsLow(s.secondsLeft);
        const qint64 ghostCorrect = ghost ? ghost->correct() : 0;
        gauge_ = VersusHeader::share(s.correctCount, config_.questionCount);
        versus_->update(s.correctCount, s.index + 1, config_.questionCount, ghostCorrect, ghost ? std::optional<QString>(ghost->name()) : std::nullopt,
                        s.secondsLeft);
        break;
    }
    }
    if (!versus_) {
        // Their styles read the state at paint.
        first_->update();
        second_->update();
        side_->update();
    }
    QWidget::update();
}

// A heart that is won or lost grows or shrinks to its size with a small overshoot.
void ChallengeModeHeader::moveHearts() {
    for (int i = 0; i < 3; ++i) {
        const double target = i < lives_ ? 1.0 : 0.85;
        QVariantAnimation*& motion = heartMotion_[i];
        const double heading = motion && motion->state() == QAbstractAnimation::Running ? motion->endValue().toDouble() : heartScale_[i];
        if (qFuzzyCompare(heading, target)) continue;
        if (!DevicePerformance::enableAnimations()) {
            heartScale_[i] = target;
            continue;
        }
        if (!motion) {
            motion = new QVariantAnimation(this);
            motion->setDuration(250);
            motion->setEasingCurve(QEasingCurve::OutBack);
            connect(motion, &QVariantAnimation::valueChanged, this, [this, i](const QVariant& v) {
                heartScale_[i] = v.toDouble();
                QWidget::update();
            });
        }
        motion->stop();
        motion->setStartValue(heartScale_[i]);
        motion->setEndValue(target);
        motion->start();
    }
}

QColor ChallengeModeHeader::gaugeColour() const {
    switch (type_) {
    case ChallengeType::streakMaster:
        // The box follows the streak, not the clock: the time left turns red on its own line.
        if (broken_) return AppTokens::danger(this);
        return streak_ >= 10 ? kStreakOrange : AppTokens::accent(this);
    case ChallengeType::survival: return kHeartRed;
    default: return low_ ? kClockRed : AppTokens::accent(this);
    }
}

QColor ChallengeModeHeader::sideColour() const {
    switch (type_) {
    case ChallengeType::rapidFire: return AppTokens::accent(this);
    case ChallengeType::survival: return low_ ? kClockRed : AppTokens::ink(this);
    case ChallengeType::streakMaster: return low_ ? kClockRed : AppTokens::muted(this);
    default: return AppTokens::ink(this);
    }
}

QColor ChallengeModeHeader::secondColour() const {
    switch (type_) {
    case ChallengeType::rapidFire: return low_ ? kClockRed : AppTokens::muted(this);
    case ChallengeType::survival: return lives_ == 1 ? kHeartRed : AppTokens::muted(this);
    default: return AppTokens::muted(this);
    }
}

QString ChallengeModeHeader::gaugeFigure() const {
    if (type_ != ChallengeType::streakMaster) return big_->text();
    return (broken_ ? QStringLiteral("💔") : QStringLiteral("🔥")) + big_->text();
}

// The ring's hole is a circle: the figure's box, 0.8 of its width by 0.55 of its height, has its
// corners inside it. The clock box keeps a few pixels to its edge.
QRectF ChallengeModeHeader::gaugeFigureRoom() const {
    const QRectF box(16, 10, kHeaderGauge, kHeaderGauge);
    if (type_ == ChallengeType::rapidFire) {
        const double hole = kHeaderGauge - 8 - 5;  // inside the track's 5 px pen
        return QRectF(box.center().x() - hole * 0.4, box.center().y() - hole * 0.275, hole * 0.8, hole * 0.55);
    }
    return box.adjusted(6, 12, -6, -12);
}

QFont ChallengeModeHeader::gaugeFigureFont() const {
    TextStyle number = AppTokens::numeric(this, type_ == ChallengeType::sprint || type_ == ChallengeType::streakMaster ? 18 : 20);
    number.font.setWeight(QFont::Bold);
    return box_fit_font::within(number.font, gaugeFigure(), gaugeFigureRoom().size());
}

// The gauge at the left: a ring (rapid fire), a clock box (sprint, streak) or three hearts
// (survival); the race (versus) draws itself.
void ChallengeModeHeader::paintEvent(QPaintEvent*) {
    if (versus_) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor tone = gaugeColour();
    const QRectF box(16, 10, kHeaderGauge, kHeaderGauge);
    if (type_ != ChallengeType::survival) p.setFont(gaugeFigureFont());
    switch (type_) {
    case ChallengeType::rapidFire: {
        const QRectF pill = QRectF(side_->geometry()).adjusted(-8, -4, 8, 4);
        p.setPen(Qt::NoPen);
        p.setBrush(AppTokens::accentSoft(this));
        p.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(AppTokens::border(this), 5));
        p.drawEllipse(box.adjusted(4, 4, -4, -4));
        p.setPen(QPen(tone, 5, Qt::SolidLine, Qt::RoundCap));
        p.drawArc(box.adjusted(4, 4, -4, -4), 90 * 16, int(-360 * 16 * gauge_));
        p.setPen(low_ ? kClockRed : AppTokens::ink(this));
        p.drawText(box, Qt::AlignCenter, big_->text());
        break;
    }
    case ChallengeType::survival: paintSurvival(p); break;
    case ChallengeType::versus: break;
    case ChallengeType::sprint:
    case ChallengeType::streakMaster: {
        QColor fill = AppTokens::accentSoft(this);
        if (type_ == ChallengeType::sprint && low_) fill = kClockRedFill;
        if (type_ == ChallengeType::streakMaster && broken_) fill = AppTokens::dangerSoft(this);
        p.setPen(QPen(tone, 1.5));
        p.setBrush(fill);
        p.drawRoundedRect(box.adjusted(0, 8, 0, -8), 10, 10);
        p.setPen(tone);
        p.drawText(box, Qt::AlignCenter, gaugeFigure());
        if (type_ == ChallengeType::sprint) {
            const QRectF bar(16, height() - 8, width() - 32, 4);
            p.setPen(Qt::NoPen);
            p.setBrush(AppTokens::border(this));
            p.drawRoundedRect(bar, 2, 2);
            p.setBrush(tone);
            p.drawRoundedRect(QRectF(bar.left(), bar.top(), bar.width() * gauge_, 4), 2, 2);
        }
        break;
    }
    }
}

// Three heart slots whatever the lives: a red heart per life left, a smaller cracked heart in
// the border colour per life lost; the question's band on accent-soft behind the two lines; the
// seconds in a pill with a timer icon.
void ChallengeModeHeader::paintSurvival(QPainter& p) {
    const double heart = 20;
    const double middle = side_->geometry().center().y();
    for (int i = 0; i < 3; ++i) {
        const bool full = i < lives_;
        const double size = heart * heartScale_[i];
        const QRectF r(16 + i * (heart + 4), middle - heart / 2, heart, heart);
        KitIcon::paint(p, r, QStringLiteral("favorite"), full ? kHeartRed : AppTokens::border(this), size);
        if (full) continue;
        // The crack down the middle of a lost heart.
        const QPointF c = r.center();
        const double h = size * 0.36;
        p.setPen(QPen(AppTokens::scaffold(this), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(QPolygonF{c + QPointF(0, -h), c + QPointF(-h / 3, -h / 4), c + QPointF(h / 4, h / 4), c + QPointF(0, h)});
    }
    const QRectF pill = QRectF(side_->geometry()).adjusted(-26, -4, 10, 4);
    p.setPen(Qt::NoPen);
    p.setBrush(AppTokens::surface2(this));
    p.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
    KitIcon::paint(p, QRectF(pill.left() + 4, pill.top(), 18, pill.height()), QStringLiteral("timer"), sideColour(), 16);
}
