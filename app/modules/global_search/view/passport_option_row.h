#pragma once
#include <QWidget>

class QHBoxLayout;

// One option of a revealed MCQ passport: a small rounded badge with the option's label, then
// its text (laid in by the page). The correct option's row has a success border on a light
// success fill, its badge filled with the success colour and a white label, and a check at its
// end; the others are plain.
//   ┌─────────────────────────────────────────┐
//   │ (B)  Left anterior descending        ✔  │
//   └─────────────────────────────────────────┘
class PassportOptionRow : public QWidget {
    Q_OBJECT
public:
    PassportOptionRow(const QString& value, bool correct, QWidget* parent = nullptr);
    // The room for the option's text, between the badge and the check.
    void setText(QWidget* text);
    bool correct() const { return correct_; }
    QString value() const { return value_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString value_;
    bool correct_;
    QHBoxLayout* row_;
};
