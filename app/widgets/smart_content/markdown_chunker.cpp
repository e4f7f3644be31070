/*
 * Cuts text into Markdown pieces and pipe tables in one forward pass over its lines. split()
 * gathers ordinary lines until a row followed by a separator appears, flushes them as one piece,
 * then takes the table rows through splitPipeRow(). renderTableChunk() goes the other way and
 * writes a new separator line, since the one read is not kept.
 */
#include "app/widgets/smart_content/markdown_chunker.h"

#include <QRegularExpression>

#include "app/widgets/smart_content/ecma_regex.h"

namespace {

// Two bars are needed: "|" alone is no row, "||" is one.
const QRegularExpression& rowPattern() {
    static const QRegularExpression re = ecma::regex(QStringLiteral("^\\s*\\|.*\\|\\s*$"));
    return re;
}

// The outer bars are optional, so "--- | ---" also passes under a piped header.
const QRegularExpression& separatorPattern() {
    static const QRegularExpression re = ecma::regex(QStringLiteral("^\\s*\\|?[\\s\\-:|]+\\|?\\s*$"));
    return re;
}

}  // namespace

// Only one bar goes from each end and empty cells stay: "| a | | b |" gives "a", "", "b".
QStringList MarkdownChunker::splitPipeRow(const QString& line) {
    QString s = line.trimmed();
    if (s.startsWith(QLatin1Char('|'))) s.remove(0, 1);
    if (s.endsWith(QLatin1Char('|'))) s.chop(1);
    QStringList cells = s.split(QLatin1Char('|'));
    for (QString& cell : cells) cell = cell.trimmed();
    return cells;
}

QList<MarkdownChunk> MarkdownChunker::split(const QString& text) {
    // Without a bar there is no table: the whole text is one piece.
    if (!text.contains(QLatin1Char('|'))) {
        QString trimmed = text.trimmed();
        // The other path splits at either line ending and joins with "\n", so both give the same
        // line ends.
        trimmed.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        if (trimmed.isEmpty()) return {};
        return {MarkdownChunk{MarkdownChunk::Kind::markdown, trimmed, {}}};
    }
    static const QRegularExpression lineBreak(QStringLiteral("\r?\n"));
    const QStringList lines = text.split(lineBreak);
    QList<MarkdownChunk> chunks;
    QStringList pending;
    // Blank lines between two tables trim to nothing and add no piece.
    auto flush = [&] {
        const QString joined = pending.join(QLatin1Char('\n')).trimmed();
        if (!joined.isEmpty()) chunks.append(MarkdownChunk{MarkdownChunk::Kind::markdown, joined, {}});
        pending.clear();
    };
    qsizetype i = 0;
    while (i < lines.size()) {
        const bool startsTable = rowPattern().match(lines[i]).hasMatch() && i + 1 < lines.size() &&
                                 separatorPattern().match(lines[i + 1]).hasMatch();
        if (!startsTable) {
            pending.append(lines[i]);
            ++i;
            continue;
        }
        flush();
        MarkdownChunk table{MarkdownChunk::Kind::table, {}, {splitPipeRow(lines[i])}};
        // Steps over the header, already stored, and the separator, which is not.
        i += 2;
        while (i < lines.size() && rowPattern().match(lines[i]).hasMatch()) table.rows.append(splitPipeRow(lines[i++]));
        chunks.append(table);
    }
    flush();
    return chunks;
}

QString MarkdownChunker::renderTableChunk(const MarkdownChunk& chunk) {
    QString out;
    for (qsizetype r = 0; r < chunk.rows.size(); ++r) {
        out += QStringLiteral("| ") + chunk.rows[r].join(QStringLiteral(" | ")) + QStringLiteral(" |\n");
        // The separator has as many cells as the header: two give "| --- | --- |".
        if (r == 0) {
            QStringList dashes;
            for (qsizetype c = 0; c < chunk.rows[0].size(); ++c) dashes.append(QStringLiteral(" --- "));
            out += QLatin1Char('|') + dashes.join(QLatin1Char('|')) + QStringLiteral("|\n");
        }
    }
    return out;
}
