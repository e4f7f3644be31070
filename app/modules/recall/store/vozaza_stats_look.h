#pragma once
#include <QList>
#include <QString>

#include "app/modules/recall/store/vozaza_models.h"

// How the recall statistics draw their figures: the fixed tones that encode a state (the mode and
// topic bands, the content families, the deck's three segments), the icons of the modes and the
// average session's text. The colours are the same in both themes: each names a state.
namespace vozaza_stats_look {

// The topic's tone by its mastery: 70 and up green, 40 to 69 orange, below red.
quint32 topicTone(int masteryPct);
// The mode's tone by its accuracy, in the mode shades: 70 and up, 40 to 69, below.
quint32 modeTone(int accuracyPct);
// The icon of a recall mode ("psychology" for an unknown one).
QString modeIcon(const QString& mode);

struct Family {
    QString label;
    quint32 rgb;
    QString icon;
};
// The content family's label, colour and icon; an unknown key is the "other" family.
Family family(const QString& key);

struct Segment {
    QString legend;  // "Mastered 3"
    quint32 rgb;
    int flex;  // the relative width, 0 when the segment is not drawn
};
// The deck bar's three segments (mastered, learning, new), each with its legend; a segment with
// nothing in it has flex 0 and is not drawn, the others share the bar by flex.
QList<Segment> deckSegments(const VozazaStats& stats);

// "3m" for the average session in whole minutes (halves up), "—" under half a minute.
QString averageSession(int seconds);

}  // namespace vozaza_stats_look
