#pragma once
#include <QString>
#include <QWidget>

#include "app/widgets/kit_color.h"

class QVariantAnimation;

// How the countdown band looks for a moment of the section.
struct SectionBandLook {
    double fraction = 1.0;   // of the section left, 0…1
    bool critical = false;   // under two minutes
    bool pulsing = false;    // under half a minute
    ColorRole barColor;
    ColorRole figureColor;
    QString sectionText;     // "07:41" or "01:00:00"
    QString percentText;     // "64% left"
    QString totalText;
};

namespace section_band {
// "MM:SS" under an hour, else "HH:MM:SS"; a negative value reads 00:00.
QString timeText(int seconds);
SectionBandLook look(int sectionRemaining, int sectionTotal, int totalRemaining);
}  // namespace section_band

// The band above the question: the section's name and time left in large figures (which pulse
// in the last half minute), a bar with "% left" whose colour follows the time left, and the
// time left in the whole mock. The host feeds it on every tick; it has no timer of its own.
class SectionTimerBand : public QWidget {
    Q_OBJECT
public:
    explicit SectionTimerBand(QWidget* parent = nullptr);
    ~SectionTimerBand() override;

    void setValues(const QString& label, int sectionRemaining, int sectionTotal, int totalRemaining);
    SectionBandLook look() const { return section_band::look(remaining_, total_, overall_); }
    QString label() const { return label_; }
    bool pulseRunning() const;

    QSize sizeHint() const override { return {600, 64}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString label_;
    int remaining_ = 0;
    int total_ = 1;
    int overall_ = 0;
    bool fed_ = false;
    double shownFraction_ = 1.0;
    QVariantAnimation* pulse_;
    QVariantAnimation* fill_;
};
