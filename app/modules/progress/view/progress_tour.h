#pragma once
#include <QStringList>

class QWidget;
class ScreenTour;

// The dashboard's guided tour: six cards in tour order (the MCQ bank comes last although it
// stands above the topic mastery card). The cards are marked as they are made; the start names
// no desktop anchors, so this desktop program skips the showcase and only records it as seen.
namespace progress_tour {

// The tour's steps: keys are the object names of the cards they highlight.
const ScreenTour& tour();
// Marks each of the tour's cards found among `cards` as its step's anchor.
void markCards(const QList<QWidget*>& cards);
// Starts the showcase through the walkthrough service and records the tour seen at version 2;
// a failure is logged, never raised.
void runNow(QWidget* screen);

}  // namespace progress_tour
