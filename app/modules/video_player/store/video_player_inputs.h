#pragma once
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <optional>

// What the player was opened with ("videoplaydetail"'s argument map), read once.
struct VideoPlayerInputs {
    QString videoUrl;  // "videoPlayUrl", else "videoUrl", else "hlsLink"; empty when none
    QString hlsUrl;
    QString title = QStringLiteral("Video");
    std::optional<QString> topicName, categoryName, subcategoryName;
    std::optional<QString> titleId, topicId, categoryId, subcategoryId;
    std::optional<QString> thumbnail;
    std::optional<qint64> resumeSeconds;  // "pauseTime"; absent when it is not a number
    // The road that opened the player chose where it starts: a "pauseTime", else a link's
    // "startAt", holding a whole number (0 included). Without one the lecture starts where the
    // student left it on any device.
    bool startGiven = false;
    bool savedForLater = false;
    bool completed = false;  // "isCompleted" holding the boolean true: the lecture came in finished
    std::optional<QString> contentId;
    QString pdfContents;  // the topic PDF's server path; topic_pdf_rules names it safely
    // The lecture's renditions for its download: "downloadVideoData" and "videoQuality", each
    // empty when the argument is no list.
    QVariantList downloadList, qualityList;

    static VideoPlayerInputs from(const QVariantMap& args);
    // The title id, else the topic id: the key of the offline copy and of the hand-off.
    QString lectureKey() const;
    // "Cardiology · Valves · Medicine": the topic, subcategory and category names that are
    // present and not empty, joined by " · ".
    QString subtitleLine() const;
    // The content id when set, else the lecture key: the key of recents and progress.
    QString effectiveContentId() const;
};
