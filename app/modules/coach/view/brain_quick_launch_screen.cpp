/*
 * Works down a chain of ways to start practice, each tried only when the one before it gave
 * nothing. The first show queues launch(), which awaits launchFromQuestionIds() if ids were given,
 * then looks for a topic in the daily plan, and otherwise calls showMessage() and sets a timer to
 * move on. The screen may vanish during any of these waits, so a QPointer is tested before members
 * are used again. launching_ turns false only in showMessage(), so it stays true through a launch
 * that succeeds.
 */
#include "app/modules/coach/view/brain_quick_launch_screen.h"

#include <QPainter>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/clock.h"
#include "app/modules/coach/view/coach_parts.h"
#include "app/services/coach/brain_service.h"
#include "app/services/custom_modules/custom_module_quick_create_service.h"
#include "app/services/deep_links/deep_link_router.h"
#include "app/shell/navigator.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/styled_text.h"

using namespace coach_parts;
namespace ql = quick_launch_plan;

// The preset is read from arguments_, not from the parameter, which has already been moved from.
BrainQuickLaunchScreen::BrainQuickLaunchScreen(ql::Arguments arguments, BrainService* service, QWidget* parent)
    : QWidget(parent), arguments_(std::move(arguments)), service_(service) {
    setObjectName(QStringLiteral("brainQuickLaunchScreen"));
    setAccessibleName(QStringLiteral("Quick launch"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(24, 24, 24, 24);
    col->setSpacing(16);
    col->addStretch(1);
    // The order of the pages matters: the spinner is index 0 and shows first, and showMessage()
    // selects the info icon by index 1.
    icon_ = new QStackedWidget(this);
    icon_->setFixedSize(48, 48);
    icon_->addWidget(new KitSpinner(36, 3, &AppTokens::accent, icon_));
    icon_->addWidget(new KitIconView(QStringLiteral("info"), 48, &AppTokens::warning, icon_));
    col->addWidget(icon_, 0, Qt::AlignHCenter);
    title_ = styledText(ql::waitingText(ql::presetFor(arguments_.preset).words), &AppTokens::body, this, 700, &AppTokens::ink);
    title_->setAlignment(Qt::AlignCenter);
    title_->setObjectName(QStringLiteral("quickLaunchText"));
    col->addWidget(title_);
    redirecting_ = mutedCaption(QStringLiteral("Redirecting in a moment\u2026"), this);
    redirecting_->setAlignment(Qt::AlignCenter);
    redirecting_->hide();
    col->addWidget(redirecting_);
    col->addStretch(1);
}

void BrainQuickLaunchScreen::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), AppTokens::scaffold(this));
}

// A widget gets a show event each time it reappears, so started_ keeps the launch to one; a second
// run could create a second custom test.
void BrainQuickLaunchScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (started_) return;
    started_ = true;
    if (!service_) service_ = AppScope::find<BrainService>(this);
    QPointer<BrainQuickLaunchScreen> self(this);
    // After the first frame has been drawn.
    QMetaObject::invokeMethod(this, [self] { if (self) startTask(QStringLiteral("quick launch"), self->launch()); }, Qt::QueuedConnection);
}

void BrainQuickLaunchScreen::showMessage(const QString& message) {
    launching_ = false;
    message_ = message;
    icon_->setCurrentIndex(1);
    title_->setText(message);
    redirecting_->show();
}

// The result tells launch() whether to stop. True means the launch is settled, also when the
// screen vanished after the test was created; false, on a failed reply or an exception, lets it go
// on to the topic search.
QCoro::Task<bool> BrainQuickLaunchScreen::launchFromQuestionIds(ql::Preset preset) {
    QPointer<BrainQuickLaunchScreen> self(this);
    try {
        CustomModuleQuickCreateService creator;
        auto created = creator.createFromQuestionIds(arguments_.questionIds, preset.title);
        const std::optional<QuickCreateResult> result = co_await std::move(created);
        if (!result || !result->ok) co_return false;
        if (!self) co_return true;
        const auto& p = result->preview;
        // Without a preview the fields fall back to what is known here: three ids give the
        // preset's title, a count of "3" and a time of "0". Count and time are passed as text, the
        // two flags as booleans.
        QVariantMap args{{QStringLiteral("type"), QStringLiteral("Custom")},
                         {QStringLiteral("testId"), result->id},
                         {QStringLiteral("title"), p ? p->name : preset.title},
                         {QStringLiteral("questionCount"), QString::number(p ? p->totalQuestions : self->arguments_.questionIds.size())},
                         {QStringLiteral("time"), p ? QString::number(p->estimatedMinutes) : QStringLiteral("0")},
                         {QStringLiteral("isCustom"), true},
                         {QStringLiteral("isAll"), false}};
        // The replacement runs as a task of its own that captures just the navigator and the
        // arguments, so it does not depend on the screen it is replacing.
        if (auto* nav = Navigator::of(self)) startTask(QStringLiteral("quick launch custom test"), [nav = QPointer<Navigator>(nav), args]() -> QCoro::Task<void> {
            if (!nav) co_return;
            auto replaced = nav->pushReplacementNamed(QStringLiteral("bookmarkExamScreen"), args);
            co_await std::move(replaced);
        });
        co_return true;
    } catch (const std::exception&) {
        co_return false;
    }
}

QCoro::Task<void> BrainQuickLaunchScreen::launch() {
    QPointer<BrainQuickLaunchScreen> self(this);
    ql::Preset preset = ql::presetFor(arguments_.preset);
    ql::LaunchConfig config = preset.config;
    if (!arguments_.questionIds.isEmpty()) {
        auto fromIds = launchFromQuestionIds(preset);
        if (co_await std::move(fromIds)) co_return;
        if (!self) co_return;
        // The ids are not dropped when the test could not be made: they go into the topic link's
        // config, and their number replaces the preset's count.
        config.count = int(arguments_.questionIds.size());
        config.questionIds = arguments_.questionIds;
    }
    std::optional<QString> topic;
    // No service, no plan, no matching task and a thrown error all end the same way, with topic
    // empty and the message shown.
    try {
        if (service_) {
            auto planCall = service_->dailyPlan();
            const std::optional<DailyPlan> plan = co_await std::move(planCall);
            if (plan) topic = ql::pickTopic(plan->tasks, preset.searchWord);
        }
    } catch (const std::exception&) {
        topic.reset();
    }
    if (!self) co_return;
    if (!topic) {
        showMessage(ql::noTopicMessage(arguments_.preset));
        // The message stays up for kRedirectMs, 800 ms. The screen may be closed in that time, so
        // the callback tests it again and looks up the navigator only then.
        Clock::singleShot(kRedirectMs, this, [self] {
            if (!self) return;
            if (auto* nav = Navigator::of(self))
                startTask(QStringLiteral("quick launch fallback"), [nav = QPointer<Navigator>(nav)]() -> QCoro::Task<void> {
                    if (!nav) co_return;
                    auto replaced = nav->pushReplacementNamed(QStringLiteral("testcategory"), QVariantMap{{QStringLiteral("tabIndex"), 1}});
                    co_await std::move(replaced);
                });
        });
        co_return;
    }
    // The link and the router are fetched before the pop, because popping may destroy this screen.
    // Afterwards only locals are used, and guard covers the router disappearing as well.
    const QUrl link(ql::topicLink(*topic, config));
    DeepLinkRouter* router = AppScope::find<DeepLinkRouter>(this);
    QPointer<DeepLinkRouter> guard(router);
    kit_host::maybePop(this);
    if (guard) guard->handle(link);
}
