#pragma once
#include "app/core/app_export.h"
// One row of the home screen's continue strip. It carries every kind of content at once; "type"
// ("video", "pdf", "exam" or "mockExam") says which. Every key is optional; a value of another kind
// fails the read.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "app/models/json_kit.h"
#include "app/models/annotation_list.h"
#include "app/models/files.h"

struct APP_EXPORT HomePageWatchingModel {
    std::optional<QString> sId;
    std::optional<qint64> id;
    std::optional<qint64> v;
    std::optional<QString> categoryId;
    std::optional<QString> subcategoryId;
    std::optional<QString> title;
    std::optional<QString> topicId;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    std::optional<QString> sid;
    std::optional<QString> contentId;
    std::optional<QString> pdfId;
    std::optional<QString> contentType;
    std::optional<QString> videoUrl;
    std::optional<QString> contentUrl;
    std::optional<bool> isCompleted;
    std::optional<bool> isfeatured;
    std::optional<QString> pdfcontents;
    std::optional<QString> topicName;
    std::optional<QString> subcategoryName;
    std::optional<QString> categoryName;
    std::optional<bool> negativeMarking;
    std::optional<double> marksDeducted;
    std::optional<QString> examName;
    std::optional<QString> timeDuration;
    std::optional<qint64> marksAwarded;
    std::optional<qint64> attempt;
    std::optional<QString> instruction;
    std::optional<bool> isPracticeMode;
    std::optional<QString> fromtime;
    std::optional<QString> totime;
    std::optional<QString> type;
    std::optional<QString> pausedTime;
    std::optional<QString> videoLink;
    std::optional<QString> examId;
    std::optional<qint64> remainingAttempts;
    std::optional<qint64> totalQuestions;
    std::optional<bool> isDeclaration;
    std::optional<bool> isAttempt;
    std::optional<bool> isSection;
    std::optional<QString> declarationTime;
    std::optional<QString> thumbnail;
    std::optional<Json> duration;
    std::optional<qint64> pageNumber;
    std::optional<QString> historyId;
    std::optional<QList<files::Files>> videoFiles;
    std::optional<QList<files::Download>> downloadVideo;
    std::optional<bool> isBookmark;
    std::optional<QList<AnnotationList>> annotation;
    std::optional<QString> hlsLink;

    static HomePageWatchingModel fromJson(const Json& json);
    Json toJson() const;
};
