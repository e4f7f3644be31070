#pragma once
#include <QWidget>
#include <functional>

#include "app/modules/notes_library/store/notes_home_figures.h"

// The content of the notes home's "Your progress" card: the reading ring (a tap opens the
// reading statistics) beside the read, time, streak and last-note figures, and under them the
// spaced-review banner when the review client has something to say.
class NotesProgressHero : public QWidget {
    Q_OBJECT
public:
    // What the card shows, gathered by the home.
    struct Figures {
        notes_home::Progress progress;
        int streak = 0;
        qint64 totalReadingSeconds = 0;
        QString lastTitle;
        SrsDueCount due;
    };
    // What its taps ask of the home.
    struct Actions {
        std::function<void()> onStats;
        std::function<void()> onDailyReview;
    };

    NotesProgressHero(Figures figures, Actions actions, QWidget* parent = nullptr);

private:
    QWidget* ring();
    QLayout* stats();
    QWidget* srsBanner();

    Figures figures_;
    Actions actions_;
};
