#pragma once
#include <QCoroSignal>
#include <QPointer>
#include <QVariant>
#include <QWidget>
#include <memory>

#include "app/widgets/kit_host.h"

// Stands in for the shell's overlays: shows each sheet or dialog in one window and resolves it
// with the value it was closed with (null when dismissed).
class DialogHost : public QObject {
    Q_OBJECT
public:
    QWidget window;
    QPointer<QWidget> current;
    bool currentDismissible = true;
    QVariant lastResult;
    int closes = 0;

    DialogHost() {
        window.resize(900, 800);
        window.show();
        KitHost::Hooks hooks;
        hooks.showDialog = [this](QWidget*, QWidget* content, bool dismissible) { return present(content, dismissible); };
        hooks.showSheet = hooks.showDialog;
        hooks.close = [this](QWidget* content, const QVariant& result) {
            if (content != current) return false;
            finish(result);
            return true;
        };
        KitHost::install(std::move(hooks));
    }
    ~DialogHost() override { KitHost::install({}); }

    // A click outside the dialog: closes it with no value when it may be dismissed.
    bool dismissOutside() {
        if (!current || !currentDismissible) return false;
        finish(QVariant());
        return true;
    }

signals:
    void finished(QVariant value);

private:
    void finish(const QVariant& value) {
        ++closes;
        lastResult = value;
        if (current) current->deleteLater();
        current.clear();
        emit finished(value);
    }
    QCoro::Task<QVariant> present(QWidget* content, bool dismissible) {
        content->setParent(&window);
        content->setGeometry(40, 40, 440, 600);
        content->show();
        current = content;
        currentDismissible = dismissible;
        auto closed = qCoro(this, &DialogHost::finished);
        const QVariant value = co_await std::move(closed);
        co_return value;
    }
};
