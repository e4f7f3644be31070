#pragma once
#include "app/core/app_export.h"
#include <QTimer>
#include <QWidget>
#include <functional>

#include "app/models/continue_learning_item.h"
#include "app/widgets/tappable.h"

class KitText;
class QVariantAnimation;

// What the host does for a card: `open` reopens the attempt (a tap on the card, Enter or
// "Resume"), `dismiss` runs for the close button, `details` for the long press of a session
// saved on this device (the paused-sessions sheet). The card itself removes or opens nothing.
struct APP_EXPORT AttemptResumeCardActions {
    std::function<void()> open;
    std::function<void()> dismiss;
    std::function<void()> details;
};

// The compact card of one paused attempt: its mode pill, title and close button, where the
// student stands, its timer and when it was paused, the sections of a sectioned mock, a
// progress bar with its percentage, a footer and "Resume". Shared by the home's paused row, the
// MCQ bank's strip and the continue-learning library. It shrinks a little while pressed.
class APP_EXPORT AttemptResumeBannerCard : public Tappable {
    Q_OBJECT
public:
    AttemptResumeBannerCard(ContinueLearningItem item, AttemptResumeCardActions actions, QWidget* parent = nullptr);

    const ContinueLearningItem& item() const { return item_; }
    // Replaces what the card does (a host that needs the card itself in its actions sets them
    // after making it). Without a dismiss action the card has no close button: nothing to let go.
    void setActions(AttemptResumeCardActions actions);
    // The texts shown, for tests: title, meta line, section strip, percentage, footer, hint.
    QStringList shownTexts() const;
    // The scale the card is drawn at: 0.98 while pressed, 1 otherwise (animated between).
    double pressScale() const { return scale_; }

protected:
    void tap() override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    // A long press on the card, a right click, the Menu key or Shift+F10 open the details.
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QColor tint() const;
    // The card's surface (a shade deeper while hovered or held).
    QColor fill() const;
    void addHeader();
    void addSections();
    void addSectionChips();
    void addProgress();
    void addFooter();
    void setPressed(bool pressed);
    void watchPresses(QWidget* widget);
    void showDetails();

    ContinueLearningItem item_;
    AttemptResumeCardActions actions_;
    QList<KitText*> texts_;
    QString sectionSummary_;  // "check_circle A · pause_circle B", for tests
    QVariantAnimation* scaleAnimation_;
    double scale_ = 1.0;
    bool pressed_ = false;
    QTimer hold_;         // a press held this long is a long press
    bool held_ = false;   // the press that ends now was a long press: it opens nothing
};
