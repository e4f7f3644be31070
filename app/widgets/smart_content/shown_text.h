#pragma once
#include <QLocale>
#include <QString>

#include "app/widgets/smart_content/content_format.h"

// The part of a piece of question text that is laid out. Text layout takes time in proportion to
// the text, all of it on the window's thread: a question, option or explanation of megabytes
// would hold the window for minutes. Past the limit the text is cut at a tag or line boundary
// before it, and a closing paragraph says that the rest is not shown and how long the whole is.
namespace shown_text {

// Far above any real stem, option or explanation (with its markup), and laid out in well under
// a second.
inline constexpr qsizetype kMaxLaidOutChars = 60'000;

inline QString noticeFor(qsizetype fullChars) {
    return QStringLiteral("This text is too long to show in full: the first %1 of %2 characters are shown.")
        .arg(QLocale().toString(kMaxLaidOutChars), QLocale().toString(fullChars));
}

// `text` itself when it is within the limit; else its first part with the notice after it.
inline QString shownPart(const QString& text) {
    if (text.size() <= kMaxLaidOutChars) return text;
    qsizetype cut = kMaxLaidOutChars;
    // Not inside a tag (the notice would become part of it), nor between a surrogate pair.
    const qsizetype open = text.lastIndexOf(QLatin1Char('<'), cut - 1);
    if (open >= 0 && text.indexOf(QLatin1Char('>'), open) >= cut) cut = open;
    if (cut > 0 && text.at(cut - 1).isHighSurrogate()) --cut;
    const QString head = text.left(cut);
    const QString notice = noticeFor(text.size());
    if (detectContentFormat(head) == ContentFormat::html) return head + QStringLiteral("<p><i>") + notice + QStringLiteral("</i></p>");
    return head + QStringLiteral("\n\n") + notice;
}

}  // namespace shown_text
