#pragma once
// What other modules may use of the progress dashboard.
//
//   Route "progressScreen", no arguments: the dashboard (the home's Daily band, the "progress"
//   and "dashboard" deep links, the tutor's open_dashboard action).
//
// Places that later features fill. The dashboard keeps a place in its column for views other
// features draw; it asks its app scope for the interface below when it opens, and leaves the
// place empty when no feature provides one. A feature provides one by registering a store of
// that type under the name given (and listing the name under STORES in its CMakeLists), e.g.
//   registry.addStore<progress::InsightViews>(QStringLiteral("ProgressInsightViews"), ...);
// Every method returns a new view with `parent`, or null for nothing.
#include <QObject>
#include <QString>

class QWidget;

namespace progress {

inline const QString kRoute = QStringLiteral("progressScreen");

// The student-insight views: "ProgressInsightViews".
class InsightViews : public QObject {
public:
    using QObject::QObject;
    // The "i" beside the "What helps you most" title.
    virtual QWidget* infoIcon(const QString& title, const QString& body, QWidget* parent) = 0;
    // Cards 4 and 5 of the column; each draws nothing while it has no data.
    virtual QWidget* recentChangesCard(QWidget* parent) = 0;
    virtual QWidget* trapQuizCard(int questionLimit, QWidget* parent) = 0;
    // The student's percentile on one topic, in a topic-mastery row.
    virtual QWidget* peerChip(const QString& topicId, QWidget* parent) = 0;
};

// The challenge views: "ProgressChallengeViews". Cards 13 and 14 of the column.
class ChallengeViews : public QObject {
public:
    using QObject::QObject;
    virtual QWidget* recommendationCard(bool compact, QWidget* parent) = 0;
    virtual QWidget* pressureGapTeaser(QWidget* parent) = 0;
};

// The AI tutor around a page: "ProgressTutorWrapper". Returns the widget that holds `page`
// (with the tutor's floating button `bottom` above the bottom edge and `right` from the right
// edge) and publishes the screen context: kind "progress_dashboard", summary "Progress dashboard".
class TutorWrapper : public QObject {
public:
    using QObject::QObject;
    virtual QWidget* wrap(QWidget* page, const QString& screenKind, const QString& summary, int bottom, int right) = 0;
};

}  // namespace progress
