#pragma once
// Reading the printed-notes pages in screen tests: what is on show, the panels' texts and the
// buttons by their names.
#include <QCoreApplication>
#include <QStringList>
#include <QWidget>

#include "app/core/app_scope.h"
#include "app/core/module_registry.h"
#include "app/services/community/ui_cards_service.h"
#include "app/services/platform/platform_http.h"
#include "app/shell/navigator.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"
#include "tests/app/support/sandbox_screen_world.h"
#include "tests/support/fake_transport.h"

namespace printed_notes_module {
void registerModule(ModuleRegistry& registry);
}

namespace shop_probe {

// Rebuilt views drop their old children with a deferred delete; they go before anything is read.
template <class T>
QList<T*> shown(QWidget* root, const QString& name = QString()) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QList<T*> out;
    for (T* w : root->findChildren<T*>(name))
        if (w->isVisibleTo(root->window())) out << w;
    return out;
}

inline QStringList panelTexts(QWidget* root) {
    QStringList out;
    for (KitText* t : shown<KitText>(root, QStringLiteral("panelText"))) out << t->text();
    return out;
}

inline sheet_parts::CtaButton* button(QWidget* root, const QString& name) {
    for (auto* b : shown<sheet_parts::CtaButton>(root))
        if (b->accessibleName() == name) return b;
    return nullptr;
}

// The shop's pages over a scripted server: the sandbox signs the student in and hosts the pages
// with the module's routes; the fake answers the shop's requests so each reply can be tried.
struct ShopWorld {
    testing_support::SandboxScreenWorld world{QStringLiteral("printed_notes"), false, {900, 760}};
    QObject owner;
    std::unique_ptr<testing_support::FakeTransport> fake;

    // Installs the routes and the fake; false when the sandbox did not start.
    bool start() {
        if (!world.ready()) return false;
        world.scope()->provideInstance<HardcopyShowcaseService>(QStringLiteral("HardcopyShowcaseService"),
                                                                new HardcopyShowcaseService(PlatformHttp(), &owner));
        StartupSteps steps;
        ModuleRegistry registry(steps);
        printed_notes_module::registerModule(registry);
        world.useRoutes(registry.routes());
        fake = std::make_unique<testing_support::FakeTransport>();
        return true;
    }
    // The page of type T on top, or null.
    template <class T>
    T* top() {
        QWidget* page = world.navigator().topPage();
        if (!page) return nullptr;
        if (auto* t = qobject_cast<T*>(page)) return t;
        return page->findChild<T*>();
    }
    template <class T>
    bool onTop() { return top<T>() != nullptr; }
};

}  // namespace shop_probe
