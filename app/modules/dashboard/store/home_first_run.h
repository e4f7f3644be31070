#pragma once
#include "app/core/app_export.h"
#include "app/services/storage/account_data_registry.h"

// What a student answered on this home's first run: the theme asked once and each tour seen or
// declined. Kept aside for the student at sign-out, so the same student signing in again on this
// home is not walked through it twice, while another student meets it afresh.
class APP_EXPORT HomeFirstRun {
public:
    static AccountData accountData();
};
