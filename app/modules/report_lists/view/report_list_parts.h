#pragma once
#include <QMargins>
#include <QString>
#include <QWidget>
#include <functional>

#include "app/helpers/app_tokens.h"
#include "app/widgets/tappable.h"

class KitText;
class KitTextField;
class QPainter;
class QVBoxLayout;

// Small views the report list screens share.
namespace report_list_parts {

TextStyle semibold(const QObject* c);
TextStyle bold(const QObject* c);

// The title bar of the list screens: a back button (when `onBack` is given) and the title.
QWidget* titleBar(const QString& title, std::function<void()> onBack, QWidget* parent);
// The blue band at the top of the attempt screens: a white back button and the white title
// (at most `maxLines` lines, cut with an ellipsis), 8 pixels below the window's top edge.
QWidget* gradientBand(const QString& title, std::function<void()> onBack, QWidget* parent, int maxLines = 2);
// The bordered search box with hint "Search" and a search icon; `onText` gets every change.
KitTextField* searchField(std::function<void(const QString&)> onText, QWidget* parent);
// `child` inside 16-pixel side margins and 8 below (the search field under a title bar).
QWidget* padded(QWidget* child, QWidget* parent);
// A centred spinner, with `line` under it when given.
QWidget* loadingView(QWidget* parent, const QString& line = QString());
// The shared no-content state; "Start a Test" (opening the test catalogue) when `startButton`.
// `message` and `startRoute` replace the shared text and the test catalogue when given.
QWidget* emptyView(QWidget* parent, bool startButton, const QString& message = QString(), const QString& startRoute = QString(),
                   const QString& icon = QStringLiteral("inventory_2"));
// A shipped picture ("assets/image/…") `side` square; where it is not shipped (a build without
// the app's resources) the Material icon `fallbackIcon` on the soft accent stands in.
QWidget* assetPicture(const QString& asset, const QString& fallbackIcon, int side, QWidget* parent);
// The 48-pixel heading badge of an attempt card: the award picture in the accent on the soft
// accent, corner radius 12.
QWidget* awardBadge(QWidget* parent);
// A `side` square badge filled with a gradient from `from` (top left) to `to` (bottom right),
// holding the shipped picture `asset` in its own colours (the Material icon `fallbackIcon` in
// white where it is not shipped).
QWidget* gradientBadge(const QColor& from, const QColor& to, const QString& asset, const QString& fallbackIcon, int side, QWidget* parent);
// A scrolling column of `rows`, 12 pixels apart.
QWidget* scrollColumn(const QList<QWidget*>& rows, QWidget* parent);
// The margins and the gap between rows of every list column of these screens.
inline const QMargins kColumnMargins{16, 4, 16, 16};
inline constexpr int kColumnSpacing = 12;

// Paints a level's picture into its soft accent tile: a shipped glyph ("assets/image/…") in the
// accent, or, when the picture is not shipped, the Material icon `fallbackIcon`.
void paintLevelTile(QPainter& p, const QRectF& tile, const QString& asset, const QString& fallbackIcon, const QWidget* on);

// A row card of a level list: a tinted tile with the level's picture, the name and a chevron. The
// whole card is one button named after the row.
class LevelRowCard : public Tappable {
    Q_OBJECT
public:
    LevelRowCard(QString asset, QString fallbackIcon, QString name, std::function<void()> onTap, QWidget* parent = nullptr);
    QString asset() const { return asset_; }
    QString name() const { return name_; }
    QSize sizeHint() const override { return {320, 68}; }

protected:
    void tap() override {
        if (onTap_) onTap_();
    }
    void paintEvent(QPaintEvent* event) override;

private:
    QString asset_, icon_, name_;
    std::function<void()> onTap_;
};

// The square tile of a test card: the level's picture on the soft accent.
class LevelTile : public QWidget {
    Q_OBJECT
public:
    LevelTile(QString asset, QString fallbackIcon, int side, QWidget* parent = nullptr);
    QString asset() const { return asset_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString asset_, icon_;
};

// A bordered rounded box behind its children (cards that hold their own buttons).
class CardFrame : public QWidget {
    Q_OBJECT
public:
    explicit CardFrame(QWidget* parent = nullptr, qreal radius = 14) : QWidget(parent), radius_(radius) {}

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qreal radius_;
};

// Paints the page colour behind a screen.
class ReportPage : public QWidget {
    Q_OBJECT
public:
    explicit ReportPage(QWidget* parent = nullptr) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace report_list_parts
