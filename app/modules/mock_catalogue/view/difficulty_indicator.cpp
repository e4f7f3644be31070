/*
 * Draws a one-line difficulty strip for an exam, with five dots, a tier label and a pass
 * percentage worked out from cohort results. The constructor hides the widget and starts a
 * coroutine that awaits the cohort facts and hands them to apply(). That step either sets the tier
 * and shows the strip or leaves it hidden. Size hint and painting both depend on whether a tier is
 * set, so the pass rate is read only alongside one.
 */
#include "app/modules/mock_catalogue/view/difficulty_indicator.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_icon.h"

namespace {
namespace difficulty_indicator_view {
constexpr int kHeight = 40;
constexpr int kDot = 7;
}  // namespace difficulty_indicator_view
}  // namespace

using namespace difficulty_indicator_view;

DifficultyIndicator::DifficultyIndicator(QString examId, ExamDetailInsights* insights, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("difficultyIndicator"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    hide();
    startTask(QStringLiteral("exam difficulty"), load(QPointer<DifficultyIndicator>(this), QPointer<ExamDetailInsights>(insights), std::move(examId)));
}

// Both pointers are QPointers because either object may be destroyed while the task is pending. A
// missing insights object leaves the facts empty, which apply() treats as no rating.
QCoro::Task<void> DifficultyIndicator::load(QPointer<DifficultyIndicator> self, QPointer<ExamDetailInsights> insights, QString examId) {
    std::optional<ExamDetailInsights::CohortFacts> facts;
    if (insights) {
        auto fetch = insights->cohort(examId);
        facts = co_await std::move(fetch);
    }
    // Checked again after the await, since the widget may have gone in the meantime.
    if (self) self->apply(facts);
}

void DifficultyIndicator::apply(const std::optional<ExamDetailInsights::CohortFacts>& facts) {
    loading_ = false;
    // Clearing the tier first means that absent or unratable facts end with the strip hidden.
    tier_.reset();
    if (facts && exam_detail_rules::ratable(facts->available, facts->totalAttempts)) {
        passRate_ = exam_detail_rules::passRatePct(facts->medianScore, facts->maxScore);
        tier_ = exam_detail_rules::tierOf(passRate_);
        setAccessibleName(QStringLiteral("Difficulty %1, %2% pass").arg(tier_->label).arg(passRate_));
    }
    setVisible(tier_.has_value());
    // The size hint switches between 0x0 and 320x40 with the tier, so the layout has to ask again.
    updateGeometry();
}

QColor DifficultyIndicator::tierColor(int level, bool dark) {
    static const QRgb light[] = {0x15803D, 0x0369A1, 0xB45309, 0xB91C1C, 0x7F1D1D};
    static const QRgb night[] = {0x22C55E, 0x38BDF8, 0xF59E0B, 0xEF4444, 0xDC2626};
    // Levels run from 1 to 5 and out-of-range ones take the nearest end: 0 gives index 0, 7 gives
    // index 4.
    const int i = std::clamp(level, 1, 5) - 1;
    return QColor::fromRgb(dark ? night[i] : light[i]);
}

QSize DifficultyIndicator::sizeHint() const { return tier_ ? QSize(320, kHeight) : QSize(0, 0); }

void DifficultyIndicator::paintEvent(QPaintEvent*) {
    if (!tier_) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor tone = tierColor(tier_->level, AppTokens::isDark(this));
    // The half-pixel inset centres the 1px outline on whole pixels and keeps it inside the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(kit_color::at(tone, 0.40), 1));
    p.setBrush(kit_color::at(tone, 0.10));
    p.drawRoundedRect(box, 12, 12);

    const int mid = height() / 2;
    int x = 14;
    KitIcon::paint(p, QRectF(x, mid - 9, 18, 18), QStringLiteral("bar_chart"), tone, 18);
    x += 26;
    const TextStyle caption = AppTokens::caption(this);
    const TextStyle strong = AppTokens::titleSm(this);
    const auto drawText = [&](const QString& text, const TextStyle& style, const QColor& color, int left) {
        p.setFont(style.font);
        p.setPen(color);
        const int w = QFontMetrics(style.font).horizontalAdvance(text);
        p.drawText(QRect(left, 0, w + 2, height()), Qt::AlignVCenter | Qt::AlignLeft, text);
        // The returned text width lets the caller move x past what was drawn.
        return w;
    };
    x += drawText(QStringLiteral("Difficulty"), caption, AppTokens::muted(this), x) + 10;
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 5; ++i) {
        p.setBrush(i < tier_->level ? tone : AppTokens::border(this));
        p.drawEllipse(QRectF(x + i * (kDot + 4), mid - kDot / 2.0, kDot, kDot));
    }
    // Five dots at a pitch of 7 + 4 take 55px, and 8 more set off the label.
    x += 5 * (kDot + 4) + 8;
    drawText(tier_->label, strong, tone, x);
    const QString pass = QStringLiteral("%1% pass").arg(passRate_);
    p.setFont(caption.font);
    p.setPen(AppTokens::muted(this));
    p.drawText(QRect(0, 0, width() - 14, height()), Qt::AlignVCenter | Qt::AlignRight, pass);
}
