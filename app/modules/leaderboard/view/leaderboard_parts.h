#pragma once
#include <QColor>
#include <QLayout>
#include <QList>
#include <QWidget>
#include <functional>

#include "app/helpers/app_tokens.h"
#include "app/modules/leaderboard/store/leaderboard_content.h"
#include "app/widgets/tappable.h"

class QVBoxLayout;
class QVariantAnimation;

// Pieces the leaderboard screens share: chips that wrap, the tappable card frame, the status
// pill and the header bar.
namespace leaderboard_parts {

// The gold of trophies and the champion, the same in light and dark themes.
inline const QColor kGold(0xEA, 0xB3, 0x08);

// `base` in the muted colour.
std::function<TextStyle(const QObject*)> mutedStyle(std::function<TextStyle(const QObject*)> base);
// Pushes `route` with `arguments` above `context`, not awaited (a logged start named `what`).
void pushRoute(QWidget* context, const QString& route, const QVariant& arguments, const QString& what);
// The token colour of a chip tone.
QColor toneColor(leaderboard_content::Tone tone, const QObject* context);
// The chips in a row that wraps to the width: `gap` between chips, `runGap` between lines.
QWidget* chipRow(const QList<leaderboard_content::Chip>& chips, int gap, int runGap, QWidget* parent);
// A square accent-tinted badge holding an icon.
QWidget* iconBadge(const QString& icon, QWidget* parent);
// The page header: a back button when `onBack` is given, the title (one line), an optional
// subtitle (two lines) and `trailing` at the end.
QWidget* headerBar(const QString& title, const QString& subtitle, std::function<void()> onBack,
                   const QList<QWidget*>& trailing, QWidget* parent);
// Shows or hides the header's back button. The page's content starts 16 in: the button's arrow
// sits on that line, and without the button the title starts on it.
void showBack(QWidget* header, bool shown);

}  // namespace leaderboard_parts

// A card that is one button: the surface fill, a border (the border token, or a given colour and
// width), the hover wash and the focus ring. Its children are laid out by the caller.
class LeaderboardCard : public Tappable {
    Q_OBJECT
public:
    LeaderboardCard(QString accessibleName, std::function<void()> onTap, QWidget* parent = nullptr);
    // A coloured frame (the live mock's) instead of the plain one.
    void setFrame(std::function<QColor(const QObject*)> color, double width);
    // Lays the card out: the icon badge, the title (two lines, named `titleName`) with `pill`
    // (may be null) beside it, and the chevron. Returns the text column for the rows under the
    // title; call `seal` once they are in.
    QVBoxLayout* layOut(const QString& icon, const QString& title, const QString& titleName, QWidget* pill);
    // The same with a badge of the caller's own (a shipped picture instead of a glyph).
    QVBoxLayout* layOut(QWidget* badge, const QString& title, const QString& titleName, QWidget* pill);
    // Closes the text column and leaves every click to the card itself.
    void seal();
    bool tappable() const override { return bool(onTap_); }

protected:
    void tap() override;
    void paintEvent(QPaintEvent* event) override;

private:
    std::function<void()> onTap_;
    QVBoxLayout* texts_ = nullptr;
    std::function<QColor(const QObject*)> frameColor_;
    double frameWidth_ = 0.5;
};

// A small label in a colour over its 12 % tint, bordered at 30 %. A pulsing pill puts a dot
// before the label whose opacity swings between 0.5 and 1 every 1.8 s; a pill made without the
// pulse never animates.
class StatusPill : public QWidget {
    Q_OBJECT
public:
    StatusPill(QString label, std::function<QColor(const QObject*)> color, bool pulse, QWidget* parent = nullptr);
    QString label() const { return label_; }
    bool pulses() const { return pulse_ != nullptr; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont labelFont() const;
    QString label_;
    std::function<QColor(const QObject*)> color_;
    QVariantAnimation* pulse_ = nullptr;
};
