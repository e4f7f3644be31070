#include "app/shell/kit_shell_hooks.h"

#include <QVBoxLayout>

#include "app/services/platform/remote_config_service.h"
#include "app/shell/kit_navigation_hooks.h"
#include "app/shell/navigator.h"
#include "app/shell/overlays.h"
#include "app/shell/update_gate_slot.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/update_gate.h"

namespace {

QCoro::Task<QVariant> pushOn(QWidget* context, QString route, QVariant arguments) {
    Navigator* nav = Navigator::of(context);
    if (!nav) co_return QVariant();
    auto task = nav->pushNamed(std::move(route), std::move(arguments));
    co_return co_await std::move(task);
}

}  // namespace

void installKitShellHooks() {
    KitHost::Hooks hooks;
    hooks.showSheet = [](QWidget* context, QWidget* content, bool dismissible) {
        return Overlays::showSheet(context, content, dismissible);
    };
    hooks.showDialog = [](QWidget* context, QWidget* content, bool dismissible) {
        return Overlays::showDialog(context, content, dismissible);
    };
    hooks.close = [](QWidget* content, const QVariant& result) { return Overlays::close(content, result); };
    hooks.pushNamed = [](QWidget* context, QString route, QVariant arguments) {
        return pushOn(context, std::move(route), std::move(arguments));
    };
    KitHost::install(std::move(hooks));
    // The kit's own page moves (closing its page, opening pages it builds) go the same way; set
    // here so start-up does not depend on the order in which load-time initialisers run.
    installKitNavigationHooks();
}

void installUpdateGate() {
    // The root's slot already holds the navigator's content; the gate adds its strips above it.
    UpdateGateSlot::setInstaller([](UpdateGateSlot* slot) { slot->banners()->addWidget(new UpdateGate(nullptr, slot)); });
    auto start = RemoteConfigService::instance().start();
    Q_UNUSED(start);
}
