/*
 * Builds the pieces of interface that the community pages share: the empty and error views, the
 * two rows of filter chips and the bar with the back button. They are free functions that keep no
 * state. What is chosen comes in as an argument and a choice goes out through a callback, so a
 * caller shows a new selection by building the row again. Colours and text styles are mostly
 * handed on as functions of the widget instead of finished values.
 */
#include "app/modules/discussion/view/discussion_home_views.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/discussion/store/discussion_records.h"
#include "app/modules/discussion/store/discussion_labels.h"
#include "app/modules/discussion/view/discussion_chip.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/kit_host.h"

namespace dr = discussion_records;
using sheet_parts::CtaButton;

namespace discussion_home_views {

namespace {

// A row of chips that scrolls sideways, `height` high.
QWidget* chipStrip(int height, const std::function<void(QHBoxLayout*, QWidget*)>& fill, QWidget* parent) {
    auto* area = new QScrollArea(parent);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setWidgetResizable(true);
    // The area is 8 taller than the height asked for, while the row's margins are worked out from
    // that height alone: 44 gives an area of 52 with margins of 7, and 38 gives 46 with margins of
    // 4. Either way the margins take all but 30 of the height asked for.
    area->setFixedHeight(height + 8);
    area->viewport()->setAutoFillBackground(false);
    auto* strip = new QWidget(area);
    strip->setAutoFillBackground(false);
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(0, (height - 30) / 2, 0, (height - 30) / 2);
    row->setSpacing(Space::s6);
    // Runs before chipStrip returns, which is why the callers' fill functions may capture their
    // arguments by reference. It also has to come before the stretch, which then takes the spare
    // width and keeps the chips at the left.
    fill(row, strip);
    row->addStretch(1);
    area->setWidget(strip);
    strip->setAutoFillBackground(false);  // the page shows through (setWidget turns it on)
    return area;
}

}  // namespace

QWidget* emptyView(const QString& icon, const QString& title, const QString& message, const QString& actionLabel,
                   std::function<void()> action, QWidget* parent) {
    // The view belongs to the parent but sits in no layout yet; the caller adds it to one. The
    // action moves into the button and is gone from here afterwards.
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("DiscussionEmptyView"));
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(Space::s24, Space::s24, Space::s24, Space::s24);
    col->setSpacing(Space::s12);
    col->addWidget(new sheet_parts::IconBadge(icon, &AppTokens::accent, [](const QObject* c) { return kit_color::at(AppTokens::accent(c), 0.10); },
                                              84, 36, 42, box),
                   0, Qt::AlignHCenter);
    col->addWidget(sheet_parts::text(title, [](const QObject* c) { return sheet_parts::weighted(AppTokens::titleSm(c), 800); }, box, Qt::AlignHCenter));
    // The style is a local copy, so the wider line height applies to this message and leaves the
    // body style as it is elsewhere.
    auto* text = sheet_parts::text(message, [](const QObject* c) {
        TextStyle s = AppTokens::body(c).withColor(AppTokens::muted(c));
        s.height = 1.4;
        return s;
    }, box, Qt::AlignHCenter);
    col->addWidget(text);
    auto* button = new CtaButton(CtaButton::Kind::accent, actionLabel, QStringLiteral("arrow_forward"), std::move(action), 40, box);
    col->addWidget(button, 0, Qt::AlignHCenter);
    return box;
}

QWidget* errorView(const QString& message, std::function<void()> retry, QWidget* parent) {
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("DiscussionErrorView"));
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(Space::s24, Space::s24, Space::s24, Space::s24);
    col->setSpacing(Space::s8);
    // The same badge as in the empty view, but with a transparent backing, so the icon stands
    // without a disc.
    col->addWidget(new sheet_parts::IconBadge(QStringLiteral("error_outline"), &AppTokens::danger, [](const QObject*) { return QColor(Qt::transparent); },
                                              56, 48, 0, box),
                   0, Qt::AlignHCenter);
    col->addWidget(sheet_parts::text(QStringLiteral("Couldn't load"), [](const QObject* c) { return sheet_parts::weighted(AppTokens::titleSm(c), 800); }, box,
                                     Qt::AlignHCenter));
    // Shown just as it comes in: turning a technical error into readable words is up to the
    // caller, as the inbox does before it calls this.
    col->addWidget(sheet_parts::text(message, [](const QObject* c) { return AppTokens::body(c).withColor(AppTokens::muted(c)); },
                                     box, Qt::AlignHCenter));
    col->addWidget(new CtaButton(CtaButton::Kind::outline, QStringLiteral("Retry"), QStringLiteral("refresh"), std::move(retry), 40, box), 0,
                   Qt::AlignHCenter);
    return box;
}

QWidget* topicChipRow(const QList<Json>& topics, const QString& selected, std::function<void(QString)> onSelect, QWidget* parent) {
    return chipStrip(44, [&](QHBoxLayout* row, QWidget* strip) {
        // An empty string stands for no filter, both in the selection that comes in and in the
        // value handed to onSelect. The chips copy onSelect because they live on after this
        // function has returned.
        row->addWidget(new DiscussionChip(QStringLiteral("All"), 0, selected.isEmpty(), [onSelect] { onSelect(QString()); }, strip));
        for (const Json& entry : topics) {
            const QString topic = dr::text(entry, "topic");
            // The test for an empty selection keeps an entry without a topic name from being
            // marked together with "All": with both strings empty the comparison alone would be
            // true.
            row->addWidget(new DiscussionChip(topic, dr::count(entry, "thread_count"), !selected.isEmpty() && selected == topic,
                                              [onSelect, topic] { onSelect(topic); }, strip));
        }
    }, parent);
}

QWidget* labelChipRow(const QString& selected, std::function<void(QString)> onSelect, QWidget* parent) {
    return chipStrip(38, [&](QHBoxLayout* row, QWidget* strip) {
        row->addWidget(new DiscussionChip(QStringLiteral("All labels"), 0, selected.isEmpty(), [onSelect] { onSelect(QString()); }, strip));
        for (const discussion_labels::Label& l : discussion_labels::all()) {
            // The chip shows the emoji and the text, but the selection is compared and reported by
            // key. A selected value that matches no key leaves the whole row unmarked, "All
            // labels" included.
            auto* chip = new DiscussionChip(l.emoji + QLatin1Char(' ') + l.text, 0, selected == l.key, [onSelect, key = l.key] { onSelect(key); }, strip);
            // The spoken name leaves out the emoji and says that this is a label, which the row of
            // topic chips above it doesn't make clear by ear.
            chip->setAccessibleName(l.text + QStringLiteral(" label"));
            row->addWidget(chip);
        }
    }, parent);
}

QHBoxLayout* backBar(const QString& title, QWidget* screen) {
    // The layout comes back without a parent, so the caller has to add it to the page's own
    // layout. The button and the title are already children of the screen, and the button
    // therefore doesn't outlive the pointer its action captures.
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(Space::s8, Space::s8, Space::s16, Space::s8);
    bar->setSpacing(Space::s8);  // the title stands clear of the back button's hover and focus ring
    auto* back = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::ghost, QString(), QStringLiteral("arrow_back"),
                                            [screen] { kit_host::maybePop(screen); }, 36, screen);
    back->setAccessibleName(QStringLiteral("Back"));
    back->setFixedWidth(40);
    bar->addWidget(back);
    bar->addWidget(sheet_parts::text(title, [](const QObject* c) { return AppTokens::appBarTitle(c); }, screen), 1);
    return bar;
}

}  // namespace discussion_home_views
