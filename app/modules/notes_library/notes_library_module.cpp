/*
 * Joins the notes library to the rest of the app. registerModule() gives the registry a factory
 * for the catalogue store and a table of routes, whose builders turn route arguments into screens.
 * The store opens a screen through the Host callback made here, which finds a navigator from the
 * object an action began at and pushes the route by name.
 */
#include <QPointer>
#include <QWidget>

#include "app/core/module_registry.h"
#include "app/core/route_row.h"
#include "app/core/task_starter.h"
#include "app/helpers/navigator_key.h"
#include "app/modules/notes_library/notes_library.h"
#include "app/modules/notes_library/view/notes_browse_screen.h"
#include "app/modules/notes_library/view/notes_daily_review_screen.h"
#include "app/modules/notes_library/view/notes_home_screen.h"
#include "app/modules/notes_library/view/notes_topic_list_screen.h"
#include "app/modules/notes_library/view/offline_notes_list.h"
#include "app/modules/notes_library/view/older_notes_page.h"
#include "app/modules/notes_library/view/srs_settings_screen.h"
#include "app/services/cache/account_reset.h"
#include "app/shell/navigator.h"

namespace notes_library_module_detail {

// The widget an action was started from, or the app's navigator when the caller gave none (or
// its screen has closed since).
QWidget* notesPlaceFor(QObject* context) {
    // qobject_cast gives null both for a null context and for an object that is not a widget, so
    // either case falls through to the app's navigator key. That result can be null too, and the
    // caller checks for it.
    if (auto* widget = qobject_cast<QWidget*>(context)) return widget;
    return qobject_cast<QWidget*>(appNavigatorKey().currentContext());
}

NotesCategoryStore::Host notesStoreHost() {
    NotesCategoryStore::Host host;
    host.openRoute = [](QObject* context, const QString& route) {
        QWidget* place = notesPlaceFor(context);
        Navigator* navigator = place ? Navigator::of(place) : nullptr;
        // With no navigator to be found the request is dropped without a message to the store.
        if (!navigator) return;
        // The task keeps a guarded pointer because the navigator may be destroyed before the task
        // gets to run; the check inside then ends it quietly.
        QPointer<Navigator> guard(navigator);
        // startTask() is handed the lambda itself, not a task it returned. The captures of a
        // coroutine lambda live in the lambda object and not in the coroutine frame, so calling it
        // on the spot as a temporary could leave the coroutine with dead captures after its first
        // suspension.
        startTask(QStringLiteral("notes store opens ") + route, [guard, route]() -> QCoro::Task<void> {
            if (!guard) co_return;
            auto push = guard->pushNamed(route);
            co_await std::move(push);
        });
    };
    return host;
}

}  // namespace notes_library_module_detail

namespace notes_library_module {

void registerModule(ModuleRegistry& registry) {
    registry.addStore<NotesCategoryStore>(QStringLiteral("NotesCategoryStore"), [](AppScope&) {
        // The store receives its way of opening routes when it is made. The reset callback below
        // captures this raw pointer, so it must not run once the store is gone.
        auto* store = new NotesCategoryStore(notes_library_module_detail::notesStoreHost());
        // One student's reading status never shows to the next one.
        AccountReset::watch(store, [store] { store->clearAll(); });
        return store;
    });
    // Each row ties a route name to the shape of its arguments and a builder; the last entry,
    // where filled, checks single keys. Names taken from notes_library:: follow a rename by
    // themselves, while a name written out here has to be matched by hand wherever it is pushed.
    registry.addRoutes({
        RouteRow{notes_library::homeRoute(), ArgumentShape::any, RouteTransition::platform, false,
                 [](const RouteArgs&) -> QWidget* { return new NotesHomeScreen(); }, {}},
        // A missing map counts as empty; each value is read as text.
        RouteRow{notes_library::topicListRoute(), ArgumentShape::mapOrNone, RouteTransition::platform, false,
                 [](const RouteArgs& args) -> QWidget* {
                     // This fromRoute() is given a QVariant, so the map is wrapped first; the
                     // older pages below pass theirs as it is.
                     return new NotesTopicListScreen(NotesTopicListScreen::Args::fromRoute(QVariant(args.map())));
                 },
                 {}},
        RouteRow{notes_library::dailyReviewRoute(), ArgumentShape::any, RouteTransition::platform, false,
                 [](const RouteArgs&) -> QWidget* { return new NotesDailyReviewScreen(); }, {}},
        RouteRow{notes_library::settingsRoute(), ArgumentShape::any, RouteTransition::platform, false,
                 [](const RouteArgs&) -> QWidget* { return new SrsSettingsScreen(); }, {}},
        RouteRow{QStringLiteral("notesbrowsesearch"), ArgumentShape::any, RouteTransition::slide, false,
                 [](const RouteArgs&) -> QWidget* { return new NotesBrowseScreen(); }, {}},
        RouteRow{QStringLiteral("noteslegacy"), ArgumentShape::any, RouteTransition::slide, false,
                 [](const RouteArgs&) -> QWidget* { return new OlderNotesPage(older_notes::Page::legacy, {}); }, {}},
        // The older subject and topic-category pages take a key left out as empty text (the page
        // then shows an empty title or list); a key given as anything but text is refused.
        RouteRow{QStringLiteral("notessubjectdetail"), ArgumentShape::map, RouteTransition::slide, false,
                 [](const RouteArgs& a) -> QWidget* {
                     // The page kind is given twice, to the widget and to fromRoute(). Both must
                     // name the same page, or the arguments would be read for a different one.
                     return new OlderNotesPage(older_notes::Page::subject,
                                               OlderNotesPage::Args::fromRoute(older_notes::Page::subject, a.map()));
                 },
                 [](const RouteArgs& a) {
                     // The keys are read here for the check alone and nothing is kept; the builder
                     // hands the map to fromRoute() separately. A new text key for this page
                     // therefore needs a line here to be checked.
                     a.optText(QStringLiteral("subject"));
                     a.optText(QStringLiteral("noteid"));
                 }},
        RouteRow{QStringLiteral("notestopiccategory"), ArgumentShape::map, RouteTransition::slide, false,
                 [](const RouteArgs& a) -> QWidget* {
                     return new OlderNotesPage(older_notes::Page::topicCategory,
                                               OlderNotesPage::Args::fromRoute(older_notes::Page::topicCategory, a.map()));
                 },
                 [](const RouteArgs& a) {
                     a.optText(QStringLiteral("topic"));
                     a.optText(QStringLiteral("subcatId"));
                     a.optText(QStringLiteral("topicname"));
                 }},
        // Every key of the chapter page may be left out: a missing one reads as empty text, and
        // the page then shows its own empty state.
        RouteRow{QStringLiteral("noteschapterdetail"), ArgumentShape::map, RouteTransition::slide, false,
                 [](const RouteArgs& a) -> QWidget* {
                     return new OlderNotesPage(older_notes::Page::chapter,
                                               OlderNotesPage::Args::fromRoute(older_notes::Page::chapter, a.map()));
                 },
                 [](const RouteArgs& a) {
                     a.optText(QStringLiteral("chapter"));
                     a.optText(QStringLiteral("subcatId"));
                     a.optText(QStringLiteral("topicname"));
                     // Map keys match letter for letter, so a caller has to pass this one exactly
                     // as spelled here; any other spelling counts as left out.
                     a.optText(QStringLiteral("subcaptername"));
                 }},
        RouteRow{QStringLiteral("downloadednotescategory"), ArgumentShape::any, RouteTransition::slide, false,
                 [](const RouteArgs&) -> QWidget* { return new OfflineNotesList(OfflineNotesList::Level::category, QString()); }, {}},
        RouteRow{QStringLiteral("downloadednotessubcategory"), ArgumentShape::map, RouteTransition::slide, false,
                 [](const RouteArgs& a) -> QWidget* {
                     // A key left out gives an invalid QVariant, whose text is empty, so the list
                     // then opens with an empty id. toString() alone would also turn the number 12
                     // into "12", which is why the type is checked separately by optText().
                     return new OfflineNotesList(OfflineNotesList::Level::subcategory, a.map().value("categoryId").toString());
                 },
                 [](const RouteArgs& a) { a.optText(QStringLiteral("categoryId")); }},
        RouteRow{QStringLiteral("downloadednotestopic"), ArgumentShape::map, RouteTransition::slide, false,
                 [](const RouteArgs& a) -> QWidget* {
                     // Each level below the categories takes the id of the level above it:
                     // subcategoryId here, categoryId for the subcategories and topicId for the
                     // titles.
                     return new OfflineNotesList(OfflineNotesList::Level::topic, a.map().value("subcategoryId").toString());
                 },
                 [](const RouteArgs& a) { a.optText(QStringLiteral("subcategoryId")); }},
        RouteRow{QStringLiteral("downloadednotestitle"), ArgumentShape::map, RouteTransition::slide, false,
                 [](const RouteArgs& a) -> QWidget* {
                     // The key appears in the builder and again in the check. If the two differed,
                     // the page would get an empty id while the check looked at another key.
                     return new OfflineNotesList(OfflineNotesList::Level::title, a.map().value("topicId").toString());
                 },
                 [](const RouteArgs& a) { a.optText(QStringLiteral("topicId")); }},
        // Pushed without arguments the page opens on nothing found rather than refusing the route.
        RouteRow{QStringLiteral("downloadednotes"), ArgumentShape::mapOrNone, RouteTransition::slide, false,
                 [](const RouteArgs& a) -> QWidget* {
                     // All three arguments are text, so the compiler would not notice a swap; the
                     // order is file path, title, title id.
                     return new DownloadedNotesPage(a.map().value("filePath").toString(), a.map().value("title").toString(),
                                                    a.map().value("titleId").toString());
                 },
                 [](const RouteArgs& a) { a.checkOptional({.texts = {"filePath", "title", "titleId"}}); }},
    });
}

}  // namespace notes_library_module
