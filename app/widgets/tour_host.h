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
class APP_EXPORT TourHost : public QWidget {
    Q_OBJECT
public:
    // What the app does when any tour ends (`finished` false when it was skipped).
    static void setEndHandler(std::function<void(bool finished)> handler);

    // The host of `context`'s window, created on first use.
    static TourHost* of(QWidget* context);

    // A control of the tour under `key`; forgotten when the control is destroyed.
    void registerTarget(const QString& key, QWidget* target, QString title, QString description);
    // Whether the control of `key` exists and is on screen now.
    bool isMounted(const QString& key) const;

    // Starts a tour over `keys` in order; throws when a key has no control.
    void start(const QStringList& keys);
    bool running() const { return isVisible(); }
    int stepIndex() const { return index_; }
    QString currentKey() const { return keys_.value(index_); }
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

private:
    struct Step {
        QPointer<QWidget> target;
        QString title;
        QString description;
    };

    explicit TourHost(QWidget* window);
    QRect holeRect() const;
    void showStep();
    void placeCallout();
    void end(bool finished);

    QHash<QString, Step> steps_;
    QStringList keys_;
    int index_ = -1;
    QWidget* callout_;
    KitText* title_;
    KitText* description_;
    KitText* counter_;
    sheet_parts::CtaButton* skip_;
    sheet_parts::CtaButton* next_;
};
