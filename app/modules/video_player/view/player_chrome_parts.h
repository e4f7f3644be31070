#pragma once
#include <QString>

#include "app/widgets/kit_color.h"
#include "app/widgets/tappable.h"

// The small controls drawn over the lecture picture, which is dark in both themes.
namespace player_chrome_parts {

// A white icon button: 24 px in the top row; a centre transport button (`backdrop`) sits on a
// faint white circle 12 px wider than its icon.
//        ╭───╮
//        │ ▶ │   the circle only with a backdrop
//        ╰───╯
class ChromeIcon : public Tappable {
    Q_OBJECT
public:
    ChromeIcon(QString icon, QString name, double iconSize, bool backdrop, std::function<void()> onTap, QWidget* parent = nullptr);

    void setIcon(const QString& icon);
    QString icon() const { return icon_; }
    // The icon's colour (white unless told; the saved bookmark is amber).
    void setColor(ColorRole color);
    QSize sizeHint() const override;

protected:
    void tap() override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString icon_;
    double iconSize_;
    bool backdrop_;
    ColorRole color_;
    std::function<void()> onTap_;
};

// A pill of the bottom row ("Info", "Chapters", "1.25x"): white text on 8 % white with a 40 %
// white outline.
class ChromePill : public Tappable {
    Q_OBJECT
public:
    ChromePill(QString text, std::function<void()> onTap, QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text() const { return text_; }
    QSize sizeHint() const override;

protected:
    void tap() override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
    std::function<void()> onTap_;
};

}  // namespace player_chrome_parts
