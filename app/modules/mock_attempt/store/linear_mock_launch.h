#pragma once
#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

#include "app/models/test_exam_paper_list_model.h"
#include "app/modules/timed_exam/timed_exam.h"

class RouteArgs;

// What opens the linear mock screen (route "testMasterExams") and the practice mock screen
// (route "practicemastertestExams"): the paper, the attempt and where to open it.
struct MockLaunch {
    std::optional<TestExamPaperListModel> paper;
    QString userExamId;
    std::optional<qint64> queNo;  // a question's "question_number"
    std::optional<bool> isPracticeExam;
    // The countdown handed on by the screen that opened this one (whole seconds), as it stood
    // when this screen opened.
    std::optional<qint64> remainingSeconds;
    // The opener's live countdown, when it handed one over: it keeps counting while the opener
    // runs under this screen, so its value is read afresh each time it is needed.
    RemainingTimeHolder remainingHolder;
    QString id;  // the mock exam
    QString categoryId;
    bool isTrend = false;
    bool fromPallete = false;
    bool showPredictive = false;

    // Reads the route's keys with their types (a key of another type throws RouteTypeError).
    // "remainingTime" may be a live holder, whole seconds or a "HH:MM:SS" text.
    static MockLaunch fromArguments(const RouteArgs& args);
    QVariantMap toArguments() const;

    // The time left now: the holder's current value, else the seconds handed over; none when
    // nothing was handed over.
    std::optional<qint64> remainingNow() const;
    QList<test_data::TestData> questions() const;
    QString examName() const { return paper ? paper->examName.value_or(QString()) : QString(); }
    QString paperId() const { return paper ? paper->sId.value_or(QString()) : QString(); }
    // The exam a submission or a claim names: the "id" argument, else the paper's own id.
    QString mockExamId() const { return id.isEmpty() ? paperId() : id; }
    // Position of the first question whose number is `queNo`; none when no question has it.
    std::optional<int> queNoIndex() const;
};
