#pragma once
#include <QString>
#include <QStringList>

class QWidget;
class TourHost;

// The home page's tour: its steps' keys and where each points, with what it says there.
namespace home_tour {

// What the steps point at on the page now (a card not built yet is null and is no step).
struct Targets {
    QWidget* vozazaButton = nullptr;
    QWidget* menu = nullptr;
    QWidget* essentials = nullptr;
    QWidget* daily = nullptr;
    QWidget* vozazaCard = nullptr;
    QWidget* errorBookCard = nullptr;
    QWidget* coach = nullptr;
    QWidget* continueHeader = nullptr;
    QWidget* seeAll = nullptr;
    QWidget* continueStrip = nullptr;
    // The wide page speaks of the Essentials more briefly.
    bool wide = false;
};

// Every step in the page's order, and the short list a desktop tour walks.
const QStringList& fullTour();
const QStringList& desktopTour();
// Registers the steps of `targets` with the host.
void registerSteps(TourHost* host, const Targets& targets);
// The tour question's text, naming the desktop steps `shown` (in the desktop order) the tour
// will walk: what it promises is what the student then sees.
QString offerText(const QStringList& shown);

}  // namespace home_tour
