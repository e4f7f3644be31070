#pragma once
#include <QCoroTask>
#include <QObject>
#include <functional>

class QWidget;

// The leave question of a mock ("Leave this exam?" with the attempt's live figures), asked by the
// timed exam's back on its first question for every type but a test's. The mock attempt owns the
// dialog and provides it when it is in the app scope; without it the exam asks a plainer question.
class MockExitDialogProvider : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // True when the student left: `onLeave` has run (the caller's countdown stopped), the exam
    // store is reset and the mock categories are open over the screens.
    virtual QCoro::Task<bool> confirmLeave(QWidget* context, std::function<void()> onLeave) = 0;
};
