#pragma once
#include <QDateTime>
#include <QWidget>
#include <optional>

// The confirmation after a mock whose results come later: the responses are in, and results
// and solutions follow at the declared time when the caller knows it.
class MasterTestNotificationsScreen : public QWidget {
    Q_OBJECT
public:
    // `availableAt`: when results and solutions are declared; none when the caller cannot say.
    explicit MasterTestNotificationsScreen(std::optional<QDateTime> availableAt = std::nullopt, QWidget* parent = nullptr);

    // The information card's sentence.
    static QString noticeFor(const std::optional<QDateTime>& availableAt);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void goToDashboard();
};
