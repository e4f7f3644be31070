#pragma once
#include <QString>
#include <QVariantMap>
#include <optional>

#include "app/models/continue_learning_item.h"
#include "app/modules/attempt_engine/attempt_engine.h"

// Where an item reopens: the route, its arguments and the toast shown when no navigator takes
// it. Pure, so the route and argument map of every kind can be checked without a screen.
struct ContinueLearningRoutePlan {
    QString route;
    QVariantMap arguments;
    QString failureText;
};

namespace ContinueLearningRouterPlan {

// The route of an item from its kind and fields. Items that carry their saved session resume
// through the attempt engine's one resume path instead (see ContinueLearningRouter::open); this
// is their route when the session is missing.
ContinueLearningRoutePlan plan(const ContinueLearningItem& item);
// The session staged for the attempt screen: the saved one when the item has it, else one built
// from the item's fields. None when the item has no session type or no paper.
std::optional<McqSessionState> stagedSession(const ContinueLearningItem& item);
// The topic of a "Category › Subcategory › Topic" breadcrumb: its last non-empty part.
QString subtitleTopic(const ContinueLearningItem& item);
// The exam id of a saved paper: its "_id", else "id", else "_id"/"examId"/"exam_id"/"id" of the raw JSON.
std::optional<QString> examIdFromPaper(const std::optional<QString>& paperJson);
// Section-wise by the title's suffix or the paper's section marks.
bool looksSectioned(const ContinueLearningItem& item);

inline const QString kRouteFailed = QStringLiteral("Could not resume this item — try again from its home screen");

}  // namespace ContinueLearningRouterPlan
