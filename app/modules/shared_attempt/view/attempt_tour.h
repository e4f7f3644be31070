#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "app/modules/shared_attempt/store/attempt_bundle.h"

class QWidget;

// The guided tour of the attempt screen: three stops (the stem, the first option, the bottom
// action bar). A second after the screen first shows, the student is asked once whether they
// want it, once no clock of the attempt runs; a mock has a tour of its own, every other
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
    // the first moment no clock of the attempt runs (`clockRunning`: a countdown, or the
    // practice question's stopwatch): a question put over a timed question would cost the
    // student its seconds.
    static void offer(QWidget* screen, AttemptMode mode, std::function<bool()> clockRunning);
    // Starts the tour over the stops on screen and records it as seen; a failure is logged.
    static void runNow(QWidget* screen, AttemptMode mode);
};
