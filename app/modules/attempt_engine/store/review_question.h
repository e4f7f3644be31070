#pragma once
#include "app/core/app_export.h"
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "app/models/json_kit.h"
#include "app/modules/attempt_engine/store/iso_instant.h"

// One option of a review question: the value compared with the correct and picked values, and
// the label shown.
struct APP_EXPORT ReviewOption {
    QString value;
    QString label;
    bool operator==(const ReviewOption&) const = default;
};

// One entry of a daily review pool.
struct APP_EXPORT ReviewQuestion {
    QString id;
    QString text;
    QList<ReviewOption> options;
    QString correctValue;
    std::optional<QString> explanation;
    std::optional<QString> conciseExplanation;
    std::optional<Json> solutionEnrichment;
    std::optional<QString> topicName;
    std::optional<QString> examId;
    std::optional<QString> userPickedValue;  // the value picked in a wrong answer
    std::optional<IsoInstant> addedAt;       // when the entry was last added to its pool
    QStringList questionImages;
    QStringList explanationImages;
    std::optional<Json> annotationData;

    // A copy with addedAt and userPickedValue replaced when given.
    ReviewQuestion copyWith(std::optional<IsoInstant> addedAt, std::optional<QString> userPickedValue = std::nullopt) const;

    Json toJson() const;
    // Throws json_kit::ModelReadError on a value of another type than the entry keeps.
    static ReviewQuestion fromJson(const Json& json);
    bool operator==(const ReviewQuestion&) const = default;
};
