/*
 * Builds the card of suggested questions from a list of JSON objects. build makes the header and,
 * when expanded, one suggestionRow for each of the first kShownRows entries, coloured by lookFor.
 * Nothing here remembers whether the card is open: the header press calls onToggle, and a card in
 * the other state comes from calling build again. Each row's buttons hand the whole JSON object
 * back to the caller, so no index into the list has to stay valid.
 */
#include "app/modules/unified_bookmarks/view/suggestions_card.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/widgets/hover_tap_area.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/status_strip.h"

namespace suggestions_card {

namespace {
// Reads one field as text. The row treats an empty result as a field with nothing to show.
QString suggestionText(const Json& s, const char* key) { return json_kit::textForm(json_kit::valueAt(s, key)); }

// maxLines picks the mode: 1 keeps the text on a single line, 2 or more caps it at that many lines
// and marks it as one that may be cut, and 0 sets no limit, as for the display id.
KitText* suggestionLabel(const QString& text, std::function<TextStyle(const QObject*)> style, const QString& name, int maxLines, QWidget* parent) {
    auto* t = new KitText(text, std::move(style), parent);
    t->setObjectName(name);
    if (maxLines == 1) t->setSingleLine();
    else if (maxLines > 1) {
        t->setMaxLines(maxLines);
        t->setProperty("textMayBeCut", true);
    }
    return t;
}

// One suggestion, tinted in its colour: icon, id, reason and a cross; the question; the topic
// and the Bookmark button.
QWidget* suggestionRow(const Json& s, const Look& look, const Actions& actions, QWidget* parent) {
    // Copied out of look, which build passes as a temporary that ends with the call. The colour
    // functions below run later, during painting, so they must hold their own copy and not a
    // reference.
    const ColorRole colour = look.colour;
    auto* box = new RoundedBox([colour](const QObject* c) { return kit_color::at(colour(c), 0.08); },
                               [colour](const QObject* c) { return kit_color::at(colour(c), 0.3); }, 10, parent);
    box->setObjectName(QStringLiteral("suggestionRow"));
    box->setProperty("questionId", suggestionText(s, "question_id"));
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(Space::s12, Space::s8, Space::s8, Space::s8);
    col->setSpacing(Space::s4);
    auto* first = new QHBoxLayout;
    first->setSpacing(Space::s6);
    auto* icon = new KitIconView(look.icon, 16, nullptr, box);
    icon->setObjectName(QStringLiteral("suggestionIcon"));
    // The icon takes a finished colour, so the role is resolved here against parent; the labels
    // receive functions instead.
    icon->setFixedColor(colour(parent));
    first->addWidget(icon);
    const QString displayId = suggestionText(s, "mcq_display_id");
    // A suggestion without a display id gets no label, so no empty gap stands between the icon and
    // the reason.
    if (!displayId.isEmpty())
        first->addWidget(suggestionLabel(displayId, [colour](const QObject* c) { return AppTokens::base(c, 700, 12, colour(c)); },
                                         QStringLiteral("suggestionId"), 0, box));
    // Added even when the reason is empty, because its stretch of 1 is what pushes the dismiss
    // cross to the right edge.
    first->addWidget(suggestionLabel(suggestionText(s, "reason"), [colour](const QObject* c) { return AppTokens::base(c, 500, 12, colour(c)); },
                                     QStringLiteral("suggestionReason"), 1, box),
                     1);
    auto* dismiss = new IconButton(QStringLiteral("close"), &AppTokens::muted, QStringLiteral("Dismiss"), box);
    dismiss->setObjectName(QStringLiteral("dismissSuggestion"));
    dismiss->setAccessibleName(QStringLiteral("Dismiss"));
    // The closure holds its own copies of the callback and the suggestion, so it works after the
    // caller's list is gone. With box as the context object the connection ends when the row is
    // deleted. An empty callback makes the press do nothing.
    QObject::connect(dismiss, &QAbstractButton::clicked, box, [onDismiss = actions.onDismiss, s] {
        if (onDismiss) onDismiss(s);
    });
    first->addWidget(dismiss);
    col->addLayout(first);
    col->addWidget(suggestionLabel(suggestionText(s, "question_text"), &AppTokens::body, QStringLiteral("suggestionQuestion"), 2, box));
    auto* last = new QHBoxLayout;
    last->setSpacing(Space::s6);
    const QString topic = suggestionText(s, "topic_name");
    // Either branch adds one stretching item, the topic or a blank, so the Bookmark button stays
    // at the right edge with or without a topic.
    if (!topic.isEmpty()) {
        last->addWidget(new KitIconView(QStringLiteral("topic"), 14, &AppTokens::muted, box));
        last->addWidget(suggestionLabel(topic, [](const QObject* c) { return AppTokens::caption(c).withColor(AppTokens::muted(c)); },
                                        QStringLiteral("suggestionTopic"), 1, box),
                        1);
    } else {
        last->addStretch(1);
    }
    auto* accept = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::accent, QStringLiteral("Bookmark"), QStringLiteral("bookmark_add"),
                                              [onAccept = actions.onAccept, s] {
                                                  if (onAccept) onAccept(s);
                                              }, 32, box);
    // Filled with the row's colour, as the rest of the row is tinted with it.
    accept->setFill(colour);
    accept->setObjectName(QStringLiteral("acceptSuggestion"));
    accept->setAccessibleName(QStringLiteral("Bookmark"));
    accept->setFixedWidth(130);
    last->addWidget(accept);
    col->addLayout(last);
    return box;
}
}  // namespace

// Compares the type exactly; an empty or unknown one gets the light bulb. fromRgba keeps the alpha
// byte, so the leading FF is what makes these two colours opaque.
Look lookFor(const QString& type) {
    if (type == QLatin1String("in_error_book")) return {QStringLiteral("error_outline"), &AppTokens::danger};
    if (type == QLatin1String("lucky_guess")) return {QStringLiteral("casino"), kit_color::fixed(QColor::fromRgba(0xFFE89B20))};
    if (type == QLatin1String("slow_correct")) return {QStringLiteral("timer"), kit_color::fixed(QColor::fromRgba(0xFFB78400))};
    return {QStringLiteral("lightbulb"), &AppTokens::accent};
}

// Takes actions by value and copies the callbacks into the header and the rows, so the card does
// not refer back to the caller's object.
QWidget* build(const QList<Json>& suggestions, bool expanded, Actions actions, QWidget* parent) {
    auto* card = new RoundedBox(&AppTokens::surface, [](const QObject* c) { return kit_color::at(AppTokens::accent(c), 0.35); }, 12, parent);
    card->setObjectName(QStringLiteral("suggestionsCard"));
    card->setProperty("expanded", expanded);
    auto* col = new QVBoxLayout(card);
    // An open card gets a larger bottom margin, which sets the last row off from the border.
    col->setContentsMargins(Space::s4, Space::s4, Space::s4, expanded ? Space::s8 : Space::s4);
    col->setSpacing(Space::s6);
    auto* header = new HoverTapArea(actions.onToggle, 10, 0.06, card);
    header->setObjectName(QStringLiteral("suggestionsHeader"));
    header->setAccessibleName(QStringLiteral("Suggested bookmarks (%1)").arg(suggestions.size()));
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(Space::s8, Space::s6, Space::s8, Space::s6);
    row->setSpacing(Space::s8);
    row->addWidget(new KitIconView(QStringLiteral("auto_awesome"), 18, &AppTokens::accent, header));
    row->addWidget(new KitText(QStringLiteral("Suggested bookmarks"), [](const QObject* c) { return AppTokens::base(c, 700, 14, AppTokens::ink(c)); }, header));
    row->addStretch(1);
    // Counts the whole list and not the rows drawn: twelve suggestions show "12" above five rows.
    auto* count = new KitText(QString::number(suggestions.size()), [](const QObject* c) { return AppTokens::base(c, 700, 13, AppTokens::accent(c)); }, header);
    count->setObjectName(QStringLiteral("suggestionsCount"));
    row->addWidget(count);
    auto* chevron = new KitIconView(expanded ? QStringLiteral("expand_less") : QStringLiteral("expand_more"), 20, &AppTokens::ink2, header);
    chevron->setObjectName(QStringLiteral("suggestionsChevron"));
    row->addWidget(chevron);
    col->addWidget(header);
    // A closed card ends here with its header alone, so no rows are built and hidden.
    if (!expanded) return card;
    // mid stops at the end of a short list, so three suggestions give three rows and an empty list
    // gives none.
    for (const Json& s : suggestions.mid(0, kShownRows)) {
        // The row is wrapped in a layout of its own to gain side margins, since the column's
        // margins are shared with the header.
        auto* line = new QHBoxLayout;
        line->setContentsMargins(Space::s8, 0, Space::s8, 0);
        line->addWidget(suggestionRow(s, lookFor(suggestionText(s, "type")), actions, card));
        col->addLayout(line);
    }
    return card;
}

}  // namespace suggestions_card
