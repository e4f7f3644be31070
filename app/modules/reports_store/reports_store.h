#pragma once
// What other modules may use of the reports store: `ReportsCategoryStore`, the app-wide store of
// the report levels, the solution rows of every attempt kind, merit and rank lists, the mock's
// topic-wise, strength and trend reports, and the question-level notes, bookmarks, queries and
// AI explanations. Reach it with `AppScope::of(widget)->get<ReportsCategoryStore>()`, call an
// action and redraw on `changed(field)` / `isLoadingChanged`.
#include "app/modules/reports_store/store/reports_category_store.h"
