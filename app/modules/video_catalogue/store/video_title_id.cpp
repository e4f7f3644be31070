/*
 * Derives a lecture's key and tests keys. `of` passes on an "_id" whose text is "null" unchanged,
 * so `isValid` is what tells it from a usable key.
 */
#include "app/modules/video_catalogue/store/video_title_id.h"

#include "app/models/video_topic_model.h"

bool video_title_id::isValid(const QString& titleId) {
    return !titleId.isEmpty() && titleId != QLatin1String("null") && titleId != QLatin1String("undefined");
}

QString video_title_id::of(const VideoTopicModel& lecture) {
    if (const QString id = lecture.sId.value_or(QString()).trimmed(); !id.isEmpty()) return id;
    if (lecture.id) return QString::number(*lecture.id);
    return lecture.topicId.value_or(QString()).trimmed();
}
