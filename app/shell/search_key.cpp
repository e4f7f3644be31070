#include "app/shell/search_key.h"

#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

#include "app/shell/exam_key_hold.h"
#include "app/shell/navigator.h"
#include "app/shell/overlays.h"
#include "app/widgets/tour_host.h"
#include "app/widgets/kit_host.h"

SearchKey* SearchKey::attach(QWidget* window, std::function<QWidget*()> context) {
    if (!window) return nullptr;
    if (auto* attached = window->findChild<SearchKey*>(QString(), Qt::FindDirectChildrenOnly)) return attached;
    return new SearchKey(window, std::move(context));
}

SearchKey::SearchKey(QWidget* window, std::function<QWidget*()> context) : QObject(window), context_(std::move(context)) {
    // Ctrl on Windows and Linux; the Meta form is the same key for a keyboard whose Ctrl is mapped
    // to Command.
    for (const QKeySequence& keys : {QKeySequence(Qt::CTRL | Qt::Key_K), QKeySequence(Qt::META | Qt::Key_K)}) {
        auto* key = new QShortcut(keys, window);
        key->setObjectName(QStringLiteral("SearchKey"));
        key->setContext(Qt::WindowShortcut);
        connect(key, &QShortcut::activated, this, &SearchKey::open);
    }
}

void SearchKey::open() {
    QWidget* context = context_ ? context_() : nullptr;
    // Not over an open sheet or dialog, nor out from under a running tour, nor over a running
    // exam (its answers are one result away).
    if (!context || exam_key_hold::holds() || Overlays::openCount(context) > 0 || TourHost::runningIn(context)) return;
    Navigator* nav = Navigator::of(context);
    if (!nav) return;
    const QStringList names = nav->routeNames();
    if (!names.isEmpty() && names.last() == QLatin1String(kRoute)) return;
    QWidget* top = nav->topPage();
    kit_host::openRoute(top ? top : context, QString::fromLatin1(kRoute));
}
