#pragma once
#include <QCoroTask>
#include <QString>
#include <functional>

#include "app/widgets/tappable.h"

// The panel's "Sync annotations across devices" button: sends the changes queued on this device,
// then pulls those made elsewhere. Idle it is a refresh icon; busy, a small spinner that cannot
// be pressed again.
class AnnotationsSyncButton : public Tappable {
    Q_OBJECT
public:
    // Sends and pulls; gives the number of records pulled, throws on a failure.
    using Sync = std::function<QCoro::Task<int>(QString titleId)>;
    // The program's sync queue (init, flush, pull and notify).
    static Sync production();

    AnnotationsSyncButton(QString titleId, Sync sync, QWidget* parent = nullptr);
    bool busy() const { return busy_; }
    bool tappable() const override { return !busy_; }
    // One sync: ignored without a title id or while one runs.
    QCoro::Task<void> runSync();
    // "You're up to date", "Synced 1 change", "Synced 3 changes".
    static QString doneText(int records);

signals:
    // A sync finished with records pulled: what the panel lists may have changed.
    void synced(int records);

protected:
    void tap() override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString titleId_;
    Sync sync_;
    bool busy_ = false;
    QWidget* spinner_ = nullptr;
};
