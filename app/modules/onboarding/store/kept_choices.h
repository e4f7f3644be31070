#pragma once
#include "app/services/storage/account_data_registry.h"

// The answers a student gave once on this home and expects to keep: the first run, the theme
// question and the theme chosen, every tour and intro seen or declined (for good, or for now, with the count of runs that tells
// when "Not now" has rested long enough). The
// sign-out clears every preference, so these are declared as the student's own: copied aside
// for the leaving student and given back at that student's next sign-in (another student
// starts fresh).
class KeptChoices {
public:
    static AccountData accountData();
    // Declares them to the sign-out (once per run is enough; a repeat replaces it).
    static void declare();
};
