#pragma once
#include "app/core/app_export.h"
#include <QDateTime>
#include <QList>
#include <QRectF>
#include <QWidget>
#include <functional>
#include <optional>

#include "app/models/home_page_watching_model.h"
#include "app/modules/attempt_engine/attempt_engine.h"

class QHBoxLayout;
class KitSpinner;

// Which rows the strip admits; the home passes the one value there is.
enum class UpNextFilter { notesVideos };

// One card of the strip: a server history row (possibly with the device's resume point that
// matches it), or a resume point of this device that no row covers, made into a row of its own
// (`isVirtual`).
struct APP_EXPORT ContinueCard {
    std::optional<HomePageWatchingModel> item;
    std::optional<ResumeEntry> resume;
    bool isVirtual = false;
    QString type;        // the row's "type": "video", "pdf", "exam", "mockExam" or another
    QString title;       // the card's title: the row's names, else "Untitled" / "Untitled test"
    QString kindLabel;   // the type chip: "VIDEO", "NOTES", "MCQ BANK", "MOCK EXAM" or "CONTINUE"
    QString stateWord;   // "CONTINUE" or "RESUME"
    QString icon;
    QString freshness;   // "NEW" (touched today), "PAUSED <n>d" (two weeks or more), else empty
    bool dimmed = false; // drawn faded: untouched for two weeks or more
    QStringList crumbs;  // the non-blank names on the picture (two or more), category first
    QString position;    // "18m left", "Page 40", "Tap to resume" …, or the resume point's own line
    double progress = 0.08;  // how far along, 0..1
};

// Seconds from "95", "12:30" or "01:02:03"; none for anything else.
APP_EXPORT std::optional<qint64> continueDurationSeconds(const std::optional<QString>& text);

// Whole days since the row was last touched ("updated_at", else "created_at"); none without a
// readable date.
APP_EXPORT std::optional<int> continueDaysSinceTouch(const HomePageWatchingModel& row, const QDateTime& now);

// The row a resume point of this device stands for on the strip.
APP_EXPORT HomePageWatchingModel synthesizeFromResume(const ResumeEntry& entry);

// The cards the strip shows: the device's resume points that no history row covers by name
// (live classes never), then the history rows, each with the resume point that matches it;
// only the rows `filter` admits, at most `limit` in all.
APP_EXPORT QList<ContinueCard> continueCards(const QList<HomePageWatchingModel>& history, const QList<ResumeEntry>& resume, int limit = 8,
                                             UpNextFilter filter = UpNextFilter::notesVideos);

// Where a card of the strip draws its texts under the picture: the title in up to two lines
// (one when the card has no room for two), cut with "…", and under it the state word, each
// box inside the card and clear of the other.
struct APP_EXPORT UpNextCardText {
    QString title;      // the title as drawn
    QRectF titleBox;    // the lines kept for the title; the title as drawn fits in them
    QRectF wordBox;     // the state word's line
};
APP_EXPORT UpNextCardText upNextCardText(const QString& title, const QFont& titleFont, const QFont& wordFont, QSizeF card);

// The home's row of large continue-learning cards: a spinner area while the first load runs with
// nothing to show, no space at all when there is nothing to continue, else a scrolling row. A
// card opens on a press; its more button, a long press, a right click or the Menu key opens its
// action sheet ("Mark as completed" for a history video or notes row, "Remove from Continue
// learning" always).
class APP_EXPORT UpNextStrip : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void(const HomePageWatchingModel&)> openItem;
        std::function<void(const ResumeEntry&)> openResume;
        std::function<void(const HomePageWatchingModel&)> remove;
        std::function<void(const HomePageWatchingModel&)> markComplete;
        std::function<void(const ResumeEntry&)> removeResume;
    };
    explicit UpNextStrip(Actions actions, QWidget* parent = nullptr);
    void setCards(bool loading, const QList<ContinueCard>& cards);
    int cardCount() const { return int(cards_.size()); }
    bool spinning() const { return spinning_; }
    // Opens the action sheet of the card at `index` (the more button, a long press).
    void showActions(int index);

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void fitHeight();

    Actions actions_;
    QList<ContinueCard> cards_;
    bool spinning_ = false;
    QWidget* spinnerArea_;
    QWidget* scroll_;
    QWidget* strip_;
    QHBoxLayout* row_;
};
