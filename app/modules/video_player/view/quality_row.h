#pragma once
#include <QVariantAnimation>

#include "app/modules/video_player/store/video_download_rules.h"
#include "app/widgets/tappable.h"

// One rendition in the download quality picker:
//   ┌──────────────────────────────────────────────┐
//   │ 720p  [HD]  (~45 MB)                     (✓) │  selected: accent wash, 1.4 accent edge
//   └──────────────────────────────────────────────┘  others: second surface, 1 px hairline
// The label is bold; the band tag is coloured by its band (4K warning, HD accent, SD muted); the
// size chip shows only when the size is known; the round mark is filled with a white check on
// the chosen row and an empty ring on the others. A change of choice fades over 140 ms.
class QualityRow : public Tappable {
    Q_OBJECT
public:
    QualityRow(video_download_rules::QualityOption option, bool selected, std::function<void()> onTap, QWidget* parent = nullptr);

    void setSelected(bool selected);
    bool selected() const { return selected_; }
    QString label() const { return label_; }
    QString band() const { return band_; }
    QString sizeText() const;
    QSize sizeHint() const override;

protected:
    void tap() override;
    void paintEvent(QPaintEvent* event) override;

private:
    QColor bandColour() const;

    video_download_rules::QualityOption option_;
    QString label_;
    QString band_;
    bool selected_ = false;
    double level_ = 0;  // 0 plain … 1 chosen, animated
    QVariantAnimation fade_;
    std::function<void()> onTap_;
};
