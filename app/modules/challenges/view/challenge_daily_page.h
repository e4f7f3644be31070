#pragma once
#include <QWidget>

// Behind the home's daily challenge card: asks the server for an unfinished run and steps aside
// for it (the run's mode screen), or for the hub when there is none or the question fails.
class ChallengeDailyPage : public QWidget {
    Q_OBJECT
public:
    explicit ChallengeDailyPage(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QCoro::Task<void> route();
    bool started_ = false;
};
