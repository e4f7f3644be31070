#include "app/core/module_registry.h"
#include "app/modules/whats_new/view/whats_new_intro_screen.h"
#include "app/modules/whats_new/whats_new.h"

namespace whats_new {

QCoro::Task<void> showIfFirstLaunch(QWidget* context) { return WhatsNewIntroScreen::showIfFirstLaunch(context); }
QCoro::Task<void> show(QWidget* context) { return WhatsNewIntroScreen::push(context); }

}  // namespace whats_new

namespace whats_new_module {

void registerModule(ModuleRegistry&) {
    // The intro is opened by the dashboard's first-run sequence through whats_new.h; it has no
    // route of its own.
}

}  // namespace whats_new_module
