#pragma once
#include <QCoroSignal>
#include <QCoroTask>
#include <QPointer>
#include <QVariant>
#include <QVariantMap>
#include <QWidget>
#include <memory>

#include "app/core/app_scope.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/kit_host.h"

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

class FakeKitHost;

// The kit's host inside the fake: hands every call to the FakeKitHost that owns it.
class RecordingHost : public KitHost {
    Q_OBJECT
public:
    explicit RecordingHost(FakeKitHost* fake) : fake_(fake) {}
    QCoro::Task<QVariant> showSheet(QWidget*, QWidget* content, bool dismissible) override;
    QCoro::Task<QVariant> showDialog(QWidget*, QWidget* content, bool dismissible) override;
    bool close(QWidget* content, const QVariant& result) override;
    QCoro::Task<QVariant> pushNamed(QWidget*, QString route, QVariant arguments) override;
    bool maybePop(QWidget*) override;
    QCoro::Task<QVariant> pushPage(QWidget*, QWidget* page, QString name) override;

private:
    FakeKitHost* fake_;
};

// Stands in for the shell: a window whose scope provides a recording kit host. It shows kit
// content inside that visible window (so toasts have a window), records every overlay, route,
// page push and pop, and closes overlays as asked.
class FakeKitHost {
public:
    AppScope scope;
    QWidget window;
    QList<std::shared_ptr<Shown>> shown;
    QList<QPair<QString, QVariant>> routes;
    QList<QPair<QString, QPointer<QWidget>>> pages;
    int pops = 0;

    FakeKitHost() {
        scope.provideInstance<KitHost>(QStringLiteral("KitHost"), new RecordingHost(this));
        AppScope::attach(&window, &scope);
        window.resize(900, 900);
        window.show();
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
    bool close(QWidget* content, const QVariant& result) {
        for (const auto& s : shown)
            if (!s->closed && s->content == content) {
                s->finish(result);
                return true;
            }
        return false;
    }
    QCoro::Task<QVariant> push(QString route, QVariant args) {
        routes.append({route, args});
        co_return QVariant();
    }
    QCoro::Task<QVariant> pushPage(QWidget* page, QString name) {
        page->setParent(&window);
        pages.append({name, QPointer<QWidget>(page)});
        co_return QVariant();
    }
};

inline QCoro::Task<QVariant> RecordingHost::showSheet(QWidget*, QWidget* content, bool dismissible) {
    return fake_->present(content, false, dismissible);
}
inline QCoro::Task<QVariant> RecordingHost::showDialog(QWidget*, QWidget* content, bool dismissible) {
    return fake_->present(content, true, dismissible);
}
inline bool RecordingHost::close(QWidget* content, const QVariant& result) { return fake_->close(content, result); }
inline QCoro::Task<QVariant> RecordingHost::pushNamed(QWidget*, QString route, QVariant arguments) {
    return fake_->push(std::move(route), std::move(arguments));
}
inline bool RecordingHost::maybePop(QWidget*) {
    ++fake_->pops;
    return true;
}
inline QCoro::Task<QVariant> RecordingHost::pushPage(QWidget*, QWidget* page, QString name) {
    return fake_->pushPage(page, std::move(name));
}

}  // namespace kit_sheets_testing
