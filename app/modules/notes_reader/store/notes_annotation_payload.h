#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

#include "app/models/json_kit.h"

// The notes annotation payload: the record of what the student marked on one notes PDF, in one
// of the forms the server and older apps wrote:
//   {"instantJson": "<Instant JSON text>"}       wrapped document (what the server keeps)
//   {"raw": "<Base64 of a whole PDF>"}           legacy: the annotations embedded in the file
//   {"format": …, "annotations": [ … ]}          Instant JSON document
//   {"data": {"annotations": [ … ]}}             enveloped
//   [ … ]                                        bare list
// This program only reads payloads; nothing here writes one back.
namespace notes_annotation_payload {

// Loosely written JSON (single quotes, bare keys, bare text values, the whole text quoted once
// more) made into JSON text; none when even the repaired text does not parse.
std::optional<QString> sanitizeToJson(const QString& text);

// The PDF bytes of a legacy payload ("raw" holding Base64), none for every other form. Bytes
// that are not Base64 or not a PDF count as none: the plain document opens instead.
std::optional<QByteArray> rawPdfOf(const Json& payload);

// What the PDF view makes of the payload text it is given: repaired, decoded, and the PDF of a
// legacy payload; none (the plain document) for every other form or any failure.
std::optional<QByteArray> legacyPdfOfText(const QString& text);

// Blank: absent, empty or exactly "null".
bool isBlank(const std::optional<QString>& payload);

// The annotation elements of a payload, whatever its form (none for a legacy payload).
QList<Json> extractAnnotations(const QString& payload);

// "legacy_ann_" + the title id (every character other than an ASCII letter, digit, "-" or "_"
// made "_", so the name stays in its folder) + "_" + the time in ms + ".pdf".
QString legacyFileName(const QString& titleId, qint64 nowMs);

// Writes `bytes` (flushed) as `name` in the program's temporary folder; the path, or none when
// the file could not be written.
std::optional<QString> writeTemporaryPdf(const QString& name, const QByteArray& bytes);

}  // namespace notes_annotation_payload
