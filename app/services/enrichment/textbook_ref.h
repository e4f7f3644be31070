#pragma once
#include "app/core/app_export.h"
#include <QString>
#include <QVariantMap>
#include <optional>

#include "app/models/json_kit.h"

// One textbook chapter linked to a question, with the page, passage or figure it matched.
struct APP_EXPORT TextbookRef {
    QString textbookId, textbookCode, textbookEdition, chapterId;
    int chapterNumber = 0;
    QString chapterTitle, pdfUrl;
    std::optional<int> bookPage, pdfPage;
    std::optional<int> bookPageStart, bookPageEnd;
    std::optional<int> pdfPageCount;
    QString sectionHint, highlightText, paragraphText;
    std::optional<double> confidence;
    QString matchType, figureLabel, figureType, figureCaption, figureDescription;
    std::optional<int> figurePage;

    static TextbookRef fromJson(const Json& json);
    // "p.120", "p.118–124" (start and end), or empty.
    QString pageLabel() const;
    bool isParagraphMatch() const { return matchType == QLatin1String("paragraph") || (matchType.isEmpty() && !highlightText.isEmpty()); }
    bool isFigureMatch() const { return matchType == QLatin1String("figure") && !figureLabel.isEmpty(); }
    // "CODE 5e · Ch.3" (the edition only when there is one).
    QString titleLine() const;
    // What the chapter reader is opened with: the figure's page and label for a figure match with
    // a page, else the reference's own pages and highlight.
    QVariantMap readerArguments() const;
    // "PDF not uploaded for CODE Ch.3 yet."
    QString missingPdfText() const;
};

namespace textbook_ref_text {
// "High confidence", "Medium confidence", "Low confidence" at 0.85 and 0.70.
APP_EXPORT QString confidenceLabel(double confidence);
// "High confidence (92%)".
APP_EXPORT QString confidenceTooltip(double confidence);
// "Table", "Chart", "Diagram", "Algorithm", "Box", else "Figure" (exact, case-sensitive).
APP_EXPORT QString figureTypeLabel(const QString& type);
APP_EXPORT QString figureTypeIcon(const QString& type);
}  // namespace textbook_ref_text
