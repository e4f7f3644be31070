/*
 * Defines the logging category that carries the name "app.notes_library".
 */
#include "app/modules/notes_library/store/notes_library_log.h"

Q_LOGGING_CATEGORY(lcNotesLibrary, "app.notes_library")
