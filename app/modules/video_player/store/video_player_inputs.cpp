/*
 * Reads the player's loosely typed argument map into typed fields, so later code need not look at
 * the map or its keys again. Text goes through a helper that keeps an absent argument apart from
 * an empty one, and the fallbacks between keys and ids build on that difference. The methods then
 * derive the lecture's keys and its subtitle from the stored fields.
 */
#include "app/modules/video_player/store/video_player_inputs.h"
#include <QStringList>

namespace {

// nullopt means absent or null; an empty text comes back as an empty text.
std::optional<QString> videoPlayerInputsText(const QVariantMap& args, const char* key) {
    const QVariant value = args.value(QString::fromLatin1(key));
    if (!value.isValid() || value.isNull()) return std::nullopt;
    return value.toString();
}

QString videoPlayerInputsFirst(const QVariantMap& args, std::initializer_list<const char*> keys) {
    // An empty value does not end the search, so an empty "videoPlayUrl" still lets "videoUrl" be
    // used.
    for (const char* key : keys)
        if (auto text = videoPlayerInputsText(args, key); text && !text->isEmpty()) return *text;
    return {};
}

}  // namespace

VideoPlayerInputs VideoPlayerInputs::from(const QVariantMap& args) {
    VideoPlayerInputs in;
    in.videoUrl = videoPlayerInputsFirst(args, {"videoPlayUrl", "videoUrl", "hlsLink"});
    in.hlsUrl = videoPlayerInputsText(args, "hlsLink").value_or(QString());
    if (auto title = videoPlayerInputsText(args, "title"); title && !title->isEmpty()) in.title = *title;
    in.topicName = videoPlayerInputsText(args, "topic_name");
    in.categoryName = videoPlayerInputsText(args, "category_name");
    in.subcategoryName = videoPlayerInputsText(args, "subcategory_name");
    in.topicId = videoPlayerInputsText(args, "topicId");
    in.titleId = videoPlayerInputsText(args, "titleId");
    // After this line titleId is absent only when topicId is absent too.
    if (!in.titleId) in.titleId = in.topicId;
    in.categoryId = videoPlayerInputsText(args, "categoryId");
    in.subcategoryId = videoPlayerInputsText(args, "subcategoryId");
    in.thumbnail = videoPlayerInputsText(args, "thumbnail");
    in.contentId = videoPlayerInputsText(args, "contentId");
    in.pdfContents = videoPlayerInputsText(args, "pdfContents").value_or(QString());
    auto list = [&args](const char* key) {
        const QVariant value = args.value(QString::fromLatin1(key));
        // The type must match exactly: a QStringList, for example, gives an empty list.
        return value.typeId() == QMetaType::QVariantList ? value.toList() : QVariantList();
    };
    in.downloadList = list("downloadVideoData");
    in.qualityList = list("videoQuality");
    // "0" when absent; a text that is not a whole number leaves it absent.
    const QString pause = videoPlayerInputsText(args, "pauseTime").value_or(QString()).trimmed();
    bool ok = false;
    // "90" gives 90 with startGiven true; a blank gives 0 with startGiven false; "abc" leaves
    // resumeSeconds absent, and "startAt" is not consulted because the text is not blank.
    qint64 seconds = (pause.isEmpty() ? QStringLiteral("0") : pause).toLongLong(&ok);
    if (ok) in.resumeSeconds = seconds;
    in.startGiven = ok && !pause.isEmpty();
    // A link's "t" (the tutor's jump into a lecture) arrives as "startAt" alone.
    if (pause.isEmpty()) {
        const QString startAt = videoPlayerInputsText(args, "startAt").value_or(QString()).trimmed();
        seconds = startAt.toLongLong(&ok);
        // A blank or unreadable "startAt" keeps the 0 set above and startGiven false.
        if (ok && !startAt.isEmpty()) {
            in.resumeSeconds = seconds;
            in.startGiven = true;
        }
    }
    // Only a real boolean counts: the text "true" or the number 1 reads as false.
    in.savedForLater = args.value(QStringLiteral("isBookmark")).typeId() == QMetaType::Bool && args.value(QStringLiteral("isBookmark")).toBool();
    in.completed = args.value(QStringLiteral("isCompleted")).typeId() == QMetaType::Bool && args.value(QStringLiteral("isCompleted")).toBool();
    return in;
}

QString VideoPlayerInputs::lectureKey() const {
    if (titleId) return *titleId;
    return topicId.value_or(QString());
}

QString VideoPlayerInputs::effectiveContentId() const {
    if (contentId && !contentId->isEmpty()) return *contentId;
    return lectureKey();
}

QString VideoPlayerInputs::subtitleLine() const {
    QStringList parts;
    // The loop runs over pointers to the optionals, so *name is the optional and **name its text.
    for (const auto* name : {&topicName, &subcategoryName, &categoryName})
        if (*name && !(*name)->isEmpty()) parts.append(**name);
    return parts.join(QStringLiteral(" · "));
}
