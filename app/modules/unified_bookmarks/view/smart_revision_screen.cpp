/*
 * Shows a revision plan and starts its steps. The first showEvent draws a spinner and starts load,
 * which stores the service's answer in plan_, clears loading_ and calls rebuild to draw the column
 * again from those two fields. A pressed card goes to openStep, which either hands the step to
 * startStep or passes its link to the router. Both coroutines can resume after the page has been
 * deleted, so each takes a QPointer before it waits and checks it before touching a member.
 */
#include "app/modules/unified_bookmarks/view/smart_revision_screen.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QUrl>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/clock.h"
#include "app/helpers/spacing.h"
#include "app/helpers/haptics.h"
#include "app/modules/unified_bookmarks/view/bookmarks_page_parts.h"
#include "app/modules/unified_bookmarks/view/smart_revision_views.h"
#include "app/widgets/bottom_toast.h"
#include "app/services/bookmarks/unified_bookmarks_service.h"
#include "app/services/deep_links/deep_link_router.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/status_strip.h"


// Gives an empty string when the arguments are not a map, or when "topic" is absent or null. A map
// with "topic" set to "Anatomy" gives "Anatomy".
QString SmartRevisionScreen::topicFromRoute(const QVariant& arguments) {
    if (arguments.typeId() != QMetaType::QVariantMap) return {};
    const QVariant v = arguments.toMap().value(QStringLiteral("topic"));
    return v.isNull() ? QString() : v.toString();
}

SmartRevisionScreen::SmartRevisionScreen(QString topic, UnifiedBookmarksService* service, QWidget* parent)
    : QWidget(parent), service_(service), topic_(std::move(topic)) {
    setObjectName(QStringLiteral("smartRevisionScreen"));
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->addWidget(bookmarks_page_parts::appBar(QStringLiteral("Smart revision"), this));
    PageScroll scroll = PageScroll::make(this, QMargins(Space::s16, 0, Space::s16, Space::s16), Space::s12);
    body_ = scroll.body;
    column_ = scroll.column;
    root->addWidget(scroll.area, 1);
}

void SmartRevisionScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (started_) return;
    started_ = true;
    // A service passed to the constructor wins over the one in the scope. The lookup starts from
    // this widget and waits for the first show; load uses service_ without a check, hence the test
    // before it is started.
    if (!service_) service_ = AppScope::find<UnifiedBookmarksService>(this);
    // Draws the spinner before the request starts, since loading_ is still true here.
    rebuild();
    if (service_) startTask(QStringLiteral("SmartRevision.load"), load());
}

QCoro::Task<void> SmartRevisionScreen::load() {
    QPointer<SmartRevisionScreen> self(this);
    auto task = service_->revisionPlan(topic_);
    std::optional<RevisionPlan> plan = co_await std::move(task);
    if (!self) co_return;
    // Clearing loading_ does not depend on the result: a missing plan and a plan without steps
    // both end at the same note in rebuild. Both fields must be set before rebuild reads them.
    self->plan_ = std::move(plan);
    self->loading_ = false;
    self->rebuild();
}

void SmartRevisionScreen::showMessage(const QString& text) {
    startTask(QStringLiteral("SmartRevision.snack"), BottomToast::showSnackBar(this, text, AppTokens::ink2(this), 4000));
}

// Draws exactly one of three states: loading, nothing to revise, or the plan. The column is
// emptied first, as the spinner would otherwise stay above the cards. The loading test comes
// before the plan test, so the empty note does not flash up while the answer is awaited.
void SmartRevisionScreen::rebuild() {
    clearLayout(column_);
    if (loading_) {
        column_->addWidget(new KitSpinner(36, 3, &AppTokens::accent, body_), 0, Qt::AlignHCenter);
        column_->addStretch(1);
        return;
    }
    if (!plan_ || plan_->steps.isEmpty()) {
        column_->addWidget(bookmarks_page_parts::centredNote(
            QStringLiteral("Bookmark a few items first — Smart Revision needs at least some notes, videos, or MCQs on a topic to sequence a session."),
            QStringLiteral("revisionEmpty"), body_));
        column_->addStretch(1);
        return;
    }
    column_->addWidget(smart_revision_views::header(plan_->topic, plan_->totalMinutes, body_));
    // Cards count from 1 and the plan from 0, so the card marked 1 calls openStep(0). The closure
    // keeps the index rather than the step, and openStep checks it against the plan held at the
    // time of the press.
    for (int i = 0; i < plan_->steps.size(); ++i)
        column_->addWidget(smart_revision_views::stepCard(i + 1, plan_->steps[i], [this, i] { openStep(i); }, body_));
    column_->addWidget(smart_revision_views::whyCard(plan_->explanation, body_));
    column_->addStretch(1);
}

void SmartRevisionScreen::openStep(int index) {
    if (!plan_ || index < 0 || index >= plan_->steps.size()) return;
    // A copy, so the step does not depend on plan_ staying unchanged during the calls below.
    const RevisionStep step = plan_->steps[index];
    Haptics::selection();
    // These two kinds carry question ids and start an attempt; the link of such a step is not
    // looked at. Other kinds need a link, and an empty or unparsable one makes the press do
    // nothing.
    if (step.kind == QLatin1String("mcq_practice") || step.kind == QLatin1String("quiz")) {
        if (step.questionIds.isEmpty()) {
            showMessage(QStringLiteral("No questions in this step yet."));
            return;
        }
        startTask(QStringLiteral("SmartRevision.step"), startStep(step));
        return;
    }
    if (step.deepLink.isEmpty()) return;
    const QUrl url(step.deepLink);
    if (!url.isValid()) return;
    // Through the router and its allow-list, never handed to the system to open.
    if (auto* router = AppScope::find<DeepLinkRouter>(this)) router->handle(url);
}

// The step is taken by value because the coroutine can outlive the call in openStep, whose local
// copy is gone by then, and the title is still needed after the wait.
QCoro::Task<void> SmartRevisionScreen::startStep(RevisionStep step) {
    QPointer<SmartRevisionScreen> self(this);
    // A "quiz" step is started as "test" and opens with isPracticeExam false; an "mcq_practice"
    // step is started as "practice" and opens with it true.
    const bool quiz = step.kind == QLatin1String("quiz");
    auto task = service_->startBookmarkPractice(quiz ? QStringLiteral("test") : QStringLiteral("practice"), step.questionIds, step.title);
    const std::optional<QString> id = co_await std::move(task);
    if (!self) co_return;
    // No id and an empty id both count as a failed start, so the exam route is not opened without
    // an attempt to show.
    if (!id || id->isEmpty()) {
        self->showMessage(QStringLiteral("Could not start this step — try again from MCQ Bank."));
        co_return;
    }
    kit_host::openRoute(self, QStringLiteral("practicetestExams"),
                        QVariantMap{{"userexamId", *id}, {"isPracticeExam", !quiz}, {"queNo", 0}, {"fromPallete", false},
                                    {"type", "bookmarks_revision"}, {"isCustom", false}, {"isAll", false}, {"title", step.title}});
}
