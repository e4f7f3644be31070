#pragma once
#include <QPointer>
#include <QWidget>
#include <optional>

#include "app/modules/recall/store/vozaza_models.h"
#include "app/modules/recall/store/vozaza_session_tally.h"
#include "app/services/handoff/handoff_state.h"

class VozazaService;
class HandoffRegistry;
class BrainService;
class QStackedLayout;
class QVBoxLayout;
class KitText;
class RecallBar;
class RecallModeView;

// One recall session: the day's queue one item at a time, each in the card mode the server
// chose; every rating goes to the server; at the end the figures and the coach's comment. The
// session's end (counters, modes, topics, sources, duration) is posted once: after the last item,
// or as the screen closes.
class VozazaSessionScreen : public QWidget, public HandoffCapable {
    Q_OBJECT
public:
    explicit VozazaSessionScreen(VozazaService* service = nullptr, QWidget* parent = nullptr);
    ~VozazaSessionScreen() override;

    std::optional<HandoffState> buildHandoffState() const override;

    bool loading() const { return loading_; }
    int currentIndex() const { return index_; }
    int itemCount() const { return queue_ ? int(queue_->items.size()) : 0; }
    bool ended() const { return ended_; }
    const VozazaSessionTally& tally() const { return tally_; }
    RecallModeView* modeView() const { return mode_; }
    // A marked answer (fill-in, table, chain, labelled picture, teach-back, concept map) stays on
    // screen once its rating is recorded, with "Next" under it: the student reads it (and, for
    // the fill-in, may override it) and goes on when ready, never by a timer.
    bool waitsForNext() const { return next_ != nullptr; }
    // Back, Escape, the empty state's Back and the summary's Done.
    void close();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QCoro::Task<void> load();
    QCoro::Task<void> onRated(int index, VozazaItem item, VozazaRating rating, qint64 timeMs, bool correct);
    void redraw();
    void moveOnFrom(int index);
    void offerNext(int index);
    void focusNextWhenReleased();
    void handKeysOn(RecallModeView* card, int delayMs, bool withRing);
    // Gives the keys to the summary's "Done" once no key from the last rating is held.
    void handKeysToDone(bool withRing);
    void showItem();
    // The card just shown takes nothing of the one before: no focus, no click.
    void startFresh(RecallModeView* card);
    void showEnd();
    void endSession();
    void offerTour();
    void runTour();
    QWidget* emptyState();

    QPointer<VozazaService> service_;
    QPointer<HandoffRegistry> handoff_;
    QPointer<BrainService> brain_;
    std::optional<VozazaDaily> queue_;
    std::optional<QString> sessionId_;
    std::optional<qint64> startedAtMs_;
    int index_ = 0;
    bool loading_ = true, ended_ = false, started_ = false, pushed_ = false;
    VozazaSessionTally tally_;

    QVBoxLayout* body_;
    QWidget* current_ = nullptr;  // what the body shows now
    RecallModeView* mode_ = nullptr;
    QWidget* strip_ = nullptr;
    QWidget* ratingHint_ = nullptr;
    QPointer<QWidget> next_;  // "Next" under a marked answer, while it waits for the student
};
