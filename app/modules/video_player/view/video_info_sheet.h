#pragma once
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include <QCoroTask>
#include <QVariantMap>

#include "app/services/enrichment/video_ai_lookups.h"
#include "app/services/enrichment/video_enrichment.h"

enum class VideoAiAction;

// The lecture's information sheet: title, its place in the catalogue, the watched share, the
// AI summary, key moments, difficulty, prerequisites and the AI actions. Every action and jump
// closes the sheet first.
namespace video_info_sheet {

struct Inputs {
    QString title;
    QString subtitle;  // topic, sub-category and category joined with " · "
    std::optional<VideoEnrichment> enrichment;
    double watchedRatio = 0.0;  // 0 … 1
    QString facultyName;        // the "Faculty pattern" action shows only with one
};

struct Actions {
    std::function<void(qint64 seconds)> jump;
    std::function<void(VideoAiAction)> aiAction;
    std::function<void(const QString& facultyName)> facultyPattern;
    // The server's lectures for the prerequisites, and the player opened on one of them.
    std::function<QCoro::Task<QList<PrerequisiteMatch>>(QStringList prereqs)> matchPrerequisites;
    std::function<void(QVariantMap args)> openLecture;
};

// "Topic · Sub-category · Category", skipping empty parts.
QString subtitleLine(const QStringList& parts);
QWidget* build(const Inputs& inputs, Actions actions);

}  // namespace video_info_sheet
