#pragma once
#include <QWidget>

class QSpacerItem;
class QVBoxLayout;

// The notice of a submitted attempt whose result is declared later
// ("solutionTestnotificationscreen"): the responses were received, and the date and time when the
// result and solutions come out. Loads nothing.
class SolutionTestNotificationsScreen : public QWidget {
    Q_OBJECT
public:
    explicit SolutionTestNotificationsScreen(QString declarationTime, QWidget* parent = nullptr);
    // The paragraph shown (a fallback line when the time is not an ISO-8601 time).
    QString notice() const { return notice_; }
    // The gap between the title bar and the picture: 15 % of the window's height.
    int pictureGap() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QString notice_;
    QVBoxLayout* sheetColumn_ = nullptr;
    QSpacerItem* gap_ = nullptr;
};
