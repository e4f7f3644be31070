/*
 * Splits explanation text into sections by scanning it line by line. classify asks detectMarker
 * about each line; a marker closes the section being gathered and opens one of its kind, and other
 * lines join the buffer. detectMarker tries a heading, then an emoji, then a one-word label, with
 * kindFromKeyword choosing the kind for the first and last. Marker text that only repeats the
 * section's title is dropped, which is why label and heading feed the comparisons as well as
 * naming the kinds.
 */
#include "app/modules/solutions/store/explanation_sections.h"

#include <QRegularExpression>
#include <QStringList>
#include <array>

namespace explanation_sections {

namespace {

struct KeywordRow {
    SectionKind kind;
    QStringList keywords;
};

// In the order they are tried: the first hit decides. The source row also knows the authors of
// the standard surgery textbooks, whose names stand for a reference.
const QList<KeywordRow>& keywordTable() {
    // Moving a row changes results: "Clinical case" contains keywords of both the pearl and the
    // example row, and becomes a pearl because that row comes first. Keywords must be lower case,
    // since the text is lowered before the search.
    static const QList<KeywordRow> table{
        {SectionKind::pearl, {"pearl", "tip", "clinical"}},
        {SectionKind::warning, {"warn", "caution", "careful"}},
        {SectionKind::mnemonic, {"mnemonic", "memory aid"}},
        {SectionKind::source, {"source", "reference", "refer to", "bailey", "sabiston", "schwartz"}},
        {SectionKind::example, {"example", "case", "vignette"}},
        {SectionKind::concept_, {"concept", "summary"}},
        {SectionKind::highYield, {"high yield", "high-yield", "must know", "must-know", "hot topic"}},
        {SectionKind::answer, {"answer explanation", "correct answer", "why this is correct"}},
        {SectionKind::incorrect, {"incorrect options", "wrong option", "why these are incorrect", "why these are wrong"}},
        {SectionKind::keyLearning, {"key learning", "learning points", "key facts"}},
    };
    return table;
}

struct EmojiRow {
    QString prefix;
    SectionKind kind;
};

const QList<EmojiRow>& emojiTable() {
    static const QList<EmojiRow> table{
        {QStringLiteral("\U0001F4A1"), SectionKind::pearl},     {QStringLiteral("\U0001FA7A"), SectionKind::pearl},
        {QStringLiteral("\U0001F3AF"), SectionKind::pearl},     {QStringLiteral("\u26A0"), SectionKind::warning},
        {QStringLiteral("\U0001F9E0"), SectionKind::mnemonic},  {QStringLiteral("\U0001F511"), SectionKind::mnemonic},
        {QStringLiteral("\U0001F4DA"), SectionKind::source},    {QStringLiteral("\U0001F4D6"), SectionKind::source},
        {QStringLiteral("\U0001F4CC"), SectionKind::source},    {QStringLiteral("\U0001F4CA"), SectionKind::example},
        {QStringLiteral("\U0001F9EA"), SectionKind::example},   {QStringLiteral("\U0001F525"), SectionKind::highYield},
        {QStringLiteral("\u2B50"), SectionKind::highYield},     {QStringLiteral("\U0001F3C6"), SectionKind::highYield},
        {QStringLiteral("\u2705"), SectionKind::answer},        {QStringLiteral("\u274C"), SectionKind::incorrect},
    };
    return table;
}

// The line from its first space on, trimmed; the whole line when it has none.
QString afterFirstSpace(const QString& line) {
    // Cutting at the space drops the whole emoji, including any variation selector that follows
    // the matched prefix. Without a space the emoji stays in the text.
    const qsizetype space = line.indexOf(QLatin1Char(' '));
    return line.mid(space < 0 ? 0 : space).trimmed();
}

// Whether a marker's text only says the heading its block is drawn under: "## Clinical Pearl"
// over a box headed CLINICAL PEARL would read the title twice.
bool repeatsTheHeading(const QString& text, SectionKind kind) {
    static const QRegularExpression notWord(QStringLiteral("[^A-Za-z0-9_\\s]"));
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    // Punctuation goes first, then runs of spaces shrink to one, so "Clinical  Pearl!" becomes
    // "clinical pearl" and matches. A plain section has an empty heading, and the non-empty test
    // keeps it from ever matching.
    const QString normalized = text.toLower().remove(notWord).replace(spaces, QStringLiteral(" ")).trimmed();
    return !normalized.isEmpty() && normalized == heading(kind).toLower();
}

}  // namespace

QString kindName(SectionKind kind) {
    // Indexed by the enum's value, so the names must stay in the enum's order, and a new kind
    // needs a name at the same position and a larger array.
    static const std::array<const char*, 10> names{"concept", "example", "pearl",    "warning",   "mnemonic",
                                                   "source",  "highYield", "answer", "incorrect", "keyLearning"};
    return QStringLiteral("SectionKind.") + QLatin1String(names[size_t(kind)]);
}

QString label(SectionKind kind) {
    switch (kind) {
    case SectionKind::concept_: return QStringLiteral("Concept");
    case SectionKind::example: return QStringLiteral("Example");
    case SectionKind::pearl: return QStringLiteral("Pearl");
    case SectionKind::warning: return QStringLiteral("Warning");
    case SectionKind::mnemonic: return QStringLiteral("Mnemonic");
    case SectionKind::source: return QStringLiteral("Reference");
    case SectionKind::highYield: return QStringLiteral("High Yield");
    case SectionKind::answer: return QStringLiteral("Answer Explanation");
    case SectionKind::incorrect: return QStringLiteral("Incorrect Options");
    case SectionKind::keyLearning: return QStringLiteral("Key Learning Points");
    }
    return {};
}

// Differs from label for three kinds. For a source the label is "Reference" and the heading
// "Source"; classify checks against both, so either word alone on a marker line is dropped.
QString heading(SectionKind kind) {
    switch (kind) {
    case SectionKind::concept_: return {};
    case SectionKind::pearl: return QStringLiteral("Clinical Pearl");
    case SectionKind::source: return QStringLiteral("Source");
    default: return label(kind);
    }
}

std::optional<SectionKind> kindFromKeyword(const QString& lowerText) {
    // Lowered here as well, so a caller may pass text in any case.
    const QString text = lowerText.toLower();
    for (const KeywordRow& row : keywordTable())
        for (const QString& keyword : row.keywords)
            if (text.contains(keyword)) return row.kind;
    return std::nullopt;
}

std::optional<Marker> detectMarker(const QString& line) {
    if (line.isEmpty()) return std::nullopt;
    static const QRegularExpression headingPattern(QStringLiteral("^#{1,6}\\s+(.+)$"));
    if (const auto m = headingPattern.match(line); m.hasMatch()) {
        const QString text = m.captured(1).trimmed();
        // A heading without a keyword is no marker: it starts with "#", so neither check below can
        // match it, and "## Anatomy" stays in the current section's body with its marks.
        if (const auto kind = kindFromKeyword(text.toLower())) return Marker{*kind, text};
    }
    for (const EmojiRow& row : emojiTable())
        if (line.startsWith(row.prefix)) return Marker{row.kind, afterFirstSpace(line)};
    // The back-reference wants the same asterisks after the word as before it, so "Tip: x" and
    // "**Tip**: x" both match. Exactly one word may precede the colon or dash, and a space must
    // follow it, which keeps a hyphenated word such as "case-control" from opening a section.
    static const QRegularExpression labelPattern(QStringLiteral("^(\\*?\\*?)([A-Za-z]+)\\1[:\u2014\\-]\\s+(.+)$"));
    if (const auto m = labelPattern.match(line); m.hasMatch()) {
        const QString word = m.captured(2);
        // The word goes back in front of the text because it may differ from the kind's label.
        // "Tip: check potassium" keeps its "Tip:", while stripLabelPrefix takes the label off
        // "Pearl: check potassium".
        if (const auto kind = kindFromKeyword(word.toLower())) return Marker{*kind, word + QStringLiteral(": ") + m.captured(3)};
    }
    return std::nullopt;
}

bool isJustTheLabel(const QString& text, SectionKind kind) {
    static const QRegularExpression notWord(QStringLiteral("[^A-Za-z0-9_\\s]"));
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    const QString normalized = text.toLower().remove(notWord).replace(spaces, QStringLiteral(" ")).trimmed();
    const QString l = label(kind).toLower();
    // The last comparison drops the label's spaces, for text that lost its hyphen above:
    // "High-Yield" is normalized to "highyield", which equals "high yield" without the space.
    return normalized == l || normalized.startsWith(l + QLatin1Char(':')) || normalized == QString(l).remove(QLatin1Char(' '));
}

QString stripLabelPrefix(const QString& text, SectionKind kind) {
    const QString l = label(kind).toLower();
    const QString lower = text.toLower();
    if (lower.startsWith(l + QLatin1Char(':'))) return text.mid(l.size() + 1).trimmed();
    // Handles a label followed by something other than a direct colon: "Warning - low potassium"
    // loses the first seven characters, then the dash and its space, leaving "low potassium". Text
    // equal to the label is returned unchanged.
    if (lower.startsWith(l) && text.size() > l.size()) {
        static const QRegularExpression leadingDash(QStringLiteral("^[:\\-\u2014\u2013]+\\s*"));
        return text.mid(l.size()).trimmed().remove(leadingDash);
    }
    return text;
}

QList<ExplanationSection> classify(const QString& text) {
    if (text.trimmed().isEmpty()) return {};
    QList<ExplanationSection> sections;
    SectionKind current = SectionKind::concept_;
    QStringList buffer;
    // Files the gathered lines under the current kind. A buffer of blank lines adds no section,
    // which keeps every body non-empty.
    const auto flush = [&] {
        const QString body = buffer.join(QLatin1Char('\n')).trimmed();
        if (!buffer.isEmpty() && !body.isEmpty()) sections.append({current, body});
        buffer.clear();
    };
    for (QString line : text.split(QLatin1Char('\n'))) {
        // Windows line ends leave a carriage return after the split; it is removed so it doesn't
        // end up in the body.
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        const auto marker = detectMarker(line.trimmed());
        if (!marker) {
            buffer.append(line);  // untrimmed: Markdown indentation survives
            continue;
        }
        // Must run before current changes, or the lines gathered so far would be filed under the
        // new marker's kind.
        flush();
        current = marker->kind;
        if (marker->text.isEmpty()) continue;
        // A plain section has no heading to show, so its marker text is kept as the first body
        // line: "## Summary" leaves "Summary".
        if (current == SectionKind::concept_) {
            buffer.append(marker->text);
        } else if (!isJustTheLabel(marker->text, current) && !repeatsTheHeading(marker->text, current)) {
            const QString rest = stripLabelPrefix(marker->text, current);
            if (!rest.isEmpty()) buffer.append(rest);
        }
    }
    flush();
    // Reached when markers left nothing to show: "## Warning" alone is dropped as a label, so the
    // text comes back whole and untrimmed as one plain section instead of vanishing.
    if (sections.isEmpty()) sections.append({SectionKind::concept_, text});
    return sections;
}

}  // namespace explanation_sections
