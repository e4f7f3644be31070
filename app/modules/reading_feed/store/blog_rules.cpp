/*
 * Holds the stateless rules behind the blog pages: narrowing the article list, choosing the
 * featured article and turning counts, links and names into display text. The list functions work
 * in sequence: filtered() returns positions, not copies, and featuredOf() must be given those
 * positions with the very same article list. An absent title, excerpt or category name is read as
 * empty text.
 */
#include "app/modules/reading_feed/store/blog_rules.h"

#include <algorithm>

namespace blog_rules {

QList<int> filtered(const QList<GetBlogsListModel>& articles, const std::optional<QString>& category, const QString& search) {
    const QString needle = search.toLower();
    QList<int> out;
    for (int i = 0; i < articles.size(); ++i) {
        const GetBlogsListModel& a = articles[i];
        // An article without a category name passes only when no category is chosen or the chosen
        // one is itself empty.
        if (category && a.blogCategoryName.value_or(QString()) != *category) continue;
        if (!needle.isEmpty() && !a.title.value_or(QString()).toLower().contains(needle) &&
            !a.excerpt.value_or(QString()).toLower().contains(needle))
            continue;
        out.append(i);
    }
    return out;
}

std::optional<int> featuredOf(const QList<GetBlogsListModel>& articles, const QList<int>& filtered) {
    if (filtered.isEmpty()) return std::nullopt;
    for (int i : filtered)
        if (articles[i].featured.value_or(false)) return i;
    return filtered.first();
}

QStringList categoriesOf(const QList<GetBlogsListModel>& articles) {
    QStringList out;
    for (const auto& a : articles) {
        const QString name = a.blogCategoryName.value_or(QString());
        if (!name.isEmpty() && !out.contains(name)) out.append(name);
    }
    // Comparing by code unit puts capitals before small letters: "Zoology" comes before "anatomy".
    std::sort(out.begin(), out.end(), [](const QString& x, const QString& y) { return x.compare(y, Qt::CaseSensitive) < 0; });
    return out;
}

// One decimal is kept from 1000 upwards: 15300 becomes 15.3 and reads "15.3k", 2340000 reads
// "2.3M".
QString shortViews(qint64 views) {
    if (views < 1000) return QString::number(views);
    if (views < 1000000) return QString::number(double(views) / 1000.0, 'f', 1) + QLatin1Char('k');
    return QString::number(double(views) / 1000000.0, 'f', 1) + QLatin1Char('M');
}

QString viewsLine(qint64 views) { return shortViews(views) + QStringLiteral(" views"); }

QString noMatchText(const QString& search) {
    return search.isEmpty() ? QStringLiteral("No articles in this category yet.") : QStringLiteral("No matches for \"%1\"").arg(search);
}

QString shareLink(const GetBlogsListModel& article, const QString& webAddress) {
    const QString slug = article.alias ? *article.alias : article.sId.value_or(QString());
    if (slug.isEmpty()) return {};
    // Trailing slashes are dropped from the base, however many, so that exactly one stands before
    // "blog".
    QString root = webAddress;
    while (root.endsWith(QLatin1Char('/'))) root.chop(1);
    return root + QStringLiteral("/blog/") + slug;
}

QString shareTitle(const GetBlogsListModel& article) {
    // The title is dereferenced only in the branch where it is not empty, and so is known to be
    // present.
    return article.title.value_or(QString()).isEmpty() ? QStringLiteral("Read this on Morventa ZQD") : *article.title;
}

// The content is joined on after arg() has run, so a "%1" within an article stays as written.
QString articleHtml(const QString& content, bool dark) {
    return QStringLiteral("<div style=\"color: %1; line-height: 1.6;\">").arg(dark ? QStringLiteral("white") : QStringLiteral("black")) +
           content + QStringLiteral("</div>");
}

bool commentLongEnough(const QString& text) { return text.trimmed().size() >= kMinCommentChars; }

// "  ravi " gives "R"; a name of blanks only gives "?".
QString initialOf(const QString& name) {
    const QString trimmed = name.trimmed();
    return trimmed.isEmpty() ? QStringLiteral("?") : trimmed.left(1).toUpper();
}

}  // namespace blog_rules
