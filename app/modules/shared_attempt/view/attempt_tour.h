#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "app/modules/shared_attempt/store/attempt_bundle.h"

class QWidget;

// The guided tour of the attempt screen: three stops (the stem, the first option, the bottom
// action bar). A second after the screen first shows, the student is asked once whether they
// want it (a countdown standing still meanwhile); a mock has a tour of its own, every other
// mode shares one.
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
    // The offer, a second after the screen's first frame while the screen is shown, or later at
    // the first moment `waitWhile` is false (the practice question's stopwatch runs). From the
    // question until the tour ends `hold` is told true, then false: a timed attempt's host
    // stops its countdown meanwhile, so the tour costs the student none of the exam's seconds
    // (a timed exam has no moment without its clock).
    static void offer(QWidget* screen, AttemptMode mode, std::function<bool()> waitWhile, std::function<void(bool)> hold);
    // Starts the tour over the stops on screen and records it as seen; a failure is logged.
    // Whether the tour is on its way.
    static bool runNow(QWidget* screen, AttemptMode mode);
};
