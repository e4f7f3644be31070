#pragma once
#include <QObject>
#include <QString>
#include <optional>

class QWidget;

// The AI tutor's two entries the solution action bar opens: the tutor chat about one question and
// the streamed debrief of a wrong answer. The tutor registers its implementation in the app scope
// under "TutorEntries" (the bar's module links none of the tutor's); until it does, the bar says
// the tutor is not available.
class TutorEntries : public QObject {
public:
    struct Debrief {
        std::optional<QString> correctOption;
        std::optional<QString> examId;
        QString examType;  // "regular" or "mock"
        QString questionId;
        std::optional<QString> selectedOption;
        std::optional<QString> userExamId;
    };
    using QObject::QObject;

    // Opens (or creates) the tutor chat of the question and goes to it.
    virtual void openAskDuzeri(QWidget* context, std::optional<QString> examId, QString questionId, std::optional<QString> userExamId) = 0;
    // Opens the debrief sheet of a wrong answer.
    virtual void showMistakeDebrief(QWidget* context, Debrief debrief) = 0;
};
