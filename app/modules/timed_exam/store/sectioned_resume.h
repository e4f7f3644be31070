#pragma once
#include <QList>
#include <QString>
#include <optional>

#include "app/modules/attempt_engine/attempt_engine.h"
#include "app/modules/shared_attempt/shared_attempt.h"
#include "app/modules/timed_exam/store/sectioned_attempt_keep.h"

// The MCQ bank's section-wise tests left before their end, one per test paper: continued (or,
// with their time up, submitted) from the test's page.
class TestSectionedResume : public SectionedAttemptKeep {
public:
    static constexpr char kPreferenceKey[] = "test_sectioned_attempts";

    explicit TestSectionedResume(Preferences& preferences) : SectionedAttemptKeep(preferences, QString::fromLatin1(kPreferenceKey)) {}

    // What a sign-out holds (the module's registration declares it).
    static AccountData accountData() {
        return SectionedAttemptKeep::accountData(QString::fromLatin1(kPreferenceKey), QStringLiteral("test section-wise attempts"));
    }
};

// A section-wise test left part-way: the continue card of the mocks that follows it (with the
// sections and the position in its extras) and what the resume prompt says.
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
// Removes the card when it follows the attempt `userExamId` (another activity's card stays).
void forget(SmartResumeService& resume, const QString& userExamId);

// The kept attempt as the paused session the launch prompt and the home's paused attempts offer:
// a timed test (it continues from the test's page), its answers so far, the section it stands in,
// its time used of the sections' time, and the paper (`paperJson`, possibly empty) to open it with.
McqSessionState sessionOf(const SectionedAttemptKeep::Saved& saved, const QString& examId, const QString& title, const QString& paperJson);

// The kept attempt as the prompt reads it, and a card left without a keep as a kept attempt (its
// questions in the paper's order).
Snapshot snapshotOf(const SectionedAttemptKeep::Saved& saved, const QString& examId);
SectionedAttemptKeep::Saved savedOf(const Snapshot& snapshot);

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
