#pragma once
// What other modules may use of the test store: `TestCategoryStore`, the app-wide store of the MCQ
// catalogue and of every attempt kind (papers, user exams, answers, palettes, reports, analyses,
// practice answer batching). Reach it with `AppScope::of(widget)->get<TestCategoryStore>()`, call
// an intent and redraw on `changed(field)` / the loading signals.
#include "app/modules/test_store/store/test_category_store.h"
