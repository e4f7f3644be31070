#pragma once
#include "app/core/app_export.h"
#include <QString>
#include <QWidget>

#include "app/widgets/kit_text.h"

// A run of text whose first words are set in a heavier weight than the rest ("Disclaimer: "
// before a note, the count of "3 Correct"), laid out as one run so the lead and the rest wrap
// together. A kit text draws one weight; this draws two. The style is read at every paint, so
// the text follows the theme and the text scale.
class APP_EXPORT LeadText : public QWidget {
    Q_OBJECT
public:
    LeadText(QString lead, QString rest, KitText::StyleFor style, QWidget* parent = nullptr);

    QString text() const { return lead_ + stress_ + rest_; }
    QString lead() const { return lead_; }
    // The lead's weight (bold unless set).
    void setLeadWeight(QFont::Weight weight);
    QFont::Weight leadWeight() const { return leadWeight_; }
    // A second heavier run right after the lead ("Weakest topic: " then the topic's name in a
    // weight of its own); none unless set.
    void setStress(QString stress, QFont::Weight weight);
    QString stress() const { return stress_; }
    QFont::Weight stressWeight() const { return stressWeight_; }
    // One line, as wide as the text, never wrapped (a chip's label).
    void setSingleLine();

    bool hasHeightForWidth() const override { return wraps_; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Lays the text out at `width`, painting it when a painter is given; its height.
    double laidOut(int width, QPainter* painter) const;
    // The width of the text on one line.
    int naturalWidth() const;

    QString lead_, stress_, rest_;
    KitText::StyleFor style_;
    QFont::Weight leadWeight_ = QFont::Bold;
    QFont::Weight stressWeight_ = QFont::ExtraBold;
    bool wraps_ = true;
};
