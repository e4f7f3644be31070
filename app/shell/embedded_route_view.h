#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>
#include <functional>

// A place in one screen for a small view another feature registers under a route name (a
// banner, a home card), so the screen needs neither that feature's header nor its library until
// the view is wanted. The view is built on the first show, only once the optional gate answers
// true (a light check that spares loading the feature when it has nothing to show); until then,
// and when no row has the name or its library fails to load, the place takes no space.
// A place far down a long page may wait instead until it is first scrolled into view
// (`setBuildWhenInView`), so a card below the fold loads nothing at the page's start.
// `setArgument` hands the built view a new value as a property of the same name (the view
// decides what a change means).
class APP_EXPORT EmbeddedRouteView : public QWidget {
    Q_OBJECT
public:
    using Gate = std::function<QCoro::Task<bool>()>;

    EmbeddedRouteView(QString route, QVariantMap arguments, Gate gate = {}, QWidget* parent = nullptr);

    void setArgument(const QString& key, const QVariant& value);
    // Asks the gate again and builds the view anew in place of the one shown (or leaves the
    // place empty when the gate now answers false): for content a change elsewhere has made out
    // of date. Nothing happens before the first show or while a build is under way.
    void refresh();
    // The space around the view while the built view takes room (none before, nor while it
    // shows nothing, so an empty place takes none).
    void setViewMargins(const QMargins& margins) { margins_ = margins; }
    // Set before the first show: the view is built once the place is first in view.
    void setBuildWhenInView(bool wait) { buildWhenInView_ = wait; }
    // The built view; null until it is built, or when nothing could be built.
    QWidget* view() const { return view_; }

signals:
    // The view was built and placed.
    void built();
    // The view went (its gate said no on a refresh): the place is empty again.
    void cleared();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QCoro::Task<void> open();
    void build();
    void clear();
    void fitMargins();

    QString route_;
    QVariantMap arguments_;
    Gate gate_;
    QMargins margins_;
    QPointer<QWidget> view_;
    bool started_ = false;
    bool buildWhenInView_ = false;
    bool opening_ = false;
};
