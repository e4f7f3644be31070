#pragma once
#include "app/widgets/tappable.h"

// The small outlined info mark beside an insight card's title: a tap opens a sheet with the
// title and the explanation of what the card shows.
class InsightInfoIcon : public Tappable {
    Q_OBJECT
public:
    InsightInfoIcon(QString title, QString explanation, QWidget* parent = nullptr);
    QSize sizeHint() const override { return QSize(22, 22); }
    // The explanation sheet's content (tests).
    static QWidget* sheet(const QString& title, const QString& explanation);

protected:
    void tap() override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString title_, explanation_;
};
