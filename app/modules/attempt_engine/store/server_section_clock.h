#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QList>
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

// The stored sectioned mock `session` after it has taken the server's clock (as
// McqSessionPersistence::takeServerClock does); as it was for any other session or when the
// server cannot be asked.
APP_EXPORT QCoro::Task<McqSessionState> withServerClock(McqSessionPersistence* sessions, McqSessionState session);

}  // namespace server_section_clock
