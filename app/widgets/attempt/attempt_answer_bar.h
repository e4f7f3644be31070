#pragma once
#include "app/core/app_export.h"
#include <QPointer>
#include <QWidget>

#include "app/widgets/attempt/attempt_controls.h"

// Mark and Guess above Previous and Next (or the submission), under the question of a timed
// attempt. The controls are made once and then given each question's flags; one change of
// question moves several store values, and the controls follow once for them.
class APP_EXPORT AttemptAnswerBar : public QWidget {
    Q_OBJECT
public:
    explicit AttemptAnswerBar(QWidget* parent = nullptr);

    // The widget that gets the keys back when a control of the bar had the focus.
    void setKeys(QWidget* keys) { keys_ = keys; }
    // The controls for question `index` of `count` as `setup` describes them.
    void showFor(int index, int count, const ExamBottomControls::Setup& setup);
    MarkGuessButton* mark() const { return controls_.mark; }
    MarkGuessButton* guess() const { return controls_.guess; }
    PrevNextRow* prevNext() const { return controls_.prevNext; }

private:
    QPointer<QWidget> keys_;
    ExamBottomControls controls_;
    QString shownKey_;
};
