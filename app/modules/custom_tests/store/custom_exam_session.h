#pragma once
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <optional>

#include "app/models/custom_test_report_by_category_model.h"
#include "app/models/my_custom_test_list_model.h"
#include "app/modules/attempt_engine/attempt_engine.h"
#include "app/services/handoff/handoff_state.h"

QT_DECL_METATYPE_EXTERN_TAGGED(my_custom_test_list_model::Data, MyCustomTestData, )

// What the timed custom test keeps apart from the questions: its launch arguments, the session
// record of a new attempt, the time a resumed attempt has left, and its one countdown.
namespace custom_exam_session {

struct Launch {
    std::optional<my_custom_test_list_model::Data> record;
    QString userExamId;
    std::optional<qint64> queNo;
    bool isPracticeExam = false;
    std::optional<int> remainingSeconds;  // handed over by a palette
    QString moduleId;                      // "id", else "testId"
    bool fromPallete = false;
    bool isPractice = false;  // only an exact true
    bool isResume = false;

    // Every key optional; "testData" is a record (or its JSON map), "remainingTime" seconds.
    static Launch fromArguments(const QVariantMap& args);
    bool practiceFlag() const { return isPractice || isPracticeExam; }
    int questionCount() const;
};

// The record of a new attempt's session.
McqSessionState newSession(const Launch& launch, const IsoInstant& now);
// The time a resumed attempt has left: its limit less the time it ran (wall clock, else elapsed),
// for a held session of this attempt only; none otherwise.
std::optional<int> resumedRemaining(int totalSeconds, const std::optional<McqSessionState>& held, const QString& userExamId);
// What the running attempt offers the student's other devices; none without an attempt id.
std::optional<HandoffState> handoffState(const Launch& launch);
// The question a resumed session continues at, within the list.
int resumedIndex(const McqSessionState& session, int questionCount);

// The one countdown of a timed attempt, on the app clock: a tick a second; every tenth second
// the elapsed time is reported for the saved session; at zero, `onTimeUp` runs once.
class Countdown : public QObject {
    Q_OBJECT
public:
    Countdown(int totalSeconds, int remainingSeconds, QObject* parent = nullptr);

    std::function<void(qint64 elapsedSeconds)> onCheckpoint;
    std::function<void()> onTimeUp;

    void start();
    void stop() { ticker_.stop(); }
    bool running() const { return ticker_.isActive(); }
    int remainingSeconds() const { return remaining_; }
    int totalSeconds() const { return total_; }
    // One second passes (the ticker calls it; tests may too).
    void tick();

signals:
    void remainingChanged(int seconds);

private:
    int total_;
    int remaining_;
    ClockTicker ticker_;
};

}  // namespace custom_exam_session
