#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>

#include "app/core/route_types.h"
#include "app/widgets/focus_return.h"

class QVariantAnimation;

namespace navigator_detail {
// Completes a pushed route's future with the value it was popped with.
class APP_EXPORT RouteCompleter : public QObject {
    Q_OBJECT
public:
    void complete(const QVariant& result);
    bool isDone() const { return done_; }
    QVariant result() const { return result_; }
signals:
    void completed(const QVariant& result);

private:
    bool done_ = false;
    QVariant result_;
};
}  // namespace navigator_detail

// The app's page stack. Pages are full-window widgets; the top one is shown. A push resolves
// with the value the page is popped with (null when it is removed or popped without one).
// Back and Escape pop the top page (never the last one) unless the page's back guard refuses
// (`setBackGuard`), and ask first while the page's fields hold what the student typed
// (`PageTypedInput`). A page takes the focus when it comes
// on top, so its keys act at once; neither the navigator nor a page itself is a Tab stop (they
// have no ring to show): Tab moves between the page's controls. A page shown again by a pop
// gives the keys back to the control that had them when the page over it was pushed (the card
// or tile that opened it, with its ring when a key opened it), or to that control's twin when
// the page rebuilt it meanwhile.
class APP_EXPORT Navigator : public QWidget {
    Q_OBJECT
    // The route names on the stack, bottom first: what a tool outside the app module (the
    // end-to-end walk, an accessibility inspector) can read without the app's types.
    Q_PROPERTY(QStringList routeNames READ routeNames NOTIFY topChanged)
public:
    using RouteGenerator = std::function<PageRoutePtr(const RouteSettings&)>;
    using RoutePredicate = std::function<bool(const PageRoutePtr&)>;

    explicit Navigator(RouteGenerator generator, QWidget* parent = nullptr);
    ~Navigator() override;

    // The navigator above `context` (or the app navigator when there is none above it).
    static Navigator* of(const QWidget* context);
    // Slide and platform transitions animate unless switched off (tests, benchmarks).
    static void setAnimationsEnabled(bool enabled);
    static bool animationsEnabled();

    void addObserver(NavigatorObserver* observer);
    void removeObserver(NavigatorObserver* observer);

    // Generates the route (a wrong argument shape throws before anything changes) and pushes it.
    QCoro::Task<QVariant> pushNamed(QString name, QVariant arguments = {});
    QCoro::Task<QVariant> push(PageRoutePtr route);
    // Replaces the top page; the replaced page's push resolves with `result`.
    QCoro::Task<QVariant> pushReplacementNamed(QString name, QVariant arguments = {}, QVariant result = {});
    QCoro::Task<QVariant> pushReplacement(PageRoutePtr route, QVariant result = {});
    // Pushes, then removes the pages below it until `keep` accepts one (all when it never does).
    QCoro::Task<QVariant> pushNamedAndRemoveUntil(QString name, RoutePredicate keep, QVariant arguments = {});

    // Pops the top page with `result`; false when only one page is left.
    bool pop(const QVariant& result = {});
    // A back request (Escape, the system back, a page's close button): asks the top page's back
    // guard first and pops only when it agrees (or there is none); a page holding typed input is
    // popped only once the student chose to discard it. True when the page was popped now.
    bool maybePop(const QVariant& result = {});
    // Lets `page` refuse back requests while it is on top: `mayLeave` runs at each request and
    // returns false to keep the page (it may act on the request itself, e.g. switch a layout).
    // `pop` and the other explicit pops ignore the guard. The guard goes with the page.
    static void setBackGuard(QWidget* page, std::function<bool()> mayLeave);
    bool canPop() const { return entries_.size() > 1; }
    // Pops until `keep` accepts the top page (never below the first page).
    void popUntil(const RoutePredicate& keep);
    // Pops back to the page whose route carries `name`; false (nothing popped) when none does.
    bool popUntilNamed(const QString& name);
    // Takes the page holding `widget` out of the stack wherever it lies, the pages above it
    // staying as they are (the top page is popped); false when no page beneath the first holds it.
    bool removePageOf(const QWidget* widget);

    static RoutePredicate withName(const QString& name);
    static RoutePredicate removeAll();

    int depth() const { return int(entries_.size()); }
    // Whether `page` is still on the stack (a popped page lives on through its leave transition).
    bool holds(const QWidget* page) const;
    PageRoutePtr topRoute() const;
    QWidget* topPage() const;
    QList<PageRoutePtr> routes() const;
    QStringList routeNames() const;
    // True while a page slides or fades in or out.
    bool animating() const;

signals:
    // The page on top changed (after a push, pop, replacement or removal).
    void topChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct Entry {
        PageRoutePtr route;
        QPointer<QWidget> page;
        std::shared_ptr<navigator_detail::RouteCompleter> completer;
        // The name it was pushed by, also for a route that does not carry its settings.
        QString requestedName;
        // Where the keys were on the page beneath when this one was pushed over it.
        FocusReturn opener;
    };

    QString requestedName_;  // the name of the push under way, taken by insertTop
    static QCoro::Task<QVariant> awaitResult(std::shared_ptr<navigator_detail::RouteCompleter> completer);
    std::shared_ptr<navigator_detail::RouteCompleter> insertTop(const PageRoutePtr& route);
    void showEntering(QWidget* page, RouteTransition transition, QWidget* below);
    void showLeaving(QWidget* page, RouteTransition transition, QWidget* below);
    void finishAnimations();
    void dropEntry(Entry& entry, const QVariant& result);
    void settleVisibility();
    // Gives the keys back on `page`, shown again, to where `opener` says they were.
    static void returnKeys(QWidget* page, const FocusReturn& opener);
    QCoro::Task<void> askBeforeDiscarding(QPointer<QWidget> page, QVariant result);

    RouteGenerator generator_;
    QList<Entry> entries_;
    QList<NavigatorObserver*> observers_;
    QList<QPointer<QVariantAnimation>> running_;
    QList<QPointer<QWidget>> retired_;
    QPointer<QWidget> discardQuestion_;  // the open question before typed input is thrown away
};
