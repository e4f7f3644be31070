#pragma once
#include <QByteArray>
#include <QString>
#include <optional>

#include "sandbox/src/sandbox_server.h"

namespace sandbox {

// The notes annotation payloads older devices left on the server for some library notes, one per
// form the apps wrote: wrapped Instant JSON, a whole PDF with its annotations embedded (Base64),
// a bare Instant JSON document, an enveloped document and a bare list. A student's own saved
// payload replaces the seeded one.
std::optional<Json> seededNotesAnnotation(const QString& contentId);

// A one-page PDF with a highlight and a sticky note embedded as PDF annotations.
QByteArray annotatedSamplePdf();

}  // namespace sandbox
