#pragma once
#include "app/core/app_export.h"
#include <functional>

#include "app/widgets/tappable.h"

// One action row of an action sheet: an icon, a bold title and a muted line under it; the whole
// row is the button. A destructive row draws its icon and title in the danger colour.
class APP_EXPORT SheetTile : public Tappable {
    Q_OBJECT
public:
    SheetTile(QString icon, QString title, QString line, bool danger, std::function<void()> onTap, QWidget* parent = nullptr);
    QString title() const { return title_; }
    QString line() const { return line_; }
    bool danger() const { return danger_; }
    // The colour the icon and the title are drawn in now.
    QColor tone() const;

protected:
    void tap() override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString icon_, title_, line_;
    bool danger_;
    std::function<void()> onTap_;
};
