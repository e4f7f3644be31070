#pragma once
#include <QLoggingCategory>

// The reader's log category ("pelskora.notes_reader"), shared by the page and its helpers.
Q_DECLARE_LOGGING_CATEGORY(lcNotesReader)
