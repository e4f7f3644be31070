#pragma once
#include <QWidget>

// A paper's cover in the chapter page, 48 by 48 with corners of 8: the cover image filling the
// square once it has loaded (a grey stand-in with a quiz icon until then, and for good without
// an address or when it fails), with the question count in the bottom right corner.
class ChapterPaperThumbnail : public QWidget {
    Q_OBJECT
public:
    ChapterPaperThumbnail(const QString& url, qint64 count, QWidget* parent = nullptr);
};
