#pragma once
// The section-wise mock: the one header other modules include.
//
//   SectionExamStore* store = AppScope::of(widget)->get<SectionExamStore>();   // app-wide
//
// Also the rules every section screen shares: the time handed to the next section, the answer
// record of a question and the progress summary kept with the paused session.
#include "app/modules/sectioned_exam/store/section_exam_store.h"
#include "app/modules/sectioned_exam/store/section_progress_rules.h"
// The warm-up the instructions offer, which another module provides.
#include "app/modules/timed_exam/timed_exam.h"
