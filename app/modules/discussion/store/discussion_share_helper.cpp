/*
 * Builds the links and plain text for sharing threads and posts, and hands text to the clipboard
 * or the platform's share channel. A JSON record becomes a ThreadShare in fromRecord(),
 * buildShareText() turns that into lines, and shareThread() passes them on through shareText().
 * Posts take a shorter way: their content is kept as written, with a footer added when a display
 * id is known. The web links all start from origin().
 */
#include "app/modules/discussion/store/discussion_share_helper.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QVariantMap>

#include "app/helpers/app_build_settings.h"
#include "app/modules/discussion/store/discussion_records.h"
#include "engine/channel_names.h"
#include "engine/method_channel.h"

namespace dr = discussion_records;

namespace {

// Trailing slashes are dropped because callers add paths that begin with one; a setting ending in
// "/" would otherwise give "//discuss/".
QString origin() {
    QString o = AppBuildSettings::publicWebLink();
    while (o.endsWith(QLatin1Char('/'))) o.chop(1);
    return o;
}

// No value for a missing or non-numeric count, which makes buildShareText() leave it out; a stored
// 0 is kept and shown as "0 posts".
std::optional<qint64> countOf(const Json& record, const char* key) {
    if (!record.is_object() || !record.contains(key) || !record[key].is_number()) return std::nullopt;
    return dr::count(record, key);
}

}  // namespace

QString DiscussionShareHelper::deepLinkFor(const QString& displayId) { return origin() + QStringLiteral("/discuss/") + displayId; }

void DiscussionShareHelper::copyDeepLink(const QString& displayId) {
    if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(deepLinkFor(displayId));
}

// Both texts are taken by value, so the coroutine owns them while the channel call is pending.
QCoro::Task<void> DiscussionShareHelper::shareText(QString text, QString subject) {
    const engine::MethodChannel channel(QString::fromLatin1(engine::channels::kShare));
    auto invoke = channel.invoke(QStringLiteral("share"), QVariantMap{{QStringLiteral("text"), text}, {QStringLiteral("subject"), subject}});
    co_await std::move(invoke);
}

QCoro::Task<void> DiscussionShareHelper::shareThread(ThreadShare share) {
    auto send = shareText(buildShareText(share), QStringLiteral("MCQ ") + share.displayId + QStringLiteral(" on Morventa ZQD"));
    co_await std::move(send);
}

QString DiscussionShareHelper::buildShareText(const ThreadShare& s) {
    QString question = stripMarkdownForShare(s.questionText);
    // The cap applies after stripping, so marks do not use it up. A question of 120 characters
    // passes unchanged; one of 121 becomes its first 120 and an ellipsis.
    if (question.size() > kQuestionCap) question = question.left(kQuestionCap) + QStringLiteral("…");
    QStringList lines{QStringLiteral("📋 MCQ Discussion — Morventa ZQD"), QString(), QStringLiteral("Q: ") + question, QString(),
                      QStringLiteral("MCQ ID: ") + s.displayId};
    if (!s.topic.isEmpty()) lines << QStringLiteral("Topic: ") + s.topic;
    QStringList counts;
    if (s.postCount) counts << QStringLiteral("💬 %1 posts").arg(*s.postCount);
    if (s.upvotes) counts << QStringLiteral("👍 %1 upvotes").arg(*s.upvotes);
    if (!counts.isEmpty()) lines << counts.join(QStringLiteral(" · "));
    lines << (s.facultyAnswered ? QStringLiteral("✅ Faculty answered") : QStringLiteral("🤖 AI answered"));
    lines << QString() << QStringLiteral("Open in app:") << deepLinkFor(s.displayId) << QString() << QStringLiteral("Don't have the app?")
          << origin() + QStringLiteral("/download");
    return lines.join(QLatin1Char('\n'));
}

QString DiscussionShareHelper::stripMarkdownForShare(const QString& text) {
    if (text.isEmpty()) return text;
    // Each pattern has one capturing group, the text inside the marks, which is what the shared
    // "\1" replacement puts back: "@@x@@" becomes "x".
    static const QList<QRegularExpression> inlineMarks{
        QRegularExpression(QStringLiteral("@@([^@]+)@@")), QRegularExpression(QStringLiteral("%%([^%]+)%%")),
        QRegularExpression(QStringLiteral("##([^#\\s]+(?:[^#]*[^#\\s])?)##")), QRegularExpression(QStringLiteral("~([^~]+)~")),
        QRegularExpression(QStringLiteral("⊘(\\w+)"), QRegularExpression::UseUnicodePropertiesOption)};
    static const QRegularExpression heading(QStringLiteral("^\\s*#{1,6}\\s+"), QRegularExpression::MultilineOption);
    static const QRegularExpression bullet(QStringLiteral("^\\s*([-*+]|\\d+\\.|>)\\s+"), QRegularExpression::MultilineOption);
    static const QRegularExpression fence(QStringLiteral("^```.*?$"), QRegularExpression::MultilineOption);
    static const QRegularExpression stars(QStringLiteral("\\*{1,3}"));
    static const QRegularExpression unders(QStringLiteral("_{1,3}"));
    static const QRegularExpression image(QStringLiteral("!\\[([^\\]]*)\\]\\([^\\)]+\\)"));
    static const QRegularExpression link(QStringLiteral("\\[([^\\]]+)\\]\\([^\\)]+\\)"));
    static const QRegularExpression blanks(QStringLiteral("[ \\t]+"));
    QString s = text;
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (const QRegularExpression& re : inlineMarks) s.replace(re, QStringLiteral("\\1"));
    s.remove(heading);
    // Must run before the stars are removed: "* item" would lose its star, no longer match as a
    // bullet, and keep the space in front.
    s.remove(bullet);
    // Must run before the backticks are removed, or the language name after an opening fence would
    // stay behind as text. The code between the fences is kept.
    s.replace(fence, QString());
    s.remove(stars);
    s.remove(unders);
    s.remove(QLatin1Char('`'));
    // Images first: their alt text, or "[image]" when they have none.
    QString out;
    qsizetype at = 0;
    // Walked by hand because the replacement depends on whether the alt text is empty. The text
    // since the last image, from "at" on, is copied first: "a ![](u) b" gives "a [image] b".
    for (auto it = image.globalMatch(s); it.hasNext();) {
        const auto m = it.next();
        out += s.mid(at, m.capturedStart() - at);
        out += m.captured(1).isEmpty() ? QStringLiteral("[image]") : m.captured(1);
        at = m.capturedEnd();
    }
    out += s.mid(at);
    // Run before the images, this would turn "![scan](u)" into "!scan".
    out.replace(link, QStringLiteral("\\1"));
    // Line breaks are not in this pattern, so the text keeps its lines.
    out.replace(blanks, QStringLiteral(" "));
    return out.trimmed();
}

DiscussionShareHelper::ThreadShare DiscussionShareHelper::fromRecord(const Json& record, const char* facultyKey, const QString& fallbackDisplayId) {
    ThreadShare s;
    s.facultyAnswered = dr::flag(record, facultyKey);
    s.displayId = dr::trimmed(record, "mcq_display_id");
    // The id was trimmed above, so one made only of spaces also gives way to the fallback.
    if (s.displayId.isEmpty()) s.displayId = fallbackDisplayId;
    s.postCount = countOf(record, "post_count");
    s.questionText = dr::text(record, "question_text_cached");
    s.topic = dr::text(record, "topic_name_cached");
    s.upvotes = countOf(record, "total_upvotes");
    return s;
}

QString DiscussionShareHelper::postShareFooter(const Json& post) {
    QString id = dr::text(post, "mcq_display_id");
    if (id.isEmpty()) id = dr::text(post, "mcq_display_id_cached");
    if (id.isEmpty()) return {};
    return QStringLiteral("Shared from Morventa ZQD discussion · ") + id + QLatin1Char('\n') + deepLinkFor(id);
}

QString DiscussionShareHelper::postShareText(const Json& post) {
    // Only the test is trimmed; the shared content keeps its own spacing. A blank post gives the
    // empty text even when it has a display id.
    const QString content = dr::text(post, "content");
    if (content.trimmed().isEmpty()) return {};
    const QString footer = postShareFooter(post);
    return footer.isEmpty() ? content : content + QStringLiteral("\n\n") + footer;
}
