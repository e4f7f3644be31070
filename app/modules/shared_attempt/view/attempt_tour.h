#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "app/modules/shared_attempt/store/attempt_bundle.h"

class QWidget;

// The guided tour of the attempt screen: three stops (the stem, the first option, the bottom
// action bar). A second after the screen first shows, before the student starts on it, they are
// asked once whether they want it; a mock has a tour of its own, every other mode shares one.
// The exam screens that draw their question themselves (timed, sectioned, mock) ask nothing:
// their exam is under way from its first second.
class AttemptTour {
public:
    enum class Stop { stem, firstOption, bottomBar };
    struct StopText {
        QString key;
        QString description;
    };

    static constexpr int kTourVersion = 1;
    static constexpr int kOfferDelayMs = 1000;

    static QString featureId(AttemptMode mode);
    static QString promptTitle(AttemptMode mode);
    static QString promptBody();
    static const QList<StopText>& stops();

    // Marks `target` as the stop's control (each time the screen draws it).
    static void mark(Stop stop, QWidget* target);
    // The offer, a second after the screen's first frame (or as soon after as the screen is in
    // view). It is put only at the start of the work: when `atWork` is true by then (an answer
    // given, a countdown running) it is not put on this visit. From the question until the tour
    // ends `hold` is told true, then false (a countdown given meanwhile stands still).
    static void offer(QWidget* screen, AttemptMode mode, std::function<bool()> atWork, std::function<void(bool)> hold);
    // Starts the tour over the stops on screen and records it as seen; a failure is logged.
    // Whether the tour is on its way.
    static bool runNow(QWidget* screen, AttemptMode mode);
};
