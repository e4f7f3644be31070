/*
 * Builds a column of four selectable cards, each with a count read from JSON, over a button that
 * confirms the choice. A tap on a card goes through `choose`, which records the pool, moves the
 * highlight and gives the button its action. The owner is not told of a choice at that point; it
 * hears of it only when the button is tapped, and then gets the pool chosen last.
 */
#include "app/modules/bookmark_tests/view/reattempt_panel.h"

#include <QScrollArea>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/helpers/spacing.h"
#include "app/modules/bookmark_tests/view/bookmark_test_parts.h"
#include "app/widgets/accent_button.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/styled_text.h"

namespace {

struct ReattemptOptionRow {
    ReattemptPanel::Pool pool;
    const char* label;
    // A function that takes a widget, not a fixed colour. It tints the count alone; the label
    // beside it keeps its style's own colour.
    bookmark_test_parts::TokenColor color;
};

}  // namespace

qint64 ReattemptPanel::countOf(const Json& counts, Pool pool) {
    // The last branch takes whatever is not matched before it, so a pool added to the enum would
    // be counted as skipped until it gets a key here.
    const char* key = pool == Pool::all ? "allQuestions" : pool == Pool::correct ? "correctAnswers"
                    : pool == Pool::incorrect                ? "incorrectAnswers" : "skippedQuestions";
    // The order matters: the key is looked up only in an object known to hold it. Null, a missing
    // key and a number sent as text such as "12" all give 0.
    if (!counts.is_object() || !counts.contains(key) || !counts[key].is_number()) return 0;
    return counts[key].get<qint64>();
}

ReattemptPanel::ReattemptPanel(const Json& counts, std::function<void(Pool)> onPick, QWidget* parent)
    : QWidget(parent), onPick_(std::move(onPick)) {
    using namespace bookmark_test_parts;
    setObjectName(QStringLiteral("reattemptPanel"));
    setMaximumWidth(500);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(Space::s20, Space::s20, Space::s20, Space::s20);
    col->setSpacing(Space::s12);
    col->addWidget(new KitIconView(QStringLiteral("replay"), 28, &AppTokens::accent, this), 0, Qt::AlignHCenter);
    auto* title = styledText(QStringLiteral("Re-attempt choice"), &AppTokens::titleMd, this, 700);
    title->setAlignment(Qt::AlignCenter);
    col->addWidget(title);
    auto* caption = styledText(QStringLiteral("Pick which pool you want to rerun"), &AppTokens::caption, this, 0, &AppTokens::ink2);
    caption->setAlignment(Qt::AlignCenter);
    col->addWidget(caption);
    const ReattemptOptionRow rows[] = {{Pool::all, "All questions", &AppTokens::ink},
                                       {Pool::correct, "Correct questions", &AppTokens::success},
                                       {Pool::incorrect, "Incorrect questions", &AppTokens::danger},
                                       {Pool::skipped, "Skipped questions", &AppTokens::warning}};
    for (const ReattemptOptionRow& r : rows) {
        // Copied out of the row because the tap action outlives `rows`, which is local to this
        // constructor; capturing `r` by reference would leave it dangling.
        const Pool pool = r.pool;
        auto* option = new TapCard(QString::fromLatin1(r.label), [this, pool] { choose(pool); }, this);
        auto* line = new QHBoxLayout(option);
        line->setContentsMargins(Space::s12, Space::s12, Space::s12, Space::s12);
        line->addWidget(styledText(QString::fromLatin1(r.label), &AppTokens::body, option, 600), 1);
        line->addWidget(styledText(QString::number(countOf(counts, pool)), &AppTokens::titleSm, option, 700, r.color));
        // Kept so that `choose` can find the card of a pool and clear the others.
        options_.append({pool, option});
        col->addWidget(option);
    }
    // Made with an empty action; the first `choose` supplies one.
    next_ = accentButton(QStringLiteral("Next"), QStringLiteral("arrow_forward"), {}, this);
    col->addWidget(next_);
}

void ReattemptPanel::choose(Pool pool) {
    chosen_ = pool;
    // Sets every card, not just the new one, so one highlight at most remains: going from correct
    // to incorrect clears the first card in the same pass.
    for (auto& [p, card] : options_) card->setSelected(p == pool);
    // Changes a copy of the current properties and hands it back, so the label and icon given at
    // construction are kept.
    CustomButton::Props props = next_->props();
    props.onTap = [this] {
        // Reads `chosen_` at the time of the tap, so a later choice counts. `onPick_` may be
        // empty, and the tap then does nothing.
        if (chosen_ && onPick_) onPick_(*chosen_);
    };
    next_->setProps(props);
}
