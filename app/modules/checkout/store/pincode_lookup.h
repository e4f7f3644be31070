#pragma once
#include <QObject>
#include <QString>
#include <QCoroTask>
#include <functional>
#include <optional>

#include "app/api_service/checkout_api.h"

// The address form's PIN-code lookup: 600 ms after the last change to a six-digit code it asks
// the public lookup once for that code (a code is never asked twice in a row, whatever the
// outcome) and reports the place found. Every failure is silent. Times run on `Clock`.
class PincodeLookup : public QObject {
    Q_OBJECT
public:
    using Fetch = std::function<QCoro::Task<std::optional<PincodePlace>>(QString pincode)>;
    static constexpr qint64 kPauseMs = 600;

    // `fetch`: how a code is looked up (the public lookup through CheckoutApi when none).
    explicit PincodeLookup(Fetch fetch = {}, QObject* parent = nullptr);

    // The PIN field's text changed.
    void textChanged(const QString& text);
    // The code asked last ("" before the first request).
    const QString& lastLookedUp() const { return last_; }
    // Forgets the pending request (the form closed); a late reply is dropped.
    void cancel();

signals:
    void placeFound(const QString& district, const QString& state);

private:
    QCoro::Task<void> lookUp(QString pincode, int generation);

    Fetch fetch_;
    QString last_;
    int generation_ = 0;
    bool cancelled_ = false;
};
