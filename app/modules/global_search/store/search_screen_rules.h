#pragma once
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

#include "app/models/global_search_data_model.h"

// The catalogue search screen's rules: the chips and the filters they send, the card texts of a
// row and the route a row opens.
namespace SearchScreenRules {

const QStringList& chips();  // "All Category", "Videos", "Notes", "Exams", "Mock Exams"
// The server's "type" for a chip: "all" for "All Category", an empty or an unknown value.
QString serverFilter(const QString& chip);
// The local index's types for a chip; none (every type) for "All Category" and unknown values.
std::optional<QStringList> localFilter(const QString& chip);
QString title(const GlobalSearchDataModel& row);
QString label(const GlobalSearchDataModel& row);
// The shipped picture of a row's card: by its type's family, else by its "content_type".
QString iconAsset(const GlobalSearchDataModel& row);
struct Target {
    QString route;
    QVariantMap arguments;
};
// None for a row that opens nothing.
std::optional<Target> targetFor(const GlobalSearchDataModel& row);
// "MCQ", "Notes", "Mock Exam", "Flashcard" or the type itself.
QString localLabel(const QString& type);

}  // namespace SearchScreenRules
