#pragma once
#include <QList>
#include <QString>

#include "app/modules/solutions/store/solution_review_bundle.h"

// The texts of the solution screen's question actions that do not need a widget.
namespace question_actions_text {

// A reason a student can report a question for: the value kept by the form, the label shown and
// the code the server files it under.
struct ReportReason {
    QString value;
    QString label;
    QString code;
};
// In the order the report form offers them; the first is the form's start.
const QList<ReportReason>& reportReasons();
// The reason of a value; the first one for an unknown value.
ReportReason reportReason(const QString& value);

// The question as copied or shared: display id, stem, options with the correct ones ticked and
// the explanation, one line each.
QString copyText(const SolutionQuestion& question);

// The explanation that "Listen" reads: the full one, else the concise one.
QString listenText(const SolutionQuestion& question);

}  // namespace question_actions_text
