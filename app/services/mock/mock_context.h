#pragma once
#include "app/core/app_export.h"
#include <QList>
#include <QString>
#include <optional>

#include "app/models/json_kit.h"

// Where one question stood in a finished mock and how the student and the toppers did on it.
// A count holding a non-number or a text field holding a non-text throws ModelReadError.
struct APP_EXPORT MockContext {
    QString examName;
    std::optional<QString> sectionLabel;
    std::optional<int> positionInExam;
    std::optional<int> totalInSection;
    int marksForQuestion = 0;
    int marksLostOnWrong = 0;
    int mymark = 0;
    int totalMarks = 0;
    std::optional<double> topicPracticePct;
    std::optional<double> topicMockPct;
    std::optional<double> practiceMockGapPct;
    std::optional<double> toppersAccuracyPct;
    std::optional<qint64> toppersAvgTimeMs;
    static MockContext fromJson(const Json& json);
};

struct APP_EXPORT MockExamTopicDiagnosis {
    QString topic;
    QString diagnosisType = QStringLiteral("knowledge_gap");
    QString explanation;
    QString prescription;
    int estimatedFixTimeMinutes = 30;
    static MockExamTopicDiagnosis fromJson(const QString& topic, const Json& json);
};

struct APP_EXPORT MockExamPlanStep {
    int day = 1;
    QString task;
    QString contentType = QStringLiteral("notes");
    int durationMin = 30;
    static MockExamPlanStep fromJson(const Json& json);
};

// The AI analysis of a whole mock attempt. Integer fields must be JSON integers (72.5 is not one).
struct APP_EXPORT MockExamAnalysis {
    int score = 0;
    QString performanceSummary;
    QString mentorAdvice;
    QList<MockExamTopicDiagnosis> topicDiagnoses;
    QString guessInsight;
    QString answerChangeInsight;
    QString timeInsight;
    bool fatigueDetected = false;
    QString fatigueInsight;
    QList<MockExamPlanStep> improvementPlan;
    QString emotionalTone = QStringLiteral("encouraging");
    static MockExamAnalysis fromJson(const Json& json);
};
