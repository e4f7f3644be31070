#pragma once
#include <QString>
#include <functional>

#include "app/widgets/tappable.h"

class QVBoxLayout;

// One answer of a Quiz-Me question: its letter in a badge and its text as the question's own
// content (formulas, tables and images included), the whole tile one button that picks it.
// Once the question is answered the tile stops taking presses and its edge carries the verdict:
// the correct answer in the success colours with a check, a wrong pick in the danger colours
// with a cross, both edges heavier than an open question's.
class QuizOptionTile : public Tappable {
    Q_OBJECT
public:
    struct Look {
        bool revealed = false;
        bool correct = false;
        bool picked = false;
    };
    QuizOptionTile(const QString& letter, const QString& text, double fontSize, Look look, std::function<void()> onPick, QWidget* parent = nullptr);

    void setActive(bool active);
    bool tappable() const override { return active_; }
    double outlineWidth() const { return look_.revealed ? 2 : 1; }
    // Where the screen adds what follows the answer (the cohort's share, the picked line).
    QVBoxLayout* column() const { return column_; }

protected:
    void tap() override;
    void paintEvent(QPaintEvent* event) override;
    void childEvent(QChildEvent* event) override;

private:
    QColor fill() const;
    QColor edge() const;

    Look look_;
    std::function<void()> onPick_;
    QVBoxLayout* column_;
    bool active_ = true;
};
