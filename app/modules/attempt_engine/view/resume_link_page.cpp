#include "app/modules/attempt_engine/view/resume_link_page.h"

#include <QShowEvent>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/modules/attempt_engine/attempt_engine.h"
#include "app/modules/attempt_engine/store/paused_session_resumer.h"
#include "app/modules/attempt_engine/view/resume_navigation.h"
#include "app/shell/navigator.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/kit_spinner.h"

namespace {

QCoro::Task<void> ignoreClosed(QCoro::Task<QVariant> route) { co_await std::move(route); }

// The stored session of the attempt, by its attempt id (or the session's own id).
std::optional<McqSessionState> keptSession(AttemptEngineServices& services, const QString& attemptId) {
    for (const McqSessionState& s : services.sessions().listResumable())
        if (s.userExamId.value_or(s.sessionId) == attemptId || s.sessionId == attemptId) return s;
    return std::nullopt;
}

}  // namespace

ResumeLinkPage::ResumeLinkPage(QString attemptId, QString paperRoute, QVariantMap paperArguments, QWidget* parent)
    : QWidget(parent), attemptId_(std::move(attemptId)), paperRoute_(std::move(paperRoute)), paperArguments_(std::move(paperArguments)) {
    setObjectName(QStringLiteral("resumeLinkPage"));
    setAccessibleName(QStringLiteral("Opening your attempt"));
    auto* column = new QVBoxLayout(this);
    column->addStretch(1);
    column->addWidget(new KitSpinner(32, 3, [](const QObject* c) { return AppTokens::accent(c); }, this), 0, Qt::AlignHCenter);
    column->addStretch(1);
}

void ResumeLinkPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (started_) return;
    started_ = true;
    startTask(QStringLiteral("resume link"), resume(this));
}

QCoro::Task<void> ResumeLinkPage::resume(QPointer<ResumeLinkPage> self) {
    AttemptEngineServices* services = resume_navigation::services(self);
    const std::optional<McqSessionState> session = services ? keptSession(*services, self->attemptId_) : std::nullopt;
    if (!session) {
        self->openPaperPage();
        co_return;
    }
    auto steps = services->resumer().resumeFromList(*session, resume_navigation::questionStore(self));
    const ResumeOutcome outcome = co_await std::move(steps);
    if (!self) co_return;
    if (outcome.kind == ResumeOutcome::Kind::route) {
        self->replaceWith(outcome.routeName, outcome.arguments);
        co_return;
    }
    // A challenge is not taken up again (its session is gone now): the list, as for an attempt
    // this device does not keep.
    if (outcome.kind == ResumeOutcome::Kind::challengeDeleted) {
        self->replaceWith(QStringLiteral("testcategory"), {{QStringLiteral("tabIndex"), 1}});
        co_return;
    }
    // What the other places say of an attempt they cannot open here, said on the page the link
    // was followed from.
    const bool elsewhere = outcome.kind == ResumeOutcome::Kind::openElsewhere;
    const QString text = SessionResumeService::noRouteMessage(*session);
    Navigator* nav = Navigator::of(self);
    if (!nav) co_return;
    nav->pop();
    QWidget* below = nav->topPage();
    if (!below) co_return;
    if (elsewhere) co_return attempt_engine::sayOpenElsewhere(below);
    startTask(QStringLiteral("resume link message"), BottomToast::showSnackBar(below, text, AppTokens::danger(below), BottomToast::kReadMs));
}

void ResumeLinkPage::replaceWith(const QString& route, const QVariantMap& arguments) {
    if (Navigator* nav = Navigator::of(this))
        startTask(QStringLiteral("resume link opens ") + route, ignoreClosed(nav->pushReplacementNamed(route, arguments)));
}

void ResumeLinkPage::openPaperPage() {
    if (!paperRoute_.isEmpty()) return replaceWith(paperRoute_, paperArguments_);
    // A link that names no paper names an attempt nobody here can place: the student's own
    // tests, saying so rather than showing a list as if the attempt were there.
    QPointer<Navigator> nav = Navigator::of(this);
    replaceWith(QStringLiteral("testcategory"), {{QStringLiteral("tabIndex"), 1}});
    if (nav)
        if (QWidget* list = nav->topPage())
            startTask(QStringLiteral("resume link message"),
                      BottomToast::showSnackBar(list, SessionResumeService::noRouteMessage(McqSessionState{}), AppTokens::danger(list), 6000));
}
