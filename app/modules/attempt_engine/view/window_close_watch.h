#pragma once
#include <QCoroTask>
#include <QObject>
#include <QPointer>

class CloseSaves;
class QWidget;

// Keeps a window from closing while close saves are held, runs them, then closes the window as
// it was asked to: the close goes on by the window's own path, only later.
class WindowCloseWatch : public QObject {
    Q_OBJECT
public:
    // The watch of `window` for `saves`, made on first use (one for each pair).
    static void ensure(QWidget* window, CloseSaves& saves);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    WindowCloseWatch(QWidget* window, CloseSaves& saves);
    QCoro::Task<void> saveThenClose();

    QPointer<QWidget> window_;
    QPointer<CloseSaves> saves_;
    bool saving_ = false;
    bool passing_ = false;
};
