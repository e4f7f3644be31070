#pragma once
#include <QString>

#include "app/widgets/kit_color.h"
#include "app/widgets/tappable.h"

// One action of the MCQ passport ("Practice", "Reveal answer", "Discuss"): its icon and label in
// the chip's colour on that colour at 10 % with a border at 40 %, and an optional count badge,
// a small pill in the chip's colour with white figures.
//   ╭──────────────────────╮
//   │ ▶ Practice           │   │ 💬 Discuss (12) │
//   ╰──────────────────────╯
class PassportActionChip : public Tappable {
    Q_OBJECT
public:
    PassportActionChip(QString icon, QString label, ColorRole colour, QWidget* parent = nullptr);
    QString label() const { return label_; }
    QString icon() const { return icon_; }
    // Empty for no badge.
    void setBadge(const QString& badge);
    QString badge() const { return badge_; }
    QSize sizeHint() const override;

signals:
    void chosen();

protected:
    void tap() override { emit chosen(); }
    void paintEvent(QPaintEvent* event) override;

private:
    QString icon_;
    QString label_;
    ColorRole colour_;
    QString badge_;
};
