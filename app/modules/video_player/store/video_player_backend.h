#pragma once
#include <QObject>
#include <QSize>
#include <QString>
#include <QCoroTask>

// The platform player the store drives: the host's video plug-in in the program, a fake in
// tests. Calls that fail throw std::runtime_error with the player's message.
class VideoPlayerBackend : public QObject {
    Q_OBJECT
public:
    struct Value {
        bool initialized = false;
        bool playing = false;
        bool buffering = false;
        bool completed = false;
        qint64 positionMs = 0;
        qint64 durationMs = 0;
        QSize size;
        QString error;
    };

    using QObject::QObject;

    // Opens `source` (an http(s) address or a local file path) and completes once its length
    // is known.
    virtual QCoro::Task<void> initialize(QString source, bool hls) = 0;
    virtual QCoro::Task<void> seekTo(qint64 positionMs) = 0;
    virtual QCoro::Task<void> setSpeed(double speed) = 0;
    virtual QCoro::Task<void> play() = 0;
    virtual QCoro::Task<void> pause() = 0;
    const Value& value() const { return value_; }

signals:
    // Any field of the value changed (many times a second while playing).
    void valueChanged();

protected:
    void setValue(const Value& value) {
        value_ = value;
        emit valueChanged();
    }
    Value value_;
};
