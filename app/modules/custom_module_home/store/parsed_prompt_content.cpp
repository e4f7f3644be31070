/*
 * Maps a parsed prompt to the view state, pills, chips and error text that show it, without
 * keeping any state.
 */
#include "app/modules/custom_module_home/store/parsed_prompt_content.h"

namespace parsed_prompt_content {

State state(bool parsing, const std::optional<ParsedPrompt>& parsed) {
    // A running parse wins over an earlier result, so an old preview or failure gives way to
    // progress.
    if (parsing) return State::progress;
    if (!parsed) return State::idle;
    return parsed->ok ? State::preview : State::failure;
}

QList<MetaPill> metaPills(const ParsedPrompt& p) {
    QList<MetaPill> out{{QStringLiteral("help_outline"), QStringLiteral("%1 Qs").arg(p.questionCount)},
                        {QStringLiteral("timer"), QStringLiteral("%1 min").arg(p.estimatedMinutes)}};
    // Optional pills are left out when their value is absent.
    if (!p.topics.isEmpty())
        out.append({QStringLiteral("topic"), QStringLiteral("%1 topic%2").arg(p.topics.size()).arg(p.topics.size() == 1 ? "" : "s")});
    if (p.difficulty) out.append({QStringLiteral("fitness_center"), *p.difficulty});
    if (!p.books.isEmpty()) out.append({QStringLiteral("menu_book"), p.books.join(QStringLiteral(" · "))});
    // The replacement works on a copy, leaving `p.source` with its underscores.
    if (p.source != QLatin1String("all")) out.append({QStringLiteral("filter_alt"), QString(p.source).replace(QLatin1Char('_'), QLatin1Char(' '))});
    return out;
}

QStringList topicChips(const ParsedPrompt& p) {
    QStringList out;
    for (qsizetype i = 0; i < p.topics.size() && i < 8; ++i) out << p.topics[i].topicName;
    // Ten topics give eight names and "+2 more", so there are at most nine chips.
    if (p.topics.size() > 8) out << QStringLiteral("+%1 more").arg(p.topics.size() - 8);
    return out;
}

QString errorText(const ParsedPrompt& p) {
    const QString hint = p.hint.value_or(QString());
    // An absent hint and an empty one read the same.
    return hint.isEmpty() ? QStringLiteral("Could not parse that.") : hint;
}

}  // namespace parsed_prompt_content
