#pragma once
#include "app/core/app_export.h"
#include <QHash>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "app/services/engagement/walkthrough_service.h"

class KitText;
namespace sheet_parts { class CtaButton; }

// The guided-tour overlay of one window: it dims the window, cuts a ringed hole around the
// control of the current step and shows its title and description in a callout beside it,
// with "Skip" and "Next" / "Done". Screens register their controls under tour keys and start
// their tour through the walkthrough service; the host tells the app when a tour ends.
// Enter, Space or → moves on; Escape skips the rest; a click on the dimmed area moves on.
// While a tour runs the callout holds the keys (Tab goes round "Skip" and "Next"), and the page
// it points at is out of their reach; a page that leaves the screen (another tab, a page opened
// over it) ends its tour as skipped. One tour runs at a time.
class APP_EXPORT TourHost : public QWidget {
    Q_OBJECT
public:
    // What the app does when any tour ends (`finished` false when it was skipped).
    static void setEndHandler(std::function<void(bool finished)> handler);

    // The host of `context`'s window, created on first use.
    static TourHost* of(QWidget* context);
    // Whether a tour runs in `context`'s window now (no host is created to answer).
    static bool runningIn(const QWidget* context);

    // A control of the tour under `key`; forgotten when the control is destroyed. The light
    // around it is cut with corners of `holeRadius` (a screen of small, square-cut parts asks
    // for tighter corners than the usual rounded cards).
    void registerTarget(const QString& key, QWidget* target, QString title, QString description, int holeRadius = kHoleRadius);
    static constexpr int kHoleRadius = 12;
    // Whether the control of `key` exists and is on screen now.
    bool isMounted(const QString& key) const;

    // Starts a tour over `keys` in order; throws when a key has no control or a tour runs.
    void start(const QStringList& keys);
    bool running() const { return isVisible(); }
    int stepIndex() const { return index_; }
    QString currentKey() const { return keys_.value(index_); }
    // The corner radius of the light around the current step's control.
    int holeRadius() const { return steps_.value(currentKey()).holeRadius; }
    void next();
    void skip();

    // A tour start for the walkthrough service over the controls registered under `keys`
    // (and desktop candidates under `desktopKeys`) of `screen`'s window.
    static WalkthroughService::TourStart tourStart(QWidget* screen, const QStringList& keys, const QStringList& desktopKeys = {});

signals:
    // This host's tour ended: `finished` after its last step, false when it was skipped.
    void ended(bool finished);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Tab and Backtab go round the callout's own buttons.
    bool focusNextPrevChild(bool next) override;

private:
    struct Step {
        QPointer<QWidget> target;
        QString title;
        QString description;
        int holeRadius = kHoleRadius;
    };

    explicit TourHost(QWidget* window);
    QRect holeRect() const;
    void showStep();
    // Scrolls the pages `target` sits in until it is on screen.
    void scrollIntoView(QWidget* target);
    // Puts the keys on "Next" with its focus ring shown.
    void holdKeysOnNext();
    // The steps after the current one whose controls are on screen now (the ones still to come).
    int stepsAhead() const;
    void placeCallout();
    void end(bool finished);
    // Follows the control of the current step: when it leaves the screen, the tour ends.
    void watchTarget(QWidget* target);
    // A control of the page under the dim took the keys while the tour runs: back to the callout.
    void keepFocus(QWidget* now);

    QHash<QString, Step> steps_;
    QStringList keys_;
    int index_ = -1;
    int shown_ = 0;  // the steps this tour has shown so far, the current one included
    QWidget* callout_;
    KitText* title_;
    KitText* description_;
    KitText* counter_;
    sheet_parts::CtaButton* skip_;
    sheet_parts::CtaButton* next_;
    QPointer<QWidget> watched_;
    QPointer<QWidget> focusInside_;
    QPointer<QWidget> returnFocus_;  // where the keys were when the tour began
    bool keepingFocus_ = false;
};
