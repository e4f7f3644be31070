#include "app/modules/checkout/store/pincode_lookup.h"

#include <QPointer>

#include "app/core/task_starter.h"
#include "app/helpers/clock.h"
#include "app/modules/checkout/store/checkout_settings.h"

PincodeLookup::PincodeLookup(Fetch fetch, QObject* parent) : QObject(parent), fetch_(std::move(fetch)) {
    if (!fetch_)
        fetch_ = [](QString pincode) -> QCoro::Task<std::optional<PincodePlace>> {
            const CheckoutApi api;
            auto call = api.lookupPincode(CheckoutSettings::pincodeLookupRoot(), pincode);
            co_return co_await std::move(call);
        };
}

void PincodeLookup::textChanged(const QString& text) {
    const QString pin = text.trimmed();
    const int generation = ++generation_;  // cancels the pending pause
    if (pin.size() != 6 || pin == last_) return;
    Clock::singleShot(kPauseMs, this, [this, pin, generation] {
        if (generation != generation_) return;
        // Recorded before the request, so the same code is not asked again even when it fails.
        last_ = pin;
        startTask(QStringLiteral("pincode lookup"), lookUp(pin, generation));
    });
}

void PincodeLookup::cancel() {
    ++generation_;
    cancelled_ = true;
}

QCoro::Task<void> PincodeLookup::lookUp(QString pincode, int) {
    QPointer<PincodeLookup> self(this);
    std::optional<PincodePlace> place;
    try {
        auto call = fetch_(pincode);
        place = co_await std::move(call);
    } catch (const std::exception&) {
        co_return;
    }
    // A newer keystroke does not void this reply (both replies only fill empty fields); a
    // closed form does.
    if (!self || !place || cancelled_) co_return;
    emit placeFound(place->city, place->state);
}
