#pragma once
#include <QWidget>

#include "app/widgets/kit_color.h"

#include "app/modules/sectioned_exam/view/section_rail_blocks.h"

// The one-line counts of the section being answered: answered of total, marked, guessed,
// skipped and untouched. From 460 pixels of width the five chips spread over one row; narrower
// they wrap.
class PaletteSummaryStrip : public QWidget {
    Q_OBJECT
public:
    explicit PaletteSummaryStrip(QWidget* parent = nullptr);
    void setCounts(const section_rail::SummaryCounts& counts);
    const section_rail::SummaryCounts& counts() const { return counts_; }

    // The chips' texts, "4 / 10 Answered", … in order (tests, accessibility).
    QStringList chipTexts() const;
    // The chips' boxes for a width; one row from 460 pixels on.
    QList<QRectF> chipRects(double width) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override { return {600, heightForWidth(600)}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Chip {
        QString value;
        QString label;
        ColorRole color;
        QString icon;
    };
    QList<Chip> chips() const;
    double chipWidth(const Chip& chip) const;

    section_rail::SummaryCounts counts_;
};
