#pragma once
#include <QCoroSignal>
#include <QPointer>
#include <QVariant>
#include <QWidget>
#include <memory>

#include "app/core/app_scope.h"
#include "app/widgets/kit_host.h"

// Stands in for the shell's overlays: its window's scope provides a kit host that shows each
// sheet or dialog in that window and resolves it with the value it was closed with (null when
// dismissed). Pages and routes are not opened.
class DialogHost : public QObject {
    Q_OBJECT
public:
    QWidget window;
    QPointer<QWidget> current;
    bool currentDismissible = true;
    QVariant lastResult;
    int closes = 0;

    DialogHost() {
        scope_.provideInstance<KitHost>(QStringLiteral("KitHost"), new Host(this));
        AppScope::attach(&window, &scope_);
        window.resize(900, 800);
        window.show();
    }

    // A click outside the dialog: closes it with no value when it may be dismissed.
    bool dismissOutside() {
        if (!current || !currentDismissible) return false;
        finish(QVariant());
        return true;
    }

signals:
    void finished(QVariant value);

private:
    class Host : public KitHost {
    public:
        explicit Host(DialogHost* owner) : owner_(owner) {}
        QCoro::Task<QVariant> showSheet(QWidget*, QWidget* content, bool dismissible) override {
            return owner_->present(content, dismissible);
        }
        QCoro::Task<QVariant> showDialog(QWidget*, QWidget* content, bool dismissible) override {
            return owner_->present(content, dismissible);
        }
        bool close(QWidget* content, const QVariant& result) override {
            if (content != owner_->current) return false;
            owner_->finish(result);
            return true;
        }
        QCoro::Task<QVariant> pushNamed(QWidget*, QString, QVariant) override { co_return QVariant(); }
        bool maybePop(QWidget*) override { return false; }
        QCoro::Task<QVariant> pushPage(QWidget*, QWidget* page, QString) override {
            delete page;
            co_return QVariant();
        }

    private:
        DialogHost* owner_;
    };

    void finish(const QVariant& value) {
        ++closes;
        lastResult = value;
        if (current) current->deleteLater();
        current.clear();
        emit finished(value);
    }
    QCoro::Task<QVariant> present(QWidget* content, bool dismissible) {
        content->setParent(&window);
        // As the window's overlay does: the content's own height for the card's width.
        const int height = content->hasHeightForWidth() ? content->heightForWidth(440) : content->sizeHint().height();
        content->setGeometry(40, 40, 440, std::max(600, height));
        content->show();
        current = content;
        currentDismissible = dismissible;
        auto closed = qCoro(this, &DialogHost::finished);
        const QVariant value = co_await std::move(closed);
        co_return value;
    }

    AppScope scope_;
};
