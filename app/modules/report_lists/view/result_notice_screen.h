#pragma once
#include <QWidget>

// The notice of a submitted attempt whose result is declared later
// ("solutionTestnotificationscreen"): the responses were received, and the date and time when the
// result and solutions come out. Loads nothing.
class SolutionTestNotificationsScreen : public QWidget {
    Q_OBJECT
public:
    explicit SolutionTestNotificationsScreen(QString declarationTime, QWidget* parent = nullptr);
    // The paragraph shown (a fallback line when the time is not an ISO-8601 time).
    QString notice() const { return notice_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString notice_;
};
