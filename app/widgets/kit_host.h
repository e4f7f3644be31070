#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QVariant>

class QWidget;

// What the kit needs of the app shell, which sits above it: presenting sheets and dialogs over
// the window, closing the one that holds a view, and moving between pages. The root provides a
// host in its scope; tests provide a fake one in theirs.
//
// Kit views reach it through the functions of `kit_host` below, which find the host for the
// widget they are given. Where none is provided nothing is shown and every call answers null,
// so a kit view never depends on the shell being there.
class APP_EXPORT KitHost : public QObject {
    Q_OBJECT
public:
    explicit KitHost(QObject* parent = nullptr) : QObject(parent) {}

    // The host provided for `context` (see kit_scope::of); null when there is none.
    static KitHost* of(const QWidget* context);

    // A modal sheet along the bottom edge holding `content` (ownership passes to the host);
    // resolves with the value it was closed with (null when dismissed).
    virtual QCoro::Task<QVariant> showSheet(QWidget* context, QWidget* content, bool dismissible) = 0;
    // A centred modal dialog holding `content`.
    virtual QCoro::Task<QVariant> showDialog(QWidget* context, QWidget* content, bool dismissible) = 0;
    // Closes the sheet or dialog that holds `content`; false when it is in none.
    virtual bool close(QWidget* content, const QVariant& result) = 0;
    // Opens a named route over the current page; resolves when it is popped.
    virtual QCoro::Task<QVariant> pushNamed(QWidget* context, QString route, QVariant arguments) = 0;
    // Closes the top page when the navigator can (never the last one).
    virtual bool maybePop(QWidget* context) = 0;
    // Whether `page` stands among the host's pages (a back request for it is the host's to
    // settle, whatever it answers); false by default.
    virtual bool holdsPage(const QWidget* page) const {
        Q_UNUSED(page);
        return false;
    }
    // Opens `page` (ownership passes on) as a new page whose route carries `name` (a page the
    // route table does not list); resolves when it is closed.
    virtual QCoro::Task<QVariant> pushPage(QWidget* context, QWidget* page, QString name) = 0;
    // As pushPage, the page fading in where it stands instead of sliding in (a host without
    // fades slides it).
    virtual QCoro::Task<QVariant> pushFadingPage(QWidget* context, QWidget* page, QString name) {
        return pushPage(context, page, std::move(name));
    }
};

// The kit's calls into the host of `context`, safe where no host is provided.
namespace kit_host {

// A sheet's content that sets this property to true draws its own panel: the host shows it
// with a transparent backdrop and background and no shadow (a pad that must not hide the page).
inline constexpr char kBareSheetProperty[] = "kitBareSheet";
// A sheet's content that sets these three (shares of the window's height, as doubles) opens at
// the first and can be dragged by its top edge between the other two, whatever its content
// measures; without them a sheet takes the height its content asks for.
inline constexpr char kSheetHeightProperty[] = "kitSheetHeight";
inline constexpr char kSheetMinHeightProperty[] = "kitSheetMinHeight";
inline constexpr char kSheetMaxHeightProperty[] = "kitSheetMaxHeight";
// Sets the three above on `content`.
inline void setDraggableSheetHeight(QObject* content, double initial, double min, double max) {
    content->setProperty(kSheetHeightProperty, initial);
    content->setProperty(kSheetMinHeightProperty, min);
    content->setProperty(kSheetMaxHeightProperty, max);
}
// A sheet's content may set this property (a double) to the radius of the sheet's top corners;
// without it they are rounded by 20.
inline constexpr char kSheetCornerRadiusProperty[] = "kitSheetCornerRadius";
// A sheet's content may set this property to the card's own fill, a list of two colours (the
// light skin's, then the dark's): a sheet of its own tone fills its whole card with it, edge to
// edge, rather than showing the surface round it. Without it the card is the surface.
inline constexpr char kSheetFillProperty[] = "kitSheetFill";
// A sheet that takes its content's height and sets this property to true follows a drag that
// starts anywhere on it, not only on a handle: pulled down it slides with the pointer (its
// visible height shrinks), let go past half its height a dismissible sheet closes, short of
// that it settles back.
inline constexpr char kSheetDragsDownProperty[] = "kitSheetDragsDown";
// A dialog's content may set this property (a double) to the radius of its card's corners;
// without it they are rounded by 20.
inline constexpr char kDialogCornerRadiusProperty[] = "kitDialogCornerRadius";
// A dialog's content that sets this property to true draws its own panel (a small box that a
// padded card would swallow): the host shows it without card, padding or shadow, over the usual
// backdrop.
inline constexpr char kOwnPanelDialogProperty[] = "kitOwnPanelDialog";
// A dialog's content may set this property (an int) to the room it keeps free on the left and
// on the right of the window; without it a dialog keeps 24 on either side. A panel of its own
// that sets it spans the window between those margins, up to its maximum width.
inline constexpr char kDialogSideInsetProperty[] = "kitDialogSideInset";
// A dialog's or sheet's content may set this property to the backdrop's opacity (0 … 1 of
// black) where the usual one would hide too much of the page beneath.
inline constexpr char kBackdropOpacityProperty[] = "kitBackdropOpacity";
// A dismissible dialog's content may set this property (true) when it asks nothing the student
// must answer first (a tour's offer): a click beside it closes it and goes on to what it was
// aimed at on the page beneath, so that control acts on the first click.
inline constexpr char kClickPassesBeneathProperty[] = "kitClickPassesBeneath";
// A dialog's or sheet's content may set this property (true) when it keeps what is typed into
// it for the next time it opens: put away, it closes without asking whether to discard that.
inline constexpr char kKeepsTypedInputProperty[] = "kitKeepsTypedInput";

APP_EXPORT QCoro::Task<QVariant> showSheet(QWidget* context, QWidget* content, bool dismissible = true);
APP_EXPORT QCoro::Task<QVariant> showDialog(QWidget* context, QWidget* content, bool dismissible = true);
// Shows a dialog without waiting for it to close (a panel the caller closes itself).
APP_EXPORT void openDialog(QWidget* context, QWidget* content, bool dismissible = true);
APP_EXPORT bool close(QWidget* content, const QVariant& result = {});
APP_EXPORT QCoro::Task<QVariant> pushNamed(QWidget* context, QString route, QVariant arguments = {});
// Starts pushNamed without waiting for the page to close.
APP_EXPORT void openRoute(QWidget* context, const QString& route, const QVariant& arguments = {});
APP_EXPORT bool maybePop(QWidget* context);
// A page's own way out (its Back, Escape, Done): a back request to the host, which may first
// ask about what was typed or keep the page at a guard's word; only a page that no host holds
// (shown on its own) hides itself.
APP_EXPORT void leave(QWidget* page);
APP_EXPORT QCoro::Task<QVariant> pushPage(QWidget* context, QWidget* page, QString name);
APP_EXPORT QCoro::Task<QVariant> pushFadingPage(QWidget* context, QWidget* page, QString name);
// Starts pushPage without waiting for the page to close.
APP_EXPORT void openPage(QWidget* context, QWidget* page, const QString& name);

}  // namespace kit_host
