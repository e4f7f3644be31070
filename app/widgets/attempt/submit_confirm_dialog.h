#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QVariant>
#include <QWidget>
#include <optional>

#include "app/widgets/attempt/submit_rules.h"

class KitText;

// The one confirmation before an attempt is handed in: answered against total and time left,
// with a warning banner in proportion, answered/unanswered chips and the time line. When time
// has run out it becomes a one-button notice that cannot be dismissed.
class APP_EXPORT SubmitConfirmDialog : public QWidget {
    Q_OBJECT
public:
    struct Options {
        int answered = 0;
        int total = 0;
        int remainingSeconds = 0;
        int totalSeconds = 0;
        submit_rules::Mode mode = submit_rules::Mode::exam;
        std::optional<QString> sectionLabel;
        bool timerExpired = false;
        bool barrierDismissible = true;
    };

    // Opens the dialog over `context`: true on submit, false on "Keep answering" or close, a
    // null value when dismissed by clicking outside.
    static QCoro::Task<QVariant> show(QWidget* context, Options options);
    // The same for a dialog the caller made (to keep its time line up to date while it is open).
    static QCoro::Task<QVariant> show(QWidget* context, SubmitConfirmDialog* dialog);

    explicit SubmitConfirmDialog(Options options, QWidget* parent = nullptr);
    QSize sizeHint() const override;

    submit_rules::Severity severity() const;
    QString titleText() const;
    QString bannerText() const;
    QString timeLineText() const;
    QColor submitColor() const;
    // The time left moved on while the dialog is open: its time line follows.
    void setRemainingSeconds(int seconds);

signals:
    // The student's answer (the host closes the dialog with it).
    void decided(bool submit);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    Options options_;
    KitText* timeText_ = nullptr;
};
