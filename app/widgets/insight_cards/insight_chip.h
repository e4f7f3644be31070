#pragma once
#include "app/core/app_export.h"
#include <QString>
#include <QWidget>

#include "app/widgets/kit_color.h"

// A small rounded label on a fill, optionally outlined and led by an icon: the badges, keys and metadata chips of
// the insight cards. Colours are read at every paint; the text is never cut.
class APP_EXPORT InsightChip : public QWidget {
    Q_OBJECT
public:
    struct Style {
        ColorRole fill;
        ColorRole text;
        ColorRole outline;  // none: no outline
        double fontSize = 10;
        int weight = 800;
        double radius = 4;
        int padX = 6;
        int padY = 2;
        double letterSpacing = 0;
        QString icon;  // a kit icon before the text, in the text's colour; empty: none
    };
    InsightChip(QString text, Style style, QWidget* parent = nullptr);

    QString text() const { return text_; }
    QString icon() const { return style_.icon; }
    // The colours the chip paints with now (tests).
    QColor fillColor() const { return style_.fill(this); }
    QColor textColor() const { return style_.text(this); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont chipFont() const;
    double iconSize() const;
    QString text_;
    Style style_;
};
