#pragma once
#include <QString>
#include <functional>

#include "app/modules/review_queue/store/review_figures.h"
#include "app/widgets/tappable.h"

// One grade of the review queue's grade bar: the label over the sub-label, in its colour on a
// wash of it with an outline. Inert while `setActive(false)` (a grade in flight).
class GradeButton : public Tappable {
    Q_OBJECT
public:
    GradeButton(QString label, QString subLabel, int ease, review_figures::Tone tone, std::function<void(int)> onGrade,
                QWidget* parent = nullptr);
    void setActive(bool active);
    bool tappable() const override { return active_; }
    int ease() const { return ease_; }
    QSize sizeHint() const override { return {80, 56}; }

protected:
    void tap() override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString label_, subLabel_;
    int ease_;
    review_figures::Tone tone_;
    std::function<void(int)> onGrade_;
    bool active_ = true;
};
