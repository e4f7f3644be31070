#include "app/core/module_registry.h"
#include "app/core/route_args.h"
#include "app/core/route_row.h"
#include "app/modules/notes_reader/notes_reader.h"
#include "app/modules/notes_reader/view/my_highlights_screen.h"
#include "app/modules/notes_reader/view/notes_read_view_screen.h"

namespace notes_reader_module {

void registerModule(ModuleRegistry& registry) {
    registry.addRoutes({
        // The argument map of the notes screens; unknown keys are ignored.
        RouteRow{notes_reader::readerRoute(), ArgumentShape::map, RouteTransition::slide, false,
                 [](const RouteArgs& a) -> QWidget* { return new NotesReadViewScreen(NotesReaderArgs::fromRoute(a.map())); },
                 [](const RouteArgs& a) {
                     // The ids take any value as their text; "isDownloaded" may be left out by the
                     // pages that open a note to read online.
                     a.text(QStringLiteral("title"));
                     a.checkOptional({.texts = {"contentUrl", "topic_name", "category_name", "subcategory_name", "annotationData"},
                                      .booleans = {"isDownloaded", "isCompleted", "isBookMark"},
                                      .integers = {"pageNo"}});
                 }},
        // No arguments.
        RouteRow{notes_reader::highlightsRoute(), ArgumentShape::any, RouteTransition::slide, false,
                 [](const RouteArgs&) -> QWidget* { return new MyHighlightsScreen(); }, {}},
    });
}

}  // namespace notes_reader_module
