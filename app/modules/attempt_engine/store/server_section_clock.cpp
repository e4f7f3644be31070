/*
 * Moves a paused sectioned mock to the place and time the server reports. The section list is
 * fetched, reduced to one state, laid over a copy of the session, and the start time is then
 * shifted so that the elapsed time agrees. The result is handed to the session store and returned.
 * If any step fails, the caller gets the session as it came in, so an offline resume still works
 * from the device's own record.
 */
#include "app/modules/attempt_engine/store/server_section_clock.h"

#include <QPointer>
#include <QStringList>

#include "app/api_service/api_service.h"
#include "app/helpers/clock.h"
#include "app/modules/attempt_engine/store/attempt_log.h"
#include "app/modules/attempt_engine/store/mcq_session_persistence.h"
#include "app/modules/attempt_engine/store/resume_meta.h"

namespace server_section_clock {

namespace {
// "HH:MM:SS" as seconds; 0 for anything else.
qint64 hmsSeconds(const std::optional<QString>& text) {
    // "01:30:00" gives 5400; "90:00" has two parts and gives 0, as does absent text.
    const QStringList parts = text.value_or(QString()).split(QLatin1Char(':'));
    if (parts.size() != 3) return 0;
    bool h = false, m = false, s = false;
    const qint64 seconds = parts[0].toLongLong(&h) * 3600 + parts[1].toLongLong(&m) * 60 + parts[2].toLongLong(&s);
    return h && m && s && seconds > 0 ? seconds : 0;
}
}  // namespace

// With a closed section of 01:00:00 and a running one of 00:30:00 that has 600 s left, the result
// is 3600 + 1200 = 4800.
std::optional<qint64> timeUsed(const QList<GetSectionListModel>& sections) {
    qint64 closed = 0;
    std::optional<qint64> running;
    for (const GetSectionListModel& s : sections) {
        // Clamped at 0, so a remainder longer than the section's limit cannot subtract from the
        // closed sections' time.
        if (s.isCompleteSection.value_or(false)) closed += hmsSeconds(s.timeDuration);
        else if (s.remainingSeconds) running = std::max<qint64>(0, hmsSeconds(s.timeDuration) - *s.remainingSeconds);
    }
    if (!running) return std::nullopt;
    return closed + *running;
}

std::optional<ServerSectionState> stateOf(const QList<GetSectionListModel>& sections) {
    ServerSectionState state;
    std::optional<int> current;
    for (int i = 0; i < sections.size(); ++i) {
        const GetSectionListModel& s = sections[i];
        const QString id = s.sectionId.value_or(QString());
        // One section without an id voids the whole list, since completed sections are recorded
        // and their summaries keyed by id.
        if (id.isEmpty()) return std::nullopt;
        const qint64 answered = s.attempted + s.attemptedMarkedForReview;
        const qint64 total = s.numberOfQuestions.value_or(0);
        state.answered += answered;
        state.total += total;
        if (s.isCompleteSection.value_or(false)) {
            state.usedSeconds += hmsSeconds(s.timeDuration);
            state.completedIds << id;
            state.completedSummaries[id.toStdString()] =
                Json{{"section", s.section.value_or(QString()).toStdString()}, {"answered", answered}, {"total", total}};
        } else if (s.remainingSeconds && !state.running) {
            // A running section takes over as the current one even if an earlier open section was
            // noted: with A closed, B open and C running, the index goes from 1 to 2.
            state.running = true;
            state.usedSeconds += std::max<qint64>(0, hmsSeconds(s.timeDuration) - *s.remainingSeconds);
            current = i;
        } else if (!current) {
            current = i;
        }
    }
    // Has to come before the fallback index, which would be -1 for an empty list.
    if (sections.isEmpty()) return std::nullopt;
    // Every section closed: the mock stands after its last one.
    state.currentIndex = current.value_or(int(sections.size()) - 1);
    state.currentName = QStringLiteral("Section ") + sections[state.currentIndex].section.value_or(QString());
    return state;
}

McqSessionState placedAt(const McqSessionState& session, const ServerSectionState& state) {
    McqSessionState s = session;
    const bool sameSection = session.currentSectionIndex == state.currentIndex;
    s.currentSectionIndex = state.currentIndex;
    s.currentSectionName = state.currentName;
    // The question place survives when the section is unchanged and still running; otherwise the
    // student begins at question 0.
    if (!sameSection || !state.running) s.currentSectionQuestionIndex = 0;
    s.completedSectionIds = state.completedIds;
    s.completedSectionSummaries = state.completedSummaries;
    s.cumulativeAnswered = state.answered;
    // A list without question counts sums to 0, and the total already kept is then left alone.
    if (state.total > 0) s.totalQuestionsAcrossAllSections = state.total;
    return s;
}

QCoro::Task<McqSessionState> withServerClock(McqSessionPersistence* store, McqSessionState session) {
    // The store may be destroyed during the request, so it is held through a guarded pointer and
    // tested again before the result is handed over.
    QPointer<McqSessionPersistence> sessions(store);
    const QString examId = session.mockExamId.value_or(QString());
    const QString attemptId = session.userExamId.value_or(QString());
    // Both ids are needed for the request; untimed sessions, other types and mocks without
    // sections return before any network call.
    if (!sessions || session.sessionType != McqSessionType::mock || session.totalTimeLimitSeconds <= 0 ||
        !resume_meta::detectSectionMode(session) || examId.isEmpty() || attemptId.isEmpty())
        co_return session;
    try {
        const ApiService api;
        auto load = api.getSectionLists(examId, attemptId);
        const QList<GetSectionListModel> sections = co_await std::move(load);
        const std::optional<ServerSectionState> state = stateOf(sections);
        if (!state) co_return session;
        McqSessionState placed = placedAt(session, *state);
        // A running section's clock may have gone on further on this device than the server
        // counts (its time out of reach there); between sections no clock runs, so the closed
        // sections' time is all the mock has used.
        const qint64 nowMs = Clock::nowMs();
        // With 4800 s used on the server and a section running, a device that counts 4000 s has
        // its start moved back to 4800 s ago, while one that counts 5000 s keeps its start.
        if (!state->running || session.startedAt.secondsUntil(IsoInstant::fromMs(nowMs)) < state->usedSeconds)
            placed.startedAt = IsoInstant::fromMs(nowMs - state->usedSeconds * 1000);
        if (sessions) sessions->takeServerPlace(placed);
        co_return placed;
    } catch (const std::exception& e) {
        qCDebug(lcAttempt).noquote() << "server clock of the paused section not read:" << e.what();
    }
    // Reached after an exception; the placing worked on a copy, so this session is unchanged.
    co_return session;
}

}  // namespace server_section_clock
