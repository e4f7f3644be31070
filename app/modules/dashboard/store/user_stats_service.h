#pragma once
// The profile's four study numbers come from the progress dashboard's counters client, so the
// profile and the dashboard always show the same figures.
#include "app/services/progress/progress_services.h"

using UserStats = progress_records::UserStats;
