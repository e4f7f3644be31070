/*
 * Cuts a reply into Markdown, code and diagram segments in one pass over its lines, and maps a
 * model id to a tier label. Prose gathers until a fence that earns its own segment flushes it, so
 * the segments keep the reply's order.
 */
#include "app/modules/tutor/store/duzeri_reply_parts.h"

#include <QStringList>

namespace duzeri_reply_parts {

namespace {

void duzeriAppendMarkdown(QList<DuzeriReplySegment>& out, const QString& text) {
    // Blank lines between two fences make no empty bubble part.
    if (text.trimmed().isEmpty()) return;
    if (!out.isEmpty() && out.last().kind == DuzeriReplySegment::Kind::markdown) {
        out.last().text += QLatin1Char('\n') + text;
        return;
    }
    out.append({DuzeriReplySegment::Kind::markdown, {}, text});
}

}  // namespace

QList<DuzeriReplySegment> segments(const QString& content) {
    QList<DuzeriReplySegment> out;
    const QStringList lines = content.split(QLatin1Char('\n'));
    QStringList prose;
    for (int i = 0; i < lines.size(); ++i) {
        const QString trimmed = lines[i].trimmed();
        const bool opens = trimmed.startsWith(QLatin1String("```")) || trimmed.startsWith(QLatin1String("~~~"));
        if (!opens) {
            prose << lines[i];
            continue;
        }
        const QString marker = trimmed.left(3);
        // "```language-Python" and "``` python" both give "python".
        const QString language = trimmed.mid(3).trimmed().remove(QStringLiteral("language-")).trimmed().toLower();
        QStringList body;
        int j = i + 1;
        // Only the marker that opened the block closes it, so "```" inside "~~~" is body text.
        // Without a closing line `j` ends at `lines.size()`, which the copy below must clamp.
        for (; j < lines.size() && !lines[j].trimmed().startsWith(marker); ++j) body << lines[j];
        if (language.isEmpty() && body.size() <= 1) {
            // A one-line block without a language keeps the plain code style of the Markdown.
            for (int k = i; k <= std::min<int>(j, int(lines.size()) - 1); ++k) prose << lines[k];
            i = j;
            continue;
        }
        // The prose before the fence goes out first, or it would land after the card.
        duzeriAppendMarkdown(out, prose.join(QLatin1Char('\n')));
        prose.clear();
        const bool mermaid = language == QLatin1String("mermaid");
        out.append({mermaid ? DuzeriReplySegment::Kind::mermaid : DuzeriReplySegment::Kind::code, language, body.join(QLatin1Char('\n'))});
        i = j;
    }
    duzeriAppendMarkdown(out, prose.join(QLatin1Char('\n')));
    return out;
}

QString shortModel(const std::optional<QString>& model) {
    const QString id = model.value_or(QString()).toLower();
    if (id.contains(QLatin1String("opus"))) return QStringLiteral("Duzeri AI · Pro");
    // "gpt-4.1-mini" must miss this test so that the next one marks it Fast.
    if (id.contains(QLatin1String("gpt-4.1")) && !id.contains(QLatin1String("mini"))) return QStringLiteral("Duzeri AI · Pro");
    if (id.contains(QLatin1String("haiku")) || id.contains(QLatin1String("mini"))) return QStringLiteral("Duzeri AI · Fast");
    return QStringLiteral("Duzeri AI");
}

}  // namespace duzeri_reply_parts
