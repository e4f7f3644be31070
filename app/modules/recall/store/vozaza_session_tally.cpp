#include "app/modules/recall/store/vozaza_session_tally.h"

bool VozazaSessionTally::claim(int index) {
    if (claimed_.contains(index)) return false;
    claimed_.insert(index);
    return true;
}

void VozazaSessionTally::addOnce(QStringList& list, const QString& value) {
    if (!value.isEmpty() && !list.contains(value)) list.append(value);
}

void VozazaSessionTally::record(const VozazaItem& item, bool correct, bool justMastered) {
    (correct ? correct_ : wrong_) += 1;
    if (justMastered) ++mastered_;
    addOnce(modes_, vozazaModeWire(item.mode));
    addOnce(topics_, item.topic);
    addOnce(sources_, item.source);
}

VozazaSessionEnd VozazaSessionTally::endReport(const QString& sessionId, qint64 durationSeconds) const {
    return VozazaSessionEnd{sessionId, correct_, wrong_, mastered_, modes_, topics_, sources_, durationSeconds};
}

int VozazaSessionTally::accuracy(int correct, int items) { return items > 0 ? correct * 100 / items : 0; }
