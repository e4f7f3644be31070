/*
 * Turns one search hit into the texts its result card shows. Stored text passes through the marker
 * cleaner first, then is joined with the hit's category path, streak or match position, either as
 * plain title and body lines or as the fields of a card view. The section's bucket, passed in by
 * the caller, picks the layout; the hit's own bucket is not read. Emphasis is a separate step that
 * cuts a finished text into matching and plain runs. No function changes the hit or keeps anything
 * between calls.
 */
#include "app/modules/global_search/store/search_card_text.h"

#include <QRegularExpression>

namespace SearchCardText {

// Each step rewrites the output of the one before, so the order of the table matters. The
// double-star step must precede the single-star one: on "**a**" the single-star pattern would
// match the inner "*a*" and leave "*a*" behind. Blanks are folded last, so gaps left by removed
// tags close too: "a <i> </i> b" ends as "a b".
QString snippet(const QString& text) {
    if (text.isEmpty()) return {};
    // Static, so the patterns are built on the first call and reused for later cards.
    static const QList<QPair<QRegularExpression, QString>> steps{
        {QRegularExpression(QStringLiteral("<[^>]+>")), QString()},
        {QRegularExpression(QStringLiteral("@@([^@]+)@@")), QStringLiteral("\\1")},
        {QRegularExpression(QStringLiteral("##([^#]+)##")), QStringLiteral("\\1")},
        {QRegularExpression(QStringLiteral("%%([^%]+)%%")), QStringLiteral("\\1")},
        {QRegularExpression(QStringLiteral("~([^~]+)~")), QStringLiteral("\\1")},
        {QRegularExpression(QStringLiteral("\u2298(\\w+)"), QRegularExpression::UseUnicodePropertiesOption), QStringLiteral("\\1")},
        {QRegularExpression(QStringLiteral("\\*\\*([^*]+)\\*\\*")), QStringLiteral("\\1")},
        {QRegularExpression(QStringLiteral("\\*([^*]+)\\*")), QStringLiteral("\\1")},
        {QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" ")},
    };
    QString out = text;
    for (const auto& [pattern, replacement] : steps) out.replace(pattern, replacement);
    return out.trimmed();
}

// Searches a lowercased copy but cuts the runs from the original, so the card keeps its own
// capitals. "Renal artery" with the query "AR" gives "Renal " plain, "ar" matched and "tery"
// plain. Joined in order, the runs give the text back.
QList<Run> highlight(const QString& text, const QString& query) {
    if (text.isEmpty()) return {};
    // Besides sparing one-letter matches, this keeps an empty query out of the loop below, where a
    // zero-length match would never move the position on.
    if (query.size() < 2) return {{text, false}};
    QList<Run> runs;
    const QString lowerText = text.toLower();
    const QString lowerQuery = query.toLower();
    qsizetype at = 0;
    while (at < text.size()) {
        const qsizetype found = lowerText.indexOf(lowerQuery, at);
        if (found < 0) {
            runs.append({text.mid(at), false});
            break;
        }
        // A match at the very start, or right after another one, adds no empty plain run before
        // it.
        if (found > at) runs.append({text.mid(at, found - at), false});
        runs.append({text.mid(found, query.size()), true});
        // Continues after the whole match, so matches never overlap: "aa" in "aaa" marks the first
        // two letters and leaves the last one plain.
        at = found + query.size();
    }
    return runs;
}

// Minutes are not carried into hours, and two digits is a minimum width: 6000 seconds gives
// "100:00".
QString minutesSeconds(qint64 seconds) {
    return QStringLiteral("%1:%2").arg(seconds / 60, 2, 10, QLatin1Char('0')).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

namespace {
// Missing and blank levels are skipped, so no separator stands alone: "Medicine", no subcategory
// and " Asthma " give "Medicine › Asthma".
QString cardCrumbs(const SearchHit& hit) {
    QStringList parts;
    for (const auto* p : {&hit.categoryName, &hit.subcategoryName, &hit.topicName})
        if (*p && !(*p)->trimmed().isEmpty()) parts << (*p)->trimmed();
    return parts.join(QStringLiteral(" › "));
}
}  // namespace

QString titleLine(const SearchHit& hit, SearchBucket section) {
    switch (section) {
    case SearchBucket::mcq:
    case SearchBucket::mock: {
        // A display id that is set but empty counts as missing, so the title takes its place.
        QString t = hit.mcqDisplayId && !hit.mcqDisplayId->isEmpty() ? *hit.mcqDisplayId : hit.title;
        if (hit.difficulty && !hit.difficulty->isEmpty()) t += QStringLiteral("  ·  ") + *hit.difficulty;
        return t;
    }
    case SearchBucket::notes:
    case SearchBucket::video:
    case SearchBucket::textbook: {
        QString t = hit.title;
        // The page wins when a hit carries both a page and a time.
        if (hit.matchingPage) t += QStringLiteral("  ·  p.%1").arg(*hit.matchingPage);
        else if (hit.matchingSeconds) t += QStringLiteral("  ·  ") + minutesSeconds(*hit.matchingSeconds);
        return t;
    }
    case SearchBucket::error:
        return hit.topicName && !hit.topicName->isEmpty() ? hit.title + QStringLiteral("  ·  ") + *hit.topicName : hit.title;
    default: return hit.title;
    }
}

// Either half may be empty, and the dash is added only between two non-empty halves. Content cards
// put the path before the matched text, while question cards put the question before the path.
QString bodyLine(const SearchHit& hit, SearchBucket section) {
    switch (section) {
    case SearchBucket::discussion: {
        QString body = hit.body.value_or(QString());
        // Only tags are removed here. Content markers and line breaks stay, unlike in the texts
        // that go through snippet().
        return body.remove(QRegularExpression(QStringLiteral("<[^>]+>")));
    }
    case SearchBucket::notes:
    case SearchBucket::video:
    case SearchBucket::textbook: {
        const QString match = snippet(hit.matchingText.value_or(QString()));
        const QString crumbs = cardCrumbs(hit);
        return match.isEmpty() ? crumbs : (crumbs.isEmpty() ? match : crumbs + QStringLiteral(" — ") + match);
    }
    case SearchBucket::error: {
        QString line = snippet(hit.questionText.value_or(QString()));
        // A hit without a stored streak reads "streak 0/3", so an error card's body is never
        // empty.
        const QString streak = QStringLiteral("streak %1/3").arg(hit.retryStreak.value_or(0)) +
                               (hit.isGraduated ? QStringLiteral(" · graduated") : QString());
        return line.isEmpty() ? streak : line + QStringLiteral(" — ") + streak;
    }
    default: {
        const QString text = snippet(hit.questionText.value_or(QString()));
        const QString crumbs = cardCrumbs(hit);
        return text.isEmpty() ? crumbs : (crumbs.isEmpty() ? text : text + QStringLiteral(" — ") + crumbs);
    }
    }
}

// Fills only the fields the section uses; the rest keep the defaults of CardView. A new bucket
// without a case of its own shows just its title.
CardView cardView(const SearchHit& hit, SearchBucket section) {
    CardView v;
    const auto nonEmpty = [](const std::optional<QString>& t) { return t && !t->isEmpty(); };
    switch (section) {
    case SearchBucket::mcq:
    case SearchBucket::mock: {
        v.title = nonEmpty(hit.mcqDisplayId) ? *hit.mcqDisplayId : hit.title;
        if (nonEmpty(hit.difficulty)) {
            v.titleSuffix = *hit.difficulty;
            v.suffixTone = CardView::Tone::warning;
        }
        const QString text = snippet(hit.questionText.value_or(QString()));
        // Set only when something is left after cleaning, since a snippet that is set but empty
        // would still take up a line.
        if (!text.isEmpty()) v.snippet = text;
        v.crumbs = cardCrumbs(hit);
        v.chipRow = true;
        v.inErrorBook = hit.isInErrorBook;
        v.saved = hit.isBookmarked;
        break;
    }
    case SearchBucket::notes:
    case SearchBucket::video: {
        v.title = hit.title;
        v.suffixTone = CardView::Tone::accent;
        if (hit.matchingPage) v.titleSuffix = QStringLiteral("p.%1").arg(*hit.matchingPage);
        else if (hit.matchingSeconds) v.titleSuffix = minutesSeconds(*hit.matchingSeconds);
        QStringList names;
        for (const auto* p : {&hit.categoryName, &hit.subcategoryName, &hit.topicName})
            if (nonEmpty(*p)) names << **p;
        v.meta = names.join(QStringLiteral(" · "));
        const QString match = snippet(hit.matchingText.value_or(QString()));
        if (!match.isEmpty()) {
            v.snippet = match;
            v.snippetItalic = true;
        }
        break;
    }
    case SearchBucket::textbook: {
        v.title = hit.title;
        QStringList parts;
        if (nonEmpty(hit.textbookTitle)) parts << *hit.textbookTitle;
        if (hit.chapterNumber) parts << QStringLiteral("Ch.%1").arg(*hit.chapterNumber);
        // The page of the match is preferred, and the chapter's first page stands in for it:
        // chapter 3 with a match on page 44 and a start on page 40 gives "Ch.3 · p.44".
        if (hit.matchingPage) parts << QStringLiteral("p.%1").arg(*hit.matchingPage);
        else if (hit.bookPageStart) parts << QStringLiteral("p.%1").arg(*hit.bookPageStart);
        v.meta = parts.join(QStringLiteral(" · "));
        v.metaLine = true;
        break;
    }
    case SearchBucket::discussion:
        v.title = hit.title;
        // Set even when the body is missing, so a discussion card keeps its snippet line.
        v.snippet = bodyLine(hit, section);
        break;
    case SearchBucket::error:
    case SearchBucket::bookmark: {
        v.title = hit.title;
        v.titleExtraBold = true;
        if (nonEmpty(hit.topicName)) v.titleSuffix = *hit.topicName;
        // These cards test the stored text before cleaning: a text of tags alone keeps an empty line.
        if (nonEmpty(hit.questionText)) v.snippet = snippet(*hit.questionText);
        v.crumbs = cardCrumbs(hit);
        // A bookmark card shares the rest of this layout but leaves the streak empty.
        if (section == SearchBucket::error)
            v.streak = QStringLiteral("streak %1/3").arg(hit.retryStreak.value_or(0)) + (hit.isGraduated ? QStringLiteral(" · graduated") : QString());
        break;
    }
    default: v.title = hit.title; break;
    }
    return v;
}

}  // namespace SearchCardText
