#pragma once
#include "app/core/app_export.h"
#include <QWidget>

// The circular bookmark mark of the older attempt screens: a 28 px circle with a 1 px border and
// a 15 px bookmark icon, filled when bookmarked. Grey 0xFF666666 in the light legacy theme,
// 0xFFB9BDCC otherwise. The screen around it handles the click.
class APP_EXPORT BookmarkWidget : public QWidget {
    Q_OBJECT
public:
    explicit BookmarkWidget(bool bookmarked, QWidget* parent = nullptr);
    bool bookmarked() const { return bookmarked_; }
    static QColor grey();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool bookmarked_;
};
