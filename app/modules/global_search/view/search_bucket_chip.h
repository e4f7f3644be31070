#pragma once
#include <QString>

#include "app/widgets/tappable.h"

class QVariantAnimation;

// One chip of the search page's bucket strip: the bucket's icon and label, and a count badge
// once results are held. The active chip is filled with the accent (white icon and label), the
// others sit on the light surface with a border; switching between the two fades over 140 ms.
//   ╭──────────────────╮   ╭───────────────╮
//   │ ▣ MCQs  (12)     │   │ ▤ Notes       │
//   ╰──────────────────╯   ╰───────────────╯
class SearchBucketChip : public Tappable {
    Q_OBJECT
public:
    static constexpr int kFadeMs = 140;

    // Without an icon the label stands alone in the chip.
    SearchBucketChip(QString label, QString icon, QWidget* parent = nullptr);
    void setActive(bool active);
    // How long a change of the active look fades (0: at once).
    void setFadeMs(int ms);
    int fadeMs() const;
    bool active() const { return active_; }
    // The badge's number; none shows for 0 or less.
    void setCount(qint64 count);
    qint64 count() const { return count_; }
    QString label() const { return label_; }

    QSize sizeHint() const override;

signals:
    void chosen();

protected:
    void tap() override { emit chosen(); }
    void paintEvent(QPaintEvent* event) override;

private:
    QString badgeText() const;
    double on() const;

    QString label_;
    QString icon_;
    bool active_ = false;
    qint64 count_ = 0;
    QVariantAnimation* fade_;
};
