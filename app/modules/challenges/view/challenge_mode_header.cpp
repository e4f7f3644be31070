#include "app/modules/challenges/view/challenge_mode_header.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/wording.h"
#include "app/modules/challenges/store/challenge_header_texts.h"
#include "app/modules/challenges/store/ghost_race.h"
#include "app/modules/challenges/view/challenge_view_parts.h"
#include "app/modules/challenges/view/versus_header.h"

namespace {
constexpr int kHeaderGauge = 64;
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
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16 + kHeaderGauge + 12, 10, 16, 14);
    row->setSpacing(12);
    big_ = line(QStringLiteral("headerBig"), true);
    big_->setVisible(false);  // drawn in the gauge; kept for the accessible text
    auto* col = new QVBoxLayout;
    col->setSpacing(2);
    first_ = line(QStringLiteral("headerFirst"), true);
    second_ = line(QStringLiteral("headerSecond"));
    col->addWidget(first_);
    col->addWidget(second_);
    row->addLayout(col, 1);
    side_ = line(QStringLiteral("headerSide"), true);
    side_->setAlignment(Qt::AlignCenter);
    if (type_ == ChallengeType::rapidFire) {
        // The score in a fully rounded accent pill (drawn behind the text by paintEvent).
        side_->setStyleFor([](const QObject* c) { return challenge_view::tinted(c, &AppTokens::titleSm, &AppTokens::accent); });
        side_->setMinimumWidth(56);
    }
    row->addWidget(side_);
    setMinimumHeight(kHeaderGauge + 24);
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
        first_->setText(QStringLiteral("🎯 You're on Q %1").arg(s.index + 1));
        second_->setText(livesLine(s.lives));
        side_->setText(QStringLiteral("%1s").arg(s.secondsLeft));
        break;
    case ChallengeType::streakMaster:
        broken_ = s.answered && !s.lastCorrect;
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
    QWidget::update();
}

// The gauge at the left: a ring (rapid fire), a clock box (sprint, streak), three hearts
// (survival) or two race bars (versus); red while the time is low.
void ChallengeModeHeader::paintEvent(QPaintEvent*) {
    if (versus_) return;  // the race draws itself
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor tone = broken_ ? AppTokens::danger(this) : (low_ ? AppTokens::danger(this) : AppTokens::accent(this));
    const QRectF box(16, 10, kHeaderGauge, kHeaderGauge);
    TextStyle number = AppTokens::numeric(this, type_ == ChallengeType::sprint || type_ == ChallengeType::streakMaster ? 18 : 20);
    number.font.setWeight(QFont::Bold);
    p.setFont(number.font);
    if (type_ == ChallengeType::rapidFire) {
        const QRectF pill = QRectF(side_->geometry()).adjusted(-8, -4, 8, 4);
        p.setPen(Qt::NoPen);
        p.setBrush(AppTokens::accentSoft(this));
        p.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
        p.setFont(number.font);
    }
    switch (type_) {
    case ChallengeType::rapidFire: {
        p.setPen(QPen(AppTokens::border(this), 5));
        p.drawEllipse(box.adjusted(4, 4, -4, -4));
        p.setPen(QPen(tone, 5, Qt::SolidLine, Qt::RoundCap));
        p.drawArc(box.adjusted(4, 4, -4, -4), 90 * 16, int(-360 * 16 * gauge_));
        p.setPen(low_ ? AppTokens::danger(this) : AppTokens::ink(this));
        p.drawText(box, Qt::AlignCenter, big_->text());
        break;
    }
    case ChallengeType::survival: {
        const double heart = 20;
        for (int i = 0; i < 3; ++i) {
            const bool full = i < qint64(gauge_ * 3 + 0.01);
            QRectF r(box.left() + i * (heart + 2), box.center().y() - heart / 2, heart, heart);
            p.setPen(full ? AppTokens::danger(this) : AppTokens::border(this));
            QFont f = AppTokens::body(this).font;
            f.setPointSizeF(full ? 15 : 13);
            p.setFont(f);
            p.drawText(r, Qt::AlignCenter, full ? QStringLiteral("♥") : QStringLiteral("♡"));
        }
        break;
    }
    case ChallengeType::versus:
        break;
    case ChallengeType::sprint:
    case ChallengeType::streakMaster: {
        QColor fill = broken_ ? AppTokens::dangerSoft(this) : (low_ && type_ == ChallengeType::sprint ? AppTokens::dangerSoft(this) : AppTokens::accentSoft(this));
        p.setPen(QPen(tone, 1.5));
        p.setBrush(fill);
        p.drawRoundedRect(box.adjusted(0, 8, 0, -8), 10, 10);
        p.setPen(tone);
        const QString shown = type_ == ChallengeType::streakMaster ? (broken_ ? QStringLiteral("💔") : QStringLiteral("🔥")) + big_->text() : big_->text();
        p.drawText(box, Qt::AlignCenter, shown);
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
