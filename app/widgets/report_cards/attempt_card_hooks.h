#pragma once
#include "app/core/app_export.h"
#include <QObject>
#include <QString>
#include <functional>

class QWidget;

// Cards about one finished attempt that a report page places but another feature builds: the
// exam report's header shows the mock reports' narrative, AI analysis and reflection cards without
// depending on them. The
// exam report registers this empty in the app scope; the mock reports fill it when they load.
// Until then each is empty and the page leaves the card out.
class APP_EXPORT AttemptCardHooks : public QObject {
    Q_OBJECT
public:
    using AttemptCard = std::function<QWidget*(const QString& userExamId, QWidget* parent)>;
    using ExamAttemptCard = std::function<QWidget*(const QString& userExamId, const QString& examId, QWidget* parent)>;

    using QObject::QObject;

    // "How this attempt went" for the attempt with this user-exam id.
    AttemptCard attemptNarrativeCard;
    // The AI analysis of the attempt with this user-exam id.
    AttemptCard aiAnalysisCard;
    // The student's reflection on the attempt, with the earlier ones of its exam (the exam id).
    ExamAttemptCard reflectionCard;
};
