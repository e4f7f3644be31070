#include "app/services/platform/exam_mode_service.h"

ExamModeService& ExamModeService::instance() {
    static auto* service = new ExamModeService;
    return *service;
}

void ExamModeService::setExamMode(bool on) {
    if (examMode_ == on) return;
    examMode_ = on;
    emit examModeChanged(on);
}
