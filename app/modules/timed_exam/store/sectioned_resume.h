#pragma once
#include <QList>
#include <QString>
#include <optional>

#include "app/modules/attempt_engine/attempt_engine.h"
#include "app/modules/shared_attempt/shared_attempt.h"

// A section-wise test left part-way: what is kept on this device (the continue card of the
// mocks, with the sections and the position in its extras) and what the resume prompt says.
namespace sectioned_resume {

struct Snapshot {
    QString userExamId;
    QString examId;
    SectionedProgress progress;
    QList<SectionPlan> sections;
    qint64 savedAtMs = 0;
};

// Keeps where the attempt stands as the mocks' continue card.
void save(SmartResumeService& resume, const QString& examId, const QString& title, int totalQuestions, const QString& userExamId,
          const QList<SectionPlan>& sections, const SectionedProgress& progress);
// The saved section-wise attempt of `examId`; cards that cannot be read are skipped.
std::optional<Snapshot> peek(const SmartResumeService& resume, const QString& examId);

// "59m ago", "1h ago", "23h ago", "1d ago".
QString ageText(qint64 secondsAgo);
struct PromptTexts {
    QString badge;     // "PAUSED · 5m ago"
    QString position;  // "Section 2 of 3 · Question 5 of 10"
    double progress = 0;
    QString through;   // "50% through"
};
PromptTexts promptTexts(const Snapshot& snapshot, qint64 nowMs);

}  // namespace sectioned_resume
