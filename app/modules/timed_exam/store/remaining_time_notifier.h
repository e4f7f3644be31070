#pragma once
#include <QMetaType>
#include <QObject>
#include <memory>

// The time left of a classic timed test, in whole seconds, observable. A screen that opens
// another at a chosen question hands its holder over, and the new screen starts its own
// countdown from the holder's value. Released, it keeps its last value and tells no one.
class RemainingTimeNotifier : public QObject {
    Q_OBJECT
public:
    explicit RemainingTimeNotifier(qint64 seconds, QObject* parent = nullptr) : QObject(parent), seconds_(seconds) {}

    qint64 seconds() const { return seconds_; }
    // Changes the value and, unless released, tells the listeners.
    void setSeconds(qint64 seconds);
    // No more notifications; the value stays readable.
    void release();
    bool isReleased() const { return released_; }

signals:
    void changed(qint64 seconds);

private:
    qint64 seconds_;
    bool released_ = false;
};

using RemainingTimeHolder = std::shared_ptr<RemainingTimeNotifier>;
QT_DECL_METATYPE_EXTERN(RemainingTimeHolder, )
