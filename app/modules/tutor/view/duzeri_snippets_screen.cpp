/*
 * Shows the store's saved replies as a column of cards. The constructor lays out only the title
 * bar and the scrolling page; the first show finds the store, connects to its change signal, draws
 * what it already holds and starts a load. From then on each snippetsChanged runs refresh(), which
 * rebuilds the whole column from the store's list.
 */
#include "app/modules/tutor/view/duzeri_snippets_screen.h"

#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/tutor/store/duzeri_store.h"
#include "app/modules/tutor/view/duzeri_bubble.h"
#include "app/modules/tutor/view/duzeri_title_bar.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/sheet_parts.h"

DuzeriSnippetsScreen::DuzeriSnippetsScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("DuzeriSnippetsScreen"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    duzeriTitleBar(this, QStringLiteral("Saved Snippets"), outer);
    PageScroll page = PageScroll::make(this, QMargins(Space::s16, Space::s8, Space::s16, Space::s16), Space::s12);
    outer->addWidget(page.area, 1);
    list_ = page.column;
    // On a wide window the cards keep to a readable column in the middle.
    sheet_parts::keepCentred(page.body, kMaxListWidth);
}

void DuzeriSnippetsScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A page can be shown many times. Without this check each show would add another connection,
    // and one change would then rebuild the list several times over.
    if (started_) return;
    started_ = true;
    store_ = AppScope::find<DuzeriStore>(this);
    if (!store_) return;
    // Connected before the load starts, so a change signalled during the load already reaches
    // refresh().
    connect(store_, &DuzeriStore::snippetsChanged, this, &DuzeriSnippetsScreen::refresh);
    // Draws the snippets the store has now, without waiting for the load; if it has none, the
    // empty message shows meanwhile.
    refresh();
    startTask(QStringLiteral("tutor snippets load"), store_->loadSnippets());
}

void DuzeriSnippetsScreen::refresh() {
    // Each call starts from a cleared column; otherwise the new cards would be added below the old
    // ones.
    clearLayout(list_);
    // The pointer turns null by itself if the store is destroyed, and the column is then left
    // empty.
    if (!store_) return;
    QWidget* body = list_->parentWidget();
    if (store_->snippets().isEmpty()) {
        auto* icon = new KitIconView(QStringLiteral("bookmark_border"), 56, [](const QObject* c) { return AppTokens::muted(c); }, body);
        icon->setObjectName(QStringLiteral("duzeriSnippetsEmptyIcon"));
        auto* title = new KitText(QStringLiteral("No saved snippets yet"), [](const QObject* c) { return AppTokens::titleSm(c); }, body);
        title->setAlignment(Qt::AlignCenter);
        auto* line = new KitText(QStringLiteral("Tap the bookmark icon on any Duzeri reply to save it for later."), [](const QObject* c) { return AppTokens::caption(c); }, body);
        line->setAlignment(Qt::AlignCenter);
        // This stretch and the one after the text share the spare height, which centres the
        // message vertically.
        list_->addStretch();
        list_->addWidget(icon, 0, Qt::AlignHCenter);
        list_->addWidget(title);
        list_->addWidget(line);
        list_->addStretch();
        return;
    }
    // Cards follow the order of the store's list; nothing is sorted here.
    for (const DuzeriMessage& m : store_->snippets()) {
        auto* card = new RoundedBox([](const QObject* c) { return kit_color::at(AppTokens::surface2(c), 0.3); },
                                    [](const QObject* c) { return kit_color::at(AppTokens::accent(c), 0.2); }, 12, body);
        card->setObjectName(QStringLiteral("duzeriSnippetCard"));
        auto* inside = new QVBoxLayout(card);
        inside->setContentsMargins(Space::s4, Space::s4, Space::s4, Space::s4);
        inside->addWidget(new DuzeriBubble(m, false, {}, card));
        list_->addWidget(card);
    }
    // Takes up the spare height, so that a few cards stay together at the top.
    list_->addStretch();
}

void DuzeriSnippetsScreen::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The colour is looked up at every paint, so a repaint picks up a changed theme.
    p.fillRect(rect(), AppTokens::scaffold(this));
}
