#pragma once
#include "app/core/app_export.h"
#include <QString>
#include <optional>

#include "app/models/json_kit.h"

// The kinds of activity one device can hand to another, with their wire names.
enum class HandoffType {
    mcqPractice, mcqTest, mockExam, notesReading, videoWatching, vozazaSession,
    flashcardStudy, customModule, errorBookReview, duzeriChat, globalSearch, solutionReview
};

namespace handoff_type {
APP_EXPORT QString apiName(HandoffType type);
// "mcqTest" (the value's own name, used in offer signatures).
APP_EXPORT QString valueName(HandoffType type);
// The type of an exact wire name; nothing for any other text.
APP_EXPORT std::optional<HandoffType> tryFromApi(const QString& name);
}  // namespace handoff_type

// What a screen offers to the user's other devices: where it is now.
struct APP_EXPORT HandoffState {
    HandoffType type = HandoffType::mcqPractice;
    Json data = Json::object();
    std::optional<QString> sessionId;
    QString previewText;

    Json toJson() const;
    // An unknown type reads as `mcqPractice`; a "data" that is not an object throws.
    static HandoffState fromJson(const Json& json);
};

// A screen whose current activity can be continued on another device.
class APP_EXPORT HandoffCapable {
public:
    virtual ~HandoffCapable() = default;
    // Cheap and without side effects: called on every heartbeat.
    virtual std::optional<HandoffState> buildHandoffState() const = 0;
};
