#include "app/modules/custom_module_hub/store/paused_session_scan.h"

bool PausedSessionScan::belongsTo(const McqSessionState& session, const QString& moduleId) {
    // An empty id would be "contained" in every text.
    if (moduleId.isEmpty()) return false;
    if (session.customModuleId == moduleId) return true;
    // The module's test sat in the classic timed screen is kept under the module as its exam.
    if (session.mockExamId == moduleId) return true;
    if (session.userExamId && session.userExamId->contains(moduleId)) return true;
    return session.paperJson && session.paperJson->contains(moduleId);
}

bool PausedSessionScan::isTimed(const McqSessionState& s) {
    return s.sessionType == McqSessionType::customTest || s.sessionType == McqSessionType::test ||
           (s.sessionType == McqSessionType::practice && !s.examType.value_or(QString()).isEmpty());
}

PausedSessionScan PausedSessionScan::pick(const QList<McqSessionState>& resumable, const QString& moduleId) {
    PausedSessionScan scan;
    for (const McqSessionState& s : resumable) {
        if (!belongsTo(s, moduleId)) continue;
        if (isTimed(s) && !scan.test) scan.test = s;
        if (s.sessionType == McqSessionType::customPractice && !scan.practice) scan.practice = s;
    }
    return scan;
}
