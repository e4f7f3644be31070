#pragma once
#include <QWidget>
#include <functional>

#include "app/modules/continue_learning/store/continue_learning_item.h"
#include "app/widgets/tappable.h"

class KitText;

// The compact card of one paused attempt: its mode pill, title and close button, where the
// student stands, its timer and when it was paused, the sections of a sectioned mock, a
// progress bar with its percentage, a footer and "Resume". A tap (or Enter, or "Resume")
// reopens it: `onTap` when given, else through the continue-learning router. The close button
// ("Dismiss attempt") runs `onDismiss`; the host decides what dismissing means.
class AttemptResumeBannerCard : public Tappable {
    Q_OBJECT
public:
    AttemptResumeBannerCard(ContinueLearningItem item, std::function<void()> onDismiss, std::function<void()> onTap = {},
                            QWidget* parent = nullptr);

    const ContinueLearningItem& item() const { return item_; }
    // The texts shown, for tests: title, meta line, footer, percentage, section strip.
    QStringList shownTexts() const;

protected:
    void tap() override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    // The desktop's long press: a right click, the Menu key or Shift+F10.
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QColor tint() const;
    void addHeader();
    void addSections();
    void addProgress();
    void addFooter();

    ContinueLearningItem item_;
    std::function<void()> onDismiss_;
    std::function<void()> onTap_;
    QList<KitText*> texts_;
};
