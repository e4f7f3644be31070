/*
 * The constructor builds the whole card once, from the plan and the loading flag, and keeps
 * nothing but the two callbacks, so another plan or state is shown by building another card.
 * Without a plan it takes the addNoPlan() path and stops there; with one it puts the header on top
 * and then one row per item, in the plan's own order. Taps go out through actions_ and change
 * nothing in the card itself.
 */
#include "app/modules/notes_library/view/notes_plan_card.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/modules/notes_library/store/notes_home_figures.h"
#include "app/modules/notes_library/view/notes_home_parts.h"
#include "app/modules/notes_library/view/notes_view_parts.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/hover_tap_area.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/status_strip.h"

using notes_home_parts::notesRow;

namespace {

// The plan's source: "AI" with a sparkle for the AI planner, else "AUTO" with a calculator.
QWidget* planSourcePill(bool ai, QWidget* parent) {
    auto* pill = new RoundedBox(ai ? &AppTokens::accentSoft : &AppTokens::surface2, {}, 10, parent);
    auto* row = new QHBoxLayout(pill);
    row->setContentsMargins(8, 3, 8, 3);
    row->setSpacing(4);
    auto* tone = ai ? &AppTokens::accent : &AppTokens::muted;
    row->addWidget(new KitIconView(ai ? QStringLiteral("auto_awesome") : QStringLiteral("calculate"), 12, tone, pill));
    row->addWidget(notes_view::text(ai ? QStringLiteral("AI") : QStringLiteral("AUTO"), &AppTokens::caption, tone, pill));
    return pill;
}

}  // namespace

// The actions are stored before any child is built, because the tap handlers reach them through
// the card. Calling an empty std::function throws std::bad_function_call, so the caller must set
// both. A plan without items still gets its header, with no rows under it.
NotesPlanCard::NotesPlanCard(const std::optional<practice_plans::StudyPlan>& plan, bool loading, Actions actions, QWidget* parent)
    : QWidget(parent), actions_(std::move(actions)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    if (!plan) {
        addNoPlan(column, loading);
        return;
    }
    addHeader(column, *plan, loading);
    for (const practice_plans::StudyPlanItem& item : plan->items) column->addWidget(itemRow(item));
}

// Loading decides between two contents: the waiting line, or the hint with its button. No retry is
// offered while a request is running.
void NotesPlanCard::addNoPlan(QVBoxLayout* column, bool loading) {
    if (loading) {
        auto* row = notesRow(8);
        // The equal stretches before and after keep the spinner and its text in the middle of the
        // row.
        row->addStretch(1);
        row->addWidget(new KitSpinner(16, 2, &AppTokens::muted, this));
        row->addWidget(notes_view::text(QStringLiteral("Personalizing your plan..."), &AppTokens::caption, &AppTokens::muted, this));
        row->addStretch(1);
        column->addLayout(row);
        return;
    }
    column->addWidget(notes_view::text(QStringLiteral("No plan yet — open any chapter, hit \"Add to Review Stack\" inside the "
                                                      "Recall sheet, and your personalized plan will kick in tomorrow."),
                                       &AppTokens::body, &AppTokens::ink2, this));
    CustomButton::Props props;
    props.text = QStringLiteral("Try again");
    props.icon = QStringLiteral("refresh");
    props.outlined = true;
    props.height = 40;
    props.textColor = &AppTokens::accent;
    props.borderColor = &AppTokens::accent;
    props.onTap = [this] { actions_.onReplan(); };
    auto* retry = new CustomButton(props, this);
    retry->setAccessibleName(props.text);
    column->addWidget(retry);
}

// While a re-plan runs, the current plan stays on view and just the button changes: it turns muted
// and takes no clicks, so a second request can't be started from here. The summary has the only
// stretch, so it gets the width the pill and the button leave.
void NotesPlanCard::addHeader(QVBoxLayout* column, const practice_plans::StudyPlan& plan, bool loading) {
    auto* header = notesRow(8);
    auto* summary = notes_view::text(plan.summary, &AppTokens::titleSm, &AppTokens::ink, this);
    header->addWidget(summary, 1);
    // An exact, case-sensitive match of the source gives the AI pill; any other value, an empty
    // one included, shows AUTO.
    header->addWidget(planSourcePill(plan.source == QLatin1String("claude"), this));
    auto* replanButton = new IconButton(QStringLiteral("refresh"), loading ? &AppTokens::muted : &AppTokens::accent, QStringLiteral("Re-plan"), this);
    replanButton->setEnabled(!loading);
    connect(replanButton, &IconButton::clicked, this, [this] { actions_.onReplan(); });
    header->addWidget(replanButton);
    column->addLayout(header);
}

// The kind picks the tint: "review" takes the warning colour, "continue" the success colour, and
// any other kind falls back to accent, so a new kind still draws. The icon is looked up separately
// from the same kind.
QWidget* NotesPlanCard::itemRow(const practice_plans::StudyPlanItem& item) {
    const bool review = item.kind == QLatin1String("review");
    const bool resume = item.kind == QLatin1String("continue");
    auto* tone = review ? &AppTokens::warning : (resume ? &AppTokens::success : &AppTokens::accent);
    // The handler keeps its own copy of the item: the parameter refers into the caller's plan,
    // which may be gone by the time of a tap.
    auto* row = new HoverTapArea([this, item] { actions_.onOpenItem(item); }, 10, 0.06, this);
    row->setAccessibleName(item.title);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(6, 6, 6, 6);
    line->setSpacing(10);
    // Aligned to the top so the tile stays level with the title when the title and the reason take
    // two lines each.
    line->addWidget(notes_home_parts::iconTile(notes_home::planKindIcon(item.kind), 32, tone, 0.14, row), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* titleRow = notesRow(6);
    auto* title = notes_view::text(item.title, &AppTokens::titleSm, &AppTokens::ink, row);
    title->setMaxLines(2);
    titleRow->addWidget(title, 1);
    // An estimate of 25 reads "25m".
    titleRow->addWidget(notes_view::pill(QStringLiteral("%1m").arg(item.estMinutes), &AppTokens::accent, row));
    texts->addLayout(titleRow);
    auto* why = notes_view::text(item.why, &AppTokens::caption, &AppTokens::muted, row);
    why->setMaxLines(2);
    texts->addWidget(why);
    line->addLayout(texts, 1);
    line->addWidget(new KitIconView(QStringLiteral("chevron_right"), 18, &AppTokens::muted, row));
    return row;
}
