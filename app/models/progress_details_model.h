#pragma once
#include "app/core/app_export.h"
// The user's overall progress counts (tests, questions, mocks, lectures and notes seen).
#include "app/models/json_kit.h"

struct APP_EXPORT ProgressDetailsModel {
    std::optional<qint64> mcqExamCount;           // "McqExamCount"
    std::optional<qint64> mcqAttemptExamCount;    // "McqAttemptExamCount"
    std::optional<qint64> mcqQuestion;            // "mcqQuestion"
    std::optional<qint64> mcqAttemtQuestion;      // "mcqAttemtQuestion"
    std::optional<qint64> neetSsExamCount;        // "Neet_SSExamCount"
    std::optional<qint64> neetSsUserExamCount;    // "Neet_SSUserExamCount"
    std::optional<qint64> inissEtExamCount;       // "INISS_ETExamCount"
    std::optional<qint64> inissEtUserExamCount;   // "INISS_ETUserExamCount"
    std::optional<qint64> videoCount;             // "videoCount"
    std::optional<qint64> completedVideoCount;    // "completedVideoCount"
    std::optional<Json> totalVideoDuration;       // "totalVideoDuration", a number as received
    std::optional<Json> completedVideoDuration;   // "completedVideoDuration"
    std::optional<qint64> pdfCount;               // "pdfCount"
    std::optional<qint64> completedPdfCount;      // "completedPdfCount"

    static ProgressDetailsModel fromJson(const Json& json);
    Json toJson() const;
};
