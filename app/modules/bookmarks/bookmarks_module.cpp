/*
 * Registers the bookmark store and a row for each bookmark screen, and turns the arguments of a
 * route into what its screen's constructor takes. Most list screens are one `BookmarkListScreen`
 * given a different level, built through `levelRow`; the question screens get their rows through
 * `questionsOf`. The store is tied to an account reset, which empties it together with the cached
 * tree branches.
 */
#include "app/core/app_scope.h"
#include "app/core/module_registry.h"
#include "app/modules/bookmarks/bookmarks.h"
#include "app/modules/bookmarks/store/bookmark_rules.h"
#include "app/modules/bookmarks/view/book_mark_main_list_screen.h"
#include "app/modules/bookmarks/view/book_mark_question_detail_screen.h"
#include "app/modules/bookmarks/view/book_mark_question_list.h"
#include "app/modules/bookmarks/view/bookmark_list_screen.h"
#include "app/modules/bookmarks/view/bookmark_revision_screen.h"
#include "app/services/cache/account_reset.h"
#include "app/widgets/inline_tree_cache.h"

namespace bookmarks_module_detail {

// The shared rows under "bookMarkQuestions": the opener's own rows, a plain list of rows, or none.
std::shared_ptr<BookmarkQuestionRows> questionsOf(const RouteArgs& args) {
    // The result is never null, so the screens can use it without a check. Which form arrives
    // decides whether the rows are shared with the opener or held in a new object.
    const QVariant v = args.map().value(QStringLiteral("bookMarkQuestions"));
    // A reference passes on the opener's own object, so both sides work on the same rows. One
    // whose `rows` is null falls through to the empty result at the end.
    if (v.canConvert<BookmarkQuestionsRef>() && v.metaType() == QMetaType::fromType<BookmarkQuestionsRef>())
        if (auto rows = v.value<BookmarkQuestionsRef>().rows) return rows;
    // The type must match exactly: a `QVariantList` is not converted and counts as no rows. The
    // list is put into a new object, so later changes to it do not reach the opener's list.
    if (v.metaType() == QMetaType::fromType<QList<BookmarkQuestionRows::Row>>())
        return std::make_shared<BookmarkQuestionRows>(v.value<QList<BookmarkQuestionRows::Row>>());
    return std::make_shared<BookmarkQuestionRows>();
}

// Serves both pager routes; `master` is the only thing that differs between them.
QWidget* detailScreen(const RouteArgs& args, bool master) {
    return new BookMarkQuestionDetailScreen(questionsOf(args), int(args.integer(QStringLiteral("queIndex"))),
                                            args.optText(QStringLiteral("examId")), master);
}

QString revisionText(const QVariantMap& map, const char* key) {
    const QVariant v = map.value(QLatin1String(key));
    // Only a real string counts. A missing key gives an empty string, and so does a number: 5
    // becomes "" and not "5", which `toString` alone would return.
    return v.metaType() == QMetaType::fromType<QString>() ? v.toString() : QString();
}

// `level` is used twice: once to build the screen, and once with its result dropped, just to read
// the arguments. Writing the reads in one place keeps the two in step. It must therefore do
// nothing but read arguments and return a value, as it can run without a screen being opened.
RouteRow levelRow(const QString& name, ArgumentShape shape, std::function<BookmarkListScreen::Level(const RouteArgs&)> level) {
    return RouteRow{name, shape, RouteTransition::slide, true, [level](const RouteArgs& a) -> QWidget* { return new BookmarkListScreen(level(a)); },
                    [level](const RouteArgs& a) { level(a); }};
}

}  // namespace bookmarks_module_detail

namespace bookmarks_module {

void registerModule(ModuleRegistry& registry) {
    using namespace bookmarks_module_detail;
    registry.addStore<BookMarkStore>(QStringLiteral("BookMarkStore"), [](AppScope&) {
        auto* store = new BookMarkStore();
        // The lists and the tree's cached branches are the signed-in student's: they go when they do.
        AccountReset::watch(store, [store] {
            store->clearAll();
            // The branches live in a cache outside the store, so `clearAll` alone would leave them
            // there. Only these four keys are dropped; what other modules keep in the shared cache
            // stays. A new kind of bookmark branch needs its key added here.
            for (const char* m : {"bm.sub", "bm.master", "bm.topic", "bm.exam"}) InlineTreeCache::instance().invalidateModule(QString::fromLatin1(m));
        });
        return store;
    });
    // Captures nothing and is copied into the level functions below, which outlive this call; a
    // capture by reference would dangle.
    const auto text = [](const RouteArgs& a, const char* key) { return a.text(QLatin1String(key)); };
    // In each row the last function reads the typed arguments without building a screen. For the
    // question routes it leaves out "bookMarkQuestions", because `questionsOf` accepts a value of
    // whatever type and falls back to no rows.
    registry.addRoutes({
        RouteRow{bookmarks::homeRoute(), ArgumentShape::mapOrNone, RouteTransition::slide, true,
                 [](const RouteArgs& a) -> QWidget* { return new BookMarkMainListScreen(a.optBoolean(QStringLiteral("fromhome")).value_or(false)); },
                 [](const RouteArgs& a) { a.optBoolean(QStringLiteral("fromhome")); }},
        levelRow(bookmarks::categoryListRoute(), ArgumentShape::mapOrNone, [](const RouteArgs& a) {
            // Read with the result dropped: the categories shown do not depend on it.
            a.optBoolean(QStringLiteral("fromhome"));
            return bookmark_levels::categories(false);
        }),
        levelRow(bookmarks::masterCategoryListRoute(), ArgumentShape::mapOrNone, [](const RouteArgs& a) {
            a.optBoolean(QStringLiteral("fromhome"));
            return bookmark_levels::categories(true);
        }),
        levelRow(bookmarks::subcategoryListRoute(), ArgumentShape::map, [text](const RouteArgs& a) {
            // The id is optional here, unlike the one of the topic list: when it is absent the
            // level gets an empty id, while the name is still read as plain text.
            return bookmark_levels::subcategories(text(a, "categoryName"), a.optText(QStringLiteral("categoryId")).value_or(QString()));
        }),
        levelRow(bookmarks::topicListRoute(), ArgumentShape::map,
                 [text](const RouteArgs& a) { return bookmark_levels::topics(text(a, "subCateName"), text(a, "subcatId")); }),
        levelRow(bookmarks::examListRoute(), ArgumentShape::map,
                 [text](const RouteArgs& a) { return bookmark_levels::exams(text(a, "id"), text(a, "title"), text(a, "type")); }),
        levelRow(bookmarks::masterExamListRoute(), ArgumentShape::map, [text](const RouteArgs& a) {
            // The level is built from the id and name alone; "type" is read but not passed on.
            a.text(QStringLiteral("type"));
            return bookmark_levels::masterExams(text(a, "categoryId"), text(a, "categoryName"));
        }),
        levelRow(bookmarks::examAttemptListRoute(), ArgumentShape::map,
                 [text](const RouteArgs& a) { return bookmark_levels::attempts(text(a, "id"), text(a, "title")); }),
        RouteRow{bookmarks::questionListRoute(), ArgumentShape::map, RouteTransition::slide, true,
                 [](const RouteArgs& a) -> QWidget* { return new BookMarkQuestionList(questionsOf(a), a.optText(QStringLiteral("examId"))); },
                 [](const RouteArgs& a) { a.optText(QStringLiteral("examId")); }},
        RouteRow{bookmarks::questionDetailRoute(), ArgumentShape::map, RouteTransition::slide, true,
                 [](const RouteArgs& a) { return detailScreen(a, false); },
                 [](const RouteArgs& a) { a.integer(QStringLiteral("queIndex")); a.optText(QStringLiteral("examId")); }},
        RouteRow{bookmarks::masterQuestionDetailRoute(), ArgumentShape::map, RouteTransition::slide, true,
                 [](const RouteArgs& a) { return detailScreen(a, true); },
                 [](const RouteArgs& a) { a.integer(QStringLiteral("queIndex")); a.optText(QStringLiteral("examId")); }},
        RouteRow{bookmarks::revisionRoute(), ArgumentShape::mapOrNone, RouteTransition::slide, true,
                 [](const RouteArgs& a) -> QWidget* {
                     // Taken from the raw map through `revisionText`, so a missing or wrongly
                     // typed "mode" or "kind" arrives as an empty string, and `bookmark_rules`
                     // decides what that means. This is also what happens when the route is opened
                     // with no arguments, and the row has no separate function to read them.
                     const QVariantMap map = a.map();
                     return new BookmarkRevisionScreen(bookmark_rules::revisionModeFrom(revisionText(map, "mode")),
                                                       bookmark_rules::bookmarkKindFrom(revisionText(map, "kind")));
                 },
                 {}},
    });
}

}  // namespace bookmarks_module
