#pragma once
#include <QCoroSignal>
#include <QCoroTask>
#include <QPointer>
#include <QVariant>
#include <QVariantMap>
#include <QWidget>
#include <memory>

#include "app/widgets/bottom_toast.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_navigation.h"

namespace kit_sheets_testing {

// One sheet or dialog the kit asked to show; `done` fires with the value it was closed with.
class Shown : public QObject {
    Q_OBJECT
public:
    QPointer<QWidget> content;
    bool dialog = false;
    bool dismissible = true;
    bool closed = false;
    QVariant result;

    void finish(const QVariant& value) {
        if (closed) return;
        closed = true;
        result = value;
        if (content) {
            content->hide();
            content->deleteLater();
        }
        emit done(value);
    }

signals:
    void done(QVariant value);
};

// Stands in for the shell: shows kit content inside one visible window (so toasts have a
// window), records every overlay, route, page push and pop, and closes overlays as asked.
class FakeKitHost {
public:
    QWidget window;
    QList<std::shared_ptr<Shown>> shown;
    QList<QPair<QString, QVariant>> routes;
    QList<QPair<QString, QPointer<QWidget>>> pages;
    int pops = 0;

    FakeKitHost() {
        window.resize(900, 900);
        window.show();
        KitHost::Hooks hooks;
        hooks.showSheet = [this](QWidget*, QWidget* content, bool dismissible) { return present(content, false, dismissible); };
        hooks.showDialog = [this](QWidget*, QWidget* content, bool dismissible) { return present(content, true, dismissible); };
        hooks.close = [this](QWidget* content, const QVariant& result) {
            for (const auto& s : shown)
                if (!s->closed && s->content == content) {
                    s->finish(result);
                    return true;
                }
            return false;
        };
        hooks.pushNamed = [this](QWidget*, QString route, QVariant args) { return push(std::move(route), std::move(args)); };
        KitHost::install(std::move(hooks));
        KitNavigation::Hooks nav;
        nav.maybePop = [this](QWidget*) {
            ++pops;
            return true;
        };
        nav.pushPage = [this](QWidget*, QWidget* page, QString name) {
            page->setParent(&window);
            pages.append({name, QPointer<QWidget>(page)});
            return nothing();
        };
        KitNavigation::install(std::move(nav));
    }
    ~FakeKitHost() {
        KitHost::install({});
        KitNavigation::install({});
    }

    // The open overlays, oldest first.
    QList<std::shared_ptr<Shown>> open() const {
        QList<std::shared_ptr<Shown>> out;
        for (const auto& s : shown)
            if (!s->closed) out << s;
        return out;
    }
    std::shared_ptr<Shown> last() const { return shown.isEmpty() ? nullptr : shown.last(); }
    template <typename T>
    T* lastAs() const {
        for (auto it = shown.rbegin(); it != shown.rend(); ++it)
            if (auto* w = qobject_cast<T*>((*it)->content.data())) return w;
        return nullptr;
    }
    // The messages of the toasts over the window.
    QStringList toasts() const {
        QStringList out;
        for (auto* t : BottomToast::visibleToasts(&window)) out << t->message();
        return out;
    }
    // Puts a content widget into the window the way the overlay would.
    void place(QWidget* content) {
        content->setParent(&window);
        content->resize(std::min(560, std::max(360, content->sizeHint().width())), std::max(200, content->sizeHint().height()));
        content->show();
    }

private:
    QCoro::Task<QVariant> present(QWidget* content, bool dialog, bool dismissible) {
        auto s = std::make_shared<Shown>();
        s->content = content;
        s->dialog = dialog;
        s->dismissible = dismissible;
        shown << s;
        place(content);
        const QVariant value = co_await qCoro(s.get(), &Shown::done);
        co_return value;
    }
    QCoro::Task<QVariant> push(QString route, QVariant args) {
        routes.append({route, args});
        co_return QVariant();
    }
    static QCoro::Task<QVariant> nothing() { co_return QVariant(); }
};

}  // namespace kit_sheets_testing
