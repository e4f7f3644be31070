/*
 * Turns plain inputs (window width, hour, name, count, JSON) into what the home shows and where a
 * tap leads. The functions keep no state between calls beyond constant tables built on first use,
 * so they can be called in any order. Both destinationFor overloads choose a route by the item's
 * kind and fill its arguments through held, which keeps the JSON type, or textOr, which gives
 * text. Where there is nothing to offer, most answer nullopt or an empty string, and the caller
 * must check for it.
 */
#include "app/modules/dashboard/store/home_rules.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

#include "app/modules/attempt_engine/attempt_engine.h"

namespace {
namespace home_rules_detail {

// A member of the card's JSON as a route argument: null (absent) travels as an empty value.
QVariant held(const Json& item, const char* key) {
    auto it = item.find(key);
    if (it == item.end() || it->is_null()) return QVariant();
    // QJsonDocument has an object or array at its root, so a bare value travels inside a
    // one-element array: "a1" is dumped as ["a1"] and read back as the string a1. Nested lists and
    // objects pass the same way.
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(Json::array({*it}).dump()));
    return doc.array().at(0).toVariant();
}

QString textOr(const Json& item, const char* key) {
    auto it = item.find(key);
    if (it == item.end() || it->is_null()) return QString();
    // Asking a number for std::string would throw, so members that aren't strings go through
    // textForm.
    return it->is_string() ? QString::fromStdString(it->get<std::string>()) : json_kit::textForm(*it);
}

// "topic_id" feeds both topicId and videoTopicId, and "_id" both titleId and contentId; keep each
// pair in step. An absent title arrives as an empty string, while the members read with held
// arrive as an invalid QVariant.
QVariantMap videoArguments(const Json& j) {
    return {
        {QStringLiteral("topicId"), held(j, "topic_id")},
        {QStringLiteral("isCompleted"), held(j, "isCompleted")},
        {QStringLiteral("videoTopicId"), held(j, "topic_id")},
        {QStringLiteral("title"), textOr(j, "title")},
        {QStringLiteral("isDownloaded"), false},
        {QStringLiteral("titleId"), held(j, "_id")},
        {QStringLiteral("contentId"), held(j, "_id")},
        {QStringLiteral("pauseTime"), held(j, "pausedTime")},
        {QStringLiteral("categoryId"), held(j, "category_id")},
        {QStringLiteral("subcategoryId"), held(j, "subcategory_id")},
        {QStringLiteral("isBookmark"), held(j, "isBookmark")},
        {QStringLiteral("pdfId"), held(j, "pdf_id")},
        {QStringLiteral("videoPlayUrl"), held(j, "videoLink")},
        {QStringLiteral("videoQuality"), held(j, "videoFiles")},
        {QStringLiteral("downloadVideoData"), held(j, "downloadVideo")},
        {QStringLiteral("annotationData"), held(j, "annotation")},
        {QStringLiteral("hlsLink"), held(j, "hlsLink")},
        {QStringLiteral("contentUrl"), held(j, "Pdfcontents")},
        {QStringLiteral("pageNo"), 0},
    };
}

QVariantMap notesArguments(const Json& j) {
    return {
        {QStringLiteral("contentUrl"), held(j, "content_url")},
        {QStringLiteral("title"), textOr(j, "title")},
        {QStringLiteral("topic_name"), textOr(j, "topic_name")},
        {QStringLiteral("category_name"), textOr(j, "category_name")},
        {QStringLiteral("subcategory_name"), textOr(j, "subcategory_name")},
        {QStringLiteral("isDownloaded"), false},
        {QStringLiteral("isCompleted"), held(j, "isCompleted")},
        {QStringLiteral("topicId"), held(j, "topic_id")},
        {QStringLiteral("titleId"), held(j, "_id")},
        {QStringLiteral("contentId"), held(j, "_id")},
        {QStringLiteral("categoryId"), held(j, "category_id")},
        {QStringLiteral("subcategoryId"), held(j, "subcategory_id")},
    };
}

}  // namespace home_rules_detail
}  // namespace

using namespace home_rules_detail;

namespace home_rules {

// A cap, not the width itself: a window of 1300 gets 1400, so the cap only bites beyond that. The
// tests run from widest to narrowest, and 1199 still gets 1100.
int maxContentWidth(int windowWidth) {
    if (windowWidth >= 1200) return 1400;
    if (windowWidth >= 760) return 1100;
    return 720;
}

// The threshold differs from those of maxContentWidth: a window of 1150 is wide but still capped
// at 1100.
bool isWide(int windowWidth) { return windowWidth >= 1100; }

// Expects an hour from 0 to 23: 11 is still morning, 12 to 16 afternoon, 17 onwards evening.
QString greeting(int hour) {
    if (hour < 12) return QStringLiteral("Good morning");
    if (hour < 17) return QStringLiteral("Good afternoon");
    return QStringLiteral("Good evening");
}

QString greetingName(const std::optional<QString>& fullname) {
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    // Skipping empty parts turns a missing or blank name into an empty list, which leads to
    // "Welcome back"; otherwise it would yield one empty word.
    QStringList words = fullname.value_or(QString()).trimmed().split(blanks, Qt::SkipEmptyParts);
    // Doctors often enter their title with their name; "Good evening, Dr." greets nobody.
    static const QStringList titles{QStringLiteral("dr"), QStringLiteral("dr."), QStringLiteral("prof"), QStringLiteral("prof.")};
    // " Dr.  Asha Rao" gives "Asha". The size test keeps a title that stands alone, so "Dr" is
    // greeted as it is.
    if (words.size() > 1 && titles.contains(words.first().toLower())) words.removeFirst();
    return words.isEmpty() ? QStringLiteral("Welcome back") : words.first();
}

// 99 shows as "99" and 100 as "99+"; zero and negative counts give an empty string.
QString unreadBadge(int count) {
    if (count <= 0) return QString();
    return count >= 100 ? QStringLiteral("99+") : QString::number(count);
}

int dailyColumns(int windowWidth) { return windowWidth >= 600 ? 4 : 2; }

// A 360 window gives 316 and a 701 window 320.5; dividing by 2.0 keeps that half. From 900 the
// width is fixed.
double pausedCardWidth(int windowWidth) {
    if (windowWidth >= 900) return 380;
    if (windowWidth >= 600) return (windowWidth - 60) / 2.0;
    return windowWidth - 44;
}

std::optional<Prefetch> prefetchFor(const QString& route) {
    static const QHash<QString, Prefetch> table{
        {QStringLiteral("testcategory"), {QStringLiteral("/v2/getAllTestCategory"), 600}},
        {QStringLiteral("mockexamhome"), {QStringLiteral("/mock/categories"), 600}},
        {QStringLiteral("notescategory"), {QStringLiteral("/v2/getAllPdfCategory"), 900}},
        {QStringLiteral("videolectures"), {QStringLiteral("/v2/getAllVideoCategory"), 900}},
        {QStringLiteral("bookmarksunified"), {QStringLiteral("/bookmarks/unified?type=all&limit=50"), 300}},
    };
    // Routes match exactly, including case; an unlisted one answers nullopt rather than a
    // default-built entry.
    auto it = table.constFind(route);
    if (it == table.constEnd()) return std::nullopt;
    return *it;
}

std::optional<Destination> destinationFor(const HomePageWatchingModel& item) {
    // The arguments are read from the model's JSON form, so their keys must match the names toJson
    // writes.
    const Json j = item.toJson();
    const QString type = item.type.value_or(QString());
    if (type == QLatin1String("video")) return Destination{QStringLiteral("videoplaydetail"), videoArguments(j), true};
    if (type == QLatin1String("pdf")) return Destination{QStringLiteral("notesreadview"), notesArguments(j)};
    // Shared by both exam kinds, which differ only in route. A missing or unknown type falls
    // through to nullopt.
    const QVariantMap byTopic{{QStringLiteral("id"), held(j, "_id")}, {QStringLiteral("type"), QStringLiteral("topic")}};
    if (type == QLatin1String("exam")) return Destination{QStringLiteral("selecttestlist"), byTopic};
    if (type == QLatin1String("mockExam")) return Destination{QStringLiteral("allselecttestlist"), byTopic};
    return std::nullopt;
}

Destination destinationFor(const ResumeEntry& entry) {
    const Json& x = entry.extras;
    // Empty when the extras hold no exam id, which the two test kinds below use to choose their
    // destination.
    const QString examId = textOr(x, "examId");
    const QString topic = QStringLiteral("topic");
    switch (entry.kind) {
    case ResumeKind::liveClass: {
        Destination live{QStringLiteral("liveclassmainscreen"), {}};
        live.prefetched = true;
        return live;
    }
    // The page to reopen comes from "currentPage"; when absent, pageNo is still passed, as an
    // invalid QVariant.
    case ResumeKind::note:
        return {QStringLiteral("notesreadview"),
                {{QStringLiteral("titleId"), entry.primaryId},
                 {QStringLiteral("contentId"), entry.primaryId},
                 {QStringLiteral("title"), entry.title},
                 {QStringLiteral("topic_name"), textOr(x, "topicName")},
                 {QStringLiteral("category_name"), textOr(x, "subjectName")},
                 {QStringLiteral("subcategory_name"), QString()},
                 {QStringLiteral("contentUrl"), textOr(x, "contentUrl")},
                 {QStringLiteral("isDownloaded"), false},
                 {QStringLiteral("isCompleted"), false},
                 {QStringLiteral("pageNo"), held(x, "currentPage")}}};
    case ResumeKind::video:
        return {QStringLiteral("videoplaydetail"),
                {{QStringLiteral("topicId"), entry.primaryId}, {QStringLiteral("positionSeconds"), held(x, "positionSeconds")}}};
    case ResumeKind::customTest:
        // With examId "e7" and primaryId "t3" this opens e7 directly; without an examId, the test
        // list opens for t3.
        if (!examId.isEmpty())
            return {QStringLiteral("ShowTestScreen"),
                    {{QStringLiteral("id"), examId}, {QStringLiteral("type"), topic}, {QStringLiteral("testExamPaperListModel"), QVariant()}}};
        return {QStringLiteral("selecttestlist"), {{QStringLiteral("id"), entry.primaryId}, {QStringLiteral("type"), topic}}};
    case ResumeKind::mockExam:
        if (!examId.isEmpty())
            return {QStringLiteral("allselecttestlist"),
                    {{QStringLiteral("id"), examId}, {QStringLiteral("type"), topic}, {QStringLiteral("showPredictive"), true}}};
        // Without an exam id the same route opens with no id at all; primaryId is not passed on.
        return {QStringLiteral("allselecttestlist"), {{QStringLiteral("type"), topic}}};
    }
    // Reached only by a kind that no case handles; the answer is then a default Destination.
    return {};
}

// Picks the first entry in reply order that is high or medium, not the most severe: low, medium,
// high gives the medium one.
std::optional<TopPattern> topPattern(const Json& reply) {
    const Json& list = json_kit::valueAt(reply, "patterns");
    if (!list.is_array() || list.empty()) return std::nullopt;
    const auto read = [](const Json& item) {
        TopPattern p;
        const Json& headline = json_kit::valueAt(item, "headline");
        if (!headline.is_null()) p.headline = json_kit::textForm(headline);
        const Json& severity = json_kit::valueAt(item, "severity");
        // An entry without a severity counts as medium, so it can be chosen by the loop below.
        p.severity = severity.is_null() ? QStringLiteral("medium") : json_kit::textForm(severity);
        return p;
    };
    std::optional<TopPattern> chosen;
    for (const Json& item : list) {
        TopPattern p = read(item);
        if (p.severity == QLatin1String("high") || p.severity == QLatin1String("medium")) {
            chosen = std::move(p);
            break;
        }
    }
    // Reached when no entry is high or medium. The first one stands in, and is dropped below if it
    // is low; any other severity is returned as it came.
    if (!chosen) chosen = read(list.front());
    if (chosen->severity == QLatin1String("low")) return std::nullopt;
    return chosen;
}

}  // namespace home_rules
