#pragma once
#include "app/core/app_export.h"
#include <QObject>

// The mouse's back button (the first extra button) goes back as Alt+Left does, in every window of
// the program: its press is turned into the chord, sent where the keys are, so the open sheet,
// the page on top or the home answers it as it answers the keys. Nothing under the pointer sees
// the button itself.
class APP_EXPORT MouseBackButton : public QObject {
    Q_OBJECT
public:
    // Watches the application's mouse presses from now on; once, whoever asks.
    static void install();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};
