/*
 * Pure functions that turn one question's inputs into the labels of the action bar and its More
 * sheet, and a chosen report reason into a server code or a discussion post. reasons() is the
 * shared table: serverReason() looks values up in it, while reportPost() keeps the local value
 * untranslated.
 */
#include "app/modules/review_queue/store/solution_action_rules.h"

namespace solution_action_rules {

QStringList rowLabels(const BarInputs& in) {
    QStringList row;
    if (in.hasHighlight) row << QStringLiteral("Highlight");
    if (in.hasNotes) row << QStringLiteral("Notes");
    row << QStringLiteral("Ask Duzeri");
    // A wrong mark alone is not enough: without a selected option there is no choice to explain,
    // so the label is left out.
    if (in.isWrong && in.selectedOption) row << QStringLiteral("Why wrong");
    row << QStringLiteral("More");
    return row;
}

QStringList moreLabels(const BarInputs& in) {
    QStringList chips{QStringLiteral("Doubt chat"), QStringLiteral("Similar Qs")};
    if (in.questionText) chips << QStringLiteral("Listen");
    chips << QStringLiteral("Mnemonic") << QStringLiteral("Diagram") << QStringLiteral("Review later") << QStringLiteral("Discuss")
          << QStringLiteral("Report");
    return chips;
}

bool usesAttemptWhyWrong(const BarInputs& in) { return in.userExamId && !in.userExamId->isEmpty(); }

QList<Reason> reasons() {
    return {
        {QStringLiteral("Wrong correct option"), QStringLiteral("wrong_correct"), QStringLiteral("wrong_correct_answer")},
        {QStringLiteral("Broken stem / unclear"), QStringLiteral("broken_stem"), QStringLiteral("ambiguous")},
        {QStringLiteral("Outdated reference"), QStringLiteral("outdated_reference"), QStringLiteral("outdated")},
        {QStringLiteral("Duplicate of another Q"), QStringLiteral("duplicate"), QStringLiteral("duplicate")},
        {QStringLiteral("Image missing / wrong"), QStringLiteral("image_missing"), QStringLiteral("image_missing")},
        {QStringLiteral("Other"), QStringLiteral("other"), QStringLiteral("other")},
    };
}

// Scans the table in order: "broken_stem" gives "ambiguous", while a value not in the table falls
// through to "other".
QString serverReason(const QString& value) {
    for (const Reason& r : reasons())
        if (r.value == value) return r.serverCode;
    return QStringLiteral("other");
}

std::optional<QString> reportDetails(const QString& typed) {
    // Only a text of length zero counts as none; spaces alone are passed on.
    if (typed.isEmpty()) return std::nullopt;
    return typed;
}

// For example, "duplicate" and "see Q12" give "[REPORT:duplicate] see Q12".
QString reportPost(const QString& value, const QString& typed) { return QStringLiteral("[REPORT:") + value + QStringLiteral("] ") + typed; }

}  // namespace solution_action_rules
