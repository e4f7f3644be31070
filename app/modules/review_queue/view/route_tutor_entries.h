#pragma once
#include "app/modules/review_queue/store/tutor_entries.h"

// The tutor's entries through its route names, so the tutor loads only when a student asks.
class RouteTutorEntries : public TutorEntries {
    Q_OBJECT
public:
    using TutorEntries::TutorEntries;
    void openAskDuzeri(QWidget* context, std::optional<QString> examId, QString questionId, std::optional<QString> userExamId) override;
    void showMistakeDebrief(QWidget* context, Debrief debrief) override;
};
