#pragma once
#include <QObject>
#include <QString>
#include <optional>

#include "app/core/app_export.h"
#include "app/models/json_kit.h"

class QWidget;

// What a screen outside the solution review tells the AI insights panel about a solved question:
// the raw enrichment that came with it, the correct and picked keys, its id and the collection its
// highlights are kept under ("question", or "masterquestion" for a mock's questions).
struct APP_EXPORT AiInsightsSlotInput {
    std::optional<Json> enrichment;
    QString correctOptionKey;
    std::optional<QString> selectedOptionKey;
    QString questionId;
    QString sourceLabel = QStringLiteral("question");
};

// Makes the AI insights panel for modules that cannot link the solution review (it links them).
// The review's module provides one in the app scope under the name "AiInsightsPanelFactory"; a
// scope without it, or a question with nothing to show, leaves the panel's place empty.
class APP_EXPORT AiInsightsPanelFactory : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // Null when the enrichment holds nothing the panel shows.
    virtual QWidget* create(const AiInsightsSlotInput& input, QWidget* parent) = 0;
};
