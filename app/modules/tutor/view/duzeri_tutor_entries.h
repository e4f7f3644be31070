#pragma once
#include "app/services/assistant/tutor_entries.h"

// The tutor's entries for the solution action bar: "Ask Duzeri" finds (or makes) the question's
// chat behind a spinner over the solution and then opens it; the debrief is the tutor's sheet.
class DuzeriTutorEntries : public TutorEntries {
public:
    using TutorEntries::TutorEntries;

    void openAskDuzeri(QWidget* context, std::optional<QString> examId, QString questionId, std::optional<QString> userExamId) override;
    void showMistakeDebrief(QWidget* context, Debrief debrief) override;
};
