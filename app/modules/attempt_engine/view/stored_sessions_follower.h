#pragma once
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

class McqSessionPersistence;

// Keeps a view of paused sessions on the stored records, so that every card of an attempt shows
// where the attempt stands now: when the records change, the view reads them again at once if it
// is on screen, or when it is next shown (a page under the attempt being taken would otherwise
// read every record on each answer, for nobody). Owned by the view.
class StoredSessionsFollower : public QObject {
    Q_OBJECT
public:
    StoredSessionsFollower(McqSessionPersistence& sessions, QWidget* view, std::function<void()> reload);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void storedChanged();

    QPointer<QWidget> view_;
    std::function<void()> reload_;
    bool stale_ = false;
};
