#pragma once
#include "app/core/app_export.h"
#include <optional>

#include "app/services/mock/mock_context.h"
#include "app/widgets/insight_cards/insight_card_frame.h"

// "Mock Context": where the question stood in the mock, what it was worth against the student's
// total, how the ten best did on it and the student's practice and mock accuracy on its topic.
// Every number is the server's; the card only picks the lines and words them.
class APP_EXPORT MockContextCard : public InsightCardFrame {
    Q_OBJECT
public:
    struct Line {
        QString icon;
        QString label;
        QString value;
        bool operator==(const Line&) const = default;
    };
    static MockContextCard* make(const std::optional<MockContext>& context, QWidget* parent = nullptr);
    // "Position" always; "Rank Impact", "How Top 10 Did" and "Practice vs Mock" when due.
    static QList<Line> lines(const MockContext& context);

private:
    MockContextCard(const MockContext& context, QWidget* parent);
};
