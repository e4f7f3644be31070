#pragma once
#include <QList>
#include <QString>
#include <optional>

// A long explanation split into colour-coded parts: clinical pearls, warnings, mnemonics,
// sources, examples, high-yield points, the answer explanation, the incorrect options and the key
// learning points. A part starts at a Markdown heading, a leading emoji or a one-word label with
// a colon or dash; text before the first marker is plain ("concept").
enum class SectionKind { concept_,  // "concept" is a keyword
                          example, pearl, warning, mnemonic, source, highYield, answer, incorrect, keyLearning };

struct ExplanationSection {
    SectionKind kind = SectionKind::concept_;
    QString body;  // never empty after trimming
};

namespace explanation_sections {

// "SectionKind.pearl" …
QString kindName(SectionKind kind);
// What the label rules compare against ("Pearl", "Reference", "High Yield" …).
QString label(SectionKind kind);
// Shown upper-cased above a block; empty for plain text.
QString heading(SectionKind kind);

// The sections in order; empty for blank text; one plain section holding the whole text when
// every line was only a label.
QList<ExplanationSection> classify(const QString& text);

struct Marker {
    SectionKind kind;
    QString text;
};
// The marker a trimmed line opens, if any.
std::optional<Marker> detectMarker(const QString& trimmedLine);
// The first kind whose keyword the text contains (substring match, in a fixed order).
std::optional<SectionKind> kindFromKeyword(const QString& lowerText);
bool isJustTheLabel(const QString& text, SectionKind kind);
QString stripLabelPrefix(const QString& text, SectionKind kind);

}  // namespace explanation_sections
