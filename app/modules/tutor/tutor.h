#pragma once
// What other modules may use of the AI tutor: its route names (the module loads on first use)
// and the chat record carried in route arguments.
#include <QMetaType>
#include <QString>

#include "app/models/duzeri_models.h"

Q_DECLARE_METATYPE(DuzeriChat)

namespace tutor {
// The tutor's home (the dashboard's tutor tab); no arguments.
inline const QString kHomeRoute = QStringLiteral("duzeriHome");
// One chat: map keys "chat_id" (text, required) and "initial_chat" (a DuzeriChat, optional).
inline const QString kChatRoute = QStringLiteral("duzeriChat");
// The floating Ask button with the screen's context (build it with Routes::buildPage and make it
// a child of the screen): map keys "bottom" and "right", its default distance from those edges.
inline const QString kAskButtonRoute = QStringLiteral("duzeriAskButton");
}  // namespace tutor
