#pragma once
#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "app/modules/timed_exam/view/exam_screen_content.h"

namespace sheet_parts {
class CtaButton;
}
class KitText;

// "Test Submission": the time left, the six answer counts and "Are you sure you want to submit
// the test?". "Cancel" closes it (answer false); "Submit" runs `onSubmit` unless `busy` says a
// question list is still loading. A tap outside does not close it.
class QScrollArea;

class SubmissionSummaryDialog : public QWidget {
    Q_OBJECT
public:
    struct Props {
        QString timeLeft;
        QList<exam_screen_content::SummaryRow> rows;
        exam_screen_content::SummaryButtons buttons;
        std::function<bool()> busy;
        std::function<void()> onSubmit;
        // "Are you sure you want to submit the test?" above the buttons (not when the time is up).
        bool asksToConfirm = true;
        // A screen with its own colours per state: each count row's mark is a plain dot of this
        // colour (worked out in the theme in force) instead of the palette cell's colours.
        std::function<QColor(const QObject* context, AnswerCountState state)> dotColor;
        // "Time Left" as the first row of the scrolling list, a row without a mark, rather than
        // a line of its own above it.
        bool timeLeftInList = false;
    };
    explicit SubmissionSummaryDialog(Props props, QWidget* parent = nullptr);
    // Completes when the dialog closes.
    static QCoro::Task<QVariant> show(QWidget* context, SubmissionSummaryDialog* dialog);

    sheet_parts::CtaButton* cancelButton() const { return cancel_; }
    sheet_parts::CtaButton* submitButton() const { return submit_; }
    QStringList rowTexts() const;
    // The colours of each count row's mark, as drawn in the theme in force here.
    QList<PaletteCellColors> rowMarks() const;
    // The countdown moved on while the summary is open: its "Time Left" follows.
    void setTimeLeft(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    PaletteCellColors markOf(AnswerCountState state) const;
    // Makes the dialog 60 % of the window's height; the count list scrolls for the rest.
    void fitToWindow();
    // The "Time Left" label and its red figure on one line, under `list` when it is a row of it.
    QWidget* addTimeLeft(QWidget* list);

    Props props_;
    KitText* timeLeft_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QPointer<QWidget> fitsWindow_;  // the window whose height it follows
    int listHeight_ = 0;
    sheet_parts::CtaButton* cancel_ = nullptr;
    sheet_parts::CtaButton* submit_ = nullptr;
};
