#pragma once
#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;

// The moments a home card asks the server again, so that a load which failed or timed out (a
// slow or lost connection, a server fault) does not leave the card empty until the app restarts:
// the home shown again over a page closed on it, the app back in the foreground, and the
// connection judged online again. The card decides what it reloads: one that failed loads again,
// one whose figures are cached answers from its cache.
class HomeLoadRetry : public QObject {
public:
    // Starts following at once; `again` runs on each of those moments while the card is on screen.
    HomeLoadRetry(QWidget* card, std::function<void()> again);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fire();

    QPointer<QWidget> card_;
    std::function<void()> again_;
};
