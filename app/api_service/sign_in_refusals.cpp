#include "app/api_service/sign_in_refusals.h"

SignInRefusals& SignInRefusals::instance() {
    static SignInRefusals refusals;
    return refusals;
}

void SignInRefusals::report(const QString& tag) { emit refused(tag); }
