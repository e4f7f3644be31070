/*
 * Builds the whole card in the constructor from one chosen pattern and keeps no members. The
 * pattern's severity gives a single tint, which then colours the border, the badge and the action
 * box at different strengths. Description, topics, action and the closing line are each left out
 * when their data is missing. The buttons outlive the constructor call, so their handlers capture
 * copies of `actions` and of the topic or pattern they report.
 */
#include "app/modules/error_book/view/error_ai_insights_card.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/clock.h"
#include "app/helpers/haptics.h"
#include "app/helpers/spacing.h"
#include "app/modules/error_book/store/error_card_rules.h"
#include "app/modules/error_book/view/error_book_parts.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/styled_text.h"

namespace {
// The match is exact and case-sensitive. Whatever is neither "high" nor "medium", an empty or
// unknown severity included, gets the last colour, a green.
QColor severityTint(const QString& severity) {
    if (severity == QLatin1String("high")) return QColor(0xE7, 0x6F, 0x51);
    if (severity == QLatin1String("medium")) return QColor(0xD9, 0x77, 0x06);
    return QColor(0x05, 0x96, 0x69);
}
// Bounds the chips because they sit in a plain horizontal row, which does not wrap and would widen
// the card.
constexpr int kTopicChips = 6;
}  // namespace

// ┌ 🧠 Vidir insight  [HIGH]        See all 3 ┐  border: the severity colour at 50 %
// │ headline / description                     │
// │ (▶ topic) (▶ topic) …                      │
// │ [💡 action …                       Do it]  │
// └ Generated 2h ago by Morventa Vidir ────────┘
ErrorAiInsightsCard::ErrorAiInsightsCard(const PatternsPayload& payload, Actions actions, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("errorAiInsightsCard"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    const int index = error_card_rules::insightPatternIndex(payload.cards);
    // A negative index means there is no pattern to show. The widget then stays empty, with its
    // margins already set to zero, and the caller needs no separate check.
    if (index < 0) return;
    // Taken as a copy because `payload` is only a reference for the length of this call, while the
    // "Do it" handler needs the pattern later.
    const ErrorPatternCard pattern = payload.cards.at(index);
    const QColor tint = severityTint(pattern.severity);
    // `tint` is a computed colour and not a theme token, so it is wrapped by kit_color::fixed
    // where the box is given a colour function.
    auto* card = new RoundedBox(&AppTokens::surface, kit_color::fixed(kit_color::at(tint, 0.5)), 12, this);
    outer->addWidget(card);
    auto* col = new QVBoxLayout(card);
    col->setContentsMargins(Space::s12, Space::s12, Space::s12, Space::s12);
    col->setSpacing(Space::s8);
    // A function that makes style functions: tinted(700) returns one that takes the caption style
    // of the widget, sets weight 700 and applies the tint. Both captures are by value because the
    // result is used after this scope ends.
    auto tinted = [tint](int weight) { return [tint, weight](const QObject* o) { return sheet_parts::weighted(AppTokens::caption(o), weight).withColor(tint); }; };
    auto* head = new QHBoxLayout;
    head->setSpacing(Space::s6);
    head->addWidget(new KitText(QStringLiteral("🧠"), &AppTokens::body, card));
    head->addWidget(new KitText(QStringLiteral("Vidir insight"), error_book_parts::bold(&AppTokens::body), card));
    auto* badge = new RoundedBox(kit_color::fixed(kit_color::at(tint, 0.12)), {}, 6, card);
    auto* badgeRow = new QHBoxLayout(badge);
    badgeRow->setContentsMargins(Space::s6, Space::s2, Space::s6, Space::s2);
    badgeRow->addWidget(namedText(pattern.severity.toUpper(), tinted(700), badge, QStringLiteral("insightSeverity")));
    head->addWidget(badge);
    head->addStretch(1);
    // One pattern alone is already fully shown, so the link needs two. The number includes the
    // pattern on the card: three cards give "See all 3".
    if (payload.cards.size() >= 2) {
        const QString label = QStringLiteral("See all ") + QString::number(payload.cards.size());
        auto* all = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::link, label, {}, [actions] {
            Haptics::selection();
            // Each handler in `actions` may be left unset. Calling an empty std::function throws,
            // hence the test before the call here and in the other buttons.
            if (actions.onSeeAll) actions.onSeeAll();
        }, 28, card);
        all->setObjectName(QStringLiteral("insightSeeAll"));
        head->addWidget(all);
    }
    col->addLayout(head);
    col->addWidget(namedText(pattern.headline, error_book_parts::bold(&AppTokens::body), card, QStringLiteral("insightHeadline")));
    if (!pattern.description.isEmpty())
        col->addWidget(namedText(pattern.description, error_book_parts::muted(&AppTokens::caption), card,
                                 QStringLiteral("insightDescription")));
    if (!pattern.affectedTopics.isEmpty()) {
        auto* chips = new QHBoxLayout;
        chips->setSpacing(Space::s6);
        // mid() clips to the list, so nine topics give the first six and two topics give two.
        for (const QString& topic : pattern.affectedTopics.mid(0, kTopicChips)) {
            auto* chip = error_book_parts::pill(topic, false, [actions, topic] {
                Haptics::selection();
                if (actions.onTopicTap) actions.onTopicTap(topic);
            }, card, QStringLiteral("insightTopic"));
            chip->setIcon(QStringLiteral("play_arrow"));
            chips->addWidget(chip);
        }
        // Keeps the chips together at the left when they do not fill the row.
        chips->addStretch(1);
        col->addLayout(chips);
    }
    if (!pattern.suggestedAction.isEmpty()) {
        auto* box = new RoundedBox(kit_color::fixed(kit_color::at(tint, 0.08)), {}, 8, card);
        auto* row = new QHBoxLayout(box);
        row->setContentsMargins(Space::s8, Space::s6, Space::s8, Space::s6);
        row->addWidget(new KitText(QStringLiteral("💡"), &AppTokens::caption, box));
        // The stretch gives the text the free width and holds "Do it" at the right edge.
        row->addWidget(namedText(pattern.suggestedAction, &AppTokens::caption, box, QStringLiteral("insightAction")), 1);
        auto* doIt = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::link, QStringLiteral("Do it"), {}, [actions, pattern] {
            // Passes the whole pattern, so the receiver can decide by its other fields and not
            // only by the action text.
            if (actions.onAction) actions.onAction(pattern);
        }, 28, box);
        doIt->setObjectName(QStringLiteral("insightDoIt"));
        row->addWidget(doIt);
        col->addWidget(box);
    }
    // The closing line needs both this exact source and a time; a payload from another source
    // shows no credit. The age is worked out once, here, so it does not advance while the card
    // stays on screen.
    if (payload.source == QLatin1String("haiku") && !payload.generatedAt.isEmpty())
        col->addWidget(namedText(QStringLiteral("Generated ") + error_card_rules::humanWhen(payload.generatedAt, Clock::now()) +
                                                  QStringLiteral(" by Morventa Vidir"), error_book_parts::muted(&AppTokens::caption), card, QStringLiteral("insightGenerated")));
}
