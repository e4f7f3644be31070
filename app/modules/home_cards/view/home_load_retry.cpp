#include "app/modules/home_cards/view/home_load_retry.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

#include "app/core/network/network_service.h"

HomeLoadRetry::HomeLoadRetry(QWidget* card, std::function<void()> again) : QObject(card), card_(card), again_(std::move(again)) {
    card->installEventFilter(this);
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        connect(app, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            if (state == Qt::ApplicationActive) fire();
        });
    connect(&NetworkService::instance(), &NetworkService::connectionStatusChanged, this, [this](ConnectionStatus status) {
        if (status == ConnectionStatus::online) fire();
    });
}

// Shown again: the home came back from under a page, or its window was restored.
bool HomeLoadRetry::eventFilter(QObject* watched, QEvent* event) {
    if (watched == card_ && event->type() == QEvent::Show) fire();
    return QObject::eventFilter(watched, event);
}

void HomeLoadRetry::fire() {
    // A card under another page or in a hidden window waits for its next show.
    if (card_ && card_->isVisible() && again_) again_();
}
