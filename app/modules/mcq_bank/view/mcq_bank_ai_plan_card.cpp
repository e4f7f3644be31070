/*
 * Fetches today's plan in a coroutine and shows one of three contents: a spinner, the list of
 * items, or a hint with a retry button. Both the constructor and refresh draw first and then start
 * load, which stores its result and draws again; rebuild alone swaps the content. The closed
 * section's one-line summary makes its own request for the plan and only replaces its text when
 * that returns.
 */
#include "app/modules/mcq_bank/view/mcq_bank_ai_plan_card.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/haptics.h"
#include "app/modules/mcq_bank/store/mcq_bank_home_rules.h"
#include "app/modules/mcq_bank/view/home_parts.h"
#include "app/services/practice/daily_plan_service.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/status_strip.h"

using home_parts::tokenText;
using home_parts::textView;
using practice_plans::McqBankPlan;
using practice_plans::McqBankPlanItem;

namespace mcq_bank_ai_plan_card_detail {

// The service lives in the request's frame, so a card closed meanwhile frees nothing it uses.
QCoro::Task<std::optional<McqBankPlan>> planOfToday(bool forceRefresh) {
    McqBankPlanService service;
    auto today = service.today(forceRefresh);
    co_return co_await std::move(today);
}

struct KindStyle {
    home_parts::ColorFor color;
    home_parts::ColorFor soft;
    QString icon;
};

// Any kind other than these two, an empty one included, gets the assignment look.
KindStyle kindStyle(const QString& kind) {
    if (kind == QLatin1String("continue")) return {&AppTokens::warning, &AppTokens::warningSoft, QStringLiteral("play_arrow")};
    if (kind == QLatin1String("topic")) return {&AppTokens::accent, &AppTokens::accentSoft, QStringLiteral("topic")};
    return {&AppTokens::success, &AppTokens::successSoft, QStringLiteral("assignment")};
}

// The whole row is one button: the parts inside ignore the mouse, so a press anywhere on it runs
// `onTap`.
QWidget* planItemRow(const McqBankPlanItem& item, std::function<void()> onTap, QWidget* parent) {
    const KindStyle kind = kindStyle(item.kind);
    auto* row = new home_parts::TapCard(12, std::move(onTap), parent);
    // The null outline makes TapCard paint without a border, so the row blends into the section
    // around it.
    row->setColors([](const QObject*) { return QColor(Qt::transparent); }, nullptr);
    // An item without a title is announced by its badge, so the button never takes an empty title
    // as its name.
    row->setAccessibleName(item.title.isEmpty() ? mcq_bank_home::planBadge(item.kind) : item.title);
    row->setAccessibleDescription(mcq_bank_home::planBadge(item.kind) + QStringLiteral(", about %1 minutes").arg(item.estMinutes));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(4, 6, 4, 6);
    layout->setSpacing(12);
    layout->addWidget(new home_parts::IconTile(kind.icon, 36, 8, 18, kind.soft, kind.color, row), 0, Qt::AlignTop);
    auto* column = new QVBoxLayout;
    column->setSpacing(4);
    auto* top = new QHBoxLayout;
    top->setSpacing(6);
    top->addWidget(new home_parts::SoftLabel(mcq_bank_home::planBadge(item.kind), kind.color, kind.soft, 8, QMargins(6, 2, 6, 2), row));
    top->addWidget(textView(QStringLiteral("~%1 min").arg(item.estMinutes), tokenText(&AppTokens::caption, 500, &AppTokens::muted), row, 1));
    top->addStretch(1);
    column->addLayout(top);
    column->addWidget(textView(item.title, tokenText(&AppTokens::body, 700, &AppTokens::ink), row, 2));
    if (!item.why.isEmpty()) column->addWidget(textView(item.why, tokenText(&AppTokens::caption, 400, &AppTokens::muted), row, 3));
    layout->addLayout(column, 1);
    auto* chevron = new KitIconView(QStringLiteral("chevron_right"), 20, &AppTokens::muted, row);
    // The tile and the labels set this themselves; for the chevron it is done here.
    chevron->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(chevron, 0, Qt::AlignVCenter);
    return row;
}

// The line between two rows in the border colour.
QWidget* planDivider(QWidget* parent) {
    auto* line = new QWidget(parent);
    line->setFixedHeight(16);
    struct Painter : QObject {
        using QObject::QObject;
        // Paints in place of the plain widget: returning true for a paint event stops the widget
        // from handling it, and other events pass through. In the 16 pixel high widget the line
        // lies at y = 8, with the rest as space between the rows.
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (event->type() != QEvent::Paint) return false;
            auto* w = static_cast<QWidget*>(watched);
            QPainter p(w);
            p.fillRect(QRectF(0, w->height() / 2.0, w->width(), 1), AppTokens::border(w));
            return true;
        }
    };
    // The filter is a child of the line, so it is deleted along with it.
    line->installEventFilter(new Painter(line));
    return line;
}

}  // namespace mcq_bank_ai_plan_card_detail

using namespace mcq_bank_ai_plan_card_detail;

McqBankAiPlanCard::McqBankAiPlanCard(QWidget* parent) : QWidget(parent) {
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    // Gives the column its first content before the request starts, so the card is not blank while
    // it waits.
    rebuild();
    startTask(QStringLiteral("MCQ bank plan load"), load(false));
}

// Asks the service for a forced refresh. A load still under way is not cancelled; its result is
// dropped by the generation check in load.
void McqBankAiPlanCard::refresh() {
    loading_ = true;
    rebuild();
    startTask(QStringLiteral("MCQ bank plan refresh"), load(true));
}

QCoro::Task<void> McqBankAiPlanCard::load(bool forceRefresh) {
    // The card may be deleted during the wait. This pointer lives in the coroutine's frame and
    // turns null then, so it must be tested before any member is touched, `generation_` included.
    QPointer<McqBankAiPlanCard> self(this);
    // Each load takes the next number. If one holds 4 and a refresh takes 5, the first finds 4 !=
    // 5 on its return and leaves, whichever finishes first.
    const int mine = ++generation_;
    auto request = planOfToday(forceRefresh);
    std::optional<McqBankPlan> plan = co_await std::move(request);
    // A refresh started meanwhile owns what the card shows.
    if (!self || mine != generation_) co_return;
    plan_ = std::move(plan);
    loading_ = false;
    rebuild();
}

void McqBankAiPlanCard::rebuild() {
    // No plan and a plan without items both lead to the empty hint.
    QWidget* next = loading_ ? loadingShell() : (plan_ && !plan_->items.isEmpty() ? planList() : emptyShell());
    if (content_) {
        // replaceWidget hands back the old layout item, which the caller must delete, but leaves
        // the old widget alive. That one goes through deleteLater because the retry button inside
        // it may be what started this rebuild, and its click is still being handled.
        delete column_->replaceWidget(content_, next);
        content_->deleteLater();
    } else {
        column_->addWidget(next);
    }
    content_ = next;
}

QWidget* McqBankAiPlanCard::loadingShell() {
    auto* box = new QWidget(this);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 4, 0, 4);
    row->setSpacing(12);
    row->addWidget(new KitSpinner(18, 2, &AppTokens::accent, box));
    row->addWidget(textView(QStringLiteral("Building today's MCQ plan…"), tokenText(&AppTokens::body, 400, &AppTokens::ink), box, 1), 1);
    return box;
}

QWidget* McqBankAiPlanCard::emptyShell() {
    auto* box = new QWidget(this);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addWidget(new home_parts::IconTile(QStringLiteral("auto_awesome"), 36, 12, 18, &AppTokens::accentSoft, &AppTokens::accent, box));
    row->addWidget(textView(QStringLiteral("Attempt one MCQ Bank test to seed your AI plan."), tokenText(&AppTokens::body, 400, &AppTokens::ink), box),
                   1);
    auto* retry = new IconButton(QStringLiteral("refresh"), &AppTokens::muted, QStringLiteral("Try again"), box);
    connect(retry, &IconButton::clicked, this, &McqBankAiPlanCard::refresh);
    row->addWidget(retry);
    return box;
}

QWidget* McqBankAiPlanCard::planList() {
    auto* box = new QWidget(this);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (int i = 0; i < plan_->items.size(); ++i) {
        if (i > 0) column->addWidget(planDivider(box));
        // The tap handler keeps its own copy of the item, so it does not depend on `plan_`, which
        // a later load replaces.
        const McqBankPlanItem item = plan_->items[i];
        column->addWidget(planItemRow(item, [this, item] { openItem(item); }, box));
    }
    return box;
}

void McqBankAiPlanCard::openItem(const McqBankPlanItem& item) {
    Haptics::medium();
    const auto target = mcq_bank_home::planTarget(item);
    // An item for which planTarget finds no target gives the haptic tick but opens nothing.
    if (target) kit_host::openRoute(this, target->route, target->arguments);
}

McqPlanSummary::McqPlanSummary(QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    // Shows the loading wording until load puts the real summary in the same label.
    line_ = home_parts::textView(mcq_bank_home::planSummary(true, std::nullopt), tokenText(&AppTokens::overline, 700, &AppTokens::muted), this, 1);
    row->addWidget(line_, 1);
    startTask(QStringLiteral("MCQ plan summary load"), load());
}

QString McqPlanSummary::text() const { return line_->text(); }

QCoro::Task<void> McqPlanSummary::load() {
    QPointer<McqPlanSummary> self(this);
    auto request = planOfToday(false);
    const std::optional<McqBankPlan> plan = co_await std::move(request);
    // Only the constructor starts this load, so no generation number is needed, just the check
    // that the widget still exists.
    if (!self) co_return;
    line_->setText(mcq_bank_home::planSummary(false, plan));
}
