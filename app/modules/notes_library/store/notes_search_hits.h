#pragma once
#include <QString>
#include <QVariantMap>

#include "app/models/global_search_data_model.h"

// What a hit of the notes search is and where it opens: a subject, a chapter, a topic or a PDF
// note, with the screen and the argument map each one takes.
namespace notes_search {

enum class Kind { subject, chapter, topic, note, other };
Kind kindOf(const GlobalSearchDataModel& hit);
QString label(Kind kind);
// "title", else the topic, chapter or subject name, else "Note".
QString titleOf(const GlobalSearchDataModel& hit);
// Subject, chapter and (when it differs from the title) topic, joined with " · ".
QString breadcrumbOf(const GlobalSearchDataModel& hit);

struct Target {
    QString route;  // empty: the hit opens nothing
    QVariantMap arguments;
};
Target targetOf(const GlobalSearchDataModel& hit);

// A query searches from its third character on.
inline bool searches(const QString& query) { return query.size() >= 3; }

}  // namespace notes_search
