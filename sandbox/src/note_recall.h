#pragma once
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>

namespace sandbox {

// What the recall deck asks about one page of the seeded notes: a question whose answer is
// written word for word on the page, the process the page teaches as steps in order, and how its
// topic links to the concepts beside it (a concept and the relationship that names the link).
struct NoteRecall {
    QString cue;
    QString answer;  // occurs in one of the page's lines as it is
    QStringList steps;
    QList<QPair<QString, QString>> links;  // concept, relationship from the page's topic
};

// The recall material of the page headed `heading`; none for a page without any.
std::optional<NoteRecall> noteRecallOf(const QString& heading);

}  // namespace sandbox
