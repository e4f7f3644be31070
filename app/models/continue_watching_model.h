/*
 * Holds the watch history as plain value structs: ContinueWatchingModel owns four lists, one for
 * each kind of row, and each row type converts itself with fromJson and toJson. The members are
 * optionals, so a key that was not sent stays distinct from false, 0 or empty text. The order of
 * members here does not set the order of keys in the JSON; the key lists beside the conversions
 * do.
 */
#pragma once
#include "app/core/app_export.h"
// One element of the watch history (the continue-learning library): its videos, notes, tests
// and mocks. Every key is optional; a value of another kind fails the read.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "app/models/json_kit.h"
#include "app/models/annotation_list.h"
#include "app/models/files.h"

namespace continue_watching_model {

// One video of the history.
struct APP_EXPORT VideoResultsDetailModel {
    std::optional<QString> sId;
    // A number, while sId and historyId are text; the three are separate values and cannot stand
    // in for one another.
    std::optional<qint64> id;
    std::optional<qint64> v;
    std::optional<QString> historyId;
    std::optional<QString> categoryId;
    std::optional<QString> subcategoryId;
    std::optional<QString> title;
    std::optional<QString> topicId;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    // Not the same member as sId: the names differ only in the case of one letter, and since both
    // are optional text, mixing them up still compiles.
    std::optional<QString> sid;
    std::optional<QString> contentId;
    std::optional<QString> pdfId;
    std::optional<QString> contentType;
    std::optional<QString> videoUrl;
    std::optional<QString> contentUrl;
    std::optional<QString> thumbnail;
    // Has three states: empty means the key was not sent, which a plain "if (isCompleted)" does
    // not detect as false, because that tests for presence and not for the value.
    std::optional<bool> isCompleted;
    std::optional<bool> isfeatured;
    // The JSON key is "Pdfcontents", with a capital P.
    std::optional<QString> pdfcontents;
    // Text and not a number of seconds, so it has to be parsed before any arithmetic.
    std::optional<QString> pausedTime;
    std::optional<QString> videoLink;
    // Nested models from files.h; an empty optional and an empty list are different states, so
    // check for presence before going through the files.
    std::optional<QList<files::Files>> videoFiles;
    std::optional<QList<files::Download>> downloadVideo;
    std::optional<bool> isBookmark;
    std::optional<QList<AnnotationList>> annotation;
    std::optional<QString> hlsLink;
    std::optional<QString> topicName;
    std::optional<QString> subcategoryName;
    std::optional<QString> categoryName;

    static VideoResultsDetailModel fromJson(const Json& json);
    Json toJson() const;
};

// One notes PDF of the history.
struct APP_EXPORT PdfTopicDetailModel {
    std::optional<QString> sId;
    std::optional<qint64> id;
    std::optional<qint64> v;
    std::optional<QString> historyId;
    std::optional<QString> categoryId;
    std::optional<QString> subcategoryId;
    std::optional<QString> title;
    std::optional<QString> topicId;
    std::optional<QString> topicName;
    std::optional<QString> subcategoryName;
    std::optional<QString> categoryName;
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
    std::optional<bool> isBookmark;
    // Kept as raw Json rather than a model, and read with json_kit::map; the annotation list below
    // is typed instead.
    std::optional<Json> notesAnnotation;
    std::optional<QList<AnnotationList>> annotation;

    static PdfTopicDetailModel fromJson(const Json& json);
    Json toJson() const;
};

// One MCQ-bank test of the history.
struct APP_EXPORT ExamTopicDetailModel {
    std::optional<QString> sId;
    std::optional<qint64> id;
    std::optional<qint64> v;
    std::optional<QString> historyId;
    std::optional<qint64> totalQuestions;
    std::optional<QString> categoryId;
    std::optional<QString> subcategoryId;
    std::optional<QString> topicId;
    std::optional<QString> declarationTime;
    std::optional<QString> examId;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    std::optional<bool> negativeMarking;
    // A double, so a deduction such as 0.25 keeps its fraction, while marksAwarded is a whole
    // number.
    std::optional<double> marksDeducted;
    std::optional<bool> isDeclaration;
    // Both this flag and the numeric attempt below exist; they are separate values and neither is
    // derived from the other here.
    std::optional<bool> isAttempt;
    std::optional<bool> isSection;
    std::optional<bool> isfeatured;
    std::optional<QString> examName;
    std::optional<QString> timeDuration;
    std::optional<qint64> marksAwarded;
    std::optional<qint64> remainingAttempts;
    std::optional<qint64> attempt;
    std::optional<QString> instruction;
    std::optional<bool> isPracticeMode;
    std::optional<QString> fromtime;
    // Held as the text that was sent, like fromtime and declarationTime; no date is parsed or
    // checked during the read, so that is left to whoever uses it.
    std::optional<QString> totime;

    static ExamTopicDetailModel fromJson(const Json& json);
    Json toJson() const;
};

// One mock exam of the history.
struct APP_EXPORT MockExamTopicDetailModel {
    // Read from the key "_id", while the number in id comes from the key "id".
    std::optional<QString> sId;
    std::optional<QString> examId;
    std::optional<QString> historyId;
    std::optional<qint64> id;
    std::optional<qint64> v;
    std::optional<qint64> remainingAttempts;
    std::optional<qint64> totalQuestions;
    std::optional<bool> isDeclaration;
    std::optional<bool> isAttempt;
    std::optional<bool> isSection;
    // The only placement a mock has; code shared with ExamTopicDetailModel cannot count on
    // subcategoryId or topicId here.
    std::optional<QString> categoryId;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    std::optional<bool> negativeMarking;
    std::optional<double> marksDeducted;
    std::optional<bool> isfeatured;
    std::optional<QString> examName;
    std::optional<QString> timeDuration;
    std::optional<qint64> marksAwarded;
    std::optional<qint64> attempt;
    std::optional<QString> instruction;
    std::optional<bool> isPracticeMode;
    std::optional<QString> fromtime;
    // Same meaning of type as in ExamTopicDetailModel, optional text, but written near the end of
    // the row instead of before examId.
    std::optional<QString> declarationTime;
    std::optional<QString> totime;

    static MockExamTopicDetailModel fromJson(const Json& json);
    Json toJson() const;
};

}  // namespace continue_watching_model

struct APP_EXPORT ContinueWatchingModel {
    // The title of the whole element; video and PDF rows have titles of their own, while tests and
    // mocks carry examName.
    std::optional<QString> title;
    // In this and the three lists below, an empty optional means the key was absent and an empty
    // list means it was sent without rows. Test for a value before iterating.
    std::optional<QList<continue_watching_model::VideoResultsDetailModel>> videoResults;
    std::optional<QList<continue_watching_model::PdfTopicDetailModel>> pdfResults;
    std::optional<QList<continue_watching_model::ExamTopicDetailModel>> examResults;
    std::optional<QList<continue_watching_model::MockExamTopicDetailModel>> mockExamResults;

    static ContinueWatchingModel fromJson(const Json& json);
    Json toJson() const;
};
