#pragma once
#include "app/core/app_export.h"
#include <QObject>
#include <QString>

class QWidget;

// The app's style sheet (AppStyleSheet) for the widgets of Qt's own that the pages use: set on each
// page, not on the window's root. Every widget under a style sheet keeps its own cache of the
// sheet's rules, some 8 KB whether a rule matches it or not, and a page drawn only with the kit's
// painted pieces (the home, a few hundred widgets) needs none of it, so it is marked and left out.
// The window makes one and provides it in its AppScope; the navigator styles the pages it shows.
class APP_EXPORT PageStyleSheet : public QObject {
    Q_OBJECT
public:
    explicit PageStyleSheet(QObject* parent = nullptr);

    const QString& sheet() const { return sheet_; }
    const QString& toolTipSheet() const { return toolTipSheet_; }
    // The sheet of the current theme and text size, and its tool tips' rule alone; every followed
    // widget takes its own.
    void setSheets(const QString& sheet, const QString& toolTipSheet);

    // A page the navigator shows: the sheet, or for a kit-painted page only the tips' rule on the
    // parts marked for it.
    void followPage(QWidget* page);
    // Gives `widget` the sheet now and after every change, unless it is marked kit-painted.
    // Nothing is set while no sheet has been given.
    void follow(QWidget* widget);
    // Gives `widget` the tool tips' rule alone, now and after every change: a kit-painted part whose
    // controls have tips (a sheet parsed for each widget that carries one costs some 150 KB).
    void followToolTips(QWidget* widget);

    // Marks a page that draws itself with the kit's pieces only: the navigator leaves it without
    // the sheet (the kit's pieces under it that use one set their own).
    static void markKitPainted(QWidget* page);
    static bool isKitPainted(const QWidget* widget);
    // A part of a kit-painted page whose controls have tips: it takes the tips' rule now when the
    // page is already shown, else when the navigator shows the page.
    static void wantToolTips(QWidget* part);
    // A part of a kit-painted page made after the page is shown (another tab, the drawer) that uses
    // Qt's own controls: it takes the sheet of the window it is in.
    static void wantSheet(QWidget* part);

signals:
    void changed();

private:
    void keep(QWidget* widget, const QString& (PageStyleSheet::*which)() const);

    QString sheet_;
    QString toolTipSheet_;
};
