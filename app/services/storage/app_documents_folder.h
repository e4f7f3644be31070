#pragma once
#include "app/core/app_export.h"
#include <QString>

// The program's own documents folder: lecture downloads and the document caches (prefetched
// notes and papers, CDN PDFs) live here, under the per-user app data location, never loose in the
// user's Documents folder, so counting or deleting them cannot touch another program's files.
// Created user-only. Tests point it elsewhere with `setPath`.
class APP_EXPORT AppDocumentsFolder {
public:
    // The folder, created when missing: the override when set, else "documents" in the platform's
    // per-user local app data folder (QStandardPaths::AppLocalDataLocation).
    static QString path();
    // A name joined to the folder.
    static QString filePath(const QString& name);
    // Overrides the folder; an empty text returns to the platform folder.
    static void setPath(const QString& folder);
    // Whether `name` is a lecture download still under way (or left by a run that closed
    // mid-download): "video_<title>_<quality>.tmp.mp4".
    static bool isPartialLecture(const QString& name);
    // Removes every partial lecture file of the folder; gives how many went.
    static int removePartialLectures();

    // Moves what earlier versions wrote straight into `legacy` (the user's Documents folder) into
    // `path()`: the lecture files the offline video rows name (the rows follow them), partial
    // lecture files, and the "notes_prefetch" and "mock_prefetch" folders. Runs once per
    // folder (a marker file records it) and gives the number of entries moved. An entry that
    // cannot be renamed in place (another volume) stays where it was.
    static int moveLegacyFiles(const QString& legacy);
};
