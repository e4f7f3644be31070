#pragma once
#include "app/core/app_export.h"
// The server's reply to starting or locking one section of a sectioned mock.
#include "app/models/json_kit.h"

namespace create_section_exam_model {

struct APP_EXPORT Section {
    std::optional<QString> sId;
    std::optional<QString> sectionId;
    std::optional<QString> status;

    static Section fromJson(const Json& json);
    Json toJson() const;
};

struct APP_EXPORT ErrMsg {
    std::optional<QString> message;

    static ErrMsg fromJson(const Json& json);
    Json toJson() const;
};

}  // namespace create_section_exam_model

struct APP_EXPORT CreateSectionExamModel {
    std::optional<QString> sId;
    std::optional<QString> userExamId;
    // The server answers one section object or the list of the attempt's sections.
    std::optional<QList<create_section_exam_model::Section>> section;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    std::optional<create_section_exam_model::ErrMsg> err;

    static CreateSectionExamModel fromJson(const Json& json);
    Json toJson() const;
};
