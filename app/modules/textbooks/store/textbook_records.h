#pragma once
#include <QHash>
#include <QList>
#include <QString>
#include <QUrl>
#include <QVariantMap>
#include <optional>

#include "app/models/json_kit.h"

// How the textbook screens read the server's textbook, chapter, progress and impact records:
// each record stays the JSON object the server sent, and these rules pick it apart in one place.
namespace textbook_records {

// A value "used as text": a string as is, a number as sent, true/false, the empty text otherwise.
QString asText(const Json& value);
QString textAt(const Json& object, const char* key);
// An integer (a JSON integer, or a real without a fraction); anything else is none.
std::optional<int> intAt(const Json& object, const char* key);
// A number of any kind, truncated towards zero; none otherwise.
std::optional<double> numberAt(const Json& object, const char* key);
// The object elements of a list, in order.
QList<Json> objectsOf(const Json& list);

// --- the library ---
// The textbook list of a library reply: "data" when it is a list, the body when it is one.
QList<Json> extractTextbooks(const Json& body);
// "stats"."total": an integer, or a text holding one; none otherwise.
std::optional<int> libraryTotal(const Json& body);
// The card's subtitle: "Full text · " and the edition (with " edition" unless it says so).
QString subtitleFor(const Json& textbook);
// "12 textbooks in your library" / "1 textbook in your library".
QString headerCount(int total);
// The first textbook whose "short_code" matches `code` ignoring case; -1 when none.
int findByCode(const QList<Json>& textbooks, const QString& code);

// --- the chapter list ---
QList<Json> extractChapters(const Json& body);

struct ChapterSection {
    QString slug;
    QString name;
    int order = 0;
    QList<Json> chapters;
};
// Sections in display order (by order, then first appearance; no slug last), chapters by number.
QList<ChapterSection> groupBySection(const QList<Json>& chapters);
// Chapters whose title (lower-cased) or number contains the lower-cased `query`.
QList<Json> filterChapters(const QList<Json>& chapters, const QString& query);

// Progress entries by chapter id, from a reply that is a list or holds one under "data".
QHash<QString, Json> parseProgress(const Json& decoded);
struct Impact {
    QHash<QString, Json> byChapter;
    std::optional<Json> summary;
};
Impact parseImpact(const Json& decoded);

// The row's MCQ count, "12 MCQs"; a count that is missing or null counts as none.
QString mcqCountText(const Json& chapter);
// The row's progress text: "✓ Read", "p.3 / 20", or empty.
QString progressText(const Json* progress, const Json& chapter);
// "72% acc (14 attempted)", or empty without an accuracy.
QString accuracyText(const Json* impact);
enum class Tone { success, warning, danger };
Tone accuracyTone(double pct);

// The banner's texts (numbers as the server sent them).
bool impactHasAccuracy(const Json& summary);
QString impactHeading(const Json& summary);
QString impactFigure(const Json& summary, const char* key);
QString impactFooter(const Json& summary);
QString impactPlainSentence(const Json& summary);

// --- the reader ---
// What the chapter reader opens with; the route "textbookReader" carries it as a map (the
// same keys a solution's textbook reference sends).
struct ReaderArgs {
    QString pdfUrl;
    QString chapterTitle;
    QString textbookCode;
    QString chapterId;
    QString textbookId;
    std::optional<int> initialPdfPage;
    std::optional<int> initialBookPage;
    std::optional<int> bookPageStart;
    std::optional<int> bookPageEnd;
    std::optional<int> pdfPageCount;
    QString highlightText;

    static ReaderArgs fromRoute(const QVariantMap& map);
    QVariantMap toRoute() const;
    // The chapter list's hand-over: a saved PDF page only when no book page is asked for.
    static ReaderArgs fromChapter(const Json& textbook, const Json& chapter, const Json* progress,
                                  std::optional<int> initialBookPage);

    int pdfPageToBookPage(int pdfPage) const;
    int resolvedInitialPdfPage() const;
};

// "tb-<id>.pdf" for an id of letters, digits, "-" and "_"; otherwise a name made only of those
// from a hash of the id, so a chapter id can never reach outside the temporary folder.
QString chapterFileName(const QString& chapterId);
// The reading-progress address: the PDF's origin + "/api/textbook/reading-progress"; empty when
// the PDF has no http(s) origin.
QUrl progressAddress(const QUrl& pdfUrl);
// Whether the token may go to `url`: the API root's host, the media root's or a content host.
bool isPlatformHost(const QUrl& url, const QStringList& extraHosts);

}  // namespace textbook_records
