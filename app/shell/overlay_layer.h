#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <memory>

class QAbstractScrollArea;
class QKeyEvent;
class QMouseEvent;
class QWheelEvent;

#include "app/shell/navigator.h"
#include "app/shell/typed_input_watch.h"
#include "app/widgets/focus_return.h"

// One dialog, sheet or toast over the window: covers the window, paints the backdrop and places
// the card that holds the content. Follows the window's size. A dialog or sheet takes the keys
// while it is open and gives them back, when it closes, to the control that had them (or to the
// page on top), so the page's keys act again at once; Tab goes round its own controls meanwhile,
// and so do Down and Up where the button with the keys does not take them. Put away by the
// student (Escape, a back request, a click beside it, a pull down) while its fields hold what
// they typed, it asks first whether to discard that, unless its content keeps it
// (`kit_host::kKeepsTypedInputProperty`).
class APP_EXPORT OverlayLayer : public QWidget {
    Q_OBJECT
public:
    enum class Kind { dialog, sheet, toast };

    OverlayLayer(QWidget* window, QWidget* content, Kind kind, bool dismissible);

    Kind kind() const { return kind_; }
    bool dismissible() const { return dismissible_; }
    QWidget* content() const { return content_; }
    std::shared_ptr<navigator_detail::RouteCompleter> completer() const { return completer_; }
    // Resolves the overlay's task and removes it.
    void finish(const QVariant& result);
    // Draws the content at the text size of the page it opened over (the layer stands beside
    // the root that carries the student's size, not under it) and measures it again; the root
    // calls it again on every change of the size.
    void setTextScale(double scale);
    // The colour painted over the window behind a dialog or sheet.
    QColor backdropColor() const;
    // The radius of the card's corners (a sheet's top corners).
    double cornerRadius() const;
    // Stacks toasts: how many pixels above the bottom this one sits.
    void setToastOffset(int offset);
    // A sheet of draggable height: its share of the window's height (0 when it fits its content).
    double sheetShare() const { return sheetShare_; }
    // Drags the sheet's top edge to `share` of the window's height, held within its bounds; far
    // below the lowest, a dismissible sheet closes.
    void dragSheetTo(double share);
    // A content-sized sheet that follows drags: how far below its place it is pulled now.
    int pullOffset() const { return pull_; }
    // The share of its own height past which a released pull closes the sheet.
    static constexpr double kPullClosesPast = 0.5;
    // The page of `navigator` the overlay belongs to (itself or through the overlay that opened
    // it). While another page lies over that page the overlay is out of sight and out of the
    // keys' reach, as the page is; it comes back over its page, with the keys, when that page is
    // on top again.
    void followPage(Navigator* navigator, QWidget* page);
    QWidget* ownerPage() const { return page_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Tab and Backtab go round the dialog's or sheet's own controls: the page under the backdrop
    // is out of the keys' reach while it is covered.
    bool focusNextPrevChild(bool next) override;

private:
    void placeCard();
    void centreCappedContent();
    // The student puts the overlay away: it closes at once, or asks first while its fields hold
    // typed input. True when it closed.
    bool dismiss();
    QCoro::Task<void> askBeforeDiscarding();
    void handBackFocus();
    void handOnByTab(QWidget* holder);
    // A control of the page under the backdrop took the keys while the overlay is open (a page
    // that sets its focus as it comes in or its cards arrive): they go back into the overlay.
    void keepFocus(QWidget* now);
    bool topmost() const;
    void setCovered(bool covered);
    // A back key that went to a widget outside the overlay in its window while it is the
    // topmost: handed to the overlay's own control instead. True when it was taken.
    bool chordAsEscape(QWidget* target, QKeyEvent* key);
    bool takeStrayKey(QWidget* target, QKeyEvent* key);
    // Moves the sheet by a wheel turn over `list` when the panel, not the list, should take it.
    bool handWheelToSheet(QAbstractScrollArea* list, QWheelEvent* wheel);
    QRect cardRect() const;
    // A drag on a content-sized sheet that follows drags: press, move, release on its card.
    bool pullSheet(QMouseEvent* event);
    void setPull(int pixels);

    Kind kind_;
    bool dismissible_;
    QPointer<QWidget> window_;
    QWidget* card_ = nullptr;
    QPointer<QWidget> content_;
    std::shared_ptr<navigator_detail::RouteCompleter> completer_;
    int toastOffset_ = 0;
    double sheetShare_ = 0;  // of the window's height; 0: the content's own height
    double sheetMin_ = 0;
    double sheetMax_ = 0;
    QWidget* grip_ = nullptr;  // the strip along a draggable sheet's top edge
    bool pullable_ = false;  // a content-sized sheet that follows drags from anywhere on it
    int pull_ = 0;           // pixels it is pulled down from its place
    int pullStartY_ = -1;    // the pointer's global y where the pull began (-1: none)
    class QVariantAnimation* settle_ = nullptr;
    bool finished_ = false;
    TypedInputWatch typed_;
    bool askingToDiscard_ = false;
    bool bare_ = false;  // a sheet whose content draws its own panel: no backdrop, card or shadow
    bool ownPanel_ = false;  // a dialog whose content draws its own panel: backdrop, no card or shadow
    // Where the keys were when the overlay opened (with the ring they showed), found again as
    // its twin when the page rebuilt that control while it was covered.
    FocusReturn returnFocus_;
    // The overlay's own control that had the keys last, and whether it showed its ring.
    QPointer<QWidget> focusInside_;
    bool insideRing_ = false;
    bool keepingFocus_ = false;
    // The page's widget a click beside a dialog that lets clicks pass went on to: its release
    // follows it there.
    QPointer<QWidget> pressedBeneath_;
    QPointer<Navigator> navigator_;
    QPointer<QWidget> page_;
    bool covered_ = false;
};
