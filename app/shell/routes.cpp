/*
 * Keeps one table of page rows by name and a second table of loaders for names whose module comes
 * later. A navigator request passes through onGenerateRouted, which records the name, loads a
 * missing row, checks the arguments against the row's shape and returns a route whose page is
 * built when its builder is called. buildPage follows the same path for a page shown in place.
 * Both tables and the current name are function-local statics, so they exist from their first use
 * and last until exit.
 */
#include "app/shell/routes.h"

#include "app/shell/debug_overlay_controller.h"
#include "app/shell/empty_page.h"
#include "app/shell/module_error_page.h"
#include "app/shell/navigator.h"
#include "app/shell/shell_log.h"

namespace {

QHash<QString, RouteRow>& rows() {
    static QHash<QString, RouteRow> table;
    return table;
}

QHash<QString, Routes::RouteLoader>& lazyRows() {
    static QHash<QString, Routes::RouteLoader> table;
    return table;
}

QString& current() {
    static QString name = QStringLiteral("mainsplash");
    return name;
}

// A page whose keys cannot be read shows no screen: the blank page, with the reason logged.
QWidget* buildOrBlank(const RouteRow& row, const RouteArgs& args) {
    try {
        if (QWidget* page = row.build ? row.build(args) : nullptr) return page;
    } catch (const RouteTypeError& e) {
        qCWarning(lcShell).noquote() << "[routes]" << row.name << "could not build its page:" << e.message();
    } catch (const std::exception& e) {
        // A page that cannot use what a link handed it (an id it cannot read, a value out of
        // range) shows no screen; it never takes the program down with it.
        qCWarning(lcShell).noquote() << "[routes]" << row.name << "could not build its page:" << e.what();
    }
    return new EmptyPage;
}

// Loads the module of a route whose row is not there yet; "" when the row is there now (or no
// module declares the name), else the reason it is not.
QString loadLazyRow(const QString& target) {
    if (rows().contains(target)) return {};
    const auto lazy = lazyRows().constFind(target);
    if (lazy == lazyRows().constEnd()) return {};
    // Copied out of the table before the call, because the loader may add lazy names of its own,
    // and an insert can leave the iterator dangling.
    const Routes::RouteLoader load = lazy.value();
    const QString failure = load(target);
    // A failed load keeps its entry, so the next request for the name tries again. The entry goes
    // only after a load that reported success.
    if (!failure.isEmpty()) return failure;
    lazyRows().remove(target);
    if (rows().contains(target)) return {};
    const QString missing = QStringLiteral("its module was loaded but has no page named \"%1\"").arg(target);
    qCWarning(lcShell).noquote() << "[routes]" << target << ":" << missing;
    return missing;
}

}  // namespace

QString Routes::currentRoute() { return current(); }

void Routes::addRows(const QList<RouteRow>& list) {
    for (const RouteRow& row : list) rows().insert(row.name, row);
}

void Routes::addLazyRoutes(const QStringList& names, RouteLoader load) {
    // Every name gets its own copy of the loader. When one load adds the rows of several names,
    // the other entries stay here unused, since loadLazyRow looks in the row table first.
    for (const QString& name : names) lazyRows().insert(name, load);
}

bool Routes::hasRow(const QString& name) { return rows().contains(name) || lazyRows().contains(name); }

QStringList Routes::rowNames() {
    QStringList names = rows().keys();
    // A name can be in both tables after a shared load and is listed once: rows home and notes
    // with lazy notes and exam give exam, home, notes. The sort is needed because a hash has no
    // fixed order.
    for (auto it = lazyRows().cbegin(); it != lazyRows().cend(); ++it)
        if (!rows().contains(it.key())) names.append(it.key());
    names.sort();
    return names;
}

void Routes::resetForTests() {
    rows().clear();
    lazyRows().clear();
    current() = QStringLiteral("mainsplash");
}

PageRoutePtr Routes::emptyPageRoute() {
    // The route carries no settings, so it does not tell which name was asked for.
    return std::make_shared<PageRoute>(RouteTransition::slide, std::nullopt, [] { return new EmptyPage; });
}

PageRoutePtr Routes::moduleErrorRoute(const RouteSettings& settings, const QString& reason) {
    const QString name = settings.name.value_or(QString());
    return std::make_shared<PageRoute>(RouteTransition::slide, settings, [name, reason] { return new ModuleErrorPage(name, reason); });
}

// Only a string "kind" is read, and the request's other arguments are dropped: "video" gives
// "video", "exam" gives "mcq", any other string gives "notes". Without a map or a string kind the
// search opens with no pre-filter.
RouteSettings Routes::rewriteNotesSearch(const RouteSettings& settings) {
    RouteSettings out{QStringLiteral("globalSearch"), QVariant()};
    if (!RouteArgs::isMap(settings.arguments)) return out;
    const QVariant kind = RouteArgs::toMap(settings.arguments).value(QStringLiteral("kind"));
    if (kind.metaType().id() != QMetaType::QString) return out;
    const QString k = kind.toString();
    const QString preFilter = k == QLatin1String("video") ? QStringLiteral("video")
                              : k == QLatin1String("exam") ? QStringLiteral("mcq")
                                                           : QStringLiteral("notes");
    out.arguments = QVariantMap{{QStringLiteral("preFilter"), preFilter}};
    return out;
}

PageRoutePtr Routes::onGenerateRouted(const RouteSettings& request) {
    RouteSettings settings = request;
    const QString name = settings.name.value_or(QString());
    // Set before any step that can fail or throw, and before the rewrite, so currentRoute()
    // answers "notessearch" even though the row used is that of "globalSearch".
    current() = name;
    if (!name.isEmpty()) DebugOverlayController::instance().setRoute(name);

    if (name == QLatin1String("notessearch")) settings = rewriteNotesSearch(settings);
    const QString target = settings.name.value_or(QString());
    // A route of a module not loaded yet: its library is loaded now, once, and adds the row.
    if (const QString failure = loadLazyRow(target); !failure.isEmpty()) return moduleErrorRoute(settings, failure);
    const auto it = rows().constFind(target);
    if (it == rows().constEnd()) return emptyPageRoute();

    // The row is copied because the builder below keeps it after this call, when later inserts or
    // a reset may have changed the table.
    const RouteRow row = *it;
    const RouteArgs args = RouteArgs::fromShape(row.shape, settings.arguments);  // throws on a wrong shape
    // Runs while the route is being made, so what it throws reaches the caller; a throw from the
    // row's own build is caught in buildOrBlank and gives the blank page.
    if (row.validate) row.validate(args);
    const bool carriesSettings = row.named || row.transition == RouteTransition::instant;
    std::optional<RouteSettings> carried;
    if (carriesSettings) carried = settings;
    return std::make_shared<PageRoute>(row.transition, carried, [row, args] { return buildOrBlank(row, args); });
}

// Unlike onGenerateRouted, this looks up the name as given, without the "notessearch" rewrite, and
// turns a wrong argument shape into the blank page instead of throwing.
QWidget* Routes::buildPage(const QString& name, const QVariant& arguments) {
    if (const QString failure = loadLazyRow(name); !failure.isEmpty()) return new ModuleErrorPage(name, failure);
    const auto it = rows().constFind(name);
    if (it == rows().constEnd()) return nullptr;
    const RouteRow row = *it;
    try {
        const RouteArgs args = RouteArgs::fromShape(row.shape, arguments);
        if (row.validate) row.validate(args);
        return buildOrBlank(row, args);
    } catch (const RouteTypeError& e) {
        qCWarning(lcShell).noquote() << "[routes]" << name << "could not build its page:" << e.message();
        return new EmptyPage;
    }
}

QCoro::Task<QVariant> Routes::openDiscussion(QWidget* context, QString discussionId, QString mcqDisplayId,
                                             QString postId, QString questionId) {
    QVariantMap args;
    const QList<QPair<QString, QString>> ordered = {{QStringLiteral("questionId"), questionId},
                                                    {QStringLiteral("mcqDisplayId"), mcqDisplayId},
                                                    {QStringLiteral("discussionId"), discussionId},
                                                    {QStringLiteral("postId"), postId}};
    for (const auto& [key, value] : ordered) {
        // An empty id is left out, so the thread's page finds no key for it rather than an empty
        // string.
        if (!value.isEmpty()) args.insert(key, value);
    }
    Navigator* navigator = Navigator::of(context);
    if (!navigator) throw std::runtime_error("openDiscussion: no navigator above the context");
    auto task = navigator->pushNamed(QStringLiteral("discussionThread"), args);
    co_return co_await std::move(task);
}
