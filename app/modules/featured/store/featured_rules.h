#pragma once
#include <QList>
#include <QString>
#include <optional>

#include "app/models/featured_list_model.h"

// The pure rules of the featured pages: chapter times, the "More Videos" list and where a
// featured notes PDF is fetched from and saved to.
namespace FeaturedRules {

// "62m 3s" for "01:02:03"; empty for an empty text; none for a time that is not three numbers.
std::optional<QString> minutesAndSeconds(const QString& time);
std::optional<qint64> timeToSeconds(const QString& time);
// The list without the videos that share the shown one's title (all of it when none is shown).
QList<featured_list_model::Videos> moreVideos(const std::optional<featured_list_model::Videos>& shown,
                                              const QList<featured_list_model::Videos>& list);

// The player's height in a window of `size`: half of it normally; in full screen 0.922 of it
// when the window is wider than high, else 0.27.
int playerHeight(int windowWidth, int windowHeight, bool fullScreen);
// The chapters list's height in a window `windowHeight` high: 0.43 of it.
int chaptersHeight(int windowHeight);

struct NotesFile {
    QString downloadPath;  // "getPDF/<last segment>", or empty
    QString fileName;      // a safe base name without extension ("note" when there is none)
};
// From the notes' address: the last path segment to fetch, and a plain base name to save it
// under (never a path: separators and parent steps are reduced away).
NotesFile notesFileFor(const QString& pdfUrl);
// The file the PDF is written to: `<documents folder>/<name>.pdf`, inside the folder; none when
// the name cannot be made safe.
std::optional<QString> savePathFor(const QString& documentsFolder, const QString& fileName);

}  // namespace FeaturedRules
