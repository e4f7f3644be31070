#pragma once
#include <QWidget>

// A page of the coach: drawn on the scaffold colour, closed by Escape as by its back button,
// and started once, the first time it is shown (a page loads then, not when it is made).
class CoachScreen : public QWidget {
    Q_OBJECT
public:
    explicit CoachScreen(QWidget* parent = nullptr);

protected:
    // Runs at the first show only.
    virtual void firstShown() = 0;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool started_ = false;
};
