#pragma once
#include <QColor>
#include <QString>

#include "app/widgets/tappable.h"

class QVariantAnimation;

// One chip of the search page's bucket strip: the bucket's icon and label, and a count badge
// once results are held. The active chip is filled with the accent (white icon and label), the
// others sit on the light surface with a border; switching between the two fades over 140 ms.
// On the accent, the label and the badge take the ink that reads on the accent in the theme in
// force (white on the light theme's deep blue, near-black on the dark theme's light blue).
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

    // The badge's fill and its number's colour, `on` of the way to the active look.
    struct BadgeLook {
        QColor fill;
        QColor number;
    };
    static BadgeLook badgeLook(const QObject* context, double on);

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
