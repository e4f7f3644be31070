#pragma once
#include <QList>
#include <QString>
#include <QVariantMap>

#include "app/services/annotations/annotation_records.h"

// What the My Highlights screen derives from its list: the tag it asks for, the chips' texts,
// the rows' subtitles, the Markdown study sheet and the reader's arguments for one highlight.
namespace my_highlights_rules {

// The tag sent with a listing: the selected tag, or "__any__" for a search over "All".
QString tagArgument(const QString& selectedTag, const QString& appliedQuery);
// "✨  All  12", "⭐  High-yield  3" (the count only when above 0).
QString chipText(const QString& emoji, const QString& label, qint64 count);
// "<content title> · p.<page> · <preset label>", the empty parts left out.
QString rowSubtitle(const TaggedAnnotation& item);
// The study sheet of the items shown; empty without items.
QString exportMarkdown(const QList<TaggedAnnotation>& items, const QString& selectedTag, const QString& appliedQuery);
// "1 highlight" / "3 highlights".
QString highlightCount(qsizetype count);
// The reader's arguments that open one highlight at its page.
QVariantMap readerArguments(const TaggedAnnotation& item, const QString& pdfAddress);

}  // namespace my_highlights_rules
