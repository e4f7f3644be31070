#pragma once
#include <QSet>
#include <QStringList>

#include "app/modules/recall/store/vozaza_models.h"
#include "app/modules/recall/store/vozaza_service.h"

// The session's own counters. The session moves on once per item: the first rating passed for
// the item at a position claims it; a later one (the fill-in-the-blank override) is still sent
// to the server for that item but neither counts again nor moves the session on.
class VozazaSessionTally {
public:
    // Whether a rating for the item at `index` is the first: then it counts and moves on.
    bool claim(int index);
    // Counts the first rating of an item.
    void record(const VozazaItem& item, bool correct, bool justMastered);

    int correct() const { return correct_; }
    int wrong() const { return wrong_; }
    int mastered() const { return mastered_; }
    int reviewed() const { return correct_ + wrong_; }
    const QStringList& modesUsed() const { return modes_; }
    const QStringList& topicsCovered() const { return topics_; }
    const QStringList& sourcesCovered() const { return sources_; }

    // The end report for `sessionId`, `durationSeconds` long.
    VozazaSessionEnd endReport(const QString& sessionId, qint64 durationSeconds) const;
    // correct × 100 ÷ items, integer division; 0 without items.
    static int accuracy(int correct, int items);

private:
    static void addOnce(QStringList& list, const QString& value);
    QSet<int> claimed_;
    int correct_ = 0, wrong_ = 0, mastered_ = 0;
    QStringList modes_, topics_, sources_;
};
