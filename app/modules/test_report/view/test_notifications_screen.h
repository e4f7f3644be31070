#pragma once
#include <QDateTime>
#include <QWidget>
#include <optional>

// The notice after a test whose results come later: the responses are in, and results and
// solutions are published at the declaration time. Without a readable time it says so on an
// error page instead of inventing a date.
class TestNotificationsScreen : public QWidget {
    Q_OBJECT
public:
    explicit TestNotificationsScreen(std::optional<QDateTime> declarationTime, QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* buildHeader();
    QWidget* noticeBody(const QDateTime& at, QWidget* parent);
    QWidget* errorBody(QWidget* parent);
    void goToDashboard();
};
