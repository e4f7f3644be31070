#pragma once
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

class QWidget;

// The guided tour of the solution review: seven stops (navigator, result strip, AI insights,
// behavioural insights, the concise / original switch, the colour-coded sections, the filter),
// in that order. The screen marks the controls each time it draws a question; a start waits
// 600 ms after the request and then runs over the stops that are on screen (a question without
// AI insights goes from the result strip to the behavioural card).
class SolutionReviewTour {
public:
    enum class Stop { navigator, resultStrip, aiInsights, behaviour, explanationToggle, sections, filter };
    struct StopText {
        QString key;
        QString title;
        QString description;
    };

    static constexpr const char* kFeatureId = "solution_review_v4";
    static constexpr int kStartDelayMs = 600;

    // The stops' keys, titles and descriptions in tour order.
    static const QList<StopText>& stops();
    static QStringList orderedKeys();
    static const StopText& textOf(Stop stop);

    // Marks `target` as the control of `stop` in the tour of its window (null: nothing).
    static void mark(Stop stop, QWidget* target);
    // Starts the tour over the stops on screen, 600 ms from now, unless `context` has closed or
    // is hidden by then. The tour is recorded as seen.
    static void start(QWidget* context);
};
