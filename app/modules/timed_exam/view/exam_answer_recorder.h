#pragma once
#include <QHash>
#include <QPointer>
#include <QString>
#include <optional>
#include <tuple>

#include "app/models/exam_ans_model.h"
#include "app/modules/timed_exam/store/exam_launch.h"

class AttemptEngineServices;
class ExamStore;

// Writes each answer of a timed attempt where it must go: the exam store (which sends the
// unsaved answers in batches), the local exam engine, the resumable session, an analytics
// event and, for tests and mocks, a post of its own to the server.
class ExamAnswerRecorder {
public:
    ExamAnswerRecorder(const ExamLaunch& launch, QPointer<ExamStore> store, QPointer<AttemptEngineServices> services);

    // The engine's copy of the attempt starts, or, after a crash, carries on where it was.
    void startEngine();
    // Saves the store's current question as it stands, `timeText` left on the countdown. Every
    // save is complete when this returns (the store, the engine and the local session are
    // written synchronously), so a move that follows never leaves an answer unsaved locally.
    void save(bool afterOptionChange, const QString& timeText);
    // Question `index` takes `chosen`, the mark and the guess in the local exam engine.
    void mirror(int index, const QString& chosen, bool marked, bool guessed);
    // A write of `tag` with `body` was refused for good: when it carried an answer of this
    // attempt, the store's batches leave that answer out.
    void takeBackRefused(const QString& tag, const QString& body);

private:
    void postAnswer(const ExamAnsModel& record);
    QString chosenValue() const;
    // Whether the resumable session still holds `chosen` for the question.
    bool sessionHolds(const QString& questionId, const QString& chosen) const;

    const ExamLaunch& launch_;  // the screen's, which owns this recorder
    QPointer<ExamStore> store_;
    QPointer<AttemptEngineServices> services_;
    std::optional<QString> previousSelected_;
    // What the engine and the resumable session last got for each question (chosen value,
    // marked, guessed): a move re-saves the answer on screen, and an unchanged one is not
    // written out again.
    QHash<QString, std::tuple<QString, bool, bool>> savedLocally_;
};
