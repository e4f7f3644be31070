#pragma once
#include "app/core/app_export.h"
#include <QString>

// The markup a piece of question text is drawn with; `automatic` asks for detection.
enum class ContentFormat { automatic, html, markdown, plain };

// "ContentFormat.auto", "ContentFormat.html", … (logs and the renderer gallery).
APP_EXPORT QString contentFormatName(ContentFormat format);

// Removes the residue that the document converter leaves in question text: image alt-text and
// media markers, the AI disclaimer sentence, double-dash bullets, runs of blank lines, and inline
// runs written twice (once bare, once inside a span, u or font element). Pure.
APP_EXPORT QString sanitizeMcqContent(const QString& raw);

// The path to draw `text` with: `requested` unless it is `automatic`; otherwise detected from
// the first 400 UTF-16 code units of the sanitised, trimmed text. Never `automatic`.
APP_EXPORT ContentFormat resolveContentFormat(const QString& text, ContentFormat requested = ContentFormat::automatic);
// Detection alone, on text that is already sanitised.
APP_EXPORT ContentFormat detectContentFormat(const QString& sanitised);

// Plain question text arrives from the server HTML-escaped ("Valve area &lt;1.0 cm²"), as the
// HTML and Markdown paths expect; the plain path decodes it here, once, on its way in: the named
// entities of escaped text (&lt; &gt; &amp; &quot; &apos; &#39; &nbsp;) and numeric ones.
// A single pass, so "&amp;lt;" becomes the text "&lt;", never "<". Unknown names stay as written.
APP_EXPORT QString decodeHtmlEntities(const QString& text);
