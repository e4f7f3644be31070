#pragma once
#include <QColor>
#include <QPointer>
#include <QWidget>

#include "app/helpers/app_tokens.h"
#include "app/models/duzeri_models.h"

class DuzeriStore;

// How much of the day's tutor messages is used: a pill with a ring and "12/100" (compact) or
// "12 of 100 today" (full), red near the cap, amber when a fifth or less is left.
class DuzeriUsageBadge : public QWidget {
    Q_OBJECT
public:
    DuzeriUsageBadge(DuzeriStore* store, bool compact, QWidget* parent = nullptr);

    // The share of the cap used, 0…1 (a cap below 1 counts as 1).
    static double fraction(const DuzeriUsage& usage);
    // Red near the cap, the accent while more than a fifth is left, amber between.
    static QColor colour(const DuzeriUsage& usage, const QColor& accent);
    static QString text(const DuzeriUsage& usage, bool compact);
    static QString tooltip(const DuzeriUsage& usage);
    // The ring's centre: a bolt while messages are left, an error sign once none are.
    static QString iconName(const DuzeriUsage& usage);

    // The text's style: figures of equal width, so "9/100" and "10/100" do not jump as they count.
    TextStyle textStyle() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();
    QPointer<DuzeriStore> store_;
    bool compact_;
};
