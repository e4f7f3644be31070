#pragma once
// What other modules may use of the dashboard: the home store (profile, watch history,
// notifications, search, blogs). The dashboard itself is reached by the route names "home" and
// "dashboard".
#include "app/modules/dashboard/store/home_store.h"
// The question the home's daily challenge card asks the challenges module.
#include "app/modules/dashboard/store/challenge_resume_check.h"
// The inner pages' top bar and the text size sheet, which the settings pages share.
#include "app/modules/dashboard/view/page_app_bar.h"
#include "app/modules/dashboard/view/text_scale_settings_sheet.h"
