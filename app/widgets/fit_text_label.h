#pragma once
#include "app/core/app_export.h"
#include <QList>
#include <QString>
#include <QWidget>

#include "app/widgets/kit_text.h"

// Lines of text stacked one under the other, each on one line in its own token style, drawn
// shrunk together (never grown) so that the widest of them fits the width the layout gives: a
// title in a crowded app bar keeps every letter, smaller, instead of losing its end to an
// ellipsis. The styles are read at every measure and paint, so the lines follow the theme and
// the text scale. The lines keep their natural height; a shrunk block sits centred in it.
class APP_EXPORT FitTextLabel : public QWidget {
    Q_OBJECT
public:
    using StyleFor = KitText::StyleFor;

    explicit FitTextLabel(QWidget* parent = nullptr);

    // Adds a line under the others; returns its index.
    int addLine(const QString& text, StyleFor style);
    void setLineText(int index, const QString& text);
    QString lineText(int index) const;
    int lineCount() const { return int(lines_.size()); }
    // Where the lines sit across the width when they are narrower than it (left unless set).
    void setAlignment(Qt::Alignment alignment);

    // The factor the lines are drawn at in the present width: 1 while they fit, less when not.
    double shownScale() const { return scaleFor(width()); }
    // The factor for `width` pixels.
    double scaleFor(int width) const;
    // The widest line at its natural size, in pixels.
    double naturalWidth() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Line {
        QString text;
        StyleFor style;
    };
    double lineHeight(const TextStyle& style) const;
    double naturalHeight() const;

    QList<Line> lines_;
    Qt::Alignment alignment_ = Qt::AlignLeft;
};
