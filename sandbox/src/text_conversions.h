#pragma once
#include <QString>
#include <QTextDocumentFragment>
#include <string>

namespace sandbox {

// The text a reply's JSON holds (UTF-8) for a Qt string.
inline std::string std8(const QString& text) { return text.toStdString(); }
// The words of an HTML fragment (a question's stem, an explanation) on one line, as the
// sandbox's canned tutor and AI answers quote them.
inline QString plainText(const QString& html) { return QTextDocumentFragment::fromHtml(html).toPlainText().simplified(); }

}  // namespace sandbox
