#include "app/modules/notes_reader/store/pdf_embedded_annotations.h"

#include <QHash>
#include <algorithm>
#include <functional>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>

namespace pdf_embedded_annotations {

namespace {

using Objects = QHash<int, QByteArray>;

// Every "N G obj … endobj" body of the file by object number; a later copy of an object (an
// incremental save) replaces the earlier one, as a reader of the file would take it.
Objects pdfObjects(const QByteArray& pdf) {
    static const QRegularExpression object(QStringLiteral("(\\d+)\\s+\\d+\\s+obj\\b(.*?)\\bendobj"),
                                           QRegularExpression::DotMatchesEverythingOption);
    Objects objects;
    const QString text = QString::fromLatin1(pdf);
    for (auto it = object.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        objects.insert(m.captured(1).toInt(), m.captured(2).toLatin1());
    }
    return objects;
}

// The object numbers of the "N G R" references in `text`.
QList<int> pdfReferences(const QByteArray& text) {
    static const QRegularExpression ref(QStringLiteral("(\\d+)\\s+\\d+\\s+R\\b"));
    QList<int> refs;
    for (auto it = ref.globalMatch(QString::fromLatin1(text)); it.hasNext();) refs << it.next().captured(1).toInt();
    return refs;
}

// The references of the array held by `key` in `body`: written inline ("[1 0 R 2 0 R]") or as a
// reference to an array object.
QList<int> pdfArrayOf(const Objects& objects, const QByteArray& body, const char* key) {
    const QRegularExpression inline_(QStringLiteral("/%1\\s*\\[([^\\]]*)\\]").arg(QLatin1String(key)));
    const QString text = QString::fromLatin1(body);
    if (const auto m = inline_.match(text); m.hasMatch()) return pdfReferences(m.captured(1).toLatin1());
    const QRegularExpression indirect(QStringLiteral("/%1\\s+(\\d+)\\s+\\d+\\s+R\\b").arg(QLatin1String(key)));
    if (const auto m = indirect.match(text); m.hasMatch()) return pdfReferences(objects.value(m.captured(1).toInt()));
    return {};
}

bool pdfIsType(const QByteArray& body, const char* type) {
    const QRegularExpression re(QStringLiteral("/Type\\s*/%1\\b").arg(QLatin1String(type)));
    return re.match(QString::fromLatin1(body)).hasMatch();
}

// The page objects in document order: the page tree walked from the catalogue, depth first.
QList<int> pdfPages(const Objects& objects) {
    int root = -1;
    static const QRegularExpression pagesRef(QStringLiteral("/Pages\\s+(\\d+)\\s+\\d+\\s+R\\b"));
    for (auto it = objects.cbegin(); it != objects.cend() && root < 0; ++it)
        if (pdfIsType(it.value(), "Catalog"))
            if (const auto m = pagesRef.match(QString::fromLatin1(it.value())); m.hasMatch()) root = m.captured(1).toInt();
    QList<int> pages;
    QSet<int> seen;  // a malformed tree that loops is walked once
    std::function<void(int)> walk = [&](int id) {
        if (seen.contains(id) || !objects.contains(id)) return;
        seen.insert(id);
        const QByteArray& body = objects[id];
        if (pdfIsType(body, "Pages")) {
            for (int kid : pdfArrayOf(objects, body, "Kids")) walk(kid);
        } else if (pdfIsType(body, "Page")) {
            pages << id;
        }
    };
    if (root >= 0) walk(root);
    return pages;
}

// A literal string "(…)" from `from` (the opening parenthesis), its escapes and nested
// parentheses read as the format writes them.
QByteArray pdfLiteralString(const QByteArray& s, qsizetype from) {
    QByteArray out;
    int depth = 0;
    for (qsizetype i = from; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '\\' && i + 1 < s.size()) {
            const char e = s[++i];
            if (e >= '0' && e <= '7') {
                int value = e - '0';
                for (int k = 0; k < 2 && i + 1 < s.size() && s[i + 1] >= '0' && s[i + 1] <= '7'; ++k) value = value * 8 + (s[++i] - '0');
                out += char(value);
            } else if (e == 'n') out += '\n';
            else if (e == 'r') out += '\r';
            else if (e == 't') out += '\t';
            else if (e == '\n' || e == '\r') continue;
            else out += e;
            continue;
        }
        if (c == '(' && depth++ == 0) continue;
        if (c == ')' && --depth == 0) break;
        out += c;
    }
    return out;
}

// A text string's bytes as text: UTF-16 after its byte-order mark, else Latin-1 (close enough to
// the format's own single-byte encoding for the notes students write).
QString pdfTextString(const QByteArray& bytes) {
    if (bytes.startsWith("\xFE\xFF")) return QStringDecoder(QStringDecoder::Utf16BE).decode(bytes.mid(2));
    if (bytes.startsWith("\xEF\xBB\xBF")) return QString::fromUtf8(bytes.mid(3));
    return QString::fromLatin1(bytes);
}

QString pdfContents(const QByteArray& body) {
    static const QRegularExpression key(QStringLiteral("/Contents\\s*([(<])"));
    const auto m = key.match(QString::fromLatin1(body));
    if (!m.hasMatch()) return {};
    const qsizetype at = m.capturedStart(1);
    if (body[at] == '(') return pdfTextString(pdfLiteralString(body, at)).trimmed();
    const qsizetype end = body.indexOf('>', at);
    return pdfTextString(QByteArray::fromHex(body.mid(at + 1, end - at - 1))).trimmed();
}

// "#RRGGBB" of a three-component "/C [r g b]" colour, none otherwise.
std::optional<QString> pdfColour(const QByteArray& body) {
    static const QRegularExpression c(QStringLiteral("/C\\s*\\[\\s*([\\d.]+)\\s+([\\d.]+)\\s+([\\d.]+)\\s*\\]"));
    const auto m = c.match(QString::fromLatin1(body));
    if (!m.hasMatch()) return std::nullopt;
    QString hex = QStringLiteral("#");
    for (int i = 1; i <= 3; ++i)
        hex += QStringLiteral("%1").arg(std::clamp(qRound(m.captured(i).toDouble() * 255), 0, 255), 2, 16, QLatin1Char('0')).toUpper();
    return hex;
}

// The family of an annotation subtype, none for the kinds a student does not draw.
std::optional<QString> pdfFamily(const QString& subtype) {
    static const QHash<QString, QString> families = {
        {"Highlight", "highlight"}, {"Underline", "highlight"}, {"Squiggly", "highlight"}, {"StrikeOut", "highlight"},
        {"Text", "note"},           {"FreeText", "note"},       {"Ink", "drawing"},       {"Line", "drawing"},
        {"Square", "drawing"},      {"Circle", "drawing"},      {"Polygon", "drawing"},   {"PolyLine", "drawing"},
    };
    const auto it = families.find(subtype);
    return it == families.end() ? std::nullopt : std::optional<QString>(*it);
}

// A drawing's label, named by the words the payload's own drawings use.
QString pdfDrawingLabel(const QString& subtype) {
    if (subtype == QLatin1String("Square")) return annotation_list_items::drawingLabel(QStringLiteral("rectangle"));
    if (subtype == QLatin1String("Circle")) return annotation_list_items::drawingLabel(QStringLiteral("ellipse"));
    return annotation_list_items::drawingLabel(subtype.toLower());
}

}  // namespace

QList<AnnotationListItem> read(const QByteArray& pdf) {
    const Objects objects = pdfObjects(pdf);
    static const QRegularExpression subtypeRe(QStringLiteral("/Subtype\\s*/(\\w+)"));
    QList<AnnotationListItem> items;
    const QList<int> pages = pdfPages(objects);
    for (int page = 0; page < pages.size(); ++page) {
        for (int id : pdfArrayOf(objects, objects.value(pages[page]), "Annots")) {
            const QByteArray body = objects.value(id);
            const QString subtype = subtypeRe.match(QString::fromLatin1(body)).captured(1);
            const std::optional<QString> family = pdfFamily(subtype);
            if (!family) continue;
            AnnotationListItem item;
            item.pageIndex = page;
            item.family = *family;
            item.text = *family == QLatin1String("drawing") ? pdfDrawingLabel(subtype) : pdfContents(body);
            item.color = pdfColour(body);
            items << item;
        }
    }
    return items;
}

}  // namespace pdf_embedded_annotations
