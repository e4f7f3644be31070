#pragma once
#include <QString>
#include <functional>
#include <optional>

#include "app/services/enrichment/video_enrichment.h"
#include "app/widgets/tappable.h"

class IconButton;
class KitText;

// The concept being taught now, pinned over the picture 12 px from the left and 60 px from the
// top and right: a push pin, the concept's name and its one-liner, and a close "x".
//   ┌──────────────────────────────────────────┐
//   │ 📌 Frank–Starling law                  ✕ │
//   │    Stroke volume rises with filling.     │
//   └──────────────────────────────────────────┘
// A press opens the live-concepts sheet; the "x" hides this concept until the position moves
// into another one (only the last closed concept is remembered). It follows the position the
// screen hands it at every tick.
class LiveConceptChip : public Tappable {
    Q_OBJECT
public:
    using Open = std::function<void()>;

    LiveConceptChip(Open open, QWidget* picture);

    // Shows the concept current at `positionSeconds` (none: hidden).
    void follow(const QList<VideoConcept>& timeline, qint64 positionSeconds);
    // The key of the concept shown now ("" while hidden) and of the one the student closed.
    const QString& shownKey() const { return shownKey_; }
    const QString& dismissedKey() const { return dismissedKey_; }
    // Closes the chip as its "x" does.
    void dismiss();

protected:
    void tap() override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place();

    Open open_;
    QString shownKey_;
    QString dismissedKey_;
    KitText* name_ = nullptr;
    KitText* oneLiner_ = nullptr;
    IconButton* close_ = nullptr;
};
