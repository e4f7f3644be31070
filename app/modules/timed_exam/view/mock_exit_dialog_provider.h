#pragma once
#include <QCoroTask>
#include <QObject>
#include <QtGlobal>
#include <functional>
#include <optional>

class QWidget;

// The leave question of a mock ("Leave this exam?" with the attempt's live figures), asked by the
// timed exam's back on its first question for every type but a test's. The mock attempt owns the
// dialog and provides it when it is in the app scope; without it the exam asks a plainer question.
class MockExitDialogProvider : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // What the attempt on screen stands at when the question opens.
    struct LiveFigures {
        int answered = 0;
        int questions = 0;
        qint64 sectionLeft = 0;
        qint64 examLeft = 0;
        // The screen's clock read now (its seconds left): the question's time ticks with it.
        std::function<qint64()> leftNow;
        // The paper has no sections: its one clock is the exam's.
        bool wholePaper = false;
    };
    // True when the student left: `onLeave` has run (the caller's countdown stopped), the exam
    // store is reset and the mock's page under the exam is back on top (the mock categories open
    // over the screens when no such page lies below). A screen that runs the
    // attempt's answers and clock itself passes them as `figures`, since the shared exam engine
    // then holds only a copy saved earlier; without them the dialog reads the engine's attempt.
    virtual QCoro::Task<bool> confirmLeave(QWidget* context, std::optional<LiveFigures> figures, std::function<void()> onLeave) = 0;
    // The same question for an attempt opened over another page than its mock's (a resume from
    // the home, the MCQ bank, a list): leaving lands back on `returnRoute` when it lies below.
    virtual QCoro::Task<bool> confirmLeaveTo(QWidget* context, std::optional<LiveFigures> figures, std::function<void()> onLeave,
                                             QString returnRoute) {
        Q_UNUSED(returnRoute);
        return confirmLeave(context, std::move(figures), std::move(onLeave));
    }
};
