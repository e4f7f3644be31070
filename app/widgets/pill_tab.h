#pragma once
#include "app/core/app_export.h"
#include "app/widgets/tappable.h"

// One tab of a pill tab bar: its label and, when its count is above 0, a small count badge
// after it. The selected tab is a raised pill on the bar's recessed track (the bar paints the
// track; the tab paints itself).
class APP_EXPORT PillTab : public Tappable {
    Q_OBJECT
public:
    PillTab(QString label, QWidget* parent = nullptr);

    QString label() const { return label_; }
    // The badge's count; 0 shows none.
    void setCount(qsizetype count);
    qsizetype count() const { return count_; }
    void setSelected(bool selected);
    bool selected() const { return selected_; }
    QSize sizeHint() const override;

signals:
    void tapped();

protected:
    void tap() override { emit tapped(); }
    void paintEvent(QPaintEvent* event) override;

private:
    void refreshName();

    QString label_;
    qsizetype count_ = 0;
    bool selected_ = false;
};
