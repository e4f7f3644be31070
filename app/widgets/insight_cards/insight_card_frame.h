#pragma once
#include "app/core/app_export.h"
#include <QWidget>

#include "app/widgets/kit_color.h"

class QHBoxLayout;
class QVBoxLayout;
class KitText;

// The common frame of the cards under a solved question: a rounded box (radius 12) in the
// surface colour outlined in the border colour, 16 units in from the sides and 8 from the top
// and bottom, with 12 units of padding. Tinted cards pass their own fill and outline. Children
// go into `body()`, top to bottom; `addHeader` opens it with an icon and a bold title.
class APP_EXPORT InsightCardFrame : public QWidget {
    Q_OBJECT
public:
    explicit InsightCardFrame(QWidget* parent = nullptr);
    InsightCardFrame(ColorRole fill, ColorRole outline, QWidget* parent = nullptr);

    QVBoxLayout* body() const { return body_; }
    // A header row: `icon` (a Material icon name, or an emoji when `emoji`), the bold title and,
    // after flexible space, `trailing` (may be null). Returns the row for more items.
    QHBoxLayout* addHeader(const QString& icon, const QString& title, QWidget* trailing = nullptr, bool emoji = false);
    // A thin divider in the border colour.
    void addDivider();
    // No side margins, the 8 above and below kept: cards in a column that has its own padding.
    void setFlush();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ColorRole fill_;
    ColorRole outline_;
    QVBoxLayout* outer_ = nullptr;
    QVBoxLayout* body_ = nullptr;
};

// A thin line in the border colour between rows.
class APP_EXPORT InsightDivider : public QWidget {
    Q_OBJECT
public:
    explicit InsightDivider(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
