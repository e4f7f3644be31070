#pragma once
#include <QStringList>
#include <QWidget>

#include "app/services/search/search_records.h"

// The search page's card on the query as a topic: "TOPIC" with the student's mastery at the
// right (only once a question of it was answered), the topic's name, then five figures spread
// evenly — MCQs, Notes, Videos, Errors (its icon in the danger colour) and Saved. Not pressable.
//   ┌────────────────────────────────────────────────┐
//   │ 🏷 TOPIC                   67% mastery (2/3)   │
//   │ Cardiology                                     │
//   │   ▣        ▤        ▶        ⚠        ▮        │
//   │   12       3        2        1        4        │
//   │  MCQs    Notes   Videos   Errors    Saved      │
//   └────────────────────────────────────────────────┘
class TopicOverviewCard : public QWidget {
    Q_OBJECT
public:
    explicit TopicOverviewCard(const TopicOverview& overview, QWidget* parent = nullptr);
    // The mastery line, empty while the student has answered none of the topic.
    static QString masteryText(const TopicOverview& overview);
    // Every text shown, top to bottom and left to right (tests).
    QStringList texts() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void addFigures(const TopicOverview& overview);
};
