#include "app/modules/custom_module_hub/store/module_config_labels.h"

#include <algorithm>
#include <cmath>

namespace module_config_labels {

namespace {

// A value that shows a chip: present, non-empty and not the default.
std::optional<QString> configLabelsChanged(const std::optional<QString>& value, const char* fallback) {
    if (!value || value->isEmpty() || *value == QLatin1String(fallback)) return std::nullopt;
    return value;
}

QString configLabelsPick(const QString& value, std::initializer_list<std::pair<const char*, const char*>> table, const char* other) {
    for (const auto& [key, label] : table)
        if (value == QLatin1String(key)) return QString::fromUtf8(label);
    return QString::fromUtf8(other);
}

}  // namespace

QString countLine(qint64 count, const QString& duration) {
    QString line = QStringLiteral("%1 Qs \u00B7 %2").arg(count).arg(duration);
    if (!duration.contains(QLatin1String("min"))) line += QStringLiteral(" min");
    return line;
}

QStringList topicChips(const QStringList& topics) {
    QStringList out = topics.mid(0, 10);
    if (topics.size() > 10) out << QStringLiteral("+%1 more").arg(topics.size() - 10);
    return out;
}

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

Tone accuracyBand(int percent) { return percent >= 70 ? Tone::success : percent >= 50 ? Tone::warning : Tone::danger; }

PoolFigures PoolFigures::of(int total, int practised, int correct) {
    PoolFigures f;
    // std::lround rounds halves away from zero, as the card's percentages do.
    if (practised >= 1) f.accuracy = int(std::lround(double(correct) / practised * 100.0));
    if (total >= 1) {
        f.coverage = int(std::lround(double(practised) / total * 100.0));
        f.progress = std::clamp(double(practised) / total, 0.0, 1.0);
    }
    return f;
}

}  // namespace module_config_labels
