#pragma once
#include "app/core/app_export.h"
// The featured content of the home screen: videos, notes files and tests with their questions.
#include "app/models/answer_option.h"
#include "app/models/json_kit.h"

namespace featured_list_model {

// One option of a featured test's question.
using Options = AnswerOption;

// One question of a featured test (no formatted stem, no numeric-text coercion).
struct APP_EXPORT FeaturedTestData {
    std::optional<QStringList> questionImage;
    std::optional<QStringList> explanationImage;
    std::optional<QString> sId;
    std::optional<QString> examId;
    std::optional<QString> questionText;
    std::optional<QString> correctOption;
    std::optional<QString> explanation;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    std::optional<qint64> id;
    std::optional<QList<Options>> options;
    std::optional<qint64> questionNumber;
    std::optional<qint64> statusColor;
    std::optional<qint64> txtColor;
    std::optional<bool> bookmarks;

    static FeaturedTestData fromJson(const Json& json);
    Json toJson() const;
};

// One featured video.
struct APP_EXPORT Videos {
    std::optional<bool> isfeatured;
    std::optional<QString> sId;
    std::optional<QString> videoUrl;
    std::optional<QString> contentType;
    std::optional<QString> contentUrl;  // attached content file
    std::optional<QString> topicId;
    std::optional<QString> topicName;  // title shown for the video
    std::optional<QString> bannerImg;  // banner image path

    static Videos fromJson(const Json& json);
    Json toJson() const;
};

// One featured notes file (PDF).
struct APP_EXPORT Pdfs {
    std::optional<bool> isfeatured;
    std::optional<QString> sId;
    std::optional<QString> videoUrl;
    std::optional<QString> contentType;
    std::optional<QString> contentUrl;  // URL of the PDF file
    std::optional<QString> topicId;
    std::optional<QString> topicName;  // title shown for the notes
    std::optional<QString> pdfProvider;  // the file's delivery provider
    std::optional<QString> pdfCdnUrl;  // the file on the provider's network
    std::optional<qint64> pdfCdnVersion;

    // Where the notes open from: the provider's copy when the provider is exactly "bunny" and it has
    // a non-empty address, else "content_url", else "".
    QString effectivePdfUrl() const;

    static Pdfs fromJson(const Json& json);
    Json toJson() const;
};

// One featured test with its questions.
struct APP_EXPORT TestsPaper {
    std::optional<bool> negativeMarking;
    std::optional<double> marksDeducted;  // any number, held as a real
    std::optional<QString> sId;
    std::optional<qint64> id;
    std::optional<QString> examName;
    std::optional<QString> categoryId;
    std::optional<QString> timeDuration;  // "HH:MM:SS", the countdown's start
    std::optional<qint64> marksAwarded;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    std::optional<bool> isAttempt;
    std::optional<QString> sid;  // id under which the attempt is recorded for resuming
    std::optional<QString> instruction;
    std::optional<QList<FeaturedTestData>> questions;
    std::optional<bool> isPracticeExamAttempt;

    static TestsPaper fromJson(const Json& json);
    Json toJson() const;
};

// Featured videos, notes and tests of the home screen; a missing list stays null.
struct APP_EXPORT FeaturedListModel {
    std::optional<QList<Videos>> video;
    std::optional<QList<Pdfs>> pdf;
    std::optional<QList<TestsPaper>> test;

    static FeaturedListModel fromJson(const Json& json);
    Json toJson() const;
};

}  // namespace featured_list_model
