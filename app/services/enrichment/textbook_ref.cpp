/*
 * Reads one textbook reference from JSON and derives from it the texts and arguments the screens
 * need. Reading is lenient: whole numbers of the wrong type or out of range become absent instead
 * of failing the record. Page fields stay optional, so the label and the reader arguments can tell
 * an unknown page from a number. The free functions at the end map a confidence value or figure
 * type to display strings and keep no state.
 */
#include "app/services/enrichment/textbook_ref.h"

#include <cmath>

namespace {
namespace textbook_ref_detail {

QString textbookRefText(const Json& json, const char* key) { return json_kit::textForm(json_kit::valueAt(json, key)); }

// A whole number of the reply: an integer as it is, a real number truncated toward zero; text
// ("7") and every other type count as absent.
std::optional<int> textbookRefWhole(const Json& json, const char* key) {
    // Works for integers and reals alike: 12 gives 12, 12.9 gives 12 and -3.7 gives -3, while "7"
    // gives nothing.
    const Json& v = json_kit::valueAt(json, key);
    if (!v.is_number()) return std::nullopt;
    const double d = std::trunc(v.get<double>());
    // Must come before the cast, because converting a double outside the range of int is undefined
    // behaviour. 2147483647 passes and 2147483648 counts as absent; the test is symmetric, so
    // -2147483648 is absent too.
    if (!std::isfinite(d) || std::abs(d) > 2147483647.0) return std::nullopt;
    return int(d);
}

}  // namespace textbook_ref_detail
}  // namespace

using namespace textbook_ref_detail;

TextbookRef TextbookRef::fromJson(const Json& json) {
    TextbookRef r;
    r.textbookId = textbookRefText(json, "textbook_id");
    r.textbookCode = textbookRefText(json, "textbook_code");
    r.textbookEdition = textbookRefText(json, "textbook_edition");
    r.chapterId = textbookRefText(json, "chapter_id");
    // The chapter number is not optional, so a missing one becomes 0 and shows as "Ch.0" in the
    // texts below.
    r.chapterNumber = textbookRefWhole(json, "chapter_number").value_or(0);
    r.chapterTitle = textbookRefText(json, "chapter_title");
    r.pdfUrl = textbookRefText(json, "pdf_url");
    r.bookPage = textbookRefWhole(json, "book_page");
    r.pdfPage = textbookRefWhole(json, "pdf_page");
    r.bookPageStart = textbookRefWhole(json, "book_page_start");
    r.bookPageEnd = textbookRefWhole(json, "book_page_end");
    r.pdfPageCount = textbookRefWhole(json, "pdf_page_count");
    r.sectionHint = textbookRefText(json, "section_hint");
    r.highlightText = textbookRefText(json, "highlight_text");
    r.paragraphText = textbookRefText(json, "paragraph_text");
    // Set for a JSON number only; text such as "0.9" leaves the confidence empty. The value is not
    // limited to the range 0 to 1.
    if (const Json& c = json_kit::valueAt(json, "confidence"); c.is_number()) r.confidence = c.get<double>();
    r.matchType = textbookRefText(json, "match_type");
    r.figureLabel = textbookRefText(json, "figure_label");
    r.figureType = textbookRefText(json, "figure_type");
    r.figureCaption = textbookRefText(json, "figure_caption");
    r.figureDescription = textbookRefText(json, "figure_description");
    r.figurePage = textbookRefWhole(json, "figure_page");
    return r;
}

QString TextbookRef::pageLabel() const {
    // A single page wins over a range: page 120 with range 118 to 124 gives "p.120". A range needs
    // both ends, so a start alone gives an empty label.
    if (bookPage) return QStringLiteral("p.%1").arg(*bookPage);
    if (bookPageStart && bookPageEnd) return QStringLiteral("p.%1–%2").arg(*bookPageStart).arg(*bookPageEnd);
    return {};
}

QString TextbookRef::titleLine() const {
    QString line = textbookCode + QLatin1Char(' ');
    if (!textbookEdition.isEmpty()) line += textbookEdition + QStringLiteral(" · ");
    return line + QStringLiteral("Ch.%1").arg(chapterNumber);
}

// Builds the reader's argument map. Unknown values are passed in two ways: bookPageStart and
// pdfPageCount become 0, while bookPage, pdfPage and bookPageEnd are left out of the map, so a
// reader has to handle both.
QVariantMap TextbookRef::readerArguments() const {
    // A figure match without a page is handled like any other reference and uses its own pages and
    // highlight text.
    const bool figure = isFigureMatch() && figurePage.has_value();
    QVariantMap args{{QStringLiteral("pdfUrl"), pdfUrl},
                     {QStringLiteral("chapterHeading"), QStringLiteral("Ch.%1: %2").arg(chapterNumber).arg(chapterTitle)},
                     {QStringLiteral("textbookLabel"), (textbookCode + QLatin1Char(' ') + textbookEdition).trimmed()},
                     {QStringLiteral("chapterId"), chapterId},
                     {QStringLiteral("textbookId"), textbookId},
                     {QStringLiteral("bookPageStart"), bookPageStart.value_or(0)},
                     {QStringLiteral("pdfPageCount"), pdfPageCount.value_or(0)},
                     {QStringLiteral("passage"), figure ? figureLabel : highlightText}};
    const std::optional<int> book = figure ? figurePage : bookPage;
    if (book) args.insert(QStringLiteral("bookPage"), *book);
    // Left out for a figure, because pdfPage belongs to the reference's own page. With figurePage
    // 88, bookPage 90 and pdfPage 102, a figure match passes bookPage 88 and no pdfPage.
    if (!figure && pdfPage) args.insert(QStringLiteral("pdfPage"), *pdfPage);
    if (bookPageEnd) args.insert(QStringLiteral("bookPageEnd"), *bookPageEnd);
    return args;
}

QString TextbookRef::missingPdfText() const {
    return QStringLiteral("PDF not uploaded for %1 Ch.%2 yet.").arg(textbookCode).arg(chapterNumber);
}

namespace textbook_ref_text {

QString confidenceLabel(double confidence) {
    // The bounds are inclusive and tested from the top down: 0.85 is high, 0.84 and 0.70 are
    // medium, 0.69 is low.
    if (confidence >= 0.85) return QStringLiteral("High confidence");
    if (confidence >= 0.70) return QStringLiteral("Medium confidence");
    return QStringLiteral("Low confidence");
}

QString confidenceTooltip(double confidence) {
    // The label comes from the unrounded value and the percentage from the rounded one, so 0.848
    // reads "Medium confidence (85%)" although 0.85 itself is high.
    return QStringLiteral("%1 (%2%)").arg(confidenceLabel(confidence)).arg(std::lround(confidence * 100));
}

QString figureTypeLabel(const QString& type) {
    if (type == QLatin1String("table")) return QStringLiteral("Table");
    if (type == QLatin1String("chart")) return QStringLiteral("Chart");
    if (type == QLatin1String("diagram")) return QStringLiteral("Diagram");
    if (type == QLatin1String("algorithm")) return QStringLiteral("Algorithm");
    if (type == QLatin1String("box")) return QStringLiteral("Box");
    return QStringLiteral("Figure");
}

// Tests the same five types as figureTypeLabel. A new type needs a branch in both functions, or it
// falls back to the general figure name or icon.
QString figureTypeIcon(const QString& type) {
    if (type == QLatin1String("table")) return QStringLiteral("table_chart");
    if (type == QLatin1String("chart")) return QStringLiteral("bar_chart");
    if (type == QLatin1String("diagram")) return QStringLiteral("account_tree");
    if (type == QLatin1String("algorithm")) return QStringLiteral("alt_route");
    if (type == QLatin1String("box")) return QStringLiteral("crop_square");
    return QStringLiteral("image");
}

}  // namespace textbook_ref_text
