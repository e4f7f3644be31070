#pragma once
#include <QDateTime>
#include <QWidget>
#include <functional>
#include <optional>

#include "app/models/mcq_exam_data.h"
#include "app/modules/attempt_engine/attempt_engine.h"
#include "app/modules/test_hub/store/show_test_rules.h"

// The per-test hub's content views, each built from the data it shows and the actions its
// controls run (the screen passes them in).
namespace show_test_views {

// The question-pool card: practised / total, coverage, accuracy chips; expanded, the four
// figures and the AI coach line. Tapping its upper part folds or unfolds it.
QWidget* heroCard(const McqExamData& summary, bool collapsed, std::function<void()> toggle, QWidget* parent);
// The coach banner above the body.
QWidget* brainBanner(const show_test_rules::BrainBanner& banner, QWidget* parent);
// "INTERRUPTED ATTEMPT" with its progress line and a "Resume" button.
QWidget* crashBanner(const QString& progressLine, std::function<void()> resume, QWidget* parent);
// A submitted attempt that has not reached the server yet: it waits on this device, and
// "Send now" tries again (a spinner while it is being sent).
QWidget* heldSubmissionBanner(bool sending, std::function<void()> send, QWidget* parent);
// The Test and Read cards side by side.
QWidget* modeGrid(const std::optional<McqSessionState>& paused, const McqExamData& summary, std::function<void()> openTest,
                  std::function<void(QString reviewId)> openRead, QWidget* parent);
// "Reattempt with a filter".
QWidget* reattemptCard(std::function<void()> open, QWidget* parent);

struct AttemptActions {
    std::function<void(const mcq_exam_data::Attempt&)> analysis;
    std::function<void(const mcq_exam_data::Attempt&)> review;
    std::function<void(const mcq_exam_data::Attempt&)> reattempt;
    std::function<void()> toggle;
    std::function<void(int index)> select;
};
// The test attempts: a header with the selected attempt's summary; open, the pills and the
// selected attempt's card. Nothing (null) when no attempt is listed. With `animate` (the student
// has just opened or closed it) the header's chevron turns over 180 ms and the list cross-fades
// in or out over 200 ms.
QWidget* attemptsList(const QList<mcq_exam_data::Attempt>& attempts, int selectedIndex, bool expanded, bool animate,
                      const AttemptActions& actions, const QDateTime& now, QWidget* parent);
// Under the waiting card while the page cannot be read: what shows once the submission is sent.
QWidget* heldWaitingNote(QWidget* parent);
// "Couldn't load this test", with a "Retry" button when `retry` is given.
QWidget* emptyState(std::function<void()> retry, QWidget* parent);
// The reattempt filter sheet's content: a title, a line and one row per filter; `choose` gets
// the chosen filter.
QWidget* reattemptSheet(std::function<void(QString filter)> choose, QWidget* parent);

}  // namespace show_test_views
