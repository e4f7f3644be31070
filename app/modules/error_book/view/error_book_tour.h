#pragma once
#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

// The guided tour of the error book: ten stops from the summary down to the entry list. The
// screen marks the controls each time it draws them; 800 ms after it first shows, the student
// is asked once whether they want the tour. Stops not on screen at the start are left out.
class ErrorBookTour {
public:
    enum class Stop { summary, filterBar, brainInsight, hotspots, trend, concepts, reading, impact, quizMe, entryList };
    struct StopText {
        QString key;
        QString title;
        QString description;
    };

    static constexpr const char* kTourId = "error_book";
    static constexpr int kTourVersion = 2;
    static constexpr int kOfferDelayMs = 800;

    static const QList<StopText>& stops();
    static QStringList orderedKeys();
    // The stop a collapsible section of the screen stands for, by the section's id.
    static bool stopOfSection(const QString& sectionId, Stop* stop);

    static void mark(Stop stop, QWidget* target);
    static void offer(QWidget* screen);
    static void runNow(QWidget* screen);
};
