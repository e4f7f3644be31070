/*
 * Holds one process-wide exam flag and asks the host to keep the screen awake while an exam runs.
 * Entering and leaving both change the flag and emit the signal before the wake lock is awaited,
 * so listeners never wait for the host.
 */
#include "app/services/platform/exam_mode_service.h"

#include "engine/channel_names.h"
#include "engine/method_channel.h"

namespace {

// The host's wake-lock channel: "toggle" {"enable": bool}. A machine without it answers with an
// error, which the callers ignore.
QCoro::Task<void> channelWakeLock(bool keepAwake) {
    const engine::MethodChannel channel(QString::fromLatin1(engine::channels::kWakeLock));
    auto call = channel.invoke(QStringLiteral("toggle"), QVariantMap{{QStringLiteral("enable"), keepAwake}});
    co_await std::move(call);
}

}  // namespace

ExamModeService& ExamModeService::instance() {
    static auto* service = new ExamModeService;
    return *service;
}

ExamModeService::ExamModeService() : wakeLock_(&channelWakeLock) {}

void ExamModeService::setExamMode(bool on) {
    // An unchanged value emits nothing; a second enter therefore stays silent here, though it
    // still requests the wake lock again.
    if (examMode_ == on) return;
    examMode_ = on;
    emit examModeChanged(on);
}

QCoro::Task<void> ExamModeService::enter() {
    setExamMode(true);
    try {
        auto lock = wakeLock_(true);
        co_await std::move(lock);
    } catch (...) {
    }
}

QCoro::Task<void> ExamModeService::exit() {
    setExamMode(false);
    try {
        auto lock = wakeLock_(false);
        co_await std::move(lock);
    } catch (...) {
    }
}
