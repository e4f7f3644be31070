#pragma once
#include <QCoroTask>
#include <QString>
#include <QWidget>
#include <functional>

#include "app/helpers/app_tokens.h"
#include "app/widgets/asset_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/tappable.h"

class BookmarkNewStore;
class CustomButton;
struct McqSessionState;
class QBoxLayout;
class QVBoxLayout;

// The small pieces the bookmark test builder's screens are built from.
namespace bookmark_test_parts {

using TokenColor = QColor (*)(const QObject*);

// Text in white on the header band.
KitText* onBand(const QString& value, KitText::StyleFor style, QWidget* parent, int weight = 0);
// A centred spinner.
QWidget* spinnerView(QWidget* parent);
// A centred icon in a soft circle over a title and a line (empty states).
// `asset`: a shipped picture drawn in place of the icon (the icon stands in where it is missing).
QWidget* emptyState(const QString& icon, const QString& title, const QString& line, QWidget* parent, const QString& asset = {});
// The same on a larger scale (an 84-wide circle, a 38-point icon, the large title): a step with
// nothing to choose from at all.
QWidget* largeEmptyState(const QString& icon, const QString& title, const QString& line, QWidget* parent);
// A round button with an icon: `onTap` runs on a click, Enter or Space.
Tappable* roundButton(const QString& icon, const QString& name, std::function<void()> onTap, QWidget* parent, bool onBand = false,
                      TokenColor fill = nullptr);

// The kit's shipped picture with its fallback icon (app/widgets/asset_icon.h).
using ::AssetIcon;
// White in the dark theme, the accent otherwise (the builder's category pictures).
QColor whiteInDarkElseAccent(const QObject* c);
// White in every theme (a picture on an accent fill).
QColor white(const QObject* c);
// White at 20 % (pills and tiles on the header band).
QColor onBandTranslucent(const QObject* c);
// The builder's brand gradient, the same in both themes: its header bands and primary buttons.
QColor brandDeep(const QObject* c);
QColor brandLight(const QObject* c);
// White in the dark theme, no tint otherwise (pictures drawn in their own colours).
QColor whiteInDark(const QObject* c);

// The header band of the builder's screens: the brand gradient behind a column the caller fills
// (a back button row first, made by `backRow`).
class HeaderBand : public QWidget {
    Q_OBJECT
public:
    explicit HeaderBand(QWidget* parent = nullptr);
    QVBoxLayout* column() const { return column_; }
    // A row of the back button (which pops `page`), the overline and an optional trailing widget.
    QBoxLayout* backRow(QWidget* page, const QString& overline, QWidget* trailing = nullptr, std::function<void()> onBack = {});

protected:
    // Sketch: a rounded-bottom rectangle filled left to right from the brand's deep blue to its light blue.
    void paintEvent(QPaintEvent* event) override;

private:
    QVBoxLayout* column_;
};

// A whole card that acts as one button; children are laid out by the caller. `selected` draws
// the accent border over the soft accent fill.
class TapCard : public Tappable {
    Q_OBJECT
public:
    TapCard(QString accessibleName, std::function<void()> onTap, QWidget* parent = nullptr);
    void setSelected(bool selected);
    bool selected() const { return selected_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int w) const override;

protected:
    void tap() override;
    void paintEvent(QPaintEvent* event) override;

private:
    std::function<void()> onTap_;
    bool selected_ = false;
};

// Paints the scaffold colour behind a screen.
class BookmarkPage : public QWidget {
    Q_OBJECT
public:
    explicit BookmarkPage(QWidget* parent = nullptr) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent* event) override;
    // The footer bar under the page's scroll area with its one action button (named
    // `objectName`), added to `page`.
    CustomButton* addFooterButton(QVBoxLayout* page, const QString& label, const QString& icon, const QString& objectName);
    // The builder's store, with `refresh` run whenever its selection or loading state changes.
    BookmarkNewStore* followSelection(std::function<void()> refresh);
    // Back requests from outside the page (Escape, Alt+Left, the window's back) open the main
    // screen over this page, which stays where it is: the builder's pages are left only by their
    // own back arrows.
    void keepOnOutsideBack();
};

// Closes `page` (its header's back arrow), past any guard of outside back requests.
void closePage(QWidget* page);

// Takes up a paused attempt where it stands, over `page`: true once its screen opens. A reason it
// cannot is told through `say` (an attempt open in another window is told as such).
QCoro::Task<bool> resumePausedTest(QWidget* page, McqSessionState session, std::function<void(const QString&)> say);

}  // namespace bookmark_test_parts
