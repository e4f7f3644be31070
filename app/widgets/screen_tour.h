#pragma once
#include "app/core/app_export.h"
#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

// The guided tour of one screen: its steps (key, title, description) in tour order, the
// controls the screen marks for them, and the start through the walkthrough service over the
// steps whose controls are on screen. A started tour is recorded as seen with its version, as
// is a tour with nothing on screen to show (it is not asked for again).
class APP_EXPORT ScreenTour {
public:
    struct Step {
        QString key;
        QString title;
        QString description;
    };

    ScreenTour(QString featureId, int version, QList<Step> steps);

    QString featureId() const { return featureId_; }
    const QList<Step>& steps() const { return steps_; }
    QStringList keys() const;
    // Marks `target` (null: nothing) as the control of the step `key` in its window's tour.
    void mark(const QString& key, QWidget* target) const;
    // Starts the tour of `screen` over `keys` (tour order; those whose controls are off screen
    // when it starts are passed over), then records it as seen. False when the screen is gone
    // or hidden, or nothing was started.
    bool start(QWidget* screen, const QStringList& keys) const;
    bool start(QWidget* screen) const { return start(screen, keys()); }
    // The start of a screen that shows its tour without asking first: this desktop program does
    // not put a walk-through in the student's way unasked, so nothing is shown (the service
    // writes its skip line) and the tour is recorded as seen all the same. Always false.
    bool startUnasked(QWidget* screen, const QStringList& keys) const;
    bool startUnasked(QWidget* screen) const { return startUnasked(screen, keys()); }

private:
    const Step* stepOf(const QString& key) const;

    QString featureId_;
    int version_;
    QList<Step> steps_;
};
