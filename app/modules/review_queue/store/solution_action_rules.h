#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "app/models/json_kit.h"

// What the action bar under a solved question offers, decided from the host's inputs alone.
namespace solution_action_rules {

// One question as the host hands it to the bar. Absent values are std::nullopt.
struct BarInputs {
    QString questionId;  // "" when the host has none
    std::optional<QString> selectedOption;
    std::optional<QString> correctOption;
    std::optional<QString> examId;
    std::optional<QString> userExamId;
    QString examType = QStringLiteral("regular");  // "regular" or "mock"
    std::optional<QString> questionText;
    std::optional<Json> options;  // as the host holds them, passed on unchanged
    std::optional<QString> explanation;
    bool isWrong = false;
    bool hasNotes = false;      // the host handles "Notes"
    bool hasHighlight = false;  // the host handles "Highlight"
};

struct Reason {
    QString label;
    QString value;       // kept in the fallback post
    QString serverCode;  // sent as "reason"
};

// The labels of the bar's row, left to right.
QStringList rowLabels(const BarInputs& in);
// The labels of the More sheet's chips, in order ("Listen" is the audio explanation).
QStringList moreLabels(const BarInputs& in);
// The attempt's own explanation runs when the user exam id is present and not empty; else the
// mistake debrief.
bool usesAttemptWhyWrong(const BarInputs& in);

// The drop-down's reasons, in order; the first is chosen at the start.
QList<Reason> reasons();
// The server's code of a local reason ("other" for an unknown value).
QString serverReason(const QString& value);
// Details as typed, or none when empty.
std::optional<QString> reportDetails(const QString& typed);
// "[REPORT:<value>] <details as typed>": the discussion post a failed report becomes.
QString reportPost(const QString& value, const QString& typed);

}  // namespace solution_action_rules
