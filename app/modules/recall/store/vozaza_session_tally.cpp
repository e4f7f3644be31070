/*
 * Keeps a session's counts by item position: claim() hands out a rising order per position, and
 * record() uses it to decide which verdict stands. The totals are counted from the verdicts at
 * each call, so a replaced rating needs no undoing.
 */
#include "app/modules/recall/store/vozaza_session_tally.h"

#include <algorithm>

int VozazaSessionTally::claim(int index) { return claimed_[index]++; }

void VozazaSessionTally::addOnce(QStringList& list, const QString& value) {
    if (!value.isEmpty() && !list.contains(value)) list.append(value);
}

void VozazaSessionTally::record(int index, int order, const VozazaItem& item, bool correct, bool justMastered) {
    Verdict& v = verdicts_[index];
    // If the reply for order 1 lands first, the later reply for order 0 fails this test. The
    // starting -1 lets order 0 in.
    if (order > v.order) {
        v.order = order;
        v.correct = correct;
    }
    v.mastered = v.mastered || justMastered;
    addOnce(modes_, vozazaModeWire(item.mode));
    addOnce(topics_, item.topic);
    addOnce(sources_, item.source);
}

int VozazaSessionTally::correct() const {
    return int(std::count_if(verdicts_.cbegin(), verdicts_.cend(), [](const Verdict& v) { return v.correct; }));
}

int VozazaSessionTally::mastered() const {
    return int(std::count_if(verdicts_.cbegin(), verdicts_.cend(), [](const Verdict& v) { return v.mastered; }));
}

VozazaSessionEnd VozazaSessionTally::endReport(const QString& sessionId, qint64 durationSeconds) const {
    return VozazaSessionEnd{sessionId, correct(), wrong(), mastered(), modes_, topics_, sources_, durationSeconds};
}

// 2 right of 3 gives 200 / 3 = 66.
int VozazaSessionTally::accuracy(int correct, int items) { return items > 0 ? correct * 100 / items : 0; }
