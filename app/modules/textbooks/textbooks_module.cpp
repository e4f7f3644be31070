#include "app/core/module_registry.h"
#include "app/core/route_row.h"
#include "app/modules/textbooks/store/textbook_ai_tools_loader.h"
#include "app/modules/textbooks/store/textbook_records.h"
#include "app/modules/textbooks/textbooks.h"
#include "app/modules/textbooks/view/textbook_library_screen.h"
#include "app/modules/textbooks/view/textbook_reader_screen.h"
#include "app/services/cache/account_reset.h"

namespace textbooks_module {

void registerModule(ModuleRegistry& registry) {
    registry.addStore<TextbookAiToolsLoader>(QStringLiteral("TextbookAiToolsLoader"), [](AppScope&) {
        auto* loader = new TextbookAiToolsLoader();
        // One student's chapter material never shows to the next one.
        AccountReset::watch(loader, [loader] { loader->clear(); });
        return loader;
    });
    registry.addRoutes({
        // Any arguments that are not a map count as none (the plain library). The route keeps
        // its settings, so the library is found on the stack by its name.
        RouteRow{textbooks::libraryRoute(), ArgumentShape::any, RouteTransition::platform, true,
                 [](const RouteArgs& args) -> QWidget* { return new TextbookLibraryScreen(args.map()); }, {}},
        RouteRow{textbooks::readerRoute(), ArgumentShape::any, RouteTransition::slide, false,
                 [](const RouteArgs& args) -> QWidget* {
                     return new TextbookReaderScreen(textbook_records::ReaderArgs::fromRoute(args.map()));
                 },
                 {}},
    });
}

}  // namespace textbooks_module
