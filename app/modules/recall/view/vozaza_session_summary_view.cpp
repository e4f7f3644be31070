/*
 * Lays out the page that closes a recall session: four figure tiles, the coach's panel and a Done
 * button. The tiles are filled once from the figures handed in, while the panel's text changes:
 * drawCoach() rebuilds it from ai_ and loading_, and poll() sets those two and calls it again when
 * an answer comes or the tries run out. The constructor has to create coach_ before drawCoach()
 * can write into it. poll() may still be waiting when the view is destroyed, so after each wait it
 * reaches the view through a guarded pointer.
 */
#include "app/modules/recall/view/vozaza_session_summary_view.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/clock.h"
#include "app/modules/recall/store/vozaza_service.h"
#include "app/modules/recall/store/vozaza_session_tally.h"
#include "app/modules/recall/view/recall_parts.h"
#include "app/widgets/chip_flow_layout.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/styled_text.h"

namespace {

// A figure tile: a tighter corner (12) than the page's cards, as befits the smaller box.
QWidget* summaryTile(const QString& value, const QString& label, recall_parts::Tone tone, QWidget* parent, const QString& name) {
    auto* box = recall_parts::card(parent, name, 12);
    box->setMinimumWidth(130);
    auto* l = new QVBoxLayout(box);
    l->setContentsMargins(16, 12, 16, 12);
    l->setSpacing(2);
    // The figure's name is built from the tile's, so tileMissed holds tileMissedValue.
    l->addWidget(namedText(
        value, [tone](const QObject* c) { return recall_parts::tone(AppTokens::titleLg(c), tone(c), 800); }, box, name + QStringLiteral("Value")));
    l->addWidget(recall_parts::caption(label, box));
    return box;
}

// The coach speaks in the recall pages' purple: its panel washes from a purple tint at the top
// left into the surface, its heading and sparkle in the deep shade.
QColor coachPurple(const QObject* c) { return recall_parts::purple(c); }
QColor coachInk(const QObject* c) { return recall_parts::purpleDeep(c); }
// The tint is 16% purple on a dark theme and 12% on a light one.
QColor coachWash(const QObject* c) { return kit_color::at(coachPurple(c), AppTokens::isDark(c) ? 0.16 : 0.12); }
QColor coachEdge(const QObject* c) { return kit_color::at(coachPurple(c), 0.35); }

}  // namespace

VozazaSessionSummaryView::VozazaSessionSummaryView(Figures figures, VozazaService* service, std::function<void()> done, QWidget* parent)
    : QWidget(parent), figures_(std::move(figures)), service_(service) {
    setObjectName(QStringLiteral("vozazaSessionSummary"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    PageScroll page = PageScroll::make(this, QMargins(24, 16, 24, 24), 14);
    outer->addWidget(page.area);
    QVBoxLayout* col = page.column;
    col->addWidget(new KitIconView(QStringLiteral("check_circle"), 56, &AppTokens::success, page.body), 0, Qt::AlignHCenter);
    auto* title = namedText(QStringLiteral("Session complete"), restyled(&AppTokens::titleLg, 800), page.body, QStringLiteral("summaryTitle"));
    title->setAlignment(Qt::AlignHCenter);
    col->addWidget(title);
    auto* tiles = new QWidget(page.body);
    auto* flow = new ChipFlowLayout(tiles, 10);
    const int accuracy = VozazaSessionTally::accuracy(figures_.correct, figures_.items);
    flow->addWidget(summaryTile(QString::number(figures_.items), QStringLiteral("Reviewed"), &AppTokens::ink, tiles, QStringLiteral("tileReviewed")));
    flow->addWidget(summaryTile(QString::number(accuracy) + QStringLiteral("%"), QStringLiteral("Accuracy"), &AppTokens::success, tiles, QStringLiteral("tileAccuracy")));
    flow->addWidget(summaryTile(QString::number(figures_.mastered), QStringLiteral("Mastered"), &AppTokens::warning, tiles, QStringLiteral("tileMastered")));
    // The figure turns to the danger colour from the first miss; a session with none keeps plain
    // ink.
    flow->addWidget(summaryTile(QString::number(figures_.wrong), QStringLiteral("Missed"), figures_.wrong >= 1 ? &AppTokens::danger : &AppTokens::ink, tiles,
                                QStringLiteral("tileMissed")));
    col->addWidget(tiles);
    auto* panel = new RoundedBox(&coachWash, &coachEdge, 14, page.body);
    panel->setFillEnd(&AppTokens::surface);
    panel->setObjectName(QStringLiteral("coachPanel"));
    auto* pl = new QVBoxLayout(panel);
    pl->setContentsMargins(16, 14, 16, 14);
    pl->setSpacing(8);
    auto* head = new QHBoxLayout;
    head->addWidget(new KitIconView(QStringLiteral("auto_awesome"), 18, &coachInk, panel));
    head->addWidget(
        namedText(
            QStringLiteral("AI Coach"), [](const QObject* c) { return recall_parts::tone(AppTokens::body(c), coachInk(c), 800); }, panel,
            QStringLiteral("coachHeading")),
        1);
    pl->addLayout(head);
    // The coach's lines have a layout of their own inside the panel, so drawCoach() can empty it
    // and leave the heading above untouched.
    coach_ = new QVBoxLayout;
    pl->addLayout(coach_);
    col->addWidget(panel);
    // "Done" keeps to the foot of the page: the coach's text comes in a few seconds after the
    // page, and under the panel "Done" would jump down as it came, from under a click on it.
    col->addStretch(1);
    auto* doneButton = recall_parts::primary(QStringLiteral("Done"), QString(), std::move(done), page.body, QStringLiteral("summaryDone"));
    col->addWidget(doneButton);
    done_ = doneButton;
    // Without a session id or a service there is nothing to ask. loading_ then stays false and
    // drawCoach() goes straight to the line saying the coach can't be reached.
    if (figures_.sessionId && !figures_.sessionId->isEmpty() && service_) {
        // Set before drawCoach() runs below, which otherwise would show the unreachable line
        // instead of the spinner.
        loading_ = true;
        startTask(QStringLiteral("vozaza session summary poll"), poll());
    }
    drawCoach();
}

void VozazaSessionSummaryView::drawCoach() {
    clearLayout(coach_);
    // The host is the coach panel. A nested layout finds its widget through the layout that holds
    // it, so coach_ must already have been added to the panel's layout.
    QWidget* host = coach_->parentWidget();
    // An answer comes before the loading state, and the last branch is left for neither: no poll
    // was started, or it gave up.
    if (ai_) {
        coach_->addWidget(namedText(ai_->summary, restyled(&AppTokens::body, 0, &AppTokens::ink), host, QStringLiteral("coachSummary")));
        if (!ai_->tomorrow_focus.isEmpty())
            coach_->addWidget(namedText(
                QStringLiteral("Tomorrow → ") + ai_->tomorrow_focus,
                [](const QObject* c) { return recall_parts::tone(AppTokens::body(c), AppTokens::ink2(c), 0, true); }, host,
                QStringLiteral("coachTomorrow")));
    } else if (loading_) {
        auto* row = new QHBoxLayout;
        row->addWidget(new KitSpinner(16, 2, &coachPurple, host));
        row->addWidget(recall_parts::caption(QStringLiteral("Generating session insights…"), host), 1);
        coach_->addLayout(row);
    } else {
        coach_->addWidget(namedText(
            QStringLiteral("Couldn't reach the coach. Your numbers above tell the story for now."),
            [](const QObject* c) { return recall_parts::tone(AppTokens::body(c), AppTokens::ink2(c), 0, true); }, host,
            QStringLiteral("coachUnreachable")));
    }
}

QCoro::Task<void> VozazaSessionSummaryView::poll() {
    QPointer<VozazaSessionSummaryView> self(this);
    // The constructor starts poll() only with an id that is set, so this needs no check. The copy
    // lives in the coroutine and stays valid if the view goes.
    const QString id = *figures_.sessionId;
    QPointer<VozazaService> service = service_;
    while (self && !self->ai_ && self->attempts_ < kMaxAttempts) {
        // Counted before the wait, so a failed or empty reply uses up a try too. The pause comes
        // before each request: the first goes out after 2 s, and six tries take at least 12 s.
        ++self->attempts_;
        auto pause = Clock::sleep(kPollMs);
        co_await std::move(pause);
        // The view or the service may have been destroyed during the pause, so both are checked
        // before either is used.
        if (!self || !service) co_return;
        auto fetch = service->fetchSessionSummary(id);
        const std::optional<SessionAiSummary> answer = co_await std::move(fetch);
        if (!self) co_return;
        // An empty summary counts as not ready yet, the same as no reply, and the loop goes round
        // again.
        if (!answer || answer->summary.isEmpty()) continue;
        // Both fields are set before drawCoach(), which picks its branch from them.
        self->ai_ = answer;
        self->loading_ = false;
        self->drawCoach();
        co_return;
    }
    if (!self) co_return;
    // The tries are spent: with ai_ still unset, clearing loading_ makes drawCoach() replace the
    // spinner with the unreachable line.
    self->loading_ = false;
    self->drawCoach();
}
