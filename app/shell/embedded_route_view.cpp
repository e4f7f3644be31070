#include "app/shell/embedded_route_view.h"

#include <QEvent>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/shell/empty_page.h"
#include "app/shell/first_in_view.h"
#include "app/shell/module_error_page.h"
#include "app/shell/routes.h"

EmbeddedRouteView::EmbeddedRouteView(QString route, QVariantMap arguments, Gate gate, QWidget* parent)
    : QWidget(parent), route_(std::move(route)), arguments_(std::move(arguments)), gate_(std::move(gate)) {
    setObjectName(QStringLiteral("embedded_") + route_);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
}

void EmbeddedRouteView::setArgument(const QString& key, const QVariant& value) {
    if (arguments_.value(key) == value) return;
    arguments_.insert(key, value);
    if (view_) view_->setProperty(key.toUtf8().constData(), value);
}

void EmbeddedRouteView::refresh() {
    if (!started_ || opening_) return;
    startTask(QStringLiteral("embedded view ") + route_, open());
}

void EmbeddedRouteView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (started_) return;
    started_ = true;
    if (!buildWhenInView_) {
        startTask(QStringLiteral("embedded view ") + route_, open());
        return;
    }
    FirstInView::watch(this, [this] { startTask(QStringLiteral("embedded view ") + route_, open()); });
}

QCoro::Task<void> EmbeddedRouteView::open() {
    QPointer<EmbeddedRouteView> self(this);
    opening_ = true;
    bool wanted = true;
    if (gate_) {
        auto check = gate_();
        wanted = co_await std::move(check);
        if (!self) co_return;
    }
    self->opening_ = false;
    if (wanted) self->build();
    else self->clear();
}

void EmbeddedRouteView::clear() {
    if (!view_) return;
    view_->hide();
    view_->deleteLater();
    view_ = nullptr;
    layout()->setContentsMargins(0, 0, 0, 0);
    emit cleared();
}

// A feature that failed to load, or a row that could not read its arguments, leaves the place
// empty: their error and blank pages belong on a page of their own, not inside another screen.
void EmbeddedRouteView::build() {
    QWidget* view = Routes::buildPage(route_, arguments_);
    if (!view) return;
    if (qobject_cast<ModuleErrorPage*>(view) || qobject_cast<EmptyPage*>(view)) {
        view->deleteLater();
        return;
    }
    clear();
    view_ = view;
    layout()->addWidget(view);
    view->installEventFilter(this);
    view->show();
    fitMargins();
    emit built();
}

// A built view that shows nothing for now (a reminder with nothing to remind of) takes no
// height: its margins go with it, so the place leaves no blank strip in the page.
void EmbeddedRouteView::fitMargins() {
    const bool drawn = view_ && !view_->isHidden() && view_->sizeHint().height() > 0;
    const QMargins wanted = drawn ? margins_ : QMargins();
    if (layout()->contentsMargins() != wanted) layout()->setContentsMargins(wanted);
}

bool EmbeddedRouteView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view_ && (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Show || event->type() == QEvent::Hide))
        fitMargins();
    return QWidget::eventFilter(watched, event);
}
