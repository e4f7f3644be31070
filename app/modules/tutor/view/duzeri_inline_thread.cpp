/*
 * Shows the store's active chat in the tutor home: a header row with the title and a "New chat"
 * pill above the message list. The list works from the store itself and calls back here for the
 * actions each bubble may offer, while this widget follows activeChatChanged only to renew the
 * title. The store is held through a QPointer, so once it is gone the title falls back and the
 * snippet action does nothing.
 */
#include "app/modules/tutor/view/duzeri_inline_thread.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/tutor/store/duzeri_store.h"
#include "app/modules/tutor/view/duzeri_message_list.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/kit_text.h"

DuzeriInlineThread::DuzeriInlineThread(DuzeriStore* store, std::function<void()> onNewChat, QWidget* parent)
    : QWidget(parent), store_(store) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* header = new QHBoxLayout;
    header->setContentsMargins(Space::s16, Space::s8, Space::s16, Space::s4);
    title_ = new KitText(QString(), [](const QObject* c) { return AppTokens::titleSm(c); }, this);
    title_->setSingleLine();
    title_->setProperty("textMayBeCut", true);
    header->addWidget(title_, 1);
    CustomButton::Props p;
    p.text = QStringLiteral("New chat");
    p.icon = QStringLiteral("add");
    p.height = 32;
    p.radius = 16;
    p.fontSize = 12;
    p.outlined = true;
    p.textColor = [](const QObject* c) { return AppTokens::accent(c); };
    p.onTap = std::move(onNewChat);
    auto* newChat = new CustomButton(p, this);
    newChat->setAccessibleName(QStringLiteral("New chat"));
    // Maximum caps the pill at its size hint, so spare width goes to the title, which has stretch
    // 1.
    newChat->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    header->addWidget(newChat);
    column->addLayout(header);
    // The actions below run long after this constructor, possibly once the thread is destroyed, so
    // they capture a pointer that turns null instead of a bare this.
    QPointer<DuzeriInlineThread> self(this);
    list_ = new DuzeriMessageList(
        store_,
        // Here a chat is read and continued from the home's composer: a bubble offers saving a
        // confirmed reply as a snippet and nothing else (no flashcards, no regenerate or retry;
        // a failed question is asked again from the composer).
        [self](int, const DuzeriMessage& m) {
            DuzeriBubble::Actions actions;
            // A message under a temporary id gets an empty set of actions, as the toggle is
            // addressed by message id.
            if (DuzeriStore::isTemporaryId(m.id)) return actions;
            const QString id = m.id;
            // Fixed when the actions are built: with saved false the tap asks for true and a true
            // result shows the toast; with saved true it asks for false, and a false result ends
            // silently.
            const bool saved = m.savedSnippet;
            actions.saveSnippet = [self, id, saved] {
                if (!self || !self->store_) return;
                startTask(QStringLiteral("tutor inline snippet"), [self, id, saved]() -> QCoro::Task<void> {
                    auto call = self->store_->toggleSnippet(id, !saved);
                    const bool nowSaved = co_await std::move(call);
                    // Checked again because the thread may have been destroyed while the call was
                    // awaited.
                    if (!self || !nowSaved) co_return;
                    auto shown = BottomToast::showSnackBar(self, QStringLiteral("Saved to snippets"), AppTokens::ink2(self), 1000);
                    co_await std::move(shown);
                });
            };
            return actions;
        },
        QString(), DuzeriMessageList::Preparing::thinking, this);
    column->addWidget(list_, 1);
    if (store_) connect(store_, &DuzeriStore::activeChatChanged, this, &DuzeriInlineThread::refreshTitle);
    // The signal reports only later changes, so a chat already open needs this first call.
    refreshTitle();
}

// A missing store, no open chat and an untitled chat all show "New chat".
void DuzeriInlineThread::refreshTitle() {
    const bool open = store_ && store_->activeChat();
    const QString title = open ? store_->activeChat()->title : QString();
    title_->setText(title.isEmpty() ? QStringLiteral("New chat") : title);
}
