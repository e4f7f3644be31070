#pragma once
#include "app/core/app_export.h"
#include <QObject>
#include <QPointer>
#include <QString>

// A key that finds the one navigator of the app from anywhere (deep links, services, sizing
// helpers). The navigator attaches itself when it is built; until then there is no context.
class APP_EXPORT NavigatorKey {
public:
    explicit NavigatorKey(QString debugLabel) : debugLabel_(std::move(debugLabel)) {}

    QString debugLabel() const { return debugLabel_; }
    // The navigator widget, or null while none is attached.
    QObject* currentContext() const { return context_; }
    void attach(QObject* navigator) { context_ = navigator; }
    void detach(QObject* navigator) {
        if (context_ == navigator) context_ = nullptr;
    }

private:
    QString debugLabel_;
    QPointer<QObject> context_;
};

// The key of the app's navigator, created on first use with the label "appNavigator".
APP_EXPORT NavigatorKey& appNavigatorKey();
