#pragma once
#include "app/core/app_export.h"
#include <QString>

// A report about one question (a "query"): the flags the student ticked and the text written.
// The report forms fill it and the API client sends it, so both share this one type.
struct APP_EXPORT QueryReport {
    QString questionId;
    QString query;
    bool incorrectQuestion = false;
    bool incorrectAnswer = false;
    bool explanationIssue = false;
    bool otherIssue = false;
};
