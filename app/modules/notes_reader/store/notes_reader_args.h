#pragma once
#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

// The reader's route arguments, read once when the route is built. Keys the reader does not
// know are ignored; ids may arrive as numbers or text and are kept as text.
struct NotesReaderArgs {
    QString title;
    std::optional<QString> contentUrl;
    std::optional<QString> titleId;
    std::optional<QString> contentId;
    std::optional<QString> topicId, categoryId, subcategoryId;
    std::optional<QString> topicName, categoryName, subcategoryName;
    bool isDownloaded = false;
    bool isCompleted = false;
    bool isBookMark = false;
    std::optional<int> pageNo;
    std::optional<QString> annotationData;
    std::optional<QList<double>> jumpToAnnotationBbox;
    std::optional<int> jumpToAnnotationPage;
    bool fromBrain = false;

    static NotesReaderArgs fromRoute(const QVariantMap& map);

    // The note's id, empty when absent.
    QString noteId() const { return titleId.value_or(QString()); }
    // The id analytics and the prefetch list use: "titleId", else "topicId", else empty.
    QString chapterId() const;
    // "getPDF" followed by the file part of "contentUrl" (from its last "/", kept); a value
    // without a "/" is taken whole as the file name. Empty without a "contentUrl".
    QString pdfPath() const;
    // Whether a jump to one annotation was asked for (a page and a non-empty box).
    bool wantsAnnotationJump() const { return jumpToAnnotationPage && jumpToAnnotationBbox && !jumpToAnnotationBbox->isEmpty(); }
};
