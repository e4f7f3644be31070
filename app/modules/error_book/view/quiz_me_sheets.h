#pragma once
#include <QCoroTask>
#include <QWidget>
#include <functional>
#include <optional>

#include "app/modules/error_book/store/quiz_me_play.h"

class KitText;

// "Filter questions": the four filters of the play with their counts; a row without questions
// cannot be chosen (except "All questions"); the current one is checked. A row closes the sheet
// with its filter.
class QuizMeFilterSheet : public QWidget {
    Q_OBJECT
public:
    explicit QuizMeFilterSheet(const QuizMePlay& play, QWidget* parent = nullptr);
    static QString labelOf(QuizMeFilter filter);
    // The filter picked over `context`, or nothing when the sheet was dismissed.
    static QCoro::Task<std::optional<QuizMeFilter>> show(QWidget* context, const QuizMePlay& play);
};

// "Text size": smaller, the current percentage, larger and "Reset to 100%". Each press hands the
// new scale to `onChange` (which stores it) and shows it at once.
class QuizMeTextSizeSheet : public QWidget {
    Q_OBJECT
public:
    QuizMeTextSizeSheet(double scale, std::function<void(double)> onChange, QWidget* parent = nullptr);
    double scale() const { return scale_; }

private:
    void set(double scale);

    double scale_;
    std::function<void(double)> onChange_;
    KitText* value_ = nullptr;
};
