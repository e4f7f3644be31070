#pragma once
#include <QDateTime>
#include <QList>
#include <QWidget>
#include <functional>

#include "app/models/mcq_exam_data.h"

// The folding card of a module's attempts: a line on the latest one, and, unfolded, a chip per
// attempt and the card of the chosen attempt with Analysis, Solutions and Re-attempt. The hub
// owns the fold flag and the choice.
class CustomTestAttemptsList : public QWidget {
    Q_OBJECT
public:
    using AttemptAction = std::function<void(const mcq_exam_data::Attempt&)>;
    struct Props {
        QList<mcq_exam_data::Attempt> attempts;  // the listed ones, oldest first
        bool expanded = false;
        std::function<void()> onToggle;
        int selected = -1;  // none: the latest
        std::function<void(int)> onSelect;
        AttemptAction onReattempt;
        AttemptAction onSolutions;
        AttemptAction onAnalysis;
        QDateTime now;
        // The fold was just flipped: the chevron turns and the body fades in rather than jump.
        bool animate = false;
    };
    explicit CustomTestAttemptsList(Props props, QWidget* parent = nullptr);

    // Milliseconds of the chevron's half turn and of the body's fade.
    static constexpr int kTurnMs = 180;
    static constexpr int kFadeMs = 200;

private:
    QWidget* attemptCard(const mcq_exam_data::Attempt& a, int number, QWidget* parent);
    Props props_;
};
