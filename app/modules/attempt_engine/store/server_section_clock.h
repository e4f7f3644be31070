#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QList>
#include <QStringList>
#include <optional>

#include "app/models/get_section_list_model.h"
#include "app/modules/attempt_engine/store/mcq_session_state.h"

class McqSessionPersistence;

// A strict sectioned mock runs on the server's clock: the server ends its sections. What the
// device keeps of its time (the session's start) can fall behind that clock while the program is
// closed, and then the launch prompt and the paused cards would tell more time than the exam
// gives. These read the server's clock into the kept session before it is offered.
namespace server_section_clock {

// The mock's time used by the server's clock: its closed sections whole, and the running one's
// limit less what the server says is left of it. None when the server names no running
// section's time left.
APP_EXPORT std::optional<qint64> timeUsed(const QList<GetSectionListModel>& sections);

// Where the mock stands by the server's list: the sections it has closed, the one the student is
// in (the running one, else the first not yet closed, which the student starts next) and the
// answers it holds. A section the server closed while the program was away is over, whatever the
// device last saw: the place and the counts come from here.
struct APP_EXPORT ServerSectionState {
    qint64 usedSeconds = 0;  // the closed sections whole and what the running one has spent
    bool running = false;    // the current section's clock is going on the server
    int currentIndex = 0;
    QString currentName;  // "Section Nephrology"
    qint64 answered = 0;
    qint64 total = 0;
    QStringList completedIds;
    Json completedSummaries = Json::object();  // section id → {"section", "answered", "total"}
};
// None when the list is empty or names no section ids.
APP_EXPORT std::optional<ServerSectionState> stateOf(const QList<GetSectionListModel>& sections);
// `session` moved to the place `state` gives. Its question place stays only while it is still
// in the section it was left in; a section it had not reached opens at its first question.
APP_EXPORT McqSessionState placedAt(const McqSessionState& session, const ServerSectionState& state);

// The stored sectioned mock `session` after it has taken the server's clock (as
// McqSessionPersistence::takeServerClock does); as it was for any other session or when the
// server cannot be asked.
APP_EXPORT QCoro::Task<McqSessionState> withServerClock(McqSessionPersistence* sessions, McqSessionState session);

}  // namespace server_section_clock
