#pragma once
#include <optional>

#include "app/services/enrichment/video_enrichment.h"
#include "app/widgets/tappable.h"

class KitText;

// The Smart Speed suggestion over the picture, centred 110 px below its top: an amber pill with
// a speed icon and "Try 1.25× — recap section". A press takes the suggestion (`onAccept`); the
// screen hides the pill once the player runs at that speed.
class SpeedSuggestionBanner : public Tappable {
    Q_OBJECT
public:
    using Accept = std::function<void(const VideoSpeedSuggestion&)>;

    SpeedSuggestionBanner(Accept onAccept, QWidget* picture);

    // Shows `suggestion` (none: hidden).
    void follow(const std::optional<VideoSpeedSuggestion>& suggestion);
    // The pill's text ("" while hidden).
    QString text() const;
    static QString textFor(const VideoSpeedSuggestion& suggestion);

protected:
    void tap() override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place();

    Accept onAccept_;
    std::optional<VideoSpeedSuggestion> shown_;
    KitText* label_ = nullptr;
};
