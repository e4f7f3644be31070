#pragma once
#include <QColor>
#include <QObject>

// The test report pages' own colours, each for the brightness in force where it paints.
namespace test_report_colors {

// The page behind the header (the brand blue, or near-black when dark), its white ink, and the
// panel under the header.
QColor backdrop(const QObject* context);
QColor onBackdrop(const QObject* context);
QColor panel(const QObject* context);
// " (You)" after the student's own rank in the toppers.
QColor highlight(const QObject* context);
// The toppers' heading row (cell borders at 20 %) and the ink on it.
QColor summitBorder(const QObject* context);
QColor summitInk(const QObject* context);

}  // namespace test_report_colors
