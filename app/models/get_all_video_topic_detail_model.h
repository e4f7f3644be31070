#pragma once
#include "app/core/app_export.h"
// The chapter outline of a topic's video: sections, each with its chapters. A reply that carries
// "message" instead of sections means the server has no outline to give. Every key is optional;
// a value of another kind (a chapter time sent as a number, a section that is not an object)
// fails the whole read.
#include <QList>
#include <QString>
#include <optional>

#include "app/models/json_kit.h"

namespace get_all_video_topic_detail_model {

// One chapter of a section; "time" is "HH:MM:SS" text.
struct APP_EXPORT Chapter {
    std::optional<QString> id;
    std::optional<QString> title;
    std::optional<QString> time;

    static Chapter fromJson(const Json& json);
    Json toJson() const;
};

// One section of the outline: its heading, description and chapters.
struct APP_EXPORT Section {
    std::optional<QString> id;
    std::optional<QString> sectionName;
    std::optional<QString> sectionTime;
    std::optional<QString> description;
    std::optional<QList<Chapter>> chapter;

    static Section fromJson(const Json& json);
    Json toJson() const;
};

}  // namespace get_all_video_topic_detail_model

struct APP_EXPORT GetAllVideoTopicDetailModel {
    std::optional<QString> id;
    std::optional<QString> contentId;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    std::optional<QString> message;  // set: the server has no chapters to show
    std::optional<QList<get_all_video_topic_detail_model::Section>> section;  // absent, not empty, when not sent

    static GetAllVideoTopicDetailModel fromJson(const Json& json);
    Json toJson() const;
};
