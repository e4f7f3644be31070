/*
 * Shows what the review rules say about a student's pace and result as a heading with one tinted
 * row. The factory asks the rules for an insight and gives null when there is none, so a card that
 * exists holds one for its whole life. The rules supply the words, icon and tone, and this code
 * turns the tone into colours.
 */
#include "app/modules/solutions/view/behavioral_insights_card.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/wording.h"
#include "app/modules/solutions/view/review_tone_colors.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"

BehavioralInsightsCard* BehavioralInsightsCard::make(const SolutionQuestion& question, QWidget* parent) {
    const auto insight = review_card_rules::behaviourInsight(question);
    return insight ? new BehavioralInsightsCard(*insight, parent) : nullptr;
}

BehavioralInsightsCard::BehavioralInsightsCard(review_card_rules::BehaviourInsight insight, QWidget* parent)
    : RoundedBox(&AppTokens::surface, &AppTokens::border, 16, parent), insight_(std::move(insight)) {
    setObjectName(QStringLiteral("BehavioralInsightsCard"));
    // Reads insight_ and not the parameter, which was moved from in the initialiser list. Title
    // and body are joined so that the card has one complete spoken name.
    setAccessibleName(QStringLiteral("Your Behaviour: ") + Wording::sentences({insight_.title, insight_.body}));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(16, 14, 16, 14);
    col->setSpacing(8);
    auto* head = new QHBoxLayout;
    head->setSpacing(8);
    head->addWidget(new KitIconView(QStringLiteral("insights"), 18, &AppTokens::accent, this));
    head->addWidget(new KitText(QStringLiteral("Your Behaviour"), [](const QObject* c) { return AppTokens::base(c, 800, 15, AppTokens::ink(c)); }, this), 1);
    col->addLayout(head);
    // A local copy lets the colour functions below capture the value itself and not a pointer to
    // the card.
    const review_card_rules::Tone tone = insight_.tone;
    // One tone colour at two strengths, 8 % for the fill and 30 % for the border, under a title in
    // the full colour.
    auto* row = new RoundedBox([tone](const QObject* c) { return kit_color::at(review_tone_colors::strong(c, tone), 0.08); },
                               [tone](const QObject* c) { return kit_color::at(review_tone_colors::strong(c, tone), 0.3); }, 8, this);
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(12, 10, 12, 10);
    rowLayout->setSpacing(8);
    // Held at the top so that the icon stays beside the title when the body wraps onto more lines.
    rowLayout->addWidget(new KitIconView(insight_.icon, 18, review_tone_colors::strongToken(tone), row), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(new KitText(insight_.title, [tone](const QObject* c) {
        TextStyle s = AppTokens::caption(c);
        s.font.setWeight(QFont::ExtraBold);
        s.color = review_tone_colors::strong(c, tone);
        return s;
    }, row));
    texts->addWidget(new KitText(insight_.body, [](const QObject* c) {
        TextStyle s = AppTokens::caption(c);
        s.font.setWeight(QFont::DemiBold);
        s.color = AppTokens::ink2(c);
        s.height = 1.4;
        return s;
    }, row));
    rowLayout->addLayout(texts, 1);
    col->addWidget(row);
}
