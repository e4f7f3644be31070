#pragma once
#include <QHash>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextTable>
#include <optional>
#include <string>

namespace sandbox {

// The text a reply's JSON holds (UTF-8) for a Qt string.
inline std::string std8(const QString& text) { return text.toStdString(); }
// The words of a question's stem or explanation on one line, as the sandbox's canned tutor and
// AI answers quote them. The seed texts are HTML or Markdown: Markdown is read as Markdown, so
// its heading and emphasis marks ("## Clinical Pearl", "**Mnemonic**") are not quoted as words.
// Reading a text through a document costs far more than any reply's other work, and replies
// quote the same stems and explanations over and over (a large account's cards and bookmarks
// quote thousands per reply), so each thread keeps what it has read; the texts are the seed's
// and the students' own, so the memory stays bounded, and it is dropped whole past a limit.
// A Markdown document's blocks on one line. A heading that is a label of the paragraph under it
// ("## Clinical Pearl" over its sentence) is set off with a colon, as the text's bold labels are
// ("**Mnemonic**: …"), so it does not run into its sentence as one.
inline QString markdownLine(const QTextDocument& document) {
    QStringList parts;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QString words = block.text().simplified();
        if (words.isEmpty()) continue;
        const bool label = block.blockFormat().headingLevel() > 0 && !QStringLiteral(".:!?").contains(words.back());
        if (label) words += QLatin1Char(':');
        parts << words;
    }
    return parts.join(QLatin1Char(' ')).simplified();
}

inline QString plainText(const QString& text) {
    static const QRegularExpression tag(QStringLiteral("<[a-zA-Z/][^>]*>"));
    constexpr qsizetype kMaxRemembered = 50'000;
    thread_local QHash<QString, QString> read;
    if (const auto it = read.constFind(text); it != read.constEnd()) return *it;
    QString plain;
    if (text.contains(tag)) {
        plain = QTextDocumentFragment::fromHtml(text).toPlainText().simplified();
    } else {
        QTextDocument document;
        document.setMarkdown(text);
        plain = markdownLine(document);
    }
    if (read.size() >= kMaxRemembered) read.clear();
    read.insert(text, plain);
    return plain;
}

// A stem read as a one-line title (a bookmark's or a search hit's heading, a chat's name): a
// table or a figure above the question is the question's data, not its words, and its cells read
// flat ("Exercise test Stage Finding Bruce stage 1 2 mm ...") say nothing; the title is the
// stem's own sentences. A stem that is nothing but a table keeps its flattened words.
inline QString stemTitle(const QString& stem) {
    static const QRegularExpression block(QStringLiteral("<(table|figure)\\b.*?</\\1\\s*>"),
                                          QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    QString words = stem;
    words.replace(block, QStringLiteral(" "));
    const QString title = plainText(words);
    return title.isEmpty() ? plainText(stem) : title;
}

// A chat's name from the words that opened it: at most `limit` characters; a longer text is cut
// after its last whole word within them and ends with "…", so a name never stops mid-sentence
// as though that were all the student asked.
inline QString chatTitle(const QString& text, qsizetype limit = 48) {
    const QString words = text.simplified();
    if (words.size() <= limit) return words;
    QString cut = words.left(limit - 1);
    const qsizetype space = cut.lastIndexOf(QLatin1Char(' '));
    if (space > limit / 2) cut.truncate(space);
    while (!cut.isEmpty() && QStringLiteral(" ,;:-").contains(cut.back())) cut.chop(1);
    return cut + QStringLiteral("…");
}

// The first table of an HTML stem, read through a document (never by hand): its first row as
// the headers, the others as rows of cell texts. None when the stem holds no table.
struct StemTable {
    QStringList headers;
    QList<QStringList> rows;
};
inline std::optional<StemTable> stemTable(const QString& stem) {
    if (!stem.contains(QLatin1String("<table"), Qt::CaseInsensitive)) return std::nullopt;
    QTextDocument document;
    document.setHtml(stem);
    for (QTextFrame* frame : document.rootFrame()->childFrames()) {
        const auto* table = qobject_cast<QTextTable*>(frame);
        if (!table || table->rows() < 2) continue;
        const auto rowOf = [table](int r) {
            QStringList cells;
            for (int c = 0; c < table->columns(); ++c) {
                const QTextTableCell cell = table->cellAt(r, c);
                QTextCursor from = cell.firstCursorPosition();
                from.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
                cells << from.selectedText().simplified();
            }
            return cells;
        };
        StemTable out;
        out.headers = rowOf(0);
        for (int r = 1; r < table->rows(); ++r) out.rows << rowOf(r);
        return out;
    }
    return std::nullopt;
}

// A stem as one plain passage that still reads (a card's or a recall item's face): a table
// above the question gives its rows, each row's cells apart ("Bruce stage 1 — 2 mm …"), the
// rows apart, then the stem's own sentences. Any other stem is its plain text.
inline QString readableStem(const QString& stem) {
    const std::optional<StemTable> table = stemTable(stem);
    if (!table) return plainText(stem);
    QStringList rows{table->headers.join(QStringLiteral(" — "))};
    for (const QStringList& row : table->rows) rows << row.join(QStringLiteral(" — "));
    QString passage = rows.join(QStringLiteral("; ")) + QLatin1Char('.');
    const QString title = stemTitle(stem);
    if (title != plainText(stem)) passage += QLatin1Char(' ') + title;
    return passage;
}

}  // namespace sandbox
