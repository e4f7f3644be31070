/*
 * Runs a full-screen stopwatch for one study task and logs the session when the user finishes. The
 * first show starts a tick that repeats every second; each tick calls redraw(), which derives the
 * clock, target line, ring and buttons from the stopwatch, the task and saving_. Pausing only
 * toggles the stopwatch and redraws. The Done and close buttons both lead to save(), which locks
 * the controls, sends the log entry and then either pops the screen with a result or unlocks it
 * for another try.
 */
#include "app/modules/coach/view/lite/brain_lite_study_timer_screen.h"

#include <QDateTime>
#include <QKeyEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/clock.h"
#include "app/modules/coach/view/coach_parts.h"
#include "app/services/coach/brain_service.h"
#include "app/shell/navigator.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/status_strip.h"
#include "app/widgets/tappable.h"

using namespace coach_parts;

namespace {

// The timer's own fixed colours: it is drawn dark whatever the theme.
const QColor kBackground(0x1C, 0x1C, 0x1E);
const QColor kBlue(0x00, 0x7A, 0xFF);
const QColor kGreen(0x34, 0xC7, 0x59);

// A 96-px ring filled to the share of the target studied.
class TargetRing : public QWidget {
public:
    explicit TargetRing(QWidget* parent) : QWidget(parent) { setFixedSize(96, 96); }
    // Takes the share from 0 to 1; redraw() clamps it. past changes the colour alone, not the
    // length of the arc.
    void set(double share, bool past) {
        share_ = share;
        past_ = past;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The 8-px pen reaches 4 px to either side of its path, so an inset of 5 keeps the stroke
        // inside the widget with 1 px to spare.
        const QRectF r = QRectF(rect()).adjusted(5, 5, -5, -5);
        p.setPen(QPen(QColor(255, 255, 255, 40), 8));
        p.drawEllipse(r);
        if (share_ <= 0) return;
        p.setPen(QPen(past_ ? kGreen : kBlue, 8, Qt::SolidLine, Qt::RoundCap));
        // Qt measures arcs in sixteenths of a degree, anticlockwise from three o'clock. The arc
        // starts at the top and the minus sign makes it run clockwise: a share of 0.25 spans
        // -1440, a quarter turn.
        p.drawArc(r, 90 * 16, -int(share_ * 360 * 16));
    }

private:
    double share_ = 0;
    bool past_ = false;
};

// One of the timer's two round controls: a filled circle with its icon, the label under it.
// Dimmed and inert while `active` is off (a save is running).
//
//      .--.
//     ( ▶▶ )   the circle, `diameter` across
//      '--'
//     Resume   the label, small and white
class RoundTimerButton : public Tappable {
public:
    RoundTimerButton(int diameter, QColor fill, QString icon, QString label, std::function<void()> onTap, QWidget* parent)
        : Tappable(parent), diameter_(diameter), fill_(fill), icon_(std::move(icon)), label_(std::move(label)), onTap_(std::move(onTap)) {
        setFocusPolicy(Qt::StrongFocus);
        // At least 96 px wide, so the label has more room than a small circle would give it. A
        // diameter of 64 makes the widget 96 by 88, with the circle starting 16 px from the left.
        setFixedSize(std::max(diameter_, 96), diameter_ + kLabelGap + kLabelHeight);
        setAccessibleName(label_);
    }
    // Replaces everything that can change in one go. active_ drives the dimming and the tap check,
    // while setEnabled() also takes the button out of keyboard use, so the two have to change
    // together.
    void set(const QString& icon, const QString& label, bool active) {
        icon_ = icon;
        label_ = label;
        active_ = active;
        setAccessibleName(label_);
        setEnabled(active);
        update();
    }
    QString label() const { return label_; }
    QString icon() const { return icon_; }
    bool active() const { return active_; }
    bool tappable() const override { return active_; }

protected:
    void tap() override {
        if (active_ && onTap_) onTap_();
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setOpacity(active_ ? 1.0 : 0.45);
        const QRectF circle((width() - diameter_) / 2.0, 0, diameter_, diameter_);
        p.setPen(Qt::NoPen);
        p.setBrush(hovered() && active_ ? fill_.lighter(115) : fill_);
        p.drawEllipse(circle);
        KitIcon::paint(p, circle, icon_, Qt::white, diameter_ * 0.42);
        QFont f = AppTokens::caption(this).font;
        f.setWeight(QFont::DemiBold);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(QRectF(0, diameter_ + kLabelGap, width(), kLabelHeight), Qt::AlignHCenter | Qt::AlignTop, label_);
        paintFocusRing(p, circle, diameter_ / 2.0);
    }

private:
    static constexpr int kLabelGap = 6, kLabelHeight = 18;
    int diameter_;
    QColor fill_;
    QString icon_, label_;
    std::function<void()> onTap_;
    bool active_ = true;
};

const QColor kDarkGrey(0x3A, 0x3A, 0x3C);

}  // namespace

// The stopwatch gets the time of construction, not of the first show, so a screen should be
// created when it is about to open.
BrainLiteStudyTimerScreen::BrainLiteStudyTimerScreen(BrainLiteTask task, BrainService* service, QWidget* parent)
    : QWidget(parent), task_(std::move(task)), service_(service), watch_(Clock::nowMs()) {
    setObjectName(QStringLiteral("brainLiteStudyTimer"));
    setAccessibleName(QStringLiteral("Study timer"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(16, 16, 16, 32);
    col->setSpacing(12);
    auto* close = new IconButton(QStringLiteral("close"), [](const QObject*) { return QColor(Qt::white); }, QStringLiteral("Save and exit"), this);
    close->setObjectName(QStringLiteral("timerClose"));
    close->setAccessibleName(QStringLiteral("Save and exit"));
    connect(close, &IconButton::clicked, this, [this] { saveAndExit(); });
    close_ = close;
    col->addWidget(close, 0, Qt::AlignLeft);
    col->addStretch(1);
    const auto white = [](const QObject* o) { return tone(AppTokens::titleLg(o), Qt::white, 800); };
    auto* topic = new KitText(task_.topicName, white, this);
    topic->setAlignment(Qt::AlignCenter);
    col->addWidget(topic);
    auto* activity = new KitText(
        StudyStopwatch::activityLabel(task_.type), [](const QObject* o) { return tone(AppTokens::caption(o), QColor(0x8E, 0x8E, 0x93)); }, this);
    activity->setAlignment(Qt::AlignCenter);
    col->addWidget(activity);
    clock_ = new KitText(QStringLiteral("00:00"), [](const QObject* o) {
        TextStyle s = AppTokens::numeric(o, 64);
        s.color = Qt::white;
        s.font.setWeight(QFont::Light);
        return s;
    }, this);
    clock_->setObjectName(QStringLiteral("timerClock"));
    clock_->setAlignment(Qt::AlignCenter);
    col->addWidget(clock_);
    target_ = new KitText(QString(), [](const QObject* o) { return tone(AppTokens::body(o), QColor(0x8E, 0x8E, 0x93)); }, this);
    target_->setObjectName(QStringLiteral("timerTarget"));
    target_->setAlignment(Qt::AlignCenter);
    col->addWidget(target_);
    ring_ = new TargetRing(this);
    ring_->setObjectName(QStringLiteral("timerRing"));
    ring_->setAccessibleName(QStringLiteral("Progress to the target"));
    col->addWidget(ring_, 0, Qt::AlignHCenter);
    col->addStretch(1);
    auto* buttons = row(24);
    buttons->addStretch(1);
    auto* pause = new RoundTimerButton(64, kDarkGrey, QStringLiteral("pause"), QStringLiteral("Pause"), [this] { togglePause(); }, this);
    pause->setObjectName(QStringLiteral("timerPause"));
    pause_ = pause;
    buttons->addWidget(pause, 0, Qt::AlignBottom);
    buttons->addStretch(1);  // the two controls spread evenly across the row
    auto* done = new RoundTimerButton(84, kGreen, QStringLiteral("check"), QStringLiteral("Done"), [this] { saveAndExit(); }, this);
    done->setObjectName(QStringLiteral("timerDone"));
    done_ = done;
    buttons->addWidget(done, 0, Qt::AlignBottom);
    buttons->addStretch(1);
    col->addLayout(buttons);
    // Needs the widgets above to exist, and fills in the target line, which was created empty.
    redraw();
}

void BrainLiteStudyTimerScreen::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), kBackground);
}

void BrainLiteStudyTimerScreen::keyPressEvent(QKeyEvent* event) {
    // While a save runs, Space is passed on to the base class instead of changing the stopwatch.
    if (event->key() == Qt::Key_Space && !saving_) return togglePause();
    if (event->key() == Qt::Key_Escape) return void(kit_host::maybePop(this));  // leaves without saving
    QWidget::keyPressEvent(event);
}

void BrainLiteStudyTimerScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A widget can be shown more than once. Without this flag, each show would start another chain
    // of ticks beside the first.
    if (started_) return;
    started_ = true;
    if (!service_) service_ = AppScope::find<BrainService>(this);
    tick();
}

// One redraw a second on the app clock; the time itself is read from the wall clock.
void BrainLiteStudyTimerScreen::tick() {
    redraw();
    // Each tick arms the next one, also while paused. A late tick loses no time, because redraw()
    // works out the elapsed time afresh instead of adding a second.
    Clock::singleShot(1000, this, [this] { tick(); });
}

// Safe to call at any moment after construction, since it reads state and changes none of the
// stopwatch or the task. ring_, pause_ and done_ are cast without a check, so the constructor must
// keep giving them exactly these types.
void BrainLiteStudyTimerScreen::redraw() {
    const qint64 now = Clock::nowMs();
    const qint64 elapsed = watch_.elapsedMs(now);
    clock_->setText(StudyStopwatch::format(elapsed));
    const qint64 targetMs = task_.estimatedMinutes * 60'000;
    const bool past = elapsed >= targetMs;
    target_->setText((past ? QStringLiteral("Past target \u00b7 %1 min") : QStringLiteral("Target \u00b7 %1 min")).arg(task_.estimatedMinutes));
    target_->setStyleFor([past](const QObject* o) { return tone(AppTokens::body(o), past ? kGreen : QColor(0x8E, 0x8E, 0x93), past ? 600 : 0); });
    // Compares whole seconds: 10 minutes into a 25-minute task is 600 / 1500, a share of 0.4,
    // shown as 40%. The check for at least one minute avoids dividing by zero for a task with no
    // estimate, which counts as past its target from the start with a share of 0.
    const double share = targetMs >= 60'000 ? std::clamp(double(elapsed / 1000) / double(targetMs / 1000), 0.0, 1.0) : 0.0;
    static_cast<TargetRing*>(ring_)->set(share, past);
    ring_->setAccessibleDescription(QStringLiteral("%1% of the target").arg(int(share * 100)));
    static_cast<RoundTimerButton*>(pause_)->set(watch_.paused() ? QStringLiteral("play_arrow") : QStringLiteral("pause"),
                                                watch_.paused() ? QStringLiteral("Resume") : QStringLiteral("Pause"), !saving_);
    static_cast<RoundTimerButton*>(done_)->set(QStringLiteral("check"), saving_ ? QStringLiteral("Saving\u2026") : QStringLiteral("Done"), !saving_);
    close_->setEnabled(!saving_);
}

void BrainLiteStudyTimerScreen::togglePause() {
    if (saving_) return;
    watch_.toggle(Clock::nowMs());
    redraw();
}

void BrainLiteStudyTimerScreen::saveAndExit() {
    if (saving_) return;
    // The coroutine runs up to its first suspension before this returns, so saving_ is set by then
    // and a second tap cannot log the session twice.
    startTask(QStringLiteral("lite timer save"), save());
}

QCoro::Task<void> BrainLiteStudyTimerScreen::save() {
    saving_ = true;
    redraw();
    // One reading serves both the duration and the end time, so they describe the same moment. The
    // stopwatch is not stopped here: after a failed save it carries on, and the next try logs a
    // later end.
    const qint64 now = Clock::nowMs();
    StudyLogEntry e;
    e.activityType = task_.type;
    e.brainTaskId = task_.taskId;
    // The minutes come from the stopwatch and not from the difference between startedAt and
    // endedAt.
    e.durationMinutes = watch_.minutes(now);
    e.topicId = task_.topicId.value_or(QString());
    e.topicName = task_.topicName;
    e.startedAt = QDateTime::fromMSecsSinceEpoch(watch_.startedAtMs()).toLocalTime();
    e.endedAt = QDateTime::fromMSecsSinceEpoch(now).toLocalTime();
    e.timed = true;
    QPointer<BrainLiteStudyTimerScreen> self(this);
    bool ok = false;
    if (service_) {
        auto call = service_->appendStudyLog(e);
        ok = co_await std::move(call);
    }
    // The screen may have been closed during the request, so this check has to come before members
    // such as task_ are used again.
    if (!self) co_return;
    if (ok) {
        // Passes back the duration that was logged, so the opener can update itself without
        // working it out anew.
        const QVariantMap result{{QStringLiteral("duration_minutes"), e.durationMinutes},
                                 {QStringLiteral("topic_id"), task_.topicId.value_or(QString())},
                                 {QStringLiteral("activity_type"), task_.type}};
        if (auto* nav = Navigator::of(self)) nav->pop(result);
        co_return;
    }
    // A failed save, or having no service at all, leaves the screen open with its time intact. The
    // flag is cleared before the redraw, which is what makes the buttons usable again.
    self->saving_ = false;
    self->redraw();
    startTask(QStringLiteral("lite timer snack bar"), BottomToast::showSnackBar(self, kSaveFailed, AppTokens::danger(self), 4000));
}
