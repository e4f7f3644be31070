#include "app/modules/attempt_engine/store/server_section_clock.h"

#include <QPointer>
#include <QStringList>

#include "app/api_service/api_service.h"
#include "app/modules/attempt_engine/store/attempt_log.h"
#include "app/modules/attempt_engine/store/mcq_session_persistence.h"
#include "app/modules/attempt_engine/store/resume_meta.h"

namespace server_section_clock {

namespace {
// "HH:MM:SS" as seconds; 0 for anything else.
qint64 hmsSeconds(const std::optional<QString>& text) {
    const QStringList parts = text.value_or(QString()).split(QLatin1Char(':'));
    if (parts.size() != 3) return 0;
    bool h = false, m = false, s = false;
    const qint64 seconds = parts[0].toLongLong(&h) * 3600 + parts[1].toLongLong(&m) * 60 + parts[2].toLongLong(&s);
    return h && m && s && seconds > 0 ? seconds : 0;
}
}  // namespace

std::optional<qint64> timeUsed(const QList<GetSectionListModel>& sections) {
    qint64 closed = 0;
    std::optional<qint64> running;
    for (const GetSectionListModel& s : sections) {
        if (s.isCompleteSection.value_or(false)) closed += hmsSeconds(s.timeDuration);
        else if (s.remainingSeconds) running = std::max<qint64>(0, hmsSeconds(s.timeDuration) - *s.remainingSeconds);
    }
    if (!running) return std::nullopt;
    return closed + *running;
}

QCoro::Task<McqSessionState> withServerClock(McqSessionPersistence* store, McqSessionState session) {
    QPointer<McqSessionPersistence> sessions(store);
    const QString examId = session.mockExamId.value_or(QString());
    const QString attemptId = session.userExamId.value_or(QString());
    if (!sessions || session.sessionType != McqSessionType::mock || session.totalTimeLimitSeconds <= 0 ||
        !resume_meta::detectSectionMode(session) || examId.isEmpty() || attemptId.isEmpty())
        co_return session;
    try {
        const ApiService api;
        auto load = api.getSectionLists(examId, attemptId);
        const QList<GetSectionListModel> sections = co_await std::move(load);
        const std::optional<qint64> used = timeUsed(sections);
        if (!sessions || !used || !sessions->takeServerClock(session.sessionId, *used)) co_return session;
        for (const McqSessionState& stored : sessions->listResumable())
            if (stored.sessionId == session.sessionId) co_return stored;
    } catch (const std::exception& e) {
        qCDebug(lcAttempt).noquote() << "server clock of the paused section not read:" << e.what();
    }
    co_return session;
}

}  // namespace server_section_clock
