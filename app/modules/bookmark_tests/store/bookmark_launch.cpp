#include "app/modules/bookmark_tests/store/bookmark_launch.h"

#include "app/helpers/app_build_settings.h"
#include "app/modules/bookmark_tests/store/bookmark_durations.h"

namespace {

bool bookmarkLaunchFlag(const QVariantMap& args, std::initializer_list<const char*> keys) {
    for (const char* key : keys) {
        const QVariant v = args.value(QString::fromLatin1(key));
        if (v.isValid()) return v.metaType().id() == QMetaType::QString ? v.toString() == QLatin1String("true") : v.toBool();
    }
    return false;
}

QString bookmarkLaunchText(const QVariantMap& args, std::initializer_list<const char*> keys) {
    for (const char* key : keys) {
        const QVariant v = args.value(QString::fromLatin1(key));
        if (v.isValid() && !v.isNull()) return v.toString();
    }
    return {};
}

}  // namespace

BookmarkLaunch BookmarkLaunch::fromArguments(const QVariantMap& args) {
    BookmarkLaunch l;
    l.type = bookmarkLaunchText(args, {"type"});
    l.questionCount = bookmarkLaunchText(args, {"questionCount"});
    l.title = bookmarkLaunchText(args, {"title"});
    l.duration = bookmarkLaunchText(args, {"duration", "time"});
    l.isAll = bookmarkLaunchFlag(args, {"isAll", "isAllQSolve", "isBookmark"});
    l.isCustom = bookmarkLaunchFlag(args, {"isCustom"});
    l.testId = bookmarkLaunchText(args, {"testId", "id"});
    return l;
}

QVariantMap BookmarkLaunch::toArguments() const {
    return {{QStringLiteral("type"), type},         {QStringLiteral("questionCount"), questionCount},
            {QStringLiteral("title"), title},       {QStringLiteral("duration"), duration},
            {QStringLiteral("isAll"), isAll},       {QStringLiteral("isCustom"), isCustom},
            {QStringLiteral("testId"), testId}};
}

QString BookmarkLaunch::idOrAllBookmarks() const {
    return testId.isEmpty() ? AppBuildSettings::allBookmarksId() : testId;
}

BookmarkTimedStart BookmarkTimedStart::firstAttempt(const BookmarkLaunch& launch) {
    BookmarkTimedStart s;
    s.type = launch.type;
    s.title = launch.title;
    s.duration = launch.duration;
    s.customTestId = launch.testId;
    s.mainUserExamId = launch.testId;
    s.isAllQSolve = launch.isAll;
    s.isCustom = launch.isCustom;
    return s;
}

BookmarkTimedStart BookmarkTimedStart::reattempt(const BookmarkLaunch& launch, const QString& pool, const QString& attemptId) {
    BookmarkTimedStart s = firstAttempt(launch);
    s.isCustom = false;
    s.userExamType = pool;
    if (pool != QLatin1String("All Questions")) s.mainUserExamId = attemptId;
    return s;
}

QString BookmarkTimedStart::poolId() const {
    return mainUserExamId.isEmpty() ? AppBuildSettings::allBookmarksTimedId() : mainUserExamId;
}

Json BookmarkTimedStart::body(const QDateTime& start, const QDateTime& end) const {
    const QString timedId = AppBuildSettings::allBookmarksTimedId();
    const bool keepsMain = type == QLatin1String("McqBookmark") || type == QLatin1String("Custom");
    Json body = Json::object();
    body["customTest_id"] = (customTestId.isEmpty() ? timedId : customTestId).toStdString();
    body["start_time"] = bookmark_durations::localIso(start).toStdString();
    body["end_time"] = bookmark_durations::localIso(end).toStdString();
    body["isAllQSolve"] = isAllQSolve;
    body["userExamType"] = userExamType.toStdString();
    body["mainUserExam_id"] = (keepsMain || !mainUserExamId.isEmpty() ? mainUserExamId : timedId).toStdString();
    return body;
}

QString bookmark_launch::poolLabel(Pool pool) {
    switch (pool) {
    case Pool::correct: return QStringLiteral("Correct Questions");
    case Pool::incorrect: return QStringLiteral("InCorrect Questions");
    case Pool::skipped: return QStringLiteral("Skipped Questions");
    case Pool::all: break;
    }
    return QStringLiteral("All Questions");
}

Json bookmark_launch::practiceBody(const BookmarkLaunch& launch, const QDateTime& start, const QDateTime& end) {
    Json body = Json::object();
    body["customTest_id"] = launch.idOrAllBookmarks().toStdString();
    body["start_time"] = bookmark_durations::localIso(start).toStdString();
    body["isAll"] = launch.isAll;
    body["end_time"] = bookmark_durations::localIso(end).toStdString();
    body["isAllQSolve"] = launch.isAll;
    body["isPractice"] = true;
    return body;
}
