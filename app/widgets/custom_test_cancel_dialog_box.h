#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace sheet_parts { class CtaButton; }

// "Do you want to exit the exam?" over a running timed test. "No" answers false (the test goes
// on). "Yes" ends the attempt: it stops the test's timer, silences its remaining-time notifier,
// resets the exam store and opens the test category page, or goes where the screen says; the
// dialog closes without an answer, so a test page left for the category page stays beneath it.
//
// The timer and the notifier stay owned by the caller; silencing the notifier only drops its
// listeners and stops its signals, so doing it twice is harmless.
class APP_EXPORT CustomTestCancelDialogBox : public QWidget {
    Q_OBJECT
public:
    // What "Yes" asks of the screen that shows the dialog.
    struct Actions {
        // Resets the timed test's store and stops its time tracking (nothing when missing).
        std::function<void()> disposeExamStore;
        // Where "Yes" takes the student instead of the test category page (a test that goes
        // back to the page it was started from); nothing: the category page opens.
        std::function<void()> leave;
    };

    CustomTestCancelDialogBox(QPointer<QTimer> timer, QPointer<QObject> remainingTime, Actions actions = {},
                              QWidget* parent = nullptr);
    // Shows the dialog; true only when the page may be left by the back request.
    static QCoro::Task<bool> show(QWidget* context, QPointer<QTimer> timer, QPointer<QObject> remainingTime,
                                  Actions actions = {});

    void answerNo();
    void answerYes();

    sheet_parts::CtaButton* noButton() const { return no_; }
    sheet_parts::CtaButton* yesButton() const { return yes_; }

private:
    QPointer<QTimer> timer_;
    QPointer<QObject> remainingTime_;
    Actions actions_;
    sheet_parts::CtaButton* no_;
    sheet_parts::CtaButton* yes_;
};
