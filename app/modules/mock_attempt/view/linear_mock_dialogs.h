#pragma once
#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QVariant>
#include <QWidget>
#include <optional>

#include "app/models/question_pallete_count_model.h"
#include "app/widgets/attempt/submission_question_grid.h"

namespace sheet_parts {
class CtaButton;
}
class KitText;
class LinearMockStore;

// "Test Submission" before the end: the time left when opened, the counts, a warning for
// questions without an answer, the legend, the question grid (a cell moves there) and
// Cancel/Submit. Submit answers "submit" whether or not the time is up: the screen asks once more
// before an attempt whose time still runs is handed in.
class MockReviewDialog : public QWidget {
    Q_OBJECT
public:
    struct Args {
        std::optional<QuestionPalleteCountModel> counts;
        qint64 remainingSeconds = 0;
        // The attempt's clock: while the sheet is open its "Time Left" follows it, so that it
        // reads what the header reads.
        QPointer<LinearMockStore> clock;
        bool timeUp = false;
        QList<SubmissionGridQuestion> questions;
    };
    // "submit", a question index (int) for a grid jump, or false/null for cancel and dismissal.
    static QCoro::Task<QVariant> show(QWidget* context, Args args);

    explicit MockReviewDialog(Args args, QWidget* parent = nullptr);
    sheet_parts::CtaButton* submitButton() const { return submit_; }
    QString warningText() const;
    QString timeLeftText() const;
    QSize sizeHint() const override;

signals:
    void decided(const QVariant& result);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    Args args_;
    sheet_parts::CtaButton* submit_ = nullptr;
    KitText* warning_ = nullptr;
    KitText* timeLeft_ = nullptr;
};

// "Test Submission" at time-up: six coloured count rows and one button to the report. When
// time-up has already handed the attempt in, the dialog says so instead of offering Submit.
class MockTimeUpDialog : public QWidget {
    Q_OBJECT
public:
    // true when the button was pressed; null when dismissed.
    static QCoro::Task<QVariant> show(QWidget* context, std::optional<QuestionPalleteCountModel> counts, bool handedIn);
    MockTimeUpDialog(const std::optional<QuestionPalleteCountModel>& counts, bool handedIn, QWidget* parent = nullptr);
    sheet_parts::CtaButton* submitButton() const { return submit_; }
    // The line under the title; null when there is none.
    KitText* noteText() const { return note_; }
    // The rows' dot colours, top to bottom.
    QList<QColor> dotColors() const;
    QSize sizeHint() const override;

signals:
    void submitted();

private:
    sheet_parts::CtaButton* submit_ = nullptr;
    KitText* note_ = nullptr;
    QList<QWidget*> dots_;
};
