/*
 * Shows a loading state while it looks for a run to resume, then gives up its place to that run or
 * to the hub. The first show starts route(), which makes the one request and does the navigation,
 * so nothing here is drawn beyond the app bar and the loading state.
 */
#include "app/modules/challenges/view/challenge_daily_page.h"

#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/modules/challenges/challenges.h"
#include "app/modules/challenges/store/challenge_service.h"
#include "app/modules/challenges/view/challenge_attempt_screen.h"
#include "app/modules/challenges/view/challenge_view_parts.h"
#include "app/shell/navigator.h"
#include "app/widgets/kit_host.h"

ChallengeDailyPage::ChallengeDailyPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ChallengeDailyPage"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->addWidget(challenge_view::appBar(this, QStringLiteral("⚡ Challenge"), QStringLiteral("arrow_back"), [this] { kit_host::maybePop(this); }));
    col->addWidget(challenge_view::loadingState(this), 1);
}

void ChallengeDailyPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A page can be shown more than once; a second request would navigate a second time.
    if (started_) return;
    started_ = true;
    startTask(QStringLiteral("challenge daily card"), route());
}

QCoro::Task<void> ChallengeDailyPage::route() {
    // The page may be closed while the request is under way, so it is checked before it is used
    // again.
    QPointer<ChallengeDailyPage> self(this);
    // Stays empty when the request throws, which then leads to the hub just as a missing run does.
    std::optional<ChallengeSessionStart> open;
    try {
        const ChallengeService service;
        auto call = service.getResumable();
        open = co_await std::move(call);
    } catch (const std::exception&) {
    }
    if (!self) co_return;
    Navigator* nav = Navigator::of(self);
    if (!nav) co_return;
    if (open && !open->questions.isEmpty()) {
        // Popping first makes topPage() the page beneath this one, so going back from the attempt
        // does not land on the loading state.
        nav->pop();
        kit_host::openPage(nav->topPage(), new ChallengeAttemptScreen(*open), QString());
        co_return;
    }
    auto hub = nav->pushReplacementNamed(challenges::hubRoute());
    co_await std::move(hub);
}

void ChallengeDailyPage::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), AppTokens::scaffold(this));
}
