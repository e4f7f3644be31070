#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "app/models/get_blog_details_model.h"
#include "app/models/get_blogs_list_model.h"

// The blog screens' figures and texts.
namespace blog_rules {

// The articles of a category (exact name; none: all) whose lower-cased title or excerpt holds
// the lower-cased search text (not trimmed), in list order; given as indexes into `articles`.
QList<int> filtered(const QList<GetBlogsListModel>& articles, const std::optional<QString>& category, const QString& search);
// The first featured article of the filtered ones, else the first; none when there are none.
std::optional<int> featuredOf(const QList<GetBlogsListModel>& articles, const QList<int>& filtered);
// The distinct non-empty category names of all articles, in code-unit order.
QStringList categoriesOf(const QList<GetBlogsListModel>& articles);

// 999 → "999", 1000 → "1.0k", 1000000 → "1.0M" (the list's cards).
QString shortViews(qint64 views);
// The article page's form: "999 views", "1.0k views", "1.0M views".
QString viewsLine(qint64 views);
QString noMatchText(const QString& search);
// "<web address>/blog/<alias, else id>", or "" when the article has neither.
QString shareLink(const GetBlogsListModel& article, const QString& webAddress);
QString shareTitle(const GetBlogsListModel& article);
// The body as the page lays it out: the content in one div coloured for the theme.
QString articleHtml(const QString& content, bool dark);
// A comment is sent only when it keeps 4 characters after trimming (at most 500 are typed).
constexpr int kMinCommentChars = 4;
constexpr int kMaxCommentChars = 500;
bool commentLongEnough(const QString& text);
QString initialOf(const QString& name);

}  // namespace blog_rules
