#include "app/modules/settings/store/exam_track_choice.h"

namespace exam_track_choice {

Pair current(const std::optional<GetUserDetailsModel>& profile) {
    Pair pair;
    if (!profile) return pair;
    pair.stream = profile->preparingFor.value_or(QString());
    pair.exam = profile->standerdFor.value_or(QString()).trimmed();
    if (pair.exam.isEmpty() && profile->exams && !profile->exams->isEmpty()) pair.exam = profile->exams->first();
    return pair;
}

QString diffText(const Pair& pair) {
    const auto dash = [](const QString& s) { return s.isEmpty() ? QStringLiteral("—") : s; };
    return dash(pair.stream) + QStringLiteral(" · ") + dash(pair.exam);
}

QString bannerText(const Pair& pair) {
    if (pair.stream.isEmpty() && pair.exam.isEmpty()) return QStringLiteral("No exam track set yet");
    return diffText(pair);
}

bool hasChanged(const Pair& current, const std::optional<QString>& stream, const std::optional<QString>& exam) {
    if (!stream || !exam) return false;
    return *stream != current.stream || *exam != current.exam;
}

QString outcomeMessage(Outcome outcome, const Pair& chosen) {
    const QString track = chosen.stream + QStringLiteral(" · ") + chosen.exam;
    switch (outcome) {
    case Outcome::applied: return QStringLiteral("Switched to ") + track + QStringLiteral(" — content is reloading.");
    case Outcome::queued:
        return QStringLiteral("Saved offline — your track changes to ") + track + QStringLiteral(" once you are back online.");
    case Outcome::offline: return QStringLiteral("You're offline — your exam track was not changed.");
    case Outcome::refused: return QStringLiteral("Could not switch — please try again.");
    }
    return {};
}

}  // namespace exam_track_choice
