/*
 * Asks for a confidence figure before an answer is shown, sends it with the time spent, and then
 * runs the host's reveal callback. Slider moves are rounded and pass through setConfidence(),
 * which stores them in confidence_ and lets refresh() write the state back to the widgets.
 * reveal() calls back at once when the prompt is off; otherwise it sets busy_ and starts
 * revealTask(), which clears the flag before the callback. The service and the preferences are
 * looked up on first use when the caller gave none.
 */
#include "app/modules/review_queue/view/confidence_rater.h"

#include <QHBoxLayout>
#include <QSlider>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/clock.h"
#include "app/helpers/spacing.h"
#include "app/modules/review_queue/store/mcq_review_service.h"
#include "app/modules/review_queue/store/reading_prefs.h"
#include "app/modules/review_queue/store/review_figures.h"
#include "app/modules/review_queue/view/review_palette.h"
#include "app/modules/review_queue/view/review_view_parts.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/styled_text.h"

// The closing refresh() writes to the panel, both texts, the slider and the button, so it has to
// stay after the last of them is created.
ConfidenceRater::ConfidenceRater(QString answerId, QDateTime startTime, std::function<void()> onReveal, int initialConfidence,
                                 McqReviewService* service, ReadingPrefs* prefs, QWidget* parent)
    : QWidget(parent), answerId_(std::move(answerId)), startTime_(std::move(startTime)), onReveal_(std::move(onReveal)),
      confidence_(initialConfidence), service_(service), prefs_(prefs) {
    setObjectName(QStringLiteral("confidenceRater"));
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(Space::s8);
    // Reads confidence_ each time it is called, so the widgets that hold this callback follow a
    // new rating without being given a new colour.
    auto bandColor = [this](const QObject* c) { return review_palette::color(review_figures::confidenceTone(confidence_), c); };
    panel_ = new review_view_parts::TintPanel(bandColor, true, this);
    auto* col = new QVBoxLayout(panel_);
    col->setContentsMargins(Space::s12, Space::s12, Space::s12, Space::s12);
    col->setSpacing(Space::s6);
    auto* header = new QHBoxLayout;
    auto* head = new KitIconView(QStringLiteral("psychology"), 20, &AppTokens::accent, panel_);
    head->setObjectName(QStringLiteral("raterIcon"));
    header->addWidget(head);
    header->addWidget(new KitText(QStringLiteral("How sure are you?"), [](const QObject* c) { return sheet_parts::weighted(AppTokens::body(c)); }, panel_), 1);
    value_ = new KitText(QString(), [bandColor](const QObject* c) { return sheet_parts::weighted(AppTokens::body(c).withColor(bandColor(c))); }, panel_);
    value_->setObjectName(QStringLiteral("confidenceValue"));
    header->addWidget(value_);
    col->addLayout(header);
    auto* bandRow = new QHBoxLayout;
    bandRow->addWidget(new KitIconView(QStringLiteral("help_outline"), 14, &AppTokens::muted, panel_));
    band_ = mutedCaption(QString(), panel_);
    band_->setObjectName(QStringLiteral("confidenceBand"));
    bandRow->addWidget(band_, 1);
    col->addLayout(bandRow);
    slider_ = new QSlider(Qt::Horizontal, panel_);
    // The range fits the rounding in the valueChanged handler, which goes to the nearest 5 by
    // integer division: 52 gives 54 / 5 * 5 = 50, 53 gives 55 / 5 * 5 = 55, and 100 gives 102 / 5
    // * 5 = 100, so the top end is not exceeded.
    slider_->setRange(0, 100);
    slider_->setSingleStep(5);
    slider_->setPageStep(5);
    slider_->setTickInterval(5);
    slider_->setAccessibleName(QStringLiteral("Confidence"));
    col->addWidget(slider_);
    // Whole steps of 5, however the handle is dragged.
    connect(slider_, &QSlider::valueChanged, this, [this](int v) { setConfidence((v + 2) / 5 * 5); });
    root->addWidget(panel_);
    QPointer<ConfidenceRater> self(this);
    reveal_ = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::accent, QStringLiteral("Reveal answer"), QStringLiteral("visibility"), [self] {
        if (self) self->reveal();
    }, 44, this);
    reveal_->setAccessibleName(QStringLiteral("Reveal answer"));
    // With the prompt the button wears the band's colour; without it, the theme's primary.
    reveal_->setFill([this](const QObject* c) {
        // The preference is asked again at each call, so switching the prompt needs just a
        // refresh() to recolour the button.
        return this->prefs()->promptConfidence() ? review_palette::color(review_figures::confidenceTone(confidence_), c) : AppTokens::accent(c);
    });
    root->addWidget(reveal_);
    refresh();
}

// The service given to the constructor comes first, then the one in the app's scope, then one
// created here as a child of this widget. service_ is a QPointer, so if an outside service is
// destroyed it turns null and the next call searches again.
McqReviewService* ConfidenceRater::service() {
    if (!service_) service_ = AppScope::find<McqReviewService>(this);
    if (!service_) service_ = new McqReviewService(nullptr, this);
    return service_;
}

// Same order as service(). The first call comes from the constructor, through refresh().
ReadingPrefs* ConfidenceRater::prefs() {
    if (!prefs_) prefs_ = AppScope::find<ReadingPrefs>(this);
    if (!prefs_) prefs_ = new ReadingPrefs(nullptr, this);
    return prefs_;
}

// Clamps but does not round; rounding belongs to the slider's handler. refresh() runs even when
// the value is unchanged, because the handle may have moved: dragged from 50 to 52 it rounds back
// to 50, and the slider must be set to 50 again. The signal is sent for a real change, whether it
// came from the slider or from a direct call.
void ConfidenceRater::setConfidence(int percent) {
    const int value = std::clamp(percent, 0, 100);
    const bool changed = value != confidence_;
    confidence_ = value;
    refresh();
    if (changed) emit confidenceChanged(confidence_);
}

void ConfidenceRater::refresh() {
    const bool prompt = prefs()->promptConfidence();
    panel_->setVisible(prompt);
    // Without the blocker, setValue() would fire valueChanged and lead back through
    // setConfidence() into this method.
    const QSignalBlocker block(slider_);
    slider_->setValue(confidence_);
    slider_->setEnabled(!busy_);
    value_->setText(QStringLiteral("%1%").arg(confidence_));
    band_->setText(review_figures::confidenceLabel(confidence_));
    // The icon is found by its object name, so the name set in the constructor must stay the same.
    // Its colour is a fixed value, not a callback, and has to be set again for each new band.
    findChild<KitIconView*>(QStringLiteral("raterIcon"))->setFixedColor(review_palette::color(review_figures::confidenceTone(confidence_), this));
    reveal_->setLoading(busy_);
    reveal_->update();
    panel_->update();
}

// With the prompt off the callback runs directly, and neither busy_ nor settled() is involved. A
// second press while a rating is on its way is ignored.
void ConfidenceRater::reveal() {
    if (busy_) return;
    if (!prefs()->promptConfidence()) {
        if (onReveal_) onReveal_();
        return;
    }
    // Set before the task starts, so that refresh() disables the slider and a further press cannot
    // send the rating twice.
    busy_ = true;
    refresh();
    startTask(QStringLiteral("confidence rating"), revealTask(this));
}

// The answer is revealed whether the rating was taken, refused or never arrived: a rating is
// worth less than the answer the student is waiting for.
QCoro::Task<void> ConfidenceRater::revealTask(QPointer<ConfidenceRater> self) {
    // Measured before the lookup and the request, so waiting for them does not count as the
    // student's time. A start time later than now would give a negative span, which becomes 0.
    const qint64 spent = std::max<qint64>(0, self->startTime_.msecsTo(Clock::now()));
    try {
        // A local copy: an id found by the lookup is used for this one rating and is not stored in
        // answerId_.
        QString answerId = self->answerId_;
        if (answerId.isEmpty() && self->lookup_) {
            auto found = self->lookup_();
            answerId = co_await std::move(found);
            // The widget may have been destroyed during the wait, so self is tested after an await
            // before a member is touched.
            if (!self) co_return;
        }
        // Without an answer record the server has nothing to rate: reveal without sending.
        if (!answerId.isEmpty()) {
            auto call = self->service()->updateConfidence(answerId, self->confidence_, spent);
            co_await std::move(call);
        }
    } catch (const std::exception&) {
    }
    if (!self) co_return;
    // Cleared before the callback, so the host finds a rater that is no longer busy. The callback
    // may also destroy this widget, which is why self is tested once more before settled() is
    // sent.
    self->busy_ = false;
    self->refresh();
    if (self->onReveal_) self->onReveal_();
    if (self) emit self->settled();
}
