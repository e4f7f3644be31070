#pragma once
#include <QMap>
#include <QStringList>

#include "app/modules/recall/store/vozaza_models.h"
#include "app/modules/recall/store/vozaza_service.h"

// The session's own counters. The session moves on once per item: the first rating passed for
// the item at a position claims it; a later one (the fill-in-the-blank override) is sent to the
// server for that item and takes the first one's place, so the item counts by the student's
// latest rating, as the server's record does, and the session still moves on only once.
class VozazaSessionTally {
public:
    // The order of this rating among those passed for the item at `index`: 0 for the first,
    // which moves the session on.
    int claim(int index);
    // Counts a recorded rating of the item at `index`, the `order`-th passed for it: a later
    // rating replaces an earlier one whichever reply comes first. The item counts as mastered
    // when any of its ratings made it so.
    void record(int index, int order, const VozazaItem& item, bool correct, bool justMastered);

    int correct() const;
    int wrong() const { return reviewed() - correct(); }
    int mastered() const;
    int reviewed() const { return int(verdicts_.size()); }
    const QStringList& modesUsed() const { return modes_; }
    const QStringList& topicsCovered() const { return topics_; }
    const QStringList& sourcesCovered() const { return sources_; }

    // The end report for `sessionId`, `durationSeconds` long.
    VozazaSessionEnd endReport(const QString& sessionId, qint64 durationSeconds) const;
    // correct × 100 ÷ items, integer division; 0 without items.
    static int accuracy(int correct, int items);

private:
    static void addOnce(QStringList& list, const QString& value);
    // What the session holds of one item: its latest recorded rating's verdict.
    struct Verdict {
        int order = -1;
        bool correct = false;
        bool mastered = false;
    };
    QMap<int, int> claimed_;  // position → ratings passed so far
    QMap<int, Verdict> verdicts_;
    QStringList modes_, topics_, sources_;
};
