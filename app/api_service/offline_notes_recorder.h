#pragma once
#include <QString>
#include <QCoroTask>

#include "app/api_service/api_service.h"
#include "app/core/app_export.h"
#include "app/models/notes_offline_data_model.h"
#include "app/models/notes_topic_detail_model.h"

// Writes the offline notes row of a note whose PDF was just stored on the device (the reader's
// copy, a prefetched file), so the offline lists, their counts and the chapter filter show it.
// The row's names come from the note's detail (cached a day); a note stored again replaces its
// row. Only a PDF inside the program's own folders is recorded. It sits in the API layer because
// it reads the note's detail and writes the notes table, which the services below cannot both do.
class APP_EXPORT OfflineNotesRecorder {
public:
    // The row for a stored note from its detail; `title` wins over the detail's topic name.
    static NotesOfflineDataModel rowFor(const QString& contentId, const QString& title, const QString& path,
                                        const NotesTopicDetailModel& detail);
    // Records the stored file; false when the file is not the program's own or the database
    // refused (logged). A detail that cannot be fetched leaves the names empty.
    static QCoro::Task<bool> recordStored(QString contentId, QString title, QString path);
};
