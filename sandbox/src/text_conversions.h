#pragma once
#include <QRegularExpression>
#include <QString>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <string>

namespace sandbox {

// The text a reply's JSON holds (UTF-8) for a Qt string.
inline std::string std8(const QString& text) { return text.toStdString(); }
// The words of a question's stem or explanation on one line, as the sandbox's canned tutor and
// AI answers quote them. The seed texts are HTML or Markdown: Markdown is read as Markdown, so
// its heading and emphasis marks ("## Clinical Pearl", "**Mnemonic**") are not quoted as words.
inline QString plainText(const QString& text) {
    static const QRegularExpression tag(QStringLiteral("<[a-zA-Z/][^>]*>"));
    if (text.contains(tag)) return QTextDocumentFragment::fromHtml(text).toPlainText().simplified();
    QTextDocument document;
    document.setMarkdown(text);
    return document.toPlainText().simplified();
}

}  // namespace sandbox
