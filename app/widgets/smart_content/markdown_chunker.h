#pragma once
#include "app/core/app_export.h"
#include <QList>
#include <QString>
#include <QStringList>

// One piece of a Markdown text cut at its pipe tables: the text between tables, or one table
// whose first row is its header.
struct APP_EXPORT MarkdownChunk {
    enum class Kind { markdown, table };
    Kind kind = Kind::markdown;
    QString text;              // markdown: trimmed, never empty
    QList<QStringList> rows;   // table: header first; rows may differ in length

    bool isTable() const { return kind == Kind::table; }
    bool operator==(const MarkdownChunk&) const = default;
};

// Cuts Markdown text into text pieces and pipe tables. A table starts at a line that begins and
// ends with "|" when the next line is a separator of blanks, hyphens, colons and bars; it runs
// while lines keep the pipe form. Pure.
class APP_EXPORT MarkdownChunker {
public:
    static QList<MarkdownChunk> split(const QString& text);
    // The cells of one table line: outer bars dropped, cut at every "|", each cell trimmed.
    static QStringList splitPipeRow(const QString& line);
    // A table chunk written back as a pipe table ("| a | b |", then the separator line).
    static QString renderTableChunk(const MarkdownChunk& chunk);
};
