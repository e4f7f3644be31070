#pragma once
#include <QString>

#include "app/widgets/kit_color.h"
#include "app/widgets/tappable.h"

// An icon button of the reader's bar whose icon, colour and tooltip follow a state (a page
// bookmarked or not); the tooltip is also its accessible name. A press emits `clicked`.
class ReaderToolButton : public Tappable {
    Q_OBJECT
public:
    ReaderToolButton(QString icon, ColorRole color, QString tooltip, QWidget* parent = nullptr);
    void setLook(const QString& icon, ColorRole color, const QString& tooltip);
    QString icon() const { return icon_; }
    bool tappable() const override { return isEnabled(); }

protected:
    void tap() override {}
    void paintEvent(QPaintEvent* event) override;

private:
    QString icon_;
    ColorRole color_;
};
