/*
 * Builds a page from one schedule record: an app bar titled with the mock's name, then one of two
 * layouts chosen once in the constructor. The record is read only while the widgets are built and
 * is not kept, so an open page does not change when discussions open later. Leaving by Escape is
 * handled here and passed on to the navigator.
 */
#include "app/modules/mock_catalogue/view/mock_discussions_screen.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/mock_catalogue/store/mock_time_text.h"
#include "app/modules/mock_catalogue/view/mock_view_parts.h"
#include "app/shell/navigator.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/rounded_box.h"

namespace {
// Both helpers take the asking widget and have the shape of the AppTokens getters, because the
// icon and text constructors below are given a function, not a finished colour or style.
QColor fadedMuted(const QObject* c) { return kit_color::at(AppTokens::muted(c), 0.6); }
TextStyle mutedBody(const QObject* c) { return AppTokens::body(c).withColor(AppTokens::muted(c)); }
}  // namespace

QString MockDiscussionsScreen::titleFor(const MockScheduleData& s) {
    QString name = s.displayName;
    // With no display name and no exam meta the title reads "Discussions - Mock".
    if (name.isEmpty()) name = s.examMeta ? s.examMeta->examName : QStringLiteral("Mock");
    return QStringLiteral("Discussions - ") + name;
}

MockDiscussionsScreen::MockDiscussionsScreen(const MockScheduleData& schedule, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("mockDiscussionsScreen"));
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    root->addWidget(mock_view_parts::appBar(this, titleFor(schedule)));
    auto scroll = PageScroll::make(this, QMargins(Space::s16, Space::s16, Space::s16, Space::s24), Space::s12);
    root->addWidget(scroll.area, 1);

    // This flag alone picks the layout. The opening time is never compared with the clock, so a
    // time already past still shows the "not yet open" text.
    if (schedule.results.discussionsOpened) {
        auto* card = new RoundedBox(&AppTokens::surface, &AppTokens::border, 16, scroll.body);
        auto* row = new QHBoxLayout(card);
        row->setContentsMargins(Space::s16, Space::s16, Space::s16, Space::s16);
        row->setSpacing(Space::s12);
        row->addWidget(new KitIconView(QStringLiteral("forum"), 28, &AppTokens::accent, card), 0, Qt::AlignTop);
        auto* texts = new QVBoxLayout;
        texts->addWidget(new KitText(QStringLiteral("Discussions are open"), &AppTokens::titleMd, card));
        texts->addWidget(new KitText(QStringLiteral("Head into your attempt review to discuss any question. Each question has its own thread so you "
                                                    "can ask about wrong answers, share notes, or upvote helpful takes."),
                                     &AppTokens::body, card));
        row->addLayout(texts, 1);
        card->setAccessibleName(QStringLiteral("Discussions are open"));
        scroll.column->addWidget(card);
        scroll.column->addStretch();
        // Ends the open layout here; without it the "not yet open" block would be added below the
        // card.
        return;
    }
    // This stretch and the one after the last text share the spare height and centre the block.
    // The open card has only the trailing one and stays at the top.
    scroll.column->addStretch();
    auto* icon = new KitIconView(QStringLiteral("forum"), 64, &fadedMuted, scroll.body);
    scroll.column->addWidget(icon, 0, Qt::AlignHCenter);
    auto* title = new KitText(QStringLiteral("Discussions not yet open"), &AppTokens::titleMd, scroll.body);
    title->setAlignment(Qt::AlignCenter);
    scroll.column->addWidget(title);
    const auto& openAt = schedule.results.discussionsOpenAt;
    auto* when = new KitText(openAt ? QStringLiteral("Discussions open at ") + mock_time_text::dayMonthTime(*openAt)
                                    : QStringLiteral("Discussions will open once the moderators clear them."),
                             &mutedBody, scroll.body);
    when->setObjectName(QStringLiteral("openAt"));
    when->setAlignment(Qt::AlignCenter);
    scroll.column->addWidget(when);
    scroll.column->addStretch();
}

// Escape is consumed even when no navigator is found; other keys go to the base class, which lets
// them travel on to the parent.
void MockDiscussionsScreen::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        if (Navigator* nav = Navigator::of(this)) nav->maybePop();
        return;
    }
    QWidget::keyPressEvent(event);
}
