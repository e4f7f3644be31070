#pragma once
#include "app/core/app_export.h"
#include <QList>
#include <QString>

#include "app/services/settings/stem_formatting_service.h"
#include "app/widgets/smart_content/content_blocks.h"

// The light marker syntax of clinical vignettes: @@patient@@, **finding**, ##investigation##,
// %%treatment%%, ~time~, *number* and ⊘TRAP words. Pure functions; colours for light or dark.
namespace stem_markers {

// Whether `text` is written in the marker syntax (asterisks alone do not make it so).
APP_EXPORT bool isMcqStemV3Format(const QString& text);

// The stem's runs at `level`: marked runs styled by category where the level shows them, trap
// words as badges (plain words at `off`), everything else plain. Delimiters never show.
APP_EXPORT QList<InlineRun> parse(const QString& text, StemFormattingLevel level, bool dark);

// The text with every delimiter and alert sign removed and the marked words kept (level `off`).
// Unlike `parse`, these runs may cross line breaks.
APP_EXPORT QString stripMarkers(const QString& text);

// The sample stem the settings screen previews at each level.
APP_EXPORT QString previewSample();

}  // namespace stem_markers
