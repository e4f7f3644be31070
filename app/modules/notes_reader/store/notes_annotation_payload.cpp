/*
 * Reads a payload along two separate paths. legacyPdfOfText repairs the text if it does not parse,
 * decodes it and returns the PDF bytes held in "raw"; extractAnnotations parses strictly, with no
 * repair, and returns the annotation elements of the other forms. Text that cannot be read is
 * logged and comes back as none or an empty list, so callers see no error. The functions share no
 * state.
 */
#include "app/modules/notes_reader/store/notes_annotation_payload.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QRegularExpression>

Q_LOGGING_CATEGORY(lcNotesPayload, "pelskora.notes_reader.annotations")

namespace notes_annotation_payload {

namespace {

// None when the text is not JSON (or nests too deep).
std::optional<Json> notesPayloadDecode(const QString& text) {
    Json value = json_kit::parse(text.toUtf8());
    if (value.is_discarded()) return std::nullopt;
    return value;
}

// Bare keys get quotes: `{raw:` becomes `{"raw":`.
QString notesPayloadQuoteKeys(const QString& text) {
    // A key already in quotes is not matched, because its closing quote stands between the name
    // and the colon. `{raw: "x", page: 3}` becomes `{"raw": "x", "page": 3}`.
    static const QRegularExpression keys(QStringLiteral(R"(([,{"]\s*)([a-zA-Z0-9_]+)\s*:)"));
    QString out = text;
    out.replace(keys, QStringLiteral("\\1\"\\2\":"));
    return out;
}

// Bare text values get quotes; numbers, true, false, null and nested values stay as they are.
QString notesPayloadQuoteValues(const QString& text) {
    // A bare value runs up to the next comma, closing brace or closing bracket. With a space after
    // the colon the pattern can still match a quoted or nested value, by giving the space to the
    // capture.
    static const QRegularExpression values(QStringLiteral(R"(:\s*([^"{\[\d][^,}\]]*))"));
    static const QRegularExpression number(QStringLiteral(R"(^-?\d+(\.\d+)?)"));
    QString out;
    qsizetype last = 0;
    auto it = values.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        out += text.mid(last, m.capturedStart() - last);
        const QString t = m.captured(1).trimmed();
        // Needed because of that space: `: "x"` and `: 12` are captured too and must go back
        // unquoted. A negative number such as -5 also gets here, since the pattern only rules out
        // a leading digit.
        const bool keep = number.match(t).hasMatch() || t == QLatin1String("true") || t == QLatin1String("false") ||
                          t == QLatin1String("null") || t.startsWith(QLatin1Char('"')) || t.startsWith(QLatin1Char('{')) ||
                          t.startsWith(QLatin1Char('['));
        // The match swallowed the colon and the spaces, so both are written again: in `{"color":
        // red}` the part `: red` becomes `: "red"`.
        out += keep ? QStringLiteral(": ") + t : QStringLiteral(": \"") + t + QLatin1Char('"');
        last = m.capturedEnd();
    }
    out += text.mid(last);
    return out;
}

// The "%PDF-" mark may stand anywhere in the first 1024 bytes, so a few leading bytes do not
// disqualify a file.
std::optional<QByteArray> notesPayloadPdfBytes(const QString& base64) {
    // Strict decoding stops at any foreign character, so surrounding whitespace has to be trimmed
    // first. Empty text decodes without an error, hence the separate check for an empty result.
    const auto decoded = QByteArray::fromBase64Encoding(base64.trimmed().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.isEmpty()) {
        qCWarning(lcNotesPayload).noquote() << "[Annotations] legacy raw-PDF decode failed: not Base64";
        return std::nullopt;
    }
    // A file that is no PDF would only end on the view's error card.
    if (!decoded.decoded.left(1024).contains("%PDF-")) {
        qCWarning(lcNotesPayload).noquote() << "[Annotations] legacy raw-PDF decode failed: not a PDF";
        return std::nullopt;
    }
    return decoded.decoded;
}

// For the log only: key names without their values, or the kind of value when it is no object.
QString notesPayloadKeys(const Json& value) {
    if (!value.is_object()) return QString::fromLatin1(json_kit::kindName(value));
    QStringList keys;
    for (auto it = value.begin(); it != value.end(); ++it) keys << QString::fromStdString(it.key());
    return keys.join(QStringLiteral(", "));
}

// An empty array gives an empty list, not none, so `"annotations": []` counts as found and ends
// the caller's search.
std::optional<QList<Json>> notesPayloadList(const Json& value, const char* key) {
    if (!value.is_object()) return std::nullopt;
    const auto it = value.find(key);
    if (it == value.end() || !it->is_array()) return std::nullopt;
    return QList<Json>(it->begin(), it->end());
}

}  // namespace

std::optional<QString> sanitizeToJson(const QString& text) {
    QString s = text;
    // A lone quote character would count as both the opening and the closing one, so two
    // characters are the minimum.
    if (s.size() >= 2) {
        if (s.startsWith(QLatin1Char('"')) && s.endsWith(QLatin1Char('"'))) s = s.mid(1, s.size() - 2);
        else if (s.startsWith(QLatin1Char('\'')) && s.endsWith(QLatin1Char('\''))) s = s.mid(1, s.size() - 2);
    }
    // Text that already parses must leave here untouched: the repair below would turn the
    // apostrophe of "don't" into a double quote and break it.
    if (notesPayloadDecode(s)) return s;
    QString repaired = s;
    // Single quotes go first, or the value step would take 'x' for bare text and wrap it in a
    // second pair. `{raw: abc}` passes through `{"raw": abc}` to `{"raw": "abc"}`.
    repaired.replace(QLatin1Char('\''), QLatin1Char('"'));
    repaired = notesPayloadQuoteValues(notesPayloadQuoteKeys(repaired));
    if (notesPayloadDecode(repaired)) return repaired;
    return std::nullopt;
}

// Takes a payload that is already parsed, so nothing is repaired here. A "raw" that is not a
// string gives none without a log line.
std::optional<QByteArray> rawPdfOf(const Json& payload) {
    if (!payload.is_object()) return std::nullopt;
    const auto raw = payload.find("raw");
    if (raw == payload.end() || !raw->is_string()) return std::nullopt;
    return notesPayloadPdfBytes(QString::fromStdString(raw->get<std::string>()));
}

std::optional<QByteArray> legacyPdfOfText(const QString& text) {
    const std::optional<QString> json = sanitizeToJson(text);
    if (!json) {
        qCWarning(lcNotesPayload).noquote() << "Failed to sanitize initialAnnotationJson";
        return std::nullopt;
    }
    const std::optional<Json> value = notesPayloadDecode(*json);
    if (!value) {
        qCWarning(lcNotesPayload).noquote() << "Failed to decode initialAnnotationJson: invalid JSON";
        return std::nullopt;
    }
    // What the view actually received, after any repair, for telling a server's form apart.
    qCInfo(lcNotesPayload).noquote() << QString::fromStdString(value->dump());
    if (!value->is_object()) return std::nullopt;
    // Checked before "raw", so a filled "instantJson" wins when both are present; an empty one
    // falls through to "raw".
    const auto instant = value->find("instantJson");
    if (instant != value->end() && instant->is_string() && !instant->get<std::string>().empty()) {
        // Its annotations reach the pages as overlays, through the list panel.
        qCInfo(lcNotesPayload).noquote() << "Instant JSON found, length" << QString::fromStdString(instant->get<std::string>()).size();
        return std::nullopt;
    }
    const auto raw = value->find("raw");
    if (raw != value->end() && !raw->is_null()) {
        // A "raw" of another type is turned into its JSON text and still has to pass the Base64
        // and PDF checks.
        const QString base64 = raw->is_string() ? QString::fromStdString(raw->get<std::string>()) : QString::fromStdString(raw->dump());
        return notesPayloadPdfBytes(base64);
    }
    qCInfo(lcNotesPayload).noquote() << "'raw' / 'instantJson' key missing in initialAnnotationJson map";
    return std::nullopt;
}

// The comparison is exact: a single space or "NULL" counts as content.
bool isBlank(const std::optional<QString>& payload) {
    return !payload || payload->isEmpty() || *payload == QLatin1String("null");
}

QList<Json> extractAnnotations(const QString& payload) {
    if (payload.isEmpty()) return {};
    const std::optional<Json> outer = notesPayloadDecode(payload);
    if (!outer) {
        qCWarning(lcNotesPayload).noquote() << "[Annotations] outer JSON decode failed: invalid JSON";
        return {};
    }
    // The key alone decides; its value is not looked at.
    if (outer->is_object() && outer->contains("raw")) {
        qCInfo(lcNotesPayload).noquote()
            << "[Annotations] payload is legacy {raw:base64} — no client-side extraction. Re-save on mobile to migrate to Instant JSON.";
        return {};
    }
    if (outer->is_object()) {
        const auto instant = outer->find("instantJson");
        if (instant != outer->end() && instant->is_string()) {
            // "instantJson" holds a document as text inside the outer JSON, so it takes a second
            // parse. If that fails or holds no list, the search goes on with the outer forms
            // below.
            const std::optional<Json> inner = notesPayloadDecode(QString::fromStdString(instant->get<std::string>()));
            if (!inner) qCWarning(lcNotesPayload).noquote() << "[Annotations] inner instantJson decode failed: invalid JSON";
            else if (const auto list = notesPayloadList(*inner, "annotations")) return *list;
            else if (inner->is_array()) return QList<Json>(inner->begin(), inner->end());
        }
    }
    if (const auto list = notesPayloadList(*outer, "annotations")) return *list;
    if (outer->is_object()) {
        const auto data = outer->find("data");
        if (data != outer->end())
            if (const auto list = notesPayloadList(*data, "annotations")) return *list;
    }
    // A bare list gets this far because notesPayloadList accepts objects only.
    if (outer->is_array()) return QList<Json>(outer->begin(), outer->end());
    qCInfo(lcNotesPayload).noquote() << "[Annotations] could not find annotations[] in payload. Top-level keys:" << notesPayloadKeys(*outer);
    return {};
}

// Id "a/b 7" at time 1000 gives "legacy_ann_a_b_7_1000.pdf". Ids "a/b" and "a_b" become the same
// text, and then only the time keeps their names apart.
QString legacyFileName(const QString& titleId, qint64 nowMs) {
    QString safe = titleId;
    for (QChar& c : safe) {
        const char16_t u = c.unicode();
        const bool ok = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '-' || u == '_';
        if (!ok) c = QLatin1Char('_');
    }
    return QStringLiteral("legacy_ann_") + safe + QLatin1Char('_') + QString::number(nowMs) + QStringLiteral(".pdf");
}

// An existing file of that name is overwritten. The file stays on disk after success; nothing here
// deletes it.
std::optional<QString> writeTemporaryPdf(const QString& name, const QByteArray& bytes) {
    const QString path = QDir(QDir::tempPath()).filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return std::nullopt;
    // Writes are buffered, so a full disk may only show at the flush. The partial file is closed
    // before its removal because Windows does not delete an open file.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        file.close();
        QFile::remove(path);
        return std::nullopt;
    }
    return path;
}

}  // namespace notes_annotation_payload
