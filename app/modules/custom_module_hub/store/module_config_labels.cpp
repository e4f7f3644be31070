/*
 * Words a module's configuration, filters and pool figures for the hub. The same configuration is
 * read in two ways: configChips names only what differs from the defaults, while configurationRows
 * lists every setting and fills in the default where a value is absent or empty. Both look labels
 * up through configLabelsPick, and each key is matched exactly as sent. The default keys are
 * written out separately in hasNonDefaultConfig, configChips and configurationRows, so a changed
 * default must be changed in all three.
 */
#include "app/modules/custom_module_hub/store/module_config_labels.h"
#include "app/services/practice/answer_accuracy.h"

#include <algorithm>
#include <cmath>

namespace module_config_labels {

namespace {

// A value that shows a chip: present, non-empty and not the default.
std::optional<QString> configLabelsChanged(const std::optional<QString>& value, const char* fallback) {
    // Absent, empty and default are treated alike, so callers can test the result as a yes or no
    // and then use the value without checking it again.
    if (!value || value->isEmpty() || *value == QLatin1String(fallback)) return std::nullopt;
    return value;
}

// The first matching key wins and an unknown value gets the "other" label, so a new key still
// shows something. Labels are read as UTF-8 because some hold an arrow or a true minus sign, which
// Latin-1 would garble.
QString configLabelsPick(const QString& value, std::initializer_list<std::pair<const char*, const char*>> table, const char* other) {
    for (const auto& [key, label] : table)
        if (value == QLatin1String(key)) return QString::fromUtf8(label);
    return QString::fromUtf8(other);
}

}  // namespace

QString countLine(qint64 count, const QString& duration) {
    QString line = QStringLiteral("%1 Qs").arg(count) + QStringLiteral(" \u00B7 ") + duration;
    // "90" becomes "90 min", while a duration that already says "90 min" is left as it is.
    if (!duration.contains(QLatin1String("min"))) line += QStringLiteral(" min");
    return line;
}

QStringList topicChips(const QStringList& topics) {
    // 12 topics give 10 chips and "+2 more"; exactly 10 give no extra chip. mid copes with a
    // shorter list by returning what there is.
    QStringList out = topics.mid(0, 10);
    if (topics.size() > 10) out << QStringLiteral("+%1 more").arg(topics.size() - 10);
    return out;
}

// Tests the same five settings, against the same defaults, as configChips, so it is true exactly
// when that returns at least one chip. perQuestionSeconds alone does not count: it matters only
// under the "per_question" timer.
bool hasNonDefaultConfig(const CustomModuleHubArgs& a) {
    return configLabelsChanged(a.questionOrder, "random") || configLabelsChanged(a.repeatPolicy, "all") ||
           configLabelsChanged(a.timerMode, "overall") || configLabelsChanged(a.negativeMarkingPreset, "neet_ss") ||
           configLabelsChanged(a.explanationMode, "after_each");
}

QList<ConfigChip> configChips(const CustomModuleHubArgs& a) {
    QList<ConfigChip> out;
    if (const auto v = configLabelsChanged(a.questionOrder, "random"))
        out << ConfigChip{QStringLiteral("reorder"),
                          configLabelsPick(*v, {{"topic", "Grouped by topic"}, {"difficulty", "Easy \u2192 Hard"}, {"book", "Grouped by book"}}, "Custom order"),
                          Tone::accent};
    if (const auto v = configLabelsChanged(a.repeatPolicy, "all"))
        out << ConfigChip{QStringLiteral("filter_list"),
                          configLabelsPick(*v, {{"unattempted", "New only"}, {"wrong_only", "Wrong only"}, {"correct_only", "Correct only"},
                                                {"bookmarked", "Bookmarked"}, {"mixed", "50/50 mix"}}, "Filtered"),
                          Tone::warning};
    if (const auto v = configLabelsChanged(a.timerMode, "overall")) {
        // "per_question" with 45 seconds reads "45s per Q", and without a figure "60s per Q". Its
        // label is built from a number, so it cannot come from the fixed table.
        const QString label = *v == QLatin1String("per_question") ? QStringLiteral("%1s per Q").arg(a.perQuestionSeconds.value_or(60))
                                                                   : configLabelsPick(*v, {{"no_timer", "No timer"}}, "Custom");
        out << ConfigChip{QStringLiteral("timer"), label, Tone::accent};
    }
    if (const auto v = configLabelsChanged(a.negativeMarkingPreset, "neet_ss"))
        out << ConfigChip{QStringLiteral("balance"), configLabelsPick(*v, {{"no_penalty", "+1 / 0"}, {"none", "No marking"}}, "Custom marking"),
                          Tone::success};
    if (const auto v = configLabelsChanged(a.explanationMode, "after_each"))
        out << ConfigChip{QStringLiteral("lightbulb"), configLabelsPick(*v, {{"after_all", "Explain at end"}, {"never", "No explanations"}}, "Custom"),
                          Tone::warning};
    return out;
}

QList<SheetRow> configurationRows(const CustomModuleHubArgs& a, const std::optional<QString>& difficultyMode, bool challengeMode) {
    // Absent and empty both become the default key before the lookup. An unknown value gets the
    // last argument, which in these rows is the default's own label, where a chip would say
    // "Custom order" or the like.
    const auto pick = [](const std::optional<QString>& v, const char* fallback, std::initializer_list<std::pair<const char*, const char*>> table,
                         const char* other) { return configLabelsPick(v && !v->isEmpty() ? *v : QString::fromLatin1(fallback), table, other); };
    QList<SheetRow> rows;
    rows << SheetRow{QStringLiteral("Question order"),
                     pick(a.questionOrder, "random", {{"random", "Random"}, {"topic", "By topic"}, {"difficulty", "Easy \u2192 Hard"}, {"book", "By book"}}, "Random")};
    rows << SheetRow{QStringLiteral("Source pool"),
                     pick(a.repeatPolicy, "all", {{"all", "All questions"}, {"unattempted", "Unattempted only"}, {"wrong_only", "Wrong before"},
                                                  {"correct_only", "Correct before"}, {"bookmarked", "Bookmarked"}, {"mixed", "50/50 mix"}}, "All questions")};
    // Resolved outside pick because the "per_question" row needs the seconds as well as the key.
    const QString timer = a.timerMode && !a.timerMode->isEmpty() ? *a.timerMode : QStringLiteral("overall");
    rows << SheetRow{QStringLiteral("Timer mode"), timer == QLatin1String("per_question")
                                                       ? QStringLiteral("%1s per question").arg(a.perQuestionSeconds.value_or(60))
                                                       : configLabelsPick(timer, {{"overall", "Overall timer"}, {"no_timer", "No timer"}}, "Overall timer")};
    rows << SheetRow{QStringLiteral("Negative marking"),
                     pick(a.negativeMarkingPreset, "neet_ss", {{"neet_ss", "+4 / \u22121 (NEET SS)"}, {"no_penalty", "+1 / 0"}, {"none", "No marking"}}, "+4 / \u22121 (NEET SS)")};
    rows << SheetRow{QStringLiteral("Explanation"),
                     pick(a.explanationMode, "after_each", {{"after_each", "After each question"}, {"after_all", "After all questions"}, {"never", "Never shown"}},
                          "After each question")};
    // The last member is true only when no difficulty mode was given, which tells an assumed "As
    // selected" from one that was sent. An empty text also reads "As selected" but counts as
    // given.
    rows << SheetRow{QStringLiteral("Difficulty progression"),
                     pick(difficultyMode, "fixed", {{"fixed", "As selected"}, {"progressive", "Easy \u2192 Hard"}, {"adaptive", "Adaptive (per-Q)"}}, "As selected"),
                     !difficultyMode.has_value()};
    rows << SheetRow{QStringLiteral("Challenge mode"), challengeMode ? QStringLiteral("On") : QStringLiteral("Off")};
    return rows;
}

QList<SheetRow> filterRows(const std::optional<Json>& filters) {
    QList<SheetRow> rows;
    if (!filters || !filters->is_object()) return rows;
    const Json& f = *filters;
    // Accepts true, the number 1 and the exact text "true"; "True", "1" as text and 2 count as no.
    // Each type is tested before get, which would throw on a mismatch.
    const auto yes = [&f](const char* key) {
        const auto it = f.find(key);
        if (it == f.end()) return false;
        return (it->is_boolean() && it->get<bool>()) || (it->is_number() && it->get<double>() == 1) ||
               (it->is_string() && it->get<std::string>() == "true");
    };
    // Only the first letter ends up upper case: "HARD" becomes "Hard", and "source BOOK" becomes
    // "Source book".
    const auto capitalised = [](QString t) { return t.isEmpty() ? t : t.left(1).toUpper() + t.mid(1).toLower(); };
    if (yes("has_image")) rows << SheetRow{QStringLiteral("Has image"), QStringLiteral("Yes")};
    if (yes("has_table")) rows << SheetRow{QStringLiteral("Has table"), QStringLiteral("Yes")};
    for (const auto& [key, label] : {std::pair{"difficulty", "Difficulty"}, std::pair{"source_book", "Source book"}, std::pair{"question_type", "Question type"}}) {
        const auto it = f.find(key);
        // A filter that is not an array is skipped without a row, even if it holds a single plain
        // text.
        if (it == f.end() || !it->is_array()) continue;
        QStringList parts;
        for (const Json& e : *it) {
            // A number is shown by its JSON text, so 3 reads "3". Null becomes empty and is
            // dropped below, which keeps stray separators out of the joined line.
            const QString t = e.is_string() ? QString::fromStdString(e.get<std::string>()) : e.is_null() ? QString() : QString::fromStdString(e.dump());
            if (!t.isEmpty()) parts << capitalised(t);
        }
        // An empty list, or one of nulls and empty texts only, gives no row.
        if (!parts.isEmpty()) rows << SheetRow{QString::fromLatin1(label), parts.join(QStringLiteral(" \u00B7 "))};
    }
    const auto state = f.find("answer_state");
    if (state != f.end() && state->is_string()) {
        const QString t = QString::fromStdString(state->get<std::string>());
        // "all" narrows nothing, so it is left out like an absent value.
        if (!t.isEmpty() && t != QLatin1String("all")) rows << SheetRow{QStringLiteral("Answer state"), capitalised(t)};
    }
    return rows;
}

// 70 is success, 69 and 50 are warning, 49 is danger. The cut at 50 differs from the 40 used for a
// single session in CustomModuleAnalytics::band.
Tone accuracyBand(int percent) { return percent >= 70 ? Tone::success : percent >= 50 ? Tone::warning : Tone::danger; }

PoolFigures PoolFigures::of(int total, int practised, int correct, int wrong) {
    PoolFigures f;
    // Over the answers, as every accuracy of the student's practice (a question answered twice
    // is one question practised and two answers).
    if (practised >= 1) f.accuracy = answer_accuracy::percent(correct, wrong);
    // Without a known total the figures below keep their initial values, which also avoids
    // dividing by zero.
    if (total >= 1) {
        // 10 practised of 40 gives a coverage of 25 and a progress of 0.25. The cast to double
        // comes before the division, as whole numbers would give 0.
        f.coverage = int(std::lround(double(practised) / total * 100.0));
        // Clamped so that a practised count above the total, such as 50 of 40, still gives 1.0.
        // Coverage is not clamped and would be 125.
        f.progress = std::clamp(double(practised) / total, 0.0, 1.0);
    }
    return f;
}

}  // namespace module_config_labels
