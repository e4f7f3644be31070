#pragma once
// The rules of the attempt revision screen: its three modes, which questions each lists, and how a
// question card marks its status and options.
#include <QList>
#include <QString>

#include "app/models/solution_reports_model.h"

namespace attempt_revision {

enum class Mode { errorBook, read, review };

// The wire name of a mode ("errorBook", "read", "review").
QString modeName(Mode mode);
QString modeLabel(Mode mode);
// The mode an exact wire name names; any other text (letter case included) gives the error book.
Mode modeFrom(const QString& name);

using Question = solution_reports_model::SolutionReportsModel;

// The error book keeps the questions answered wrongly ("is_correct" exactly false and an answer
// picked: some replies mark skipped questions false as well); the other
// modes keep all, in the server's order.
QList<Question> filtered(const QList<Question>& questions, Mode mode);
int count(const QList<Question>& questions, Mode mode);

enum class Status { skipped, correct, incorrect };
Status statusOf(const Question& q);
QString statusText(Status s);

// One option row as a card shows it: its letter, its words ("answer_title", else "value"), and
// whether it is the key or, in review, the wrong pick.
struct OptionMark {
    QString letter;
    QString text;
    bool correct = false;
    bool wrongPick = false;
};
QList<OptionMark> optionMarks(const Question& q, Mode mode);

}  // namespace attempt_revision
