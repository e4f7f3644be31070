#pragma once
#include <QColor>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

#include "app/models/quiz_question_pallete_count_model.h"

class KitText;
namespace sheet_parts {
class CtaButton;
}

// The bottom sheets that end a quiz attempt: "Test Submission" with the attempt's six answer
// counts. The submit sheet adds the time left, which the attempt's countdown keeps ticking while
// the sheet is up (a frozen figure beside a running clock would mislead), the question "Are you sure you want to submit the test?" and "Cancel"; the time-up sheet has only a
// full-width "Submit". A line under the counts tells why a submission could not go through.
class QuizSubmissionSheet : public QWidget {
    Q_OBJECT
public:
    // The dot of a count row ("attempted", "skipped", … ; anything else is "not_visited").
    static QColor countDot(const QString& key, bool dark);
    // The sheet's own tone, in the light or the dark skin.
    static QColor background(bool dark);
    enum class Mode { submit, timeUp };
    struct Actions {
        std::function<void()> onCancel;
        std::function<void()> onSubmit;
    };

    QuizSubmissionSheet(Mode mode, const std::optional<QuizQuestionPalleteCountModel>& counts, const QString& timeLeft, Actions actions,
                        QWidget* parent = nullptr);

    void setActions(Actions actions) { actions_ = std::move(actions); }
    Mode mode() const { return mode_; }
    // The value shown in the row of a count key ("attempted", …, "not_visited").
    QString countText(const QString& key) const;
    QString timeLeftText() const;
    // The attempt's countdown moved on: the "Time Left" row follows it.
    void setTimeLeft(const QString& timeLeft);
    // "Submit" turns while a submission runs.
    void setBusy(bool busy);
    bool busy() const { return busy_; }
    // Shows why the submission did not go through; "Submit" stays to try again.
    void tell(const QString& message);
    QString message() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* countRow(const QString& key, const QString& label, const QString& value);

    Mode mode_;
    Actions actions_;
    bool busy_ = false;
    KitText* timeLeft_ = nullptr;
    KitText* message_ = nullptr;
    sheet_parts::CtaButton* submit_ = nullptr;
};
