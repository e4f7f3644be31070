/*
 * Lays out one tab per label on a rounded track and keeps exactly one selected whenever there are
 * tabs. Taps and arrow keys both end in setCurrent, which updates the tabs before it emits
 * currentChanged, so a listener finds the new selection already in place.
 */
#include "app/widgets/pill_tab_strip.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/widgets/column_sides.h"
#include "app/widgets/pill_tab.h"
#include "app/widgets/rounded_box.h"

PillTabStrip::PillTabStrip(const QStringList& labels, QWidget* parent) : QWidget(parent), labels_(labels) {
    setAccessibleName(QStringLiteral("Tabs"));
    auto* holder = new QHBoxLayout(this);
    holder->setContentsMargins(Space::s16, Space::s4, Space::s16, Space::s8);
    ColumnSides::keep(this, Space::s16);
    // A tab is 36 high and the track adds 3 above and below, 42 in all, so the radius of 21 gives
    // fully rounded ends.
    auto* track = new RoundedBox([](const QObject* c) { return AppTokens::surface2(c); }, [](const QObject* c) { return AppTokens::border(c); },
                                 21, this);
    track->setObjectName(QStringLiteral("pillTabTrack"));
    auto* row = new QHBoxLayout(track);
    row->setContentsMargins(3, 3, 3, 3);
    row->setSpacing(Space::s4);
    for (int i = 0; i < labels.size(); ++i) {
        auto* t = new PillTab(labels[i], track);
        t->setObjectName(QStringLiteral("tab_") + labels[i]);
        // Lets the strip see a tab's key presses before the tab does.
        t->installEventFilter(this);
        connect(t, &PillTab::tapped, this, [this, i] { setCurrent(i); });
        tabs_.append(t);
        row->addWidget(t, 1);
    }
    holder->addWidget(track, 1);
    // Selects the first tab before any caller can connect, so no listener hears of this choice.
    // Without labels the range check returns at once.
    setCurrent(0);
}

PillTab* PillTabStrip::tab(int index) const { return tabs_.value(index); }

void PillTabStrip::setCurrent(int index) {
    if (index < 0 || index >= tabs_.size()) return;
    const bool changed = index != current_;
    current_ = index;
    for (int i = 0; i < tabs_.size(); ++i) tabs_[i]->setSelected(i == index);
    if (changed) emit currentChanged(index);
}

// Left and Right on a focused tab select its neighbour and take the focus there.
bool PillTabStrip::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // The cast pointer is just compared with the stored tabs; an object that is not one of
        // them gives -1 and is passed on.
        const int at = tabs_.indexOf(static_cast<PillTab*>(watched));
        if (at >= 0 && (key == Qt::Key_Left || key == Qt::Key_Right)) {
            // Stops at the ends without wrapping: with three tabs, Right on tab 2 gives 3, held to
            // 2. The key still counts as handled there.
            const int next = qBound(0, at + (key == Qt::Key_Right ? 1 : -1), int(tabs_.size()) - 1);
            setCurrent(next);
            tabs_[next]->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
