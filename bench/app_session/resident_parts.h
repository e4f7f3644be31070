#pragma once
// What this process's resident memory is made of, read from the kernel's map of it
// (/proc/self/smaps) and the allocator's own count: the heap, and for each engine the program
// carries (web, media, PDF, fonts, pictures) the resident pages of its libraries and files, so a
// benchmark that finds the program large can say where the memory sits.
#include <QList>
#include <QPair>
#include <QString>

namespace bench_session {

struct ResidentParts {
    double totalMb = 0;
    double heapInUseMb = 0;       // the allocator's blocks in use (every arena, and its own mappings)
    double anonymousMb = 0;       // the pages of mappings without a file: the heap, stacks, the engines' own pools
    double filesWrittenMb = 0;    // the pages of mapped files the process wrote (relocations, their data)
    double picturesCachedMb = 0;  // the decoded pictures the app's image cache holds (in the heap)
    // The allocator's arenas (glibc): the main thread's and every other thread's, how many there
    // are, what their blocks in use hold, and the free blocks in them (address space: their
    // whole pages go back to the system when the heap is trimmed).
    int arenas = 0;
    double mainArenaInUseMb = 0;
    double otherArenasInUseMb = 0;
    double arenasKeptFreeMb = 0;
    double mappedApartMb = 0;  // large blocks the allocator mapped on their own
    // Per engine or kind, the resident pages of the files it maps (its libraries, resources,
    // font files), in MB, largest first; "app" is the program's own code, "other libraries" the
    // rest of what is mapped.
    QList<QPair<QString, double>> files;
    // The largest files of all, by their names (a library's path without its folder), largest
    // first: which library of an engine or of the rest holds the pages.
    QList<QPair<QString, double>> largestFiles;

    // `context`: a widget of the program's window, whose scope holds its image cache.
    static ResidentParts read(const QObject* context);
    // One line: "heap 41.0 MB in use, 12.3 more anonymous · files: web 60.3, app 20.1 · …".
    QString describe() const;
    // One line of the `count` largest files: "libQt6WebEngineCore.so.6 (web) 60.1, app.so (app) 9.2, …".
    QString describeLargestFiles(int count) const;
};

// Which engine a mapped file belongs to ("web", "media", "PDF", "fonts", "pictures", "graphics",
// "app", or "other libraries"), by its path.
QString engineOfFile(const QString& path);

}  // namespace bench_session
