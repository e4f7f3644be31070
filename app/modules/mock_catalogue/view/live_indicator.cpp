/*
 * Draws a small pill whose text, icon or dot come from LivePill::of, given the fixed status, the
 * window and the app clock. The first show starts a chain of one-second timers, and each tick
 * refreshes the pill if it is visible. The pulse runs apart from that chain: it starts on show
 * when the pill is always live, reverses itself at each end, and stops on hide.
 */
#include "app/modules/mock_catalogue/view/live_indicator.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVariantAnimation>

#include "app/helpers/app_tokens.h"
#include "app/helpers/clock.h"
#include "app/helpers/spacing.h"
#include "app/modules/mock_catalogue/view/mock_tone_colors.h"
#include "app/modules/mock_catalogue/view/mock_view_parts.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"

namespace {
namespace live_indicator_view {

QString iconOf(ExamLiveStatus::Icon icon) {
    switch (icon) {
    case ExamLiveStatus::Icon::calendarCheck: return QStringLiteral("event_available");
    case ExamLiveStatus::Icon::clock: return QStringLiteral("schedule");
    case ExamLiveStatus::Icon::calendarBusy: return QStringLiteral("event_busy");
    case ExamLiveStatus::Icon::calendar: return QStringLiteral("calendar_today");
    case ExamLiveStatus::Icon::bolt: return QStringLiteral("bolt");
    }
    // Reached only by a value outside the enumerators; the switch has no default.
    return QStringLiteral("schedule");
}

// The pulsing dot of an always-open mock: the tone at the animation's opacity.
class PulseDot : public QWidget {
public:
    PulseDot(MockTone tone, QWidget* parent) : QWidget(parent), tone_(tone) { setFixedSize(8, 8); }
    void setLevel(double level) {
        level_ = level;
        // Schedules a repaint, since the opacity is read only in paintEvent.
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(kit_color::at(mock_tone_colors::of(tone_, this), level_));
        p.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    }

private:
    MockTone tone_;
    double level_ = 1;
};

}  // namespace live_indicator_view
}  // namespace

using namespace live_indicator_view;

LiveIndicator::LiveIndicator(ExamLiveStatus status, std::optional<QDateTime> start, std::optional<QDateTime> end, QWidget* parent)
    : QWidget(parent), status_(std::move(status)), start_(std::move(start)), end_(std::move(end)) {
    setObjectName(QStringLiteral("liveIndicator"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(Space::s8, Space::s2, Space::s8, Space::s2);
    row->setSpacing(Space::s4);
    auto* dot = new PulseDot(status_.tone, this);
    dot_ = dot;
    row->addWidget(dot_, 0, Qt::AlignVCenter);
    icon_ = new KitIconView(iconOf(status_.icon), 12, mock_view_parts::tokenOf(status_.tone), this);
    row->addWidget(icon_, 0, Qt::AlignVCenter);
    // The tone is captured by value because the style function runs again later, long after the
    // constructor has returned.
    label_ = new KitText({}, [tone = status_.tone](const QObject* c) { return AppTokens::overline(c).withColor(mock_tone_colors::of(tone, c)); }, this);
    label_->setSingleLine();
    label_->setObjectName(QStringLiteral("liveText"));
    row->addWidget(label_);
    pulse_ = new QVariantAnimation(this);
    pulse_->setStartValue(0.25);
    pulse_->setEndValue(1.0);
    pulse_->setDuration(1100);
    // Forwards then backwards, for as long as the pill is on screen.
    connect(pulse_, &QVariantAnimation::finished, this, [this] {
        // Each leg takes 1100 ms, so a full fade from 0.25 to 1 and back takes 2.2 seconds. A
        // backward start begins at the end value, so the opacity does not jump.
        pulse_->setDirection(pulse_->direction() == QAbstractAnimation::Forward ? QAbstractAnimation::Backward : QAbstractAnimation::Forward);
        pulse_->start();
    });
    // The lambda uses the local pointer because dot_ is a plain QWidget and has no setLevel.
    connect(pulse_, &QVariantAnimation::valueChanged, this, [dot](const QVariant& v) { dot->setLevel(v.toDouble()); });
    refresh();
}

QString LiveIndicator::text() const { return pill_.text; }

void LiveIndicator::refresh() {
    pill_ = LivePill::of(status_, start_, end_, Clock::now());
    const bool live = pill_.kind == LivePill::Kind::alwaysLive;
    dot_->setVisible(live);
    // Dot and icon share the place before the text, so exactly one of them is shown.
    icon_->setVisible(!live);
    // A countdown replaces the status's own icon: "timer" when the pill says it ends soon,
    // "schedule" before that. The other kinds go back to the status's icon.
    if (pill_.kind == LivePill::Kind::countdown) icon_->setName(pill_.endsSoon ? QStringLiteral("timer") : QStringLiteral("schedule"));
    else icon_->setName(iconOf(status_.icon));
    label_->setText(pill_.text);
    setAccessibleName(pill_.text);
}

void LiveIndicator::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Ticks skip a hidden pill, so its text may be old by now; the kind tested on the next line
    // must be current too.
    refresh();
    if (pill_.kind == LivePill::Kind::alwaysLive && pulse_->state() != QAbstractAnimation::Running) pulse_->start();
    // The timer chain outlives hiding. Without this flag, each new show would add a second chain
    // and the pill would refresh several times a second.
    if (ticking_) return;
    ticking_ = true;
    Clock::singleShot(1000, this, [this] { tick(); });
}

void LiveIndicator::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // stop() does not emit finished, so the handler that reverses and restarts the pulse stays
    // quiet until the next show.
    pulse_->stop();
}

// Every second while the pill lives; a hidden pill skips the recompute, not the schedule.
void LiveIndicator::tick() {
    if (isVisible()) refresh();
    Clock::singleShot(1000, this, [this] { tick(); });
}

void LiveIndicator::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor tone = mock_tone_colors::of(status_.tone, this);
    p.setPen(QPen(kit_color::at(tone, 0.35), 1));
    p.setBrush(kit_color::at(tone, 0.12));
    // The half pixel inset keeps the one pixel outline, which is centred on its path, inside the
    // widget. A radius of half the height makes the ends round.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
}
