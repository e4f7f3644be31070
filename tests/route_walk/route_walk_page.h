#pragma once
// What the walk reads on a page it opened, as a student sees it: the texts shown, the title in
// the page's top band (or its own heading), a back control, whether it is still loading and
// whether it is the "Coming soon" page. Only Qt's object tree and the kit's text widgets are read.
#include <QList>
#include <QPointer>
#include <QRect>
#include <QString>

#include <QWidget>

namespace route_walk {

// One run of text a student can read on the page, placed in the page's coordinates.
struct ShownText {
    QString text;
    QRect rect;
    int pixelSize = 0;
    // Inside a button or another control: a label of the control, not of the page.
    bool inControl = false;
};

class RoutePage {
public:
    explicit RoutePage(QWidget* page) : page_(page) {}

    // Every visible, non-empty text on the page, top first.
    QList<ShownText> texts() const;
    // The page's title: the first text of its top band that is not a control's label, else the
    // page's own heading (its largest text, at a heading's size: a result page's "Payment Successful!"); "" when none.
    QString title() const;
    // A visible, enabled control that takes the student back ("Back…", "Close"), or null.
    QWidget* backControl() const;
    // A spinner, skeleton or loading animation still shows on the page.
    bool loading() const;
    // The first such part on show and the widgets it sits in, or an empty text.
    QString loadingPart() const;
    // The page, or a page it embeds, is the "Coming soon" page of a screen not built yet.
    bool comingSoon() const;
    // The page shows some text or drawn content of its own (for rows that are parts of a page).
    bool showsSomething() const;
    // Whether `text` shows on the page (the whole of one of its texts, or a part of one).
    bool shows(const QString& text) const;

    // How tall the top band is where a page's app bar and header show its title.
    static constexpr int kTopBand = 150;
    // The smallest pixel size that reads as a heading.
    static constexpr int kHeadingPixels = 18;

private:
    // The page may go while the walk reads it (a splash that hands over to the home).
    QPointer<QWidget> page_;
};

}  // namespace route_walk
