/*
 * Asks the exam mode service on each call and stores nothing.
 */
#include "app/shell/exam_key_hold.h"

#include "app/services/platform/exam_mode_service.h"

namespace exam_key_hold {

bool holds() { return ExamModeService::instance().inExam(); }

}  // namespace exam_key_hold
