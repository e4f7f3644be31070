/*
 * Parses an action from a reply's JSON and carries it out for the chip that was tapped. Actions
 * that open a screen are mapped to a route by a function without side effects, and the runner
 * tries that mapping first. What is left is matched by type: two types only show a hint, and two
 * call a service in a background task. Those tasks hold guarded pointers, because the window or
 * the service may be gone before the work ends.
 */
#include "app/modules/tutor/view/duzeri_action_router.h"

#include <QPointer>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/services/coach/brain_service.h"
#include "app/services/flashcards/flashcards_service.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/kit_host.h"

namespace {

// A message without a time of its own stays 4 s.
void duzeriActionSay(QWidget* context, const QString& message, int ms = 4000) {
    startTask(QStringLiteral("tutor action message"), BottomToast::showSnackBar(context, message, AppTokens::ink2(context), ms));
}

}  // namespace

// Missing or null "type" and "display" become empty strings, and an empty type matches no branch
// below. Params keep their order, since they are read by position.
DuzeriAction DuzeriAction::fromJson(const Json& j) {
    DuzeriAction a;
    const Json& type = json_kit::valueAt(j, "type");
    a.type = type.is_null() ? QString() : json_kit::textForm(type);
    for (const Json& p : json_kit::asArray(json_kit::valueAt(j, "params"))) a.params << json_kit::textForm(p);
    const Json& display = json_kit::valueAt(j, "display");
    a.display = display.is_null() ? QString() : json_kit::textForm(display);
    // Only a literal false marks the action unknown; a reply that leaves "known" out keeps it
    // usable.
    a.known = json_kit::valueAt(j, "known") != Json(false);
    return a;
}

// Params are positional, and a short list simply yields fewer arguments: "open_textbook" with
// params "Anatomy" and "3" gives book = Anatomy and chapter = 3, with no "page" key at all.
std::optional<DuzeriActionRoute> duzeriActionRoute(const DuzeriAction& a) {
    const auto at = [&a](int i) -> std::optional<QString> { return i < a.params.size() ? std::optional<QString>(a.params[i]) : std::nullopt; };
    const auto map = [&at](std::initializer_list<std::pair<const char*, int>> keys) {
        QVariantMap m;
        for (const auto& [key, i] : keys)
            if (auto v = at(i)) m.insert(QString::fromLatin1(key), *v);
        return m;
    };
    const QString& t = a.type;
    if (t == QLatin1String("open_textbook")) return DuzeriActionRoute{QStringLiteral("textbooklibrary"), map({{"book", 0}, {"chapter", 1}, {"page", 2}})};
    if (t == QLatin1String("open_notes")) return DuzeriActionRoute{QStringLiteral("notescategory"), map({{"chapter_id", 0}, {"page", 1}})};
    // Unlike the map helper, the search routes insert "initialQuery" even when the param is
    // missing, as an empty text.
    if (t == QLatin1String("open_mcq"))
        return DuzeriActionRoute{QStringLiteral("globalSearch"), {{"preFilter", QStringLiteral("mcq")}, {"initialQuery", at(0).value_or(QString())}}};
    if (t == QLatin1String("open_video")) return DuzeriActionRoute{QStringLiteral("videolectures"), map({{"video_id", 0}, {"timestamp", 1}})};
    if (t == QLatin1String("practice")) return DuzeriActionRoute{QStringLiteral("testcategory"), map({{"topic", 0}, {"count", 1}})};
    // The query is the second param here, so params "12" and "Grand test" search for "Grand test",
    // and a single param gives an empty query.
    if (t == QLatin1String("solve_mock"))
        return DuzeriActionRoute{QStringLiteral("globalSearch"), {{"preFilter", QStringLiteral("mock")}, {"initialQuery", at(1).value_or(QString())}}};
    if (t == QLatin1String("vozaza")) return DuzeriActionRoute{QStringLiteral("brainhome"), map({{"topic", 0}})};
    if (t == QLatin1String("error_book")) return DuzeriActionRoute{QStringLiteral("brainhome"), {}};
    if (t == QLatin1String("open_flashcards")) return DuzeriActionRoute{QStringLiteral("flashcardshome"), map({{"deck_id", 0}})};
    if (t == QLatin1String("open_discussion")) return DuzeriActionRoute{QStringLiteral("discussionHome"), map({{"thread_id", 0}})};
    if (t == QLatin1String("open_search")) return DuzeriActionRoute{QStringLiteral("globalSearch"), {{"initialQuery", at(0).value_or(QString())}}};
    if (t == QLatin1String("open_dashboard")) return DuzeriActionRoute{QStringLiteral("progressScreen"), {}};
    return std::nullopt;
}

// True means the action was recognised and handled, not that it succeeded: a missing service or a
// failed call still returns true and is reported by a message only.
bool runDuzeriAction(QWidget* context, const DuzeriAction& a) {
    if (!a.known || !context) return false;
    if (auto route = duzeriActionRoute(a)) {
        kit_host::openRoute(context, route->route, route->arguments);
        return true;
    }
    // A missing param reads as an empty text here, so one blank test covers both the absent and
    // the empty case.
    const auto at = [&a](int i) { return i < a.params.size() ? a.params[i] : QString(); };
    // The comma runs the message first and then returns the value after it.
    if (a.type == QLatin1String("bookmark")) return duzeriActionSay(context, QStringLiteral("Bookmark this from the question card.")), true;
    if (a.type == QLatin1String("share_progress")) return duzeriActionSay(context, QStringLiteral("Tap your profile to share progress.")), true;
    // The outcome goes to the window's message area, so it shows even after the student has left
    // the chat whose chip started it.
    QPointer<QWidget> place(context->window());
    if (a.type == QLatin1String("add_to_plan")) {
        const QString task = at(0);
        // Trimming serves the test alone; the task is sent with its spaces as they came.
        if (task.trimmed().isEmpty()) return duzeriActionSay(context, QStringLiteral("Missing task description.")), false;
        BrainService* brain = AppScope::find<BrainService>(context);
        if (!brain) return duzeriActionSay(context, QStringLiteral("Plan update failed")), true;
        // The progress note stays 1 s instead of 4 s, as the outcome message follows it.
        duzeriActionSay(context, QStringLiteral("Adding to today's plan…"), 1000);
        QPointer<BrainService> guard(brain);
        startTask(QStringLiteral("tutor adds a plan task"), [place, guard, task]() -> QCoro::Task<void> {
            if (!guard) co_return;
            auto call = guard->addCustomTask(task);
            const bool ok = co_await std::move(call);
            // The window can close while the call is awaited, so place is tested again here;
            // without it the plan task still completes, only unannounced.
            if (place) duzeriActionSay(place, ok ? QStringLiteral("✓ Added to today's plan") : QStringLiteral("Plan update failed"));
        });
        return true;
    }
    if (a.type == QLatin1String("create_vozaza_card")) {
        const QString front = at(0), back = at(1);
        // A card needs both sides, so one blank side stops it before any service is looked up.
        if (front.trimmed().isEmpty() || back.trimmed().isEmpty()) return duzeriActionSay(context, QStringLiteral("Missing card text.")), false;
        FlashcardsService* cards = AppScope::find<FlashcardsService>(context);
        if (!cards) return duzeriActionSay(context, QStringLiteral("Vozaza card save failed")), true;
        duzeriActionSay(context, QStringLiteral("Creating Vozaza card…"), 1000);
        QPointer<FlashcardsService> guard(cards);
        startTask(QStringLiteral("tutor creates a recall card"), [place, guard, front, back]() -> QCoro::Task<void> {
            if (!guard) co_return;
            FlashcardDraft draft;
            draft.front = front;
            draft.back = back;
            draft.deckName = QStringLiteral("From Duzeri");
            draft.topic = QStringLiteral("Duzeri");
            draft.type = QStringLiteral("classic");
            auto call = guard->createCard(draft);
            const std::optional<QString> id = co_await std::move(call);
            // The id is not used further; having one at all is the sign that the card was saved.
            if (place) duzeriActionSay(place, id ? QStringLiteral("✓ Vozaza card created") : QStringLiteral("Vozaza card save failed"));
        });
        return true;
    }
    // Reached by a type that is marked known but has no branch above; nothing is shown to the
    // student.
    return false;
}
