#pragma once
// What other modules may use of the AI tutor: its route names and the chat record carried in
// route arguments.
#include <QCoroTask>
#include <QMetaType>
#include <QString>
#include <QVariantMap>
#include <optional>

#include "app/core/task_starter.h"
#include "app/shell/overlays.h"
#include "app/shell/routes.h"
#include "app/widgets/kit_host.h"

#include "app/models/duzeri_models.h"

Q_DECLARE_METATYPE(DuzeriChat)

namespace tutor {
// The tutor's home (the dashboard's tutor tab); no arguments, or a map that starts a chat about
// a context and opens it in the home: keys "context_kind" (required for a start), "title",
// "challenge_result_id", "question_id", "exam_id", "user_exam_id", "topic_name".
inline const QString kHomeRoute = QStringLiteral("duzeriHome");
// One chat: map keys "chat_id" (text, required) and "initial_chat" (a DuzeriChat, optional).
inline const QString kChatRoute = QStringLiteral("duzeriChat");
// The floating Ask button with the screen's context (build it with Routes::buildPage and make it
// a child of the screen): map keys "bottom" and "right", its default distance from those edges.
inline const QString kAskButtonRoute = QStringLiteral("duzeriAskButton");
// The chat about one multiple-choice question (the newest on it, else a new one): map keys
// "question_id" (required), "exam_id", "user_exam_id".
inline const QString kQuestionChatRoute = QStringLiteral("duzeriQuestionChat");
// The content of the mistake-debrief sheet: map keys "question_id", "selected_option" (required),
// "correct_option", "exam_id", "user_exam_id", "exam_type" (default "practice").
inline const QString kMistakeDebriefRoute = QStringLiteral("duzeriMistakeDebrief");

// The tutor's proactive moments, a row a home shows among its own (build it with
// Routes::buildPage; it hides itself when there is nothing to show).
inline const QString kMomentsBannerRoute = QStringLiteral("duzeriMomentsBanner");

// "Ask Duzeri" under a solved question: opens the tutor's chat about it.
inline void openAskDuzeri(QWidget* context, const QString& questionId, const std::optional<QString>& examId = std::nullopt,
                          const std::optional<QString>& userExamId = std::nullopt) {
    QVariantMap args{{QStringLiteral("question_id"), questionId}};
    if (examId) args.insert(QStringLiteral("exam_id"), *examId);
    if (userExamId) args.insert(QStringLiteral("user_exam_id"), *userExamId);
    kit_host::openRoute(context, kQuestionChatRoute, args);
}

// Opens the tutor's home with a new chat about `contextKind` (for example "challenge_result")
// titled `title`; `ids` adds the keys of kHomeRoute that name what the chat is about. The home
// opens also when the chat cannot be started (then it shows its start list).
inline void startChatWithContext(QWidget* context, const QString& contextKind, const QString& title, QVariantMap ids = {}) {
    ids.insert(QStringLiteral("context_kind"), contextKind);
    ids.insert(QStringLiteral("title"), title);
    kit_host::openRoute(context, kHomeRoute, ids);
}

// The tutor's explanation of one wrong answer, in a sheet over `context`.
inline void showMistakeDebrief(QWidget* context, const QVariantMap& args) {
    QWidget* sheet = Routes::buildPage(kMistakeDebriefRoute, args);
    if (!sheet || !context) return;
    startTask(QStringLiteral("tutor mistake debrief"), [context, sheet]() -> QCoro::Task<void> {
        auto shown = Overlays::showSheet(context, sheet);
        co_await std::move(shown);
    });
}
}  // namespace tutor
