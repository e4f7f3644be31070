/*
 * Projects topic mastery against a chosen target and redraws itself whenever that target changes.
 * Everything goes through load(), which numbers the request, brings up the spinner, awaits the
 * service and then lets rebuild() choose between the spinner, the empty text and the list. The
 * cards are built anew from snapshot_ after a successful load; summary() and projectionRow()
 * dereference it untested and rely on rebuild() having checked it first. The chosen target lives
 * in target_, not in the slider, because the slider is thrown away and recreated from it with the
 * cards.
 */
#include "app/modules/coach/view/brain_projections_screen.h"

#include <QKeyEvent>
#include <QPainter>
#include <QSlider>
#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/spacing.h"
#include "app/modules/coach/store/projections_format.h"
#include "app/modules/coach/view/coach_parts.h"
#include "app/services/coach/brain_service.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/shared_views/app_refresh.h"
#include "app/widgets/styled_text.h"

using namespace coach_parts;
namespace pf = projections_format;

namespace {
// Slider position n stands for kMin + n * kStep, so positions 0 to 7 cover 0.60 to 0.95, and the
// starting target of 0.90 is position 6.
constexpr double kMin = 0.60;
constexpr double kStep = 0.05;
constexpr int kSteps = 7;
}  // namespace

// Builds the three pages but sends no request: loading_ starts true and the first load waits for
// firstShown().
BrainProjectionsScreen::BrainProjectionsScreen(BrainService* service, QWidget* parent) : CoachScreen(parent), service_(service) {
    setObjectName(QStringLiteral("brainProjectionsScreen"));
    setAccessibleName(QStringLiteral("Projections"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    Page page = coach_parts::page(this, QStringLiteral("Corvane"), QStringLiteral("Projections"), outer, QStringLiteral("timeline"));
    stack_ = new QStackedWidget(this);
    spinner_ = new QWidget(stack_);
    auto* spinCol = new QVBoxLayout(spinner_);
    spinCol->addWidget(new KitSpinner(32, 3, &AppTokens::accent, spinner_), 0, Qt::AlignCenter);
    stack_->addWidget(spinner_);
    empty_ = new KitText(QStringLiteral("Not enough practice data yet to project a runway.\nAttempt MCQs across a few topics and check back here."),
                         &AppTokens::body, stack_);
    empty_->setAlignment(Qt::AlignCenter);
    empty_->setObjectName(QStringLiteral("projectionsEmpty"));
    stack_->addWidget(empty_);
    // The scroll area goes inside the refresh wrapper, so the wrapper is the stack's page. list_
    // has to point at it, while column_ points at the layout deep inside that rebuild() fills.
    auto* refresh = new AppRefresh([this]() -> QCoro::Task<void> { return load(); }, page.scroll, stack_);
    list_ = refresh;
    stack_->addWidget(refresh);
    column_ = page.column;
    column_->setSpacing(12);
    outer->addWidget(stack_, 1);
}

// A service given to the constructor wins over the one in the scope. With neither, load() skips
// the call and ends on the empty page.
void BrainProjectionsScreen::firstShown() {
    if (!service_) service_ = AppScope::find<BrainService>(this);
    startTask(QStringLiteral("projections load"), load());
}

// The target is used as given, without snapping to the slider's steps: 0.72 is requested as 0.72,
// while the rebuilt slider rests on position 2, the nearest one.
void BrainProjectionsScreen::chooseTarget(double target) {
    target_ = target;
    startTask(QStringLiteral("projections load"), load());
}

// Example: a second load starts while the first is waiting, so loads_ is 2. The first reply finds
// 1 != 2 and returns without touching loading_, which keeps the spinner up until reply 2 arrives.
QCoro::Task<void> BrainProjectionsScreen::load() {
    const int number = ++loads_;
    loading_ = true;
    rebuild();
    // The screen can be destroyed during the await, so from there on its members are reached
    // through this pointer, and it is tested before loads_ is read.
    QPointer<BrainProjectionsScreen> self(this);
    std::optional<ProjectionsSnapshot> result;
    try {
        if (service_) {
            auto call = service_->projections(target_);
            result = co_await std::move(call);
        }
    } catch (const std::exception&) {
        result.reset();  // a malformed reply reads as no projection
    }
    // An older target's reply never replaces the newer one's.
    if (!self || number != self->loads_) co_return;
    self->loading_ = false;
    self->snapshot_ = std::move(result);
    self->rebuild();
}

// loading_ is tested before snapshot_, so a reload hides the previous cards but leaves them in the
// column. They are cleared only when a new snapshot is ready to replace them.
void BrainProjectionsScreen::rebuild() {
    if (loading_) return stack_->setCurrentWidget(spinner_);
    if (!snapshot_) return stack_->setCurrentWidget(empty_);
    clearLayout(column_);
    column_->addWidget(summary());
    column_->addWidget(targetSlider());
    for (const TopicProjection& t : snapshot_->projections) column_->addWidget(projectionRow(t));
    column_->addStretch(1);
    stack_->setCurrentWidget(list_);
}

QWidget* BrainProjectionsScreen::summary() {
    const ProjectionsSnapshot& s = *snapshot_;
    const pf::Tone t = pf::summaryTone(s);
    ColorRole fill = t == pf::Tone::accent ? ColorRole(&AppTokens::accentSoft) : t == pf::Tone::danger ? ColorRole(&AppTokens::dangerSoft) : ColorRole(&AppTokens::surface);
    // Each lambda has a type of its own, so the branches are wrapped in ColorRole to give the
    // conditional one common type. The icon's plain function pointers below already share theirs.
    ColorRole outline = t == pf::Tone::accent   ? ColorRole([](const QObject* o) { return alpha(AppTokens::accent(o), 0.35); })
                        : t == pf::Tone::danger ? ColorRole([](const QObject* o) { return alpha(AppTokens::danger(o), 0.35); })
                                                : ColorRole(&AppTokens::border);
    const auto icon = t == pf::Tone::accent ? &AppTokens::accent : t == pf::Tone::danger ? &AppTokens::danger : &AppTokens::muted;
    auto* c = new Tile(fill, outline, 16, this);
    c->setObjectName(QStringLiteral("projectionsSummary"));
    c->body()->setContentsMargins(16, 16, 16, 16);
    auto* r = row(Space::s12);
    r->addWidget(new KitIconView(s.feasible == false ? QStringLiteral("warning") : QStringLiteral("timeline"), 22, icon, c), 0, Qt::AlignTop);
    auto* col = new QVBoxLayout;
    col->setSpacing(4);
    auto* head = styledText(pf::headline(s), &AppTokens::body, c, 700, &AppTokens::ink);
    head->setObjectName(QStringLiteral("projectionsHeadline"));
    col->addWidget(head);
    auto* cap = styledText(pf::caption(s), &AppTokens::caption, c, 0, &AppTokens::ink2);
    cap->setObjectName(QStringLiteral("projectionsCaption"));
    col->addWidget(cap);
    r->addLayout(col, 1);
    c->body()->addLayout(r);
    return c;
}

// Built again by each successful load, so the handle and both labels start from target_. Moving
// the handle changes target_ and the texts; the reload is left to the last two connections.
QWidget* BrainProjectionsScreen::targetSlider() {
    auto* c = card(this, 14);
    auto* r = row(Space::s12);
    r->addWidget(styledText(QStringLiteral("Target mastery"), &AppTokens::body, c, 700, &AppTokens::ink));
    auto* slider = new QSlider(Qt::Horizontal, c);
    slider->setObjectName(QStringLiteral("targetSlider"));
    slider->setAccessibleName(QStringLiteral("Target mastery"));
    // The slider counts whole steps. The page step is set to 1 because Qt's default of 10 would
    // jump from one end of this range to the other.
    slider->setRange(0, kSteps);
    slider->setPageStep(1);
    // The quotient is floating point and may fall just below a whole number, so it is rounded:
    // truncating could put 0.95 on position 6 instead of 7. It is set before valueChanged is
    // connected, so building the slider doesn't write target_ back.
    slider->setValue(int(std::lround((target_ - kMin) / kStep)));
    r->addWidget(slider, 1);
    auto* value = styledText(pf::pct(target_), &AppTokens::body, c, 800, &AppTokens::accent);
    value->setObjectName(QStringLiteral("targetValue"));
    r->addWidget(value);
    c->body()->addLayout(r);
    // While the handle is held, a bubble over it shows the value it would set.
    auto* bubble = new Tile(&AppTokens::accent, {}, 8, this);
    bubble->setObjectName(QStringLiteral("targetBubble"));
    bubble->body()->setContentsMargins(8, 3, 8, 3);
    auto* bubbleText = styledText(pf::pct(target_), &AppTokens::caption, bubble, 800, &AppTokens::onAccent);
    bubbleText->setObjectName(QStringLiteral("targetBubbleText"));
    bubble->body()->addWidget(bubbleText);
    bubble->setAttribute(Qt::WA_TransparentForMouseEvents);
    bubble->hide();
    // The bubble is a child of the screen, which lets it lie outside the card, so deleting the
    // card would not delete it. This ties the two together; otherwise each rebuild would leave a
    // hidden bubble behind.
    connect(c, &QObject::destroyed, bubble, &QObject::deleteLater);
    // The handle's centre travels over the slider's width less one handle. With a width of 160 and
    // a handle of 20, position 6 of 7 gives 120, plus half a handle is 130. The size is adjusted
    // first because centring the bubble needs the width of its current text.
    const auto placeBubble = [this, slider, bubble] {
        bubble->adjustSize();
        const int handle = slider->style()->pixelMetric(QStyle::PM_SliderLength, nullptr, slider);
        const int x = QStyle::sliderPositionFromValue(slider->minimum(), slider->maximum(), slider->value(), slider->width() - handle) + handle / 2;
        const QPoint at = slider->mapTo(this, QPoint(x, 0));
        bubble->move(at.x() - bubble->width() / 2, at.y() - bubble->height() - Space::s4);
        bubble->raise();
    };
    connect(slider, &QSlider::sliderPressed, bubble, [bubble, placeBubble] {
        placeBubble();
        bubble->show();
    });
    connect(slider, &QSlider::sliderReleased, bubble, &QWidget::hide);
    // Runs for drags and keyboard steps alike and sends nothing. The bubble is moved only while
    // visible, since pressing the handle places it afresh.
    connect(slider, &QSlider::valueChanged, this, [this, value, bubbleText, bubble, placeBubble](int step) {
        target_ = kMin + step * kStep;
        value->setText(pf::pct(target_));
        bubbleText->setText(pf::pct(target_));
        if (bubble->isVisible()) placeBubble();
    });
    // A drag reloads once, on release; the keyboard's steps reload as they land.
    connect(slider, &QSlider::sliderReleased, this, [this] { startTask(QStringLiteral("projections load"), load()); });
    // Qt emits actionTriggered before the new value is applied, so the reload is queued: by the
    // time it runs, valueChanged has updated target_. A direct call would request the old target.
    // Actions that arrive while the handle is down are skipped, as the release handles them.
    connect(slider, &QSlider::actionTriggered, this, [this, slider](int) {
        if (!slider->isSliderDown()) QMetaObject::invokeMethod(this, [this] { startTask(QStringLiteral("projections load"), load()); }, Qt::QueuedConnection);
    });
    return c;
}

// Call it only while snapshot_ holds a value, because the bottleneck test compares the topic with
// the whole snapshot.
QWidget* BrainProjectionsScreen::projectionRow(const TopicProjection& t) {
    const pf::Mastery m = pf::pKnownTone(t.pKnown);
    const auto color = m == pf::Mastery::strong ? &AppTokens::success : m == pf::Mastery::middling ? &AppTokens::warning : &AppTokens::danger;
    auto* c = card(this, 14);
    c->setObjectName(QStringLiteral("projectionRow"));
    c->setAccessibleName(t.topicName + QStringLiteral(" ") + pf::pct(t.pKnown));
    auto* head = row(Space::s8);
    auto* name = styledText(t.topicName, &AppTokens::body, c, 700, &AppTokens::ink);
    name->setSingleLine();
    head->addWidget(name, 1);
    if (pf::isBottleneck(*snapshot_, t)) {
        auto* badge = chip(QStringLiteral("BOTTLENECK"), &AppTokens::danger, &AppTokens::dangerSoft, {}, {}, c);
        badge->setObjectName(QStringLiteral("bottleneckBadge"));
        head->addWidget(badge);
    }
    // The style function outlives this call, so it captures color by value; color is a token
    // function that is resolved for the object being styled.
    head->addWidget(new KitText(pf::pct(t.pKnown), [color](const QObject* o) { return tone(AppTokens::body(o), color(o), 800); }, c));
    c->body()->addLayout(head);
    c->body()->addWidget(bar(t.pKnown, color, 6, c));
    auto* chips = row(Space::s6);
    chips->addWidget(metaChip(QStringLiteral("fitness_center"), QStringLiteral("%1 attempts").arg(t.attemptsNeeded), c));
    // Without a day estimate the chip is left out rather than shown empty; an estimate of 12 reads
    // "~12d".
    if (t.daysToTarget) chips->addWidget(metaChip(QStringLiteral("calendar_today"), QStringLiteral("~%1d").arg(*t.daysToTarget), c));
    chips->addStretch(1);
    chips->addWidget(mutedCaption(QStringLiteral("next P(correct) ") + pf::pct(t.pCorrectNext), c));
    c->body()->addLayout(chips);
    return c;
}
