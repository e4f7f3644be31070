#include "app/core/app_scope.h"
#include "app/core/module_registry.h"
#include "app/modules/tutor/store/duzeri_store.h"
#include "app/modules/tutor/tutor.h"
#include "app/modules/tutor/view/duzeri_chat_screen.h"
#include "app/modules/tutor/view/duzeri_home_screen.h"
#include "app/modules/tutor/view/duzeri_floating_button.h"
#include "app/modules/tutor/view/duzeri_memory_screen.h"
#include "app/modules/tutor/view/duzeri_snippets_screen.h"
#include "app/modules/tutor/view/duzeri_mode_start_screen.h"
#include "app/modules/tutor/view/mistake_debrief_sheet.h"
#include "app/modules/tutor/view/duzeri_proactive_banner.h"
#include "app/modules/tutor/view/duzeri_tutor_entries.h"
#include "app/services/cache/account_reset.h"

namespace tutor_module_detail {

QWidget* chatScreen(const RouteArgs& args) {
    const QString chatId = args.text(QStringLiteral("chat_id"));
    return new DuzeriChatScreen(chatId, args.optModel<DuzeriChat>(QStringLiteral("initial_chat")));
}

std::optional<QString> optionalText(const RouteArgs& args, const QString& key) {
    const std::optional<QString> v = args.has(key) ? std::optional<QString>(RouteArgs::asText(args.map().value(key))) : std::nullopt;
    return v && !v->isEmpty() ? v : std::nullopt;
}

QWidget* questionChat(const RouteArgs& args) {
    return DuzeriChatScreen::forQuestion({args.text(QStringLiteral("question_id")), optionalText(args, QStringLiteral("exam_id")),
                                          optionalText(args, QStringLiteral("user_exam_id"))});
}

QWidget* mistakeDebrief(const RouteArgs& args) {
    DuzeriDebriefRequest r;
    r.questionId = args.text(QStringLiteral("question_id"));
    r.selectedOption = args.text(QStringLiteral("selected_option"));
    r.correctOption = optionalText(args, QStringLiteral("correct_option"));
    r.examId = optionalText(args, QStringLiteral("exam_id"));
    r.userExamId = optionalText(args, QStringLiteral("user_exam_id"));
    r.examType = optionalText(args, QStringLiteral("exam_type")).value_or(QStringLiteral("practice"));
    return new MistakeDebriefSheet(r);
}

// The home, with the chat about a context when the arguments name one.
QWidget* home(const RouteArgs& args) {
    auto* screen = new DuzeriHomeScreen;
    if (const std::optional<QString> kind = optionalText(args, QStringLiteral("context_kind"))) {
        DuzeriNewChat chat;
        chat.contextKind = *kind;
        chat.title = optionalText(args, QStringLiteral("title"));
        chat.challengeResultId = optionalText(args, QStringLiteral("challenge_result_id"));
        chat.questionId = optionalText(args, QStringLiteral("question_id"));
        chat.examId = optionalText(args, QStringLiteral("exam_id"));
        chat.userExamId = optionalText(args, QStringLiteral("user_exam_id"));
        chat.topicName = optionalText(args, QStringLiteral("topic_name"));
        screen->startChatOnShow(std::move(chat));
    }
    return screen;
}

}  // namespace tutor_module_detail

namespace tutor_module {

void registerModule(ModuleRegistry& registry) {
    registry.addStore<DuzeriStore>(QStringLiteral("DuzeriStore"), [](AppScope&) {
        auto* store = new DuzeriStore();
        // Another student's chats, memory and quota never show after a sign-out.
        AccountReset::watch(store, [store] { store->clearAll(); });
        return store;
    });
    // The solution bar's "Ask Duzeri" and mistake debrief, for modules that link none of the tutor.
    registry.addStore<TutorEntries>(QStringLiteral("TutorEntries"), [](AppScope&) -> TutorEntries* { return new DuzeriTutorEntries; });
    registry.addRoutes({
        RouteRow{tutor::kHomeRoute, ArgumentShape::any, RouteTransition::slide, true, &tutor_module_detail::home, {}},
        // Without a "chat_id" the request fails (no chat to open).
        RouteRow{tutor::kChatRoute, ArgumentShape::mapOrNone, RouteTransition::slide, true, &tutor_module_detail::chatScreen,
                 [](const RouteArgs& args) { (void)args.text(QStringLiteral("chat_id")); }},
        // The Ask button a screen lays over itself: map keys "bottom" and "right" (its default
        // distance from those edges); the caller makes it a child of the screen. Or, with
        // "always_expanded" true, the wide button alone, which the screen places.
        RouteRow{tutor::kAskButtonRoute, ArgumentShape::mapOrNone, RouteTransition::slide, false,
                 [](const RouteArgs& args) -> QWidget* {
                     // "always_expanded": true gives the bare wide button for a screen that places it itself.
                     if (args.optBoolean(QStringLiteral("always_expanded")).value_or(false))
                         return new DuzeriFloatingButton(true);
                     return new DuzeriAware(int(args.optInteger(QStringLiteral("bottom")).value_or(130)),
                                            int(args.optInteger(QStringLiteral("right")).value_or(16)));
                 },
                 {}},
        // Map keys "mode_id" (default "mnemonic") and "mode_label" (default "Mode"), as text.
        RouteRow{QStringLiteral("duzeriModeStart"), ArgumentShape::mapOrNone, RouteTransition::slide, true,
                 [](const RouteArgs& args) -> QWidget* {
                     const auto text = [&args](const QString& key, const QString& fallback) {
                         return args.has(key) ? RouteArgs::asText(args.map().value(key)) : fallback;
                     };
                     return new DuzeriModeStartScreen(text(QStringLiteral("mode_id"), QStringLiteral("mnemonic")),
                                                      text(QStringLiteral("mode_label"), QStringLiteral("Mode")));
                 },
                 {}},
        RouteRow{tutor::kQuestionChatRoute, ArgumentShape::map, RouteTransition::slide, true, &tutor_module_detail::questionChat,
                 [](const RouteArgs& args) { (void)args.text(QStringLiteral("question_id")); }},
        RouteRow{tutor::kMistakeDebriefRoute, ArgumentShape::map, RouteTransition::slide, false, &tutor_module_detail::mistakeDebrief, {}},
        // The row of the tutor's proactive moments for a home (hidden when there are none).
        RouteRow{tutor::kMomentsBannerRoute, ArgumentShape::any, RouteTransition::slide, false,
                 [](const RouteArgs&) -> QWidget* { return new DuzeriProactiveBanner; }, {}},
        RouteRow{QStringLiteral("duzeriMemory"), ArgumentShape::none, RouteTransition::slide, true,
                 [](const RouteArgs&) -> QWidget* { return new DuzeriMemoryScreen; }, {}},
        RouteRow{QStringLiteral("duzeriSnippets"), ArgumentShape::none, RouteTransition::slide, true,
                 [](const RouteArgs&) -> QWidget* { return new DuzeriSnippetsScreen; }, {}},
    });
}

}  // namespace tutor_module
