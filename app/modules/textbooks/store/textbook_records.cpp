/*
 * Reads the server's loosely shaped textbook JSON into the values, texts and lists behind the
 * library, the chapter list, the reading impact and the reader. The small readers at the top check
 * types first and answer missing or unsuitable data with an empty value, and the later functions
 * build on them instead of touching raw fields. ReaderArgs carries the reader's start data to and
 * from a route map and converts between book pages and PDF pages. Nothing is remembered between
 * calls except one constant pattern, so the functions can be called in any order.
 */
#include "app/modules/textbooks/store/textbook_records.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

#include "app/helpers/service_roots.h"

namespace textbook_records {

// Gives one text form to fields that may arrive as a string or a number, so 7 and "7" read the
// same. Null, arrays and objects give an empty string.
QString asText(const Json& value) {
    if (value.is_string()) return json_kit::toQString(value.get_ref<const std::string&>());
    if (value.is_boolean()) return value.get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
    if (value.is_number_integer() || value.is_number_unsigned()) return QString::number(value.get<qint64>());
    // dump keeps the JSON form of the number, so 82.5 gives "82.5" and 75.0 gives "75.0".
    if (value.is_number_float()) return QString::fromStdString(value.dump());
    return {};
}

QString textAt(const Json& object, const char* key) {
    return object.is_object() && object.contains(key) ? asText(object[key]) : QString();
}

// Accepts whole numbers only: 12 and 12.0 give 12, while 12.5 and the string "12" give none.
std::optional<int> intAt(const Json& object, const char* key) {
    if (!object.is_object() || !object.contains(key)) return std::nullopt;
    const Json& v = object[key];
    if (v.is_number_integer() || v.is_number_unsigned()) return int(v.get<qint64>());
    if (v.is_number_float() && std::floor(v.get<double>()) == v.get<double>()) return int(v.get<double>());
    return std::nullopt;
}

std::optional<double> numberAt(const Json& object, const char* key) {
    if (!object.is_object() || !object.contains(key) || !object[key].is_number()) return std::nullopt;
    return object[key].get<double>();
}

QList<Json> objectsOf(const Json& list) {
    QList<Json> out;
    if (!list.is_array()) return out;
    for (const Json& e : list)
        if (e.is_object()) out << e;
    return out;
}

// Takes the list from "data" or from a bare array; an object without a "data" array ends as an
// empty list in objectsOf.
QList<Json> extractTextbooks(const Json& body) {
    if (body.is_object() && body.contains("data") && body["data"].is_array()) return objectsOf(body["data"]);
    return objectsOf(body);
}

std::optional<int> libraryTotal(const Json& body) {
    if (!body.is_object() || !body.contains("stats") || !body["stats"].is_object()) return std::nullopt;
    const Json& stats = body["stats"];
    if (!stats.contains("total")) return std::nullopt;
    if (const auto n = intAt(stats, "total")) return n;
    // Second chance for a total sent as text: " 42 " gives 42, while "many" or a fractional 4.5
    // fails the conversion and gives none.
    bool ok = false;
    const int n = asText(stats["total"]).trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

QString subtitleFor(const Json& textbook) {
    QString edition = textAt(textbook, "edition").trimmed();
    if (edition.isEmpty()) return QStringLiteral("Full text · Highlights · Bookmarks");
    // Adds the word only when it is missing: "9th" becomes "9th edition", while "Second Edition"
    // stays as it is.
    if (!edition.toLower().contains(QLatin1String("edition"))) edition += QStringLiteral(" edition");
    return QStringLiteral("Full text · ") + edition;
}

QString headerCount(int total) {
    return QStringLiteral("%1 %2 in your library").arg(total).arg(total == 1 ? QStringLiteral("textbook") : QStringLiteral("textbooks"));
}

int findByCode(const QList<Json>& textbooks, const QString& code) {
    const QString wanted = code.toUpper();
    // Without this check an empty code would match the first book that has no short_code.
    if (wanted.isEmpty()) return -1;
    for (int i = 0; i < textbooks.size(); ++i)
        if (textAt(textbooks[i], "short_code").toUpper() == wanted) return i;
    return -1;
}

// Tries the known shapes in turn: "chapters" at the top, "chapters" inside "data", "data" as the
// list itself, then a bare array. An object that fits none of them gives an empty list.
QList<Json> extractChapters(const Json& body) {
    if (body.is_object()) {
        if (body.contains("chapters") && body["chapters"].is_array()) return objectsOf(body["chapters"]);
        if (body.contains("data")) {
            const Json& data = body["data"];
            if (data.is_object() && data.contains("chapters") && data["chapters"].is_array()) return objectsOf(data["chapters"]);
            if (data.is_array()) return objectsOf(data);
        }
        return {};
    }
    return objectsOf(body);
}

namespace {
// A chapter without a numeric chapter_number counts as 0 and so sorts before chapter 1.
int textbookChapterNumber(const Json& chapter) {
    const auto n = numberAt(chapter, "chapter_number");
    return n ? int(*n) : 0;
}
}  // namespace

// Collects chapters by slug, with `at` mapping each slug to its section's position in the list.
// The first chapter seen for a slug decides the section's name and order; later ones are only
// appended.
QList<ChapterSection> groupBySection(const QList<Json>& chapters) {
    QList<ChapterSection> sections;
    QHash<QString, int> at;
    for (const Json& ch : chapters) {
        const QString slug = textAt(ch, "section_slug");
        if (!at.contains(slug)) {
            ChapterSection s;
            s.slug = slug;
            s.name = textAt(ch, "section_name");
            if (s.name.isEmpty()) s.name = slug.isEmpty() ? QStringLiteral("All chapters") : QStringLiteral("Other chapters");
            const auto order = numberAt(ch, "section_order");
            // Chapters without a slug get 9999 so that they follow the ordinarily numbered
            // sections. A section with a slug but no numeric order gets 0 and comes ahead of those
            // numbered from 1.
            s.order = slug.isEmpty() ? 9999 : (order ? int(*order) : 0);
            at.insert(slug, int(sections.size()));
            sections << s;
        }
        sections[at.value(slug)].chapters << ch;
    }
    // Sorting has to wait until the loop is done, because `at` holds positions that sorting would
    // make wrong. The stable sort keeps the received order for equal values.
    std::stable_sort(sections.begin(), sections.end(), [](const auto& a, const auto& b) { return a.order < b.order; });
    for (ChapterSection& s : sections)
        std::stable_sort(s.chapters.begin(), s.chapters.end(),
                         [](const Json& a, const Json& b) { return textbookChapterNumber(a) < textbookChapterNumber(b); });
    return sections;
}

// Matches part of the title, ignoring case, or part of the number as text, so "1" finds chapters
// 1, 10 and 21. A blank query returns the whole list.
QList<Json> filterChapters(const QList<Json>& chapters, const QString& query) {
    const QString q = query.trimmed().toLower();
    if (q.isEmpty()) return chapters;
    QList<Json> out;
    for (const Json& ch : chapters)
        if (textAt(ch, "chapter_title").toLower().contains(q) || textAt(ch, "chapter_number").contains(q)) out << ch;
    return out;
}

namespace {
// Indexes rows by chapter_id as text, so a numeric id and its string form share one key. Rows with
// a missing or null id are skipped, and a later duplicate replaces the earlier row.
QHash<QString, Json> textbookIndexById(const Json& list) {
    QHash<QString, Json> out;
    for (const Json& e : objectsOf(list))
        if (e.contains("chapter_id") && !e["chapter_id"].is_null()) out.insert(asText(e["chapter_id"]), e);
    return out;
}
}  // namespace

QHash<QString, Json> parseProgress(const Json& decoded) {
    if (decoded.is_object() && decoded.contains("data") && decoded["data"].is_array()) return textbookIndexById(decoded["data"]);
    return textbookIndexById(decoded);
}

Impact parseImpact(const Json& decoded) {
    Impact impact;
    // Points into `decoded` to avoid a copy, so it must not outlive this call.
    const Json* object = nullptr;
    if (decoded.is_object() && decoded.contains("data") && decoded["data"].is_object()) object = &decoded["data"];
    else if (decoded.is_object()) object = &decoded;
    if (!object) return impact;
    // The rows and the summary are read independently; a reply with only one of them still fills
    // that part.
    if (object->contains("chapters")) impact.byChapter = textbookIndexById((*object)["chapters"]);
    if (object->contains("summary") && (*object)["summary"].is_object()) impact.summary = (*object)["summary"];
    return impact;
}

// A missing or null count is shown as "0 MCQs".
QString mcqCountText(const Json& chapter) {
    const bool counted = chapter.is_object() && chapter.contains("linked_mcqs") && !chapter["linked_mcqs"].is_null();
    return (counted ? textAt(chapter, "linked_mcqs") : QStringLiteral("0")) + QStringLiteral(" MCQs");
}

// Completion wins over any page position. Otherwise page 5 of 20 gives "p.5 / 20", and a missing
// current page counts as 1.
QString progressText(const Json* progress, const Json& chapter) {
    if (!progress) return {};
    if (progress->contains("is_completed") && (*progress)["is_completed"] == true) return QStringLiteral("✓ Read");
    // The chapter's page count is used only when the progress record has no whole-number total; a
    // recorded 0 is kept and leads to no text.
    const int total = intAt(*progress, "total_pdf_pages").value_or(intAt(chapter, "pdf_page_count").value_or(0));
    if (total <= 0) return {};
    return QStringLiteral("p.%1 / %2").arg(intAt(*progress, "current_pdf_page").value_or(1)).arg(total);
}

// An accuracy of 82.5 over 40 attempts gives "82.5% acc (40 attempted)"; without an accuracy there
// is no text at all.
QString accuracyText(const Json* impact) {
    if (!impact || !impact->contains("accuracy_pct") || (*impact)["accuracy_pct"].is_null()) return {};
    return textAt(*impact, "accuracy_pct") + QStringLiteral("% acc (") + textAt(*impact, "attempted_mcqs") + QStringLiteral(" attempted)");
}

// The lower bounds are inclusive: 75 is success, 74.9 and 50 are warning, 49.9 is danger.
Tone accuracyTone(double pct) {
    if (pct >= 75) return Tone::success;
    if (pct >= 50) return Tone::warning;
    return Tone::danger;
}

namespace {
// A null field counts as absent here, unlike with contains() alone.
bool textbookPresent(const Json& o, const char* key) { return o.is_object() && o.contains(key) && !o[key].is_null(); }
QString textbookCount(const Json& o, const char* key) { return textbookPresent(o, key) ? textAt(o, key) : QStringLiteral("0"); }
}  // namespace

// One of the two figures is enough; impactFigure shows a dash for the other.
bool impactHasAccuracy(const Json& summary) {
    return textbookPresent(summary, "accuracy_with_read") || textbookPresent(summary, "accuracy_without_read");
}

QString impactHeading(const Json& summary) {
    QString boost;
    if (textbookPresent(summary, "boost")) {
        const auto n = numberAt(summary, "boost");
        // Only a positive number gets a plus sign: 5 gives "+5% boost", and -3 keeps its own minus
        // sign.
        boost = (n && *n > 0 ? QStringLiteral("+") : QString()) + textAt(summary, "boost") + QStringLiteral("% boost");
    }
    return QStringLiteral("Your reading impact ") + boost;
}

QString impactFigure(const Json& summary, const char* key) {
    return textbookPresent(summary, key) ? textAt(summary, key) + QLatin1Char('%') : QStringLiteral("—");
}

QString impactFooter(const Json& summary) {
    return textbookCount(summary, "chapters_read") + QStringLiteral(" of ") + textbookCount(summary, "chapters_total") +
           QStringLiteral(" chapters read.");
}

QString impactPlainSentence(const Json& summary) {
    return QStringLiteral("Read ") + textbookCount(summary, "chapters_read") + QStringLiteral(" of ") +
           textbookCount(summary, "chapters_total") +
           QStringLiteral(" chapters so far. Reading-impact insights unlock once you've attempted MCQs across read + unread chapters.");
}

namespace {
// Reads an optional integer from a route map. With zeroIsNone a stored 0 reads as none, which
// undoes the 0 that toRoute writes for an empty value.
std::optional<int> textbookRouteInt(const QVariantMap& map, const char* key, bool zeroIsNone) {
    const QVariant v = map.value(QString::fromLatin1(key));
    bool ok = false;
    const int n = v.toInt(&ok);
    // toInt also converts strings and doubles, so the type is checked as well: "12" gives none
    // although it would convert.
    if (!v.isValid() || !ok || (v.typeId() != QMetaType::Int && v.typeId() != QMetaType::LongLong)) return std::nullopt;
    if (zeroIsNone && n == 0) return std::nullopt;
    return n;
}
void textbookPut(QVariantMap& map, const char* key, const std::optional<int>& value) {
    if (value) map.insert(QString::fromLatin1(key), *value);
}
}  // namespace

// The solution screen names its keys after what it shows (a heading, a label, a passage); 0 for
// a start page or a page count means it has none.
ReaderArgs ReaderArgs::fromRoute(const QVariantMap& map) {
    ReaderArgs a;
    a.pdfUrl = map.value(QStringLiteral("pdfUrl")).toString();
    a.chapterTitle = map.value(QStringLiteral("chapterHeading")).toString();
    a.textbookCode = map.value(QStringLiteral("textbookLabel")).toString();
    a.chapterId = map.value(QStringLiteral("chapterId")).toString();
    a.textbookId = map.value(QStringLiteral("textbookId")).toString();
    a.initialPdfPage = textbookRouteInt(map, "pdfPage", false);
    a.initialBookPage = textbookRouteInt(map, "bookPage", false);
    a.bookPageStart = textbookRouteInt(map, "bookPageStart", true);
    a.bookPageEnd = textbookRouteInt(map, "bookPageEnd", false);
    a.pdfPageCount = textbookRouteInt(map, "pdfPageCount", true);
    a.highlightText = map.value(QStringLiteral("passage")).toString();
    return a;
}

// The start page and page count are always written, as 0 when empty, and fromRoute turns that 0
// back into none. The other page numbers are left out when empty, so a round trip keeps them
// empty.
QVariantMap ReaderArgs::toRoute() const {
    QVariantMap map{{QStringLiteral("pdfUrl"), pdfUrl},
                    {QStringLiteral("chapterHeading"), chapterTitle},
                    {QStringLiteral("textbookLabel"), textbookCode},
                    {QStringLiteral("chapterId"), chapterId},
                    {QStringLiteral("textbookId"), textbookId},
                    {QStringLiteral("bookPageStart"), bookPageStart.value_or(0)},
                    {QStringLiteral("pdfPageCount"), pdfPageCount.value_or(0)},
                    {QStringLiteral("passage"), highlightText}};
    textbookPut(map, "pdfPage", initialPdfPage);
    textbookPut(map, "bookPage", initialBookPage);
    textbookPut(map, "bookPageEnd", bookPageEnd);
    return map;
}

ReaderArgs ReaderArgs::fromChapter(const Json& textbook, const Json& chapter, const Json* progress, std::optional<int> initialBookPage) {
    ReaderArgs a;
    a.pdfUrl = textAt(chapter, "pdf_url");
    a.chapterTitle = QStringLiteral("Ch.") + textAt(chapter, "chapter_number") + QStringLiteral(": ") + textAt(chapter, "chapter_title");
    a.textbookCode = textAt(textbook, "short_code");
    a.chapterId = textAt(chapter, "_id");
    a.textbookId = textAt(textbook, "_id");
    // A requested book page beats the saved reading position. resolvedInitialPdfPage looks at
    // initialPdfPage first, so setting both would open the saved page instead of the requested
    // one.
    if (!initialBookPage && progress) a.initialPdfPage = intAt(*progress, "current_pdf_page");
    a.initialBookPage = initialBookPage;
    a.bookPageStart = intAt(chapter, "book_page_start");
    a.bookPageEnd = intAt(chapter, "book_page_end");
    a.pdfPageCount = intAt(chapter, "pdf_page_count");
    return a;
}

// bookPageStart is the book page on PDF page 1: with a start of 101, PDF page 5 is book page 105.
// Without a start the number is returned unchanged.
int ReaderArgs::pdfPageToBookPage(int pdfPage) const { return bookPageStart ? pdfPage + *bookPageStart - 1 : pdfPage; }

// An explicit PDF page is returned as given, without a range check. A book page needs
// bookPageStart to be converted; with neither, the reader opens on page 1.
int ReaderArgs::resolvedInitialPdfPage() const {
    if (initialPdfPage) return *initialPdfPage;
    if (initialBookPage && bookPageStart) {
        // The inverse of pdfPageToBookPage, held within the chapter: with a start of 101 and 20
        // pages, book page 110 gives 10, page 95 gives -5 and becomes 1, and page 130 gives 30 and
        // becomes 20.
        const int p = *initialBookPage - *bookPageStart + 1;
        if (p < 1) return 1;
        if (pdfPageCount && p > *pdfPageCount) return *pdfPageCount;
        return p;
    }
    return 1;
}

// Simple ids stay readable in the file name. An empty id, one with a slash or one over 100
// characters is replaced by the first 24 hex digits of its SHA-256, so the same id gives the same
// name on each call.
QString chapterFileName(const QString& chapterId) {
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_-]{1,100}$"));
    if (plain.match(chapterId).hasMatch()) return QStringLiteral("tb-") + chapterId + QStringLiteral(".pdf");
    const QByteArray hash = QCryptographicHash::hash(chapterId.toUtf8(), QCryptographicHash::Sha256).toHex().left(24);
    return QStringLiteral("tb-x") + QString::fromLatin1(hash) + QStringLiteral(".pdf");
}

// Keeps only the scheme, host and port of the PDF's address, so its path and query are not carried
// over. Anything but http or https with a host gives an empty URL, which callers must expect.
QUrl progressAddress(const QUrl& pdfUrl) {
    if (pdfUrl.scheme() != QLatin1String("http") && pdfUrl.scheme() != QLatin1String("https")) return {};
    if (pdfUrl.host().isEmpty()) return {};
    QUrl out;
    out.setScheme(pdfUrl.scheme());
    out.setHost(pdfUrl.host());
    // port() is -1 when the address names none, and setting -1 leaves the port out again.
    out.setPort(pdfUrl.port());
    out.setPath(QStringLiteral("/api/textbook/reading-progress"));
    return out;
}

// Compares whole host names, ignoring case; a subdomain of a listed host does not match unless it
// is listed itself.
bool isPlatformHost(const QUrl& url, const QStringList& extraHosts) {
    const QString host = url.host().toLower();
    // Checked first, because an address without a host would otherwise equal an empty entry in
    // extraHosts.
    if (host.isEmpty()) return false;
    if (host == QUrl(ServiceRoots::apiRoot()).host().toLower() || host == QUrl(ServiceRoots::mediaRoot()).host().toLower()) return true;
    for (const QString& h : extraHosts)
        if (h.trimmed().toLower() == host) return true;
    return false;
}

}  // namespace textbook_records
