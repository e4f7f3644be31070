#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

#include "app/widgets/kit_color.h"
#include "app/widgets/tappable.h"

class KitText;
class QHBoxLayout;

// The small views the home page is made of: section headers, the cards of the Essentials grid,
// the wide banner cards, the tiles of the Daily band, the coach card and the daily challenge card
// (the rail of the server's cards belongs to the home cards module).
namespace home_cards {

// A title in bold over a muted line, with an optional view on the right.
class APP_EXPORT SectionHeader : public QWidget {
    Q_OBJECT
public:
    SectionHeader(const QString& title, const QString& line, QWidget* trailing = nullptr, QWidget* parent = nullptr);
};

// "See all" with a forward arrow.
class APP_EXPORT SeeAllButton : public Tappable {
    Q_OBJECT
public:
    SeeAllButton(std::function<void()> onTap, QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void tap() override { onTap_(); }
    void paintEvent(QPaintEvent* event) override;

private:
    std::function<void()> onTap_;
};

// A card of the Essentials grid: the icon, the title in bold and a muted line under it.
class APP_EXPORT FeaturedCard : public Tappable {
    Q_OBJECT
public:
    FeaturedCard(QString icon, QString title, QString line, std::function<void()> onTap, QWidget* parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return QSize(120, sizeHint().height()); }

protected:
    void tap() override { onTap_(); }
    void paintEvent(QPaintEvent* event) override;

private:
    QString icon_, title_, line_;
    std::function<void()> onTap_;
};

// A tile of the Daily band: the icon over its centred label. A label too long for the tile's
// line wraps at its spaces, and the tile grows to hold it; it is never narrower than its
// longest word.
class APP_EXPORT CompactTile : public Tappable {
    Q_OBJECT
public:
    CompactTile(QString icon, QString label, std::function<void()> onTap, QWidget* parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void tap() override { onTap_(); }
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The label's height when it wraps in `textWidth`.
    int labelHeight(int textWidth) const;

    QString icon_, label_;
    std::function<void()> onTap_;
};

// A full-width card tinted with its accent: a tile with the icon (or a glyph), the title over a
// line, and a chevron. The coach and daily challenge cards are this card with their own texts.
class APP_EXPORT BannerCard : public Tappable {
    Q_OBJECT
public:
    struct Look {
        ColorRole accent;
        double radius = 16;
        int sidePadding = 16;
        double borderOpacity = 0.20;
        int lineLines = 1;
        // An emoji the tile holds instead of the icon; the icon stands in on a system without a
        // colour emoji font.
        QString glyph;
    };
    BannerCard(QString icon, QString title, QString line, std::function<void()> onTap, Look look, QWidget* parent = nullptr);
    // The accent of the app's skin and the standard look.
    static Look standard(ColorRole accent = {});

    void setTexts(const QString& title, const QString& line);
    // The line in bold and in `color` (the coach card's pattern); default: muted, normal weight.
    void setLineEmphasis(std::optional<QColor> color, bool bold);
    QString title() const { return title_; }
    QString line() const { return line_; }
    const Look& look() const { return look_; }
    QString glyph() const { return look_.glyph; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return QSize(200, sizeHint().height()); }

protected:
    void tap() override { onTap_(); }
    void paintEvent(QPaintEvent* event) override;

private:
    QString icon_, title_, line_;
    std::function<void()> onTap_;
    Look look_;
    std::optional<QColor> lineColor_;
    bool lineBold_ = false;
};

// The coach card's line and its colour role from the top error pattern.
struct APP_EXPORT CoachLine {
    QString text;
    bool bold = false;
    enum class Tone { danger, warning, muted } tone = Tone::muted;
};
APP_EXPORT CoachLine coachLine(const std::optional<QString>& headline, const std::optional<QString>& severity);

// "Corvane" with the student's most pressing error pattern, or the coach's default line.
APP_EXPORT BannerCard* makeCoachCard(std::function<void()> onTap, QWidget* parent);
APP_EXPORT void showCoachPattern(BannerCard* card, const std::optional<QString>& headline, const std::optional<QString>& severity);

// "Daily Challenge": opens the challenge hub page, or the unfinished run once shown resumable.
APP_EXPORT BannerCard* makeDailyChallengeCard(std::function<void()> onTap, QWidget* parent);
// The daily challenge card's texts for a run that can (or cannot) be picked up again.
APP_EXPORT void showDailyChallengeResumable(BannerCard* card, bool resumable);


}  // namespace home_cards
