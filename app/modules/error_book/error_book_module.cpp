/*
 * Connects the error book to the app: it registers the book's service, the warm-up provider and
 * the routes by which other modules open its screens. Each route's builder turns loosely typed
 * arguments into a screen, filling in defaults for missing keys. The service is wired to the
 * search index, the bookmark service and the account reset as it is made, so its users get it
 * complete. The attempt counts bypass the routes and ask the service found from the caller's
 * widget.
 */
#include "app/core/app_scope.h"
#include "app/core/module_registry.h"
#include "app/modules/error_book/error_book.h"
#include "app/modules/error_book/store/error_book_service.h"
#include "app/modules/error_book/view/error_book_home_summary.h"
#include "app/modules/error_book/view/error_book_screen.h"
#include "app/modules/error_book/view/error_context_banner.h"
#include "app/modules/error_book/view/review_mode_screen.h"
#include "app/modules/error_book/view/scope_picker_sheet.h"
#include "app/modules/error_book/view/error_book_warmup_provider.h"
#include "app/modules/error_book/view/quiz_me_screen.h"
#include "app/services/bookmarks/unified_bookmarks_service.h"
#include "app/services/cache/account_reset.h"
#include "app/services/search/offline_search_index.h"

#include <QLoggingCategory>
#include <QPointer>

Q_LOGGING_CATEGORY(lcErrorBookModule, "pelskora.error_book")

QCoro::Task<std::optional<ErrorBookEntryPoints::AttemptCounts>> ErrorBookEntryPoints::attemptCounts(QWidget* context, QString userExamId) {
    // A null context gives a null service and so ends in "no counts" below, without a lookup.
    QPointer<ErrorBookService> service = context ? AppScope::find<ErrorBookService>(context) : nullptr;
    // An empty token means signed out. All three checks run before the request, so none is sent
    // without an account or an attempt id.
    if (!service || userExamId.isEmpty() || service->token().isEmpty()) co_return std::nullopt;
    auto asked = service->summary(ScopeKind::singleMock, std::move(userExamId));
    // Nothing after this wait uses the context or the service, so either may be gone by the time
    // the summary arrives.
    const std::optional<ErrorBookSummary> summary = co_await std::move(asked);
    if (!summary) co_return std::nullopt;
    co_return AttemptCounts{summary->active, summary->graduated};
}

namespace error_book_module_detail {

// The home opens the book with its scope alone: every other key may be missing.
QString argText(const RouteArgs& args, const QString& key) { return args.optText(key).value_or(QString()); }

// Unknown or missing text falls through to the whole book, so a route opened without a scope still
// works. The match is exact and case-sensitive.
ScopeKind scopeOf(const QString& wire) {
    if (wire == QLatin1String("mock")) return ScopeKind::singleMock;
    if (wire == QLatin1String("series")) return ScopeKind::series;
    return ScopeKind::all;
}

// Reads the keys that the entry points in error_book.h send; with no arguments at all it opens the
// whole book under its default title.
QWidget* bookScreen(const RouteArgs& args) {
    ErrorBookStore::Args a;
    a.scope = scopeOf(argText(args, QStringLiteral("scope")));
    // An id sent along with the whole-book scope is dropped, so the store never gets a scope of
    // "all" narrowed by a stray id.
    a.scopeId = a.scope == ScopeKind::all ? QString() : argText(args, QStringLiteral("scopeId"));
    const QString title = argText(args, QStringLiteral("title"));
    a.title = title.isEmpty() ? QStringLiteral("All my mistakes") : title;
    a.categoryId = argText(args, QStringLiteral("categoryId"));
    // The flag alone is not enough: with "showScopeToggle" true but no category id there is no
    // series to switch to, and the toggle stays hidden. A missing flag counts as false.
    a.showScopeToggle = args.optBoolean(QStringLiteral("showScopeToggle")).value_or(false) && !a.categoryId.isEmpty();
    return new ErrorBookScreen(nullptr, a);
}

// The book as another device hands it over: "scopeKind", "scopeId", "subtitle" (the title) and
// "showScopeSwitch".
QWidget* handedOverBook(const RouteArgs& args) {
    ErrorBookStore::Args a;
    // The scope texts are the same as for the book's own route; only the key names differ. A
    // handoff of "mock" with an id opens that one attempt.
    a.scope = scopeOf(argText(args, QStringLiteral("scopeKind")));
    a.scopeId = a.scope == ScopeKind::all ? QString() : argText(args, QStringLiteral("scopeId"));
    const QString title = argText(args, QStringLiteral("subtitle"));
    a.title = title.isEmpty() ? QStringLiteral("All my mistakes") : title;
    a.showScopeToggle = false;  // the other device's series is not known here
    return new ErrorBookScreen(nullptr, a);
}

// Quiz-Me on the 25 most urgent active errors of a scope.
QWidget* quizMeOnErrors(const RouteArgs& args) {
    const ScopeKind scope = scopeOf(argText(args, QStringLiteral("scope")));
    const QString scopeId = argText(args, QStringLiteral("scopeId"));
    auto* screen = new QuizMeScreen(nullptr, QuizMeScreen::Loader{}, QStringLiteral("Retake errors · ") + argText(args, QStringLiteral("title")));
    // Set after construction because the loader needs the screen's own pointer, to ask it for the
    // service when the load runs.
    screen->setLoader([screen, scope, scopeId]() -> QCoro::Task<QList<ErrorBookEntry>> {
        QPointer<QuizMeScreen> guard(screen);
        ErrorBookService* service = guard ? guard->service() : nullptr;
        // Without a service the quiz gets an empty list, not an error.
        if (!service) co_return QList<ErrorBookEntry>{};
        // The limit, the priority order and the "active" filter are all part of the request; the
        // entries are passed on in the order they come back.
        auto call = service->list(25, scope, scopeId, SortKind::priority, QStringLiteral("active"));
        // Only the result is read after this wait, so the coroutine does not touch the screen or
        // the service again.
        const ErrorBookListResult result = co_await std::move(call);
        co_return result.entries;
    });
    return screen;
}

// The book's questions join the offline label index, and its bookmark goes through the MCQ
// toggle of the bookmark services, both of the app scope.
void connectBookmarkServices(ErrorBookService& service, AppScope& scope) {
    // Held weakly, as is the bookmark service below: the callbacks stay with the book's service
    // and check that their target still exists on each call.
    QPointer<OfflineSearchIndex> index = scope.get<OfflineSearchIndex>();
    service.setSearchIndexer([index](const QList<ErrorBookSearchRow>& rows) {
        if (!index) return;
        // The rows are converted first and written as one batch, so the index gets a single call
        // however many questions there are.
        QList<Json> records;
        for (const ErrorBookSearchRow& row : rows)
            records.append(Json{{"kind", row.kind.toStdString()}, {"label", row.label.toStdString()},
                                {"ref_id", row.refId.toStdString()}, {"deep_link", row.deepLink.toStdString()}});
        try {
            // An exception stops here with a warning. The index only helps search, so failing to
            // write it must not break the caller that was handling the questions.
            index->upsertBatch(records);
        } catch (const std::exception& e) {
            qCWarning(lcErrorBookModule) << "offline label index not written:" << e.what();
        }
    });
    QPointer<UnifiedBookmarksService> bookmarks = scope.get<UnifiedBookmarksService>();
    // The ids are taken by value and moved on, so they do not depend on the caller's strings while
    // the toggle is pending.
    service.setBookmarkToggle([bookmarks](QString examId, QString questionId) -> QCoro::Task<ErrorBookBookmark> {
        if (!bookmarks) co_return ErrorBookBookmark::refused;
        auto toggled = bookmarks->toggleMcqBookmark(std::move(examId), true, std::move(questionId));
        const BookmarkToggleStatus status = co_await std::move(toggled);
        // Queued is kept apart from done, so the book can tell a bookmark that is waiting from one
        // that was taken. A failure leaves the switch and ends as refused, the same answer as when
        // the bookmark service is gone.
        switch (status) {
        case BookmarkToggleStatus::done: co_return ErrorBookBookmark::taken;
        case BookmarkToggleStatus::queued: co_return ErrorBookBookmark::queued;
        case BookmarkToggleStatus::failed: break;
        }
        co_return ErrorBookBookmark::refused;
    });
}

}  // namespace error_book_module_detail

namespace error_book_module {

// Store factories are only handed over here; each builds its object when it is called with a
// scope. Route names come from error_book.h, so the entry points and this table cannot drift
// apart.
void registerModule(ModuleRegistry& registry) {
    using namespace error_book_module_detail;
    registry.addStore<ErrorBookService>(QStringLiteral("ErrorBookService"), [](AppScope& scope) {
        auto* service = new ErrorBookService();
        // The batch-check memo is the signed-in student's: it goes when they do.
        AccountReset::watch(service, [service] { service->clearAll(); });
        // Done before the service is returned, so whoever gets it from the scope finds both
        // callbacks in place.
        connectBookmarkServices(*service, scope);
        return service;
    });
    // The section-wise mock's instructions offer the warm-up once this module is loaded.
    registry.addStore<SectionWarmupProvider>(QStringLiteral("SectionWarmupProvider"), [](AppScope& scope) -> SectionWarmupProvider* {
        // Takes the service from the same scope, so the warm-up and the book's screens share one.
        // The lambda's return type is the base class because the store is registered under it.
        return new ErrorBookWarmupProvider(scope.get<ErrorBookService>());
    });
    // Full screens slide in, while the card, banner and picker appear at once because they are
    // placed inside something else. Only review mode insists on a map, and only its row fills the
    // last field, with a function that reads the bundle and discards it.
    registry.addRoutes({
        RouteRow{error_book::kBookRoute, ArgumentShape::any, RouteTransition::slide, true, [](const RouteArgs& args) { return bookScreen(args); }, {}},
        RouteRow{error_book::kHandoffRoute, ArgumentShape::any, RouteTransition::slide, true,
                 [](const RouteArgs& args) { return handedOverBook(args); }, {}},
        RouteRow{error_book::kQuizMeRoute, ArgumentShape::any, RouteTransition::slide, true,
                 [](const RouteArgs& args) { return quizMeOnErrors(args); }, {}},
        // Built in place by the home and beside solved questions, never pushed.
        RouteRow{error_book::kHomeCardRoute, ArgumentShape::any, RouteTransition::instant, false,
                 [](const RouteArgs&) -> QWidget* { return new ErrorBookHomeCard; }, {}},
        RouteRow{error_book::kContextBannerRoute, ArgumentShape::any, RouteTransition::instant, false,
                 [](const RouteArgs& args) -> QWidget* {
                     // When "holdRoom" is missing it counts as true; a caller has to send false to
                     // turn it off.
                     return new ErrorContextBanner(argText(args, QStringLiteral("questionId")), nullptr, nullptr,
                                                   args.optBoolean(QStringLiteral("holdRoom")).value_or(true));
                 }, {}},
        RouteRow{error_book::kReviewModeRoute, ArgumentShape::map, RouteTransition::slide, true,
                 [](const RouteArgs& args) -> QWidget* {
                     // The attempt id and title come from the bundle itself, so the caller passes
                     // one argument and they cannot disagree with it.
                     const auto bundle = args.model<SolutionReviewBundle>(QStringLiteral("bundle"));
                     return new ReviewModeScreen(bundle, bundle.userExamId, bundle.examTitle);
                 },
                 [](const RouteArgs& args) { args.model<SolutionReviewBundle>(QStringLiteral("bundle")); }},
        RouteRow{error_book::kScopePickerRoute, ArgumentShape::any, RouteTransition::instant, false,
                 [](const RouteArgs& args) -> QWidget* { return new ScopePickerSheet(ScopePickerSheet::Input::fromMap(args.map())); }, {}},
    });
}

}  // namespace error_book_module
