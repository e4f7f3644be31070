#pragma once
#include <QWidget>
#include <functional>

// How much of the module's pool the student has practised: count, coverage and a bar; unfolded,
// the four figures side by side. The hub owns the fold flag.
class QuestionPoolCard : public QWidget {
    Q_OBJECT
public:
    struct Props {
        int total = 0;
        int practised = 0;
        int correct = 0;
        int wrong = 0;
        bool collapsed = true;
        std::function<void()> onToggle;
    };
    explicit QuestionPoolCard(Props props, QWidget* parent = nullptr);
};
