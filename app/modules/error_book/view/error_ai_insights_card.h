#pragma once
#include <QWidget>
#include <functional>

#include "app/modules/error_book/store/error_book_models.h"

// The most severe error pattern the server found, in its severity colour: the headline and
// description, up to six affected topics to focus the list on, the suggested action with "Do
// it", and "See all N" when there are more patterns. Draws nothing without patterns.
class ErrorAiInsightsCard : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void(QString)> onTopicTap;
        std::function<void()> onSeeAll;
        std::function<void(ErrorPatternCard)> onAction;
    };
    ErrorAiInsightsCard(const PatternsPayload& payload, Actions actions, QWidget* parent = nullptr);
};
