#pragma once
#include <QString>
#include <functional>

#include "app/core/app_export.h"
#include "app/widgets/tappable.h"

// A control on a page's brand band: a rounded square (an icon alone) or a pill (an icon and its
// label) of white at 20 %, the icon and the label in white, whatever the theme. The band's
// colours do not follow the theme, so neither does the control.
class APP_EXPORT BandButton : public Tappable {
    Q_OBJECT
public:
    BandButton(QString icon, QString label, std::function<void()> onTap, QWidget* parent = nullptr);
    QString icon() const { return icon_; }
    QString label() const { return label_; }

protected:
    void tap() override;
    void paintEvent(QPaintEvent* event) override;

private:
    QFont labelFont() const;
    QString icon_, label_;
    std::function<void()> onTap_;
};
