#pragma once
#include <QString>

// The markup a piece of question text is drawn with; `automatic` asks for detection.
enum class ContentFormat { automatic, html, markdown, plain };

// "ContentFormat.auto", "ContentFormat.html", … (logs and the renderer gallery).
QString contentFormatName(ContentFormat format);

// Removes the residue that the document converter leaves in question text: image alt-text and
// media markers, the AI disclaimer sentence, double-dash bullets, runs of blank lines, and inline
// runs written twice (once bare, once inside a span, u or font element). Pure.
QString sanitizeMcqContent(const QString& raw);

// The path to draw `text` with: `requested` unless it is `automatic`; otherwise detected from
// the first 400 UTF-16 code units of the sanitised, trimmed text. Never `automatic`.
ContentFormat resolveContentFormat(const QString& text, ContentFormat requested = ContentFormat::automatic);
// Detection alone, on text that is already sanitised.
ContentFormat detectContentFormat(const QString& sanitised);
