#pragma once
#include "app/core/app_export.h"
#include <QDateTime>
#include <QList>
#include <QWidget>
#include <functional>
#include <optional>

#include "app/models/home_page_watching_model.h"
#include "app/modules/attempt_engine/attempt_engine.h"

class QHBoxLayout;
class KitSpinner;

// One card of the continue strip: a server history item, or a resume point of this device that
// matches no history item.
struct APP_EXPORT ContinueCard {
    std::optional<HomePageWatchingModel> item;
    std::optional<ResumeEntry> resume;
    QString title;
    QString kindLabel;  // "Video" or "Notes"
    QString icon;
    QString freshness;  // "NEW" (touched today), "PAUSED <n>d" (two weeks or more), else empty
    bool dimmed = false;  // drawn faded: untouched for two weeks or more
    QString position;     // "18m left", "Page 40", "Tap to resume" …, or the resume point's own line
    double progress = 0.08;  // the bar across the band, 0..1
};

// Seconds from "95", "12:30" or "01:02:03"; none for anything else.
APP_EXPORT std::optional<qint64> continueDurationSeconds(const std::optional<QString>& text);

// Whole days since the row was last touched ("updated_at", else "created_at"); none without a
// readable date.
APP_EXPORT std::optional<int> continueDaysSinceTouch(const HomePageWatchingModel& row, const QDateTime& now);

// The cards the strip shows: the device's resume points that no history row covers by name
// (live classes never), then the history rows, each with the resume point that matches it;
// only videos and notes, at most `limit` in all.
APP_EXPORT QList<ContinueCard> continueCards(const QList<HomePageWatchingModel>& history, const QList<ResumeEntry>& resume, int limit = 8);

// The continue-learning strip: a spinner area while the first load runs with nothing to show,
// else a row of cards. A card opens on a press; its context menu (right click, Menu key or
// Shift+F10) offers "Mark as completed" and "Remove from Continue learning" for history items,
// and the removal alone for a point of this device.
class APP_EXPORT ContinueStrip : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void(const HomePageWatchingModel&)> openItem;
        std::function<void(const ResumeEntry&)> openResume;
        std::function<void(const HomePageWatchingModel&)> remove;
        std::function<void(const HomePageWatchingModel&)> markComplete;
        std::function<void(const ResumeEntry&)> removeResume;
    };
    explicit ContinueStrip(Actions actions, QWidget* parent = nullptr);
    void setCards(bool loading, const QList<ContinueCard>& cards);
    int cardCount() const { return int(cards_.size()); }
    bool spinning() const { return spinning_; }

private:
    Actions actions_;
    QList<ContinueCard> cards_;
    bool spinning_ = false;
    QWidget* spinnerArea_;
    QWidget* scroll_;
    QWidget* empty_;
    QWidget* strip_;
    QHBoxLayout* row_;
};
