#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QObject>
#include <QString>

// The source of one-time codes read automatically (SMS retriever and the like). Every instance
// owns its own stream, `codes`. Desktop systems have no producer: starting and stopping
// complete at once and nothing is emitted unless something calls `deliver`.
class APP_EXPORT OtpAutofillService : public QObject {
    Q_OBJECT
public:
    explicit OtpAutofillService(QObject* parent = nullptr) : QObject(parent) {}

    QCoro::Task<void> start();
    QCoro::Task<void> stop();
    bool listening() const { return listening_; }

    // Hands a code to the listeners (a platform producer; tests).
    void deliver(const QString& code) { emit codes(code); }

signals:
    void codes(const QString& code);

private:
    bool listening_ = false;
};
