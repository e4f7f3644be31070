#pragma once
#include <QString>
#include <QWidget>

// A participant's round rank badge: the rank's tone (gold, silver, bronze, else the accent)
// tinted behind the rank number in that tone. A long number is drawn smaller until it fits the
// circle, never cut: a rank deep in a large field keeps every digit.
class RankBadge : public QWidget {
    Q_OBJECT
public:
    RankBadge(qint64 rank, int side, QWidget* parent = nullptr);
    QString text() const { return text_; }
    // The factor the number is drawn at: 1 while it fits, less when it would not.
    double textScale() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont numberFont() const;
    QString text_;
    qint64 rank_;
};
