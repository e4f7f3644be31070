#pragma once
#include "app/core/app_export.h"
#include <functional>

#include "app/widgets/tappable.h"

// The pill in a practice question's explanation area that switches the host into drawing over
// the question and back. It keeps no state: the host flips its own mode in the action and
// builds the chip again with the new flag. Without an action a press does nothing.
class APP_EXPORT HighlightEntryChip : public Tappable {
    Q_OBJECT
public:
    HighlightEntryChip(bool active, std::function<void()> onTap, QWidget* parent = nullptr);

    bool active() const { return active_; }
    QString label() const;
    QString iconName() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void tap() override;
    void paintEvent(QPaintEvent* event) override;

private:
    QFont labelFont() const;
    bool active_;
    std::function<void()> onTap_;
};
