#pragma once
#include "app/core/app_export.h"
// One row of the catalogue search: a category, subcategory or topic of the video, notes, exam or
// mock catalogues, or one content item (a video or a PDF), as "type" says. Every key is optional
// and has no default; a value of another kind (a number where text is expected, a count sent as
// text, a list element of the wrong form) fails the read of the row, and with it the reply.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "app/models/annotation_list.h"
#include "app/models/files.h"
#include "app/models/json_kit.h"

// A reference a search row carries in its category, subcategory, topic and exam lists.
struct APP_EXPORT GlobalCustomCategoryModel {
    std::optional<QString> id;
    std::optional<QString> categoryName;
    std::optional<QString> subcategoryName;
    std::optional<QString> topicName;
    std::optional<QString> examName;
    std::optional<QString> examId;
    std::optional<QString> subcategoryId;
    std::optional<QString> topicId;
    std::optional<QString> categoryId;

    static GlobalCustomCategoryModel fromJson(const Json& json);
    Json toJson() const;
};

struct APP_EXPORT GlobalSearchDataModel {
    std::optional<QString> id;  // the node's id, of the kind "type" names
    std::optional<QString> categoryName;
    std::optional<QString> subcategoryName;
    std::optional<QString> subName;
    std::optional<QString> contentUrl;
    std::optional<QString> videoUrl;
    std::optional<QString> topicName;
    std::optional<QString> subcategoryId;
    std::optional<QString> topicId;
    std::optional<QString> categoryId;
    std::optional<QString> title;
    std::optional<QString> description;
    std::optional<QString> bannerImg;
    std::optional<QString> contentType;  // "video" or "PDF" on a row of type "content"
    std::optional<QString> pdfId;
    std::optional<QString> type;
    std::optional<bool> isfeatured;
    std::optional<bool> isBookmark;
    std::optional<bool> negativeMarking;
    std::optional<double> marksDeducted;
    std::optional<bool> isPracticeMode;
    std::optional<QString> fromtime;
    std::optional<QString> totime;
    std::optional<QString> examName;
    std::optional<QString> timeDuration;
    std::optional<qint64> marksAwarded;
    std::optional<qint64> attempt;
    std::optional<QString> instruction;
    std::optional<QString> userId;
    std::optional<QString> testName;
    std::optional<QString> videoLink;
    std::optional<QString> descriptionAlt;  // "Description": a second description beside "description"
    std::optional<qint64> numberOfQuestions;
    std::optional<QStringList> questionId;
    std::optional<QList<GlobalCustomCategoryModel>> category;
    std::optional<QList<GlobalCustomCategoryModel>> subcategory;
    std::optional<QList<GlobalCustomCategoryModel>> topic;
    std::optional<QList<GlobalCustomCategoryModel>> exam;
    std::optional<QList<AnnotationList>> annotation;
    std::optional<QList<files::Files>> videoFiles;
    std::optional<QList<files::Download>> downloadVideo;
    std::optional<QString> pdfProvider;
    std::optional<QString> pdfCdnUrl;
    std::optional<qint64> pdfCdnVersion;

    static GlobalSearchDataModel fromJson(const Json& json);
    Json toJson() const;

    // Where a PDF row opens from: the CDN address when the provider is exactly "bunny" and the
    // address is not empty, else "content_url" (empty when absent).
    QString effectivePdfUrl() const;
};
