#pragma once
#include "app/core/app_export.h"
#include "app/core/route_types.h"
#include "app/widgets/kit_host.h"

// The kit's host in the running app: sheets and dialogs go through Overlays, route openings and
// page moves through the Navigator above the calling view. The root provides it in its scope.
class APP_EXPORT ShellKitHost : public KitHost {
    Q_OBJECT
public:
    using KitHost::KitHost;

    QCoro::Task<QVariant> showSheet(QWidget* context, QWidget* content, bool dismissible) override;
    QCoro::Task<QVariant> showDialog(QWidget* context, QWidget* content, bool dismissible) override;
    bool close(QWidget* content, const QVariant& result) override;
    QCoro::Task<QVariant> pushNamed(QWidget* context, QString route, QVariant arguments) override;
    bool maybePop(QWidget* context) override;
    bool holdsPage(const QWidget* page) const override;
    QCoro::Task<QVariant> pushPage(QWidget* context, QWidget* page, QString name) override;
    QCoro::Task<QVariant> pushFadingPage(QWidget* context, QWidget* page, QString name) override;

private:
    static QCoro::Task<QVariant> pushWith(RouteTransition transition, QWidget* context, QWidget* page, QString name);
};
