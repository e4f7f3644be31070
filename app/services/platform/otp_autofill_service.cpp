/*
 * Both calls only set the listening flag and finish without suspending.
 */
#include "app/services/platform/otp_autofill_service.h"

QCoro::Task<void> OtpAutofillService::start() {
    listening_ = true;
    co_return;
}

QCoro::Task<void> OtpAutofillService::stop() {
    listening_ = false;
    co_return;
}
