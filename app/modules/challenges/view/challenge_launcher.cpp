#include <QPointer>
#include <QTimer>

#include "app/core/task_starter.h"
#include "app/modules/challenges/challenges.h"
#include "app/modules/challenges/view/challenge_launcher_page.h"
#include "app/modules/challenges/view/challenge_setup_sheet.h"
#include "app/shell/navigator.h"
#include "app/widgets/kit_host.h"

namespace {

QCoro::Task<void> showChallengeSetup(QPointer<QWidget> context, ChallengeSource source) {
    if (!context) co_return;
    auto shown = kit_host::showSheet(context, new ChallengeSetupSheet(std::move(source)), true);
    co_await std::move(shown);
}

}  // namespace

void challenges::launch(QWidget* context, const ChallengeSource& source) {
    startTask(QStringLiteral("challenge launcher"), showChallengeSetup(QPointer<QWidget>(context), source));
}

ChallengeLauncherPage::ChallengeLauncherPage(ChallengeSource source, QWidget* parent) : QWidget(parent), source_(std::move(source)) {
    setObjectName(QStringLiteral("ChallengeLauncherPage"));
}

// Pushed by name from screens that do not link this module: the page steps aside at once and
// the sheet opens over the screen that pushed it.
void ChallengeLauncherPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (done_) return;
    done_ = true;
    QPointer<ChallengeLauncherPage> self(this);
    QTimer::singleShot(0, this, [self] {
        if (!self) return;
        Navigator* nav = Navigator::of(self);
        const ChallengeSource source = self->source_;
        if (!nav) return;
        nav->pop();
        challenges::launch(nav->topPage(), source);
    });
}
