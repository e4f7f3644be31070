/*
 * Shows one tutor chat and passes what the student does to the shared DuzeriStore, whose signals
 * redraw the header and composer. The constructor builds the fixed frame; the first showEvent
 * looks up the store and the handoff registry, inserts the message list and opens the chat, or
 * first finds the one that belongs to a question. Typed text, follow-up taps and regeneration all
 * end in send(), which streams the reply through the store and then reloads the chat. Server calls
 * run as coroutines that hold the screen by QPointer and test it after each wait before touching
 * it, since the screen can close meanwhile.
 */
#include "app/modules/tutor/view/duzeri_chat_screen.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/tutor/store/duzeri_store.h"
#include "app/modules/tutor/tutor.h"
#include "app/modules/tutor/view/duzeri_action_router.h"
#include "app/modules/tutor/view/duzeri_bubble.h"
#include "app/modules/tutor/view/duzeri_message_list.h"
#include "app/modules/tutor/view/duzeri_usage_badge.h"
#include "app/modules/tutor/view/duzeri_flashcards_sheet.h"
#include "app/modules/tutor/view/duzeri_integration_helpers.h"
#include "app/services/engagement/analytics_service.h"
#include "app/services/handoff/handoff_registry.h"
#include "app/shell/navigator.h"
#include "app/widgets/border_line.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/keyboard_focus.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/kit_text_field.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/status_strip.h"
#include "app/widgets/kit_menu.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/sheet_parts.h"
#include "app/modules/tutor/view/duzeri_accent.h"
#include "app/widgets/styled_text.h"
#include <QKeyEvent>
#include <QPlainTextEdit>

// Builds only what needs no store. A screen made by forQuestion gets its question after this
// constructor has returned, so the choice between opening a chat and finding one waits for
// showEvent.
DuzeriChatScreen::DuzeriChatScreen(QString chatId, std::optional<DuzeriChat> initialChat, QWidget* parent)
    : QWidget(parent), chatId_(std::move(chatId)), initialChat_(std::move(initialChat)) {
    setObjectName(QStringLiteral("DuzeriChatScreen"));
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    content_ = new QWidget(this);
    // The stretches on both sides take room only once content_ has reached the maximum width set
    // in resizeEvent, which centres the column in a wide window.
    outer->addStretch();
    outer->addWidget(content_, 1);
    outer->addStretch();
    auto* column = new QVBoxLayout(content_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The order matters: showEvent later inserts the message list by index, counting on the header
    // and its border line being the first two items of this column.
    buildHeader(column);
    buildConversation(column);
    buildComposer(column);
}

// Both pointers are QPointers, so a registry or store that was never found, or was destroyed
// before the screen, is skipped.
DuzeriChatScreen::~DuzeriChatScreen() {
    if (handoff_) handoff_->pop(this);
    if (store_) store_->closeActiveChat();
}

// Offers nothing while chatId_ is empty, as it is for a question's screen until findQuestionChat
// has filled it in. The title comes from initialChat_; with none, or an empty one, the preview
// uses the general label.
std::optional<HandoffState> DuzeriChatScreen::buildHandoffState() const {
    if (chatId_.isEmpty()) return std::nullopt;
    const QString title = initialChat_ ? initialChat_->title : QString();
    return HandoffState{HandoffType::duzeriChat, Json{{"chat_id", chatId_.toStdString()}}, chatId_,
                        title.isEmpty() ? QStringLiteral("Duzeri AI chat") : QStringLiteral("Duzeri AI · ") + title};
}

// Starts with an empty chat id and no chat. The question must be set before the screen is first
// shown, because showEvent reads it once to choose its path.
DuzeriChatScreen* DuzeriChatScreen::forQuestion(Question question) {
    auto* screen = new DuzeriChatScreen(QString(), std::nullopt);
    screen->question_ = std::move(question);
    return screen;
}

// Requires question_ to be set; showEvent checks that before calling. On success the found chat
// takes the place of the constructor's arguments, so handoff, shownChat and the reload after a
// reply work from then on as for a chat opened by id.
void DuzeriChatScreen::findQuestionChat() {
    QPointer<DuzeriChatScreen> self(this);
    // A copy, so the coroutine does not depend on the screen's member while it waits.
    const Question q = *question_;
    startTask(QStringLiteral("tutor chat about a question"), [self, q]() -> QCoro::Task<void> {
        auto find = DuzeriIntegrationHelpers::findQuestionChat(self, q.examId, q.questionId, q.userExamId);
        const std::optional<DuzeriChat> chat = co_await std::move(find);
        // The screen may have been closed during the wait; then there is neither a header to
        // refresh nor a page to leave.
        if (!self) co_return;
        if (!chat) {
            if (Navigator* nav = Navigator::of(self)) nav->pop();
            co_return;
        }
        self->chatId_ = chat->id;
        self->initialChat_ = chat;
        self->refreshHeader();
    });
}

// Kinds not listed here, \"general\" included, fall through to the General label, so a new kind
// shows something sensible before it gets a label of its own.
QString DuzeriChatScreen::contextLabel(const QString& kind) {
    if (kind == QLatin1String("mcq")) return QStringLiteral("MCQ chat");
    if (kind == QLatin1String("mistake_debrief")) return QStringLiteral("🤔 Mistake debrief");
    if (kind == QLatin1String("roleplay")) return QStringLiteral("🎭 Patient roleplay");
    if (kind == QLatin1String("osce_viva")) return QStringLiteral("🩺 OSCE viva");
    if (kind == QLatin1String("topic_deep_dive")) return QStringLiteral("🔍 Deep dive");
    return QStringLiteral("General");
}

// A 600 or 800 pixel window gives its full width to the content; one of 1200 gives 900 and leaves
// 150 on each side.
int DuzeriChatScreen::contentWidth(int windowWidth) {
    return windowWidth >= kWideFrom ? std::min(windowWidth, kMaxContentWidth) : windowWidth;
}

void DuzeriChatScreen::buildHeader(QVBoxLayout* column) {
    auto* header = new QWidget(content_);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(Space::s8, Space::s8, Space::s8, Space::s8);
    row->setSpacing(Space::s8);
    auto* back = new IconButton(QStringLiteral("arrow_back"), [](const QObject* c) { return AppTokens::ink(c); }, QStringLiteral("Back"), header);
    back->setAccessibleName(QStringLiteral("Back"));
    connect(back, &IconButton::clicked, this, [this] {
        if (Navigator* nav = Navigator::of(this)) nav->pop();
    });
    row->addWidget(back);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    title_ = smallTitle(QStringLiteral("Duzeri AI"), header);
    // Keeps a long chat title on one line, so the header does not grow taller with it.
    title_->setSingleLine();
    title_->setProperty("textMayBeCut", true);
    subtitle_ = mutedCaption(QStringLiteral("General"), header);
    titles->addWidget(title_);
    titles->addWidget(subtitle_);
    row->addLayout(titles, 1);
    // Kept so that showEvent can put the usage badge at index 2, between the titles (1) and the
    // menu button (3); the badge needs the store, which is not known yet.
    headerRow_ = row;
    auto* menu = new IconButton(QStringLiteral("more_vert"), [](const QObject* c) { return AppTokens::ink(c); }, QStringLiteral("Chat actions"), header);
    menu->setAccessibleName(QStringLiteral("Chat actions"));
    connect(menu, &IconButton::clicked, this, &DuzeriChatScreen::openMenu);
    row->addWidget(menu);
    column->addWidget(header);
    column->addWidget(new BorderLine(content_));
    // Must come after title_ and subtitle_ exist, since it writes to both. With no store yet, it
    // shows initialChat_ or the default title.
    refreshHeader();
}

// Only remembers the column: the message list is built on the store, so showEvent creates it and
// inserts it above the composer.
void DuzeriChatScreen::buildConversation(QVBoxLayout* column) {
    conversationSlot_ = column;
}

void DuzeriChatScreen::buildComposer(QVBoxLayout* column) {
    // The input and the limit notice take turns; only the one shown takes room.
    auto* input = new QWidget(content_);
    // Kept so that refreshComposer can hide the whole input row at once, field and button
    // together.
    input_ = input;
    auto* row = new QHBoxLayout(input);
    row->setContentsMargins(Space::s12, Space::s8, Space::s12, Space::s12);
    row->setSpacing(Space::s8);
    field_ = new sheet_parts::NoteField(QStringLiteral("Type your message…"), 1, 5, input);
    field_->editor()->setAccessibleName(QStringLiteral("Message"));
    // A chat is there to be typed into: the keys go to the message box when it shows.
    KeyboardFocus::markMainControl(field_->editor());
    // Enter sends, as in any chat; Shift+Enter starts a new line of the same message.
    field_->editor()->installEventFilter(this);
    row->addWidget(field_, 1, Qt::AlignBottom);
    // Empty properties for now: icon, size, colour and tap action all depend on the store's state
    // and are filled in by refreshComposer.
    sendButton_ = new CustomButton(CustomButton::Props{}, input);
    row->addWidget(sendButton_, 0, Qt::AlignBottom);
    column->addWidget(input);
    column->addWidget(buildLimitNotice());
}

// Returns the outer frame rather than the box, because the frame carries the margins: hiding it
// frees their room too.
QWidget* DuzeriChatScreen::buildLimitNotice() {
    auto* limit = new RoundedBox([](const QObject* c) { return kit_color::at(AppTokens::danger(c), 0.08); },
                                 [](const QObject* c) { return kit_color::at(AppTokens::danger(c), 0.3); }, 12, content_);
    limit_ = limit;
    limit->setObjectName(QStringLiteral("duzeriLimitBox"));
    auto* row = new QHBoxLayout(limit);
    row->setContentsMargins(Space::s12, Space::s12, Space::s12, Space::s12);
    row->setSpacing(Space::s8);
    auto* icon = new KitIconView(QStringLiteral("error"), 20, [](const QObject* c) { return AppTokens::danger(c); }, limit);
    icon->setObjectName(QStringLiteral("duzeriLimitIcon"));
    row->addWidget(icon, 0, Qt::AlignTop);
    auto* notice = new KitText(
        QStringLiteral("You've used all your Duzeri AI messages today. Resets at midnight."),
        [](const QObject* c) { return AppTokens::base(c, 500, 13, AppTokens::danger(c)); }, limit);
    notice->setObjectName(QStringLiteral("duzeriLimitNotice"));
    row->addWidget(notice, 1);
    // The box sits where the composer was, with the composer's own margins around it.
    auto* frame = new QWidget(content_);
    auto* frameRow = new QHBoxLayout(frame);
    frameRow->setContentsMargins(Space::s12, Space::s8, Space::s12, Space::s12);
    frameRow->addWidget(limit);
    limitFrame_ = frame;
    // Hidden until refreshComposer finds no messages left, so the notice does not flash up before
    // the usage is known.
    frame->setVisible(false);
    return frame;
}

bool DuzeriChatScreen::eventFilter(QObject* watched, QEvent* event) {
    if (watched == field_->editor() && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Qt reports the main Enter key as Key_Return and the one on the number pad as Key_Enter;
        // both send.
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Only Shift is tested, so Enter with Ctrl, for example, sends as well.
        if (enter && !(key->modifiers() & Qt::ShiftModifier)) {
            submitField();
            // Returning true swallows the key; otherwise the editor would also insert a line break
            // into the field just cleared.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void DuzeriChatScreen::submitField() {
    if (!store_) return;
    // Checked before the field is cleared, so text is not lost when a reply is still streaming.
    if (store_->isStreaming()) return;
    const QString text = field_->text().trimmed();
    if (text.isEmpty()) return;
    // The text was already copied out above, so clearing the editor does not affect what is sent.
    field_->editor()->clear();
    send(text);
}

void DuzeriChatScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Qt calls showEvent each time the widget is shown again; without this guard a second showing
    // would register another handoff, insert a second list and badge and connect the signals
    // twice.
    if (started_) return;
    started_ = true;
    handoff_ = AppScope::find<HandoffRegistry>(this);
    if (handoff_) handoff_->push(this);
    startTask(QStringLiteral("tutor chat opened"), AnalyticsService::trackFeatureUsed(QStringLiteral("duzeri_chat_opened")));
    store_ = AppScope::find<DuzeriStore>(this);
    if (!store_) return;
    QPointer<DuzeriChatScreen> self(this);
    // The list asks for a message's actions through this callback. It holds the screen weakly and
    // hands back empty actions, which means nothing is offered, once the screen is gone.
    list_ = new DuzeriMessageList(store_, [self](int index, const DuzeriMessage& m) {
        return self ? self->actionsFor(index, m) : DuzeriBubble::Actions{};
    }, QStringLiteral("Start chatting"), DuzeriMessageList::Preparing::typingDots, content_);
    // Index 2 follows the header (0) and its border line (1) and pushes the composer down; the
    // stretch of 1 gives the list the spare height.
    conversationSlot_->insertWidget(2, list_, 1);
    headerRow_->insertWidget(2, new DuzeriUsageBadge(store_, true, content_));
    // Connected before the chat is opened, so changes the store announces while loading reach the
    // header and composer.
    connectStore();
    // A question's screen has no chat id yet, so it must not go on to openChat with an empty one.
    if (question_) return findQuestionChat();
    startTask(QStringLiteral("tutor chat opens"), store_->openChat(chatId_));
    // Gives the send button its first real look and action without waiting for a signal from the
    // store.
    refreshComposer();
}

void DuzeriChatScreen::connectStore() {
    connect(store_, &DuzeriStore::activeChatChanged, this, &DuzeriChatScreen::refreshHeader);
    connect(store_, &DuzeriStore::streamingChanged, this, &DuzeriChatScreen::refreshComposer);
    connect(store_, &DuzeriStore::usageChanged, this, &DuzeriChatScreen::refreshComposer);
}

// The store has one active chat, which may be a different one or not loaded yet. It is used only
// when its id matches this screen's; otherwise the chat given at the start stands in, which may be
// none.
std::optional<DuzeriChat> DuzeriChatScreen::shownChat() const {
    if (store_ && store_->activeChat() && store_->activeChat()->id == chatId_) return store_->activeChat();
    return initialChat_;
}

void DuzeriChatScreen::refreshHeader() {
    const std::optional<DuzeriChat> chat = shownChat();
    title_->setText(chat ? chat->title : QStringLiteral("Duzeri AI"));
    subtitle_->setText(contextLabel(chat ? chat->contextKind : QStringLiteral("general")));
}

// Builds the callbacks for one message as it is now. They capture values and a weak pointer to the
// screen, so they stay valid after the list changes; flags such as `saved` keep their value until
// the actions are built again.
DuzeriBubble::Actions DuzeriChatScreen::actionsFor(int index, const DuzeriMessage& m) {
    const bool streaming = store_ && store_->streamingMessageId() == m.id;
    // A message with a temporary id gets neither snippet nor flashcard action, since both requests
    // name the message by its id.
    const bool stored = !DuzeriStore::isTemporaryId(m.id);
    const bool last = store_ && index == store_->messages().size() - 1;
    DuzeriBubble::Actions actions;
    QPointer<DuzeriChatScreen> self(this);
    if (stored) {
        const QString id = m.id;
        const bool saved = m.savedSnippet;
        actions.saveSnippet = [self, id, saved] {
            if (!self || !self->store_) return;
            startTask(QStringLiteral("tutor snippet"), [self, id, saved]() -> QCoro::Task<void> {
                // Asks for the opposite of the state captured above: a message not yet saved sends
                // true, a saved one sends false.
                auto call = self->store_->toggleSnippet(id, !saved);
                const bool nowSaved = co_await std::move(call);
                // An unsaved message that comes back true shows the first toast, and one that
                // comes back false shows the failure. A saved message that comes back false was
                // removed as asked, so nothing is shown.
                if (self && nowSaved) self->toast(QStringLiteral("Saved to snippets"), 1000);
                // A save the server refused says so: staying silent would leave the student
                // believing the answer is among the snippets.
                else if (self && !saved) self->toast(QStringLiteral("Could not save the snippet"), 2000);
            });
        };
        const DuzeriMessage copy = m;
        actions.makeFlashcards = [self, copy] {
            if (self) self->makeFlashcards(copy);
        };
    }
    // Only the last reply, finished and not failed, may be asked again; a failed reply offers no
    // retry: the student asks again from the composer.
    const bool failed = m.error.has_value() && !m.error->isEmpty();
    if (last && m.role != QLatin1String("user") && !streaming && !failed)
        actions.regenerate = [self] {
            if (self) self->regenerateLast();
        };
    actions.followUp = [self](const QString& text) {
        if (!self) return;
        self->field_->setText(text);
        self->send(text);
    };
    return actions;
}

// Brings the composer in line with the store; it runs on first show and on each streaming or usage
// change. Exactly one of the input row and the limit notice is made visible.
void DuzeriChatScreen::refreshComposer() {
    if (!store_) return;
    const bool left = store_->usage().remaining > 0;
    input_->setVisible(left);
    limitFrame_->setVisible(!left);
    const bool streaming = store_->isStreaming();
    field_->editor()->setEnabled(!streaming);
    field_->editor()->setPlaceholderText(streaming ? QStringLiteral("Duzeri is replying…") : QStringLiteral("Type your message…"));
    // Built afresh each time, so nothing of the stop look carries over into the send look or the
    // other way round.
    CustomButton::Props p;
    p.icon = streaming ? QStringLiteral("stop") : QStringLiteral("send");
    p.height = 44;
    p.width = 44;
    p.radius = 22;
    if (streaming) p.backgroundColor = [](const QObject* c) { return AppTokens::danger(c); };
    else p.backgroundColor = [](const QObject* c) { return duzeriAccent(c); };
    p.textColor = kit_color::fixed(QColor(Qt::white));
    // Asks the store at the moment of the tap instead of using the `streaming` value above, so the
    // tap acts on the current state.
    p.onTap = [this] {
        if (store_ && store_->isStreaming()) return store_->abortStreaming();
        submitField();
    };
    sendButton_->setProps(p);
    sendButton_->setAccessibleName(streaming ? QStringLiteral("Stop") : QStringLiteral("Send"));
}

void DuzeriChatScreen::scrollToEnd() {
    if (list_) list_->scrollToEnd();
}

// Ignores blank text and does nothing without a store. The trimmed text and the images are copied
// into the coroutine, which matters for regenerateLast: it passes references into the store's own
// message list, and that list can change during sending.
void DuzeriChatScreen::send(const QString& text, const QStringList& images) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || !store_) return;
    startTask(QStringLiteral("tutor message sent"), AnalyticsService::trackFeatureUsed(QStringLiteral("duzeri_message_sent")));
    QPointer<DuzeriChatScreen> self(this);
    startTask(QStringLiteral("tutor send"), [self, trimmed, images]() -> QCoro::Task<void> {
        if (!self || !self->store_) co_return;
        auto sending = self->store_->sendMessageStreaming(trimmed, images);
        co_await std::move(sending);
        // The wait lasts as long as the sending does, and the student may have left by then.
        if (!self) co_return;
        self->scrollToEnd();
        // The stream carries the text only: the reply's follow-ups and action chips, stored with
        // it, come with the chat once more (unless another reply is already on its way).
        if (self->store_ && !self->store_->isStreaming() && self->store_->activeChat() && self->store_->activeChat()->id == self->chatId_)
            startTask(QStringLiteral("tutor chat after a reply"), self->store_->openChat(self->chatId_));
    });
}

// Searches backwards for the newest message of the student and sends its text and images again as
// a new message. With no such message nothing happens.
void DuzeriChatScreen::regenerateLast() {
    if (!store_) return;
    const QList<DuzeriMessage>& messages = store_->messages();
    for (auto it = messages.crbegin(); it != messages.crend(); ++it)
        if (it->role == QLatin1String("user")) return send(it->content, it->images);
}

void DuzeriChatScreen::toast(const QString& message, int ms) {
    startTask(QStringLiteral("tutor toast"), BottomToast::showSnackBar(this, message, AppTokens::ink2(this), ms));
}

void DuzeriChatScreen::openMenu() {
    // The menu's entries act on the loaded chat, so until the store has one the button does
    // nothing.
    if (!store_ || !store_->activeChat()) return;
    // A copy, because the menu runs its own event loop: the store's active chat may change or be
    // closed before an entry is picked.
    const DuzeriChat chat = *store_->activeChat();
    // Not the screen's child: the screen may be taken off the stack while the menu runs.
    KitMenu menu(this, false);
    menu.setAccessibleName(QStringLiteral("Chat actions"));
    QAction* pin = menu.addAction(QStringLiteral("Pin / unpin"));
    QAction* archive = menu.addAction(QStringLiteral("Archive"));
    QAction* rename = menu.addAction(QStringLiteral("Rename"));
    QAction* summarize = menu.addAction(QStringLiteral("Summarize"));
    QAction* exportMd = menu.addAction(QStringLiteral("Export markdown"));
    QAction* remove = menu.addAction(QStringLiteral("Delete chat"));
    QPointer<DuzeriChatScreen> self(this);
    QAction* picked = menu.exec(mapToGlobal(QPoint(width() - Space::s16, Space::s24 * 2)));
    // The screen can be destroyed while the menu is open, so members may be read only after this
    // check.
    if (!self) return;
    // Held separately from the screen, so that a request under way can outlive it and still notice
    // when the store itself is gone.
    QPointer<DuzeriStore> store(store_);
    // A menu closed without a choice gives a null action, which matches none of the branches.
    if (picked == pin || picked == archive) {
        const bool isArchive = picked == archive;
        startTask(QStringLiteral("tutor chat patch"), [self, store, chat, isArchive]() -> QCoro::Task<void> {
            // The values sent are the opposite of the copied chat's: a pinned chat sends false for
            // pinned. The other fields are passed as nullopt, so each entry names just the one it
            // changes.
            if (!store) co_return;
            auto call = isArchive ? store->patchChat(chat.id, !chat.archived, std::nullopt, std::nullopt)
                                  : store->patchChat(chat.id, std::nullopt, !chat.pinned, std::nullopt);
            const bool ok = co_await std::move(call);
            if (!self) co_return;
            // A change the server refused says so, and a refused archive keeps the chat open:
            // closing it as if archived would report the failure as success.
            if (!ok) co_return self->toast(isArchive ? QStringLiteral("Could not archive the chat") : QStringLiteral("Could not pin the chat"), 3000);
            // Archiving and unarchiving both leave the screen; pinning stays on it and shows no
            // message on success.
            if (isArchive) {
                if (Navigator* nav = Navigator::of(self)) nav->pop();
            }
        });
    } else if (picked == rename) {
        startTask(QStringLiteral("tutor chat rename"), duzeriRenameChat(this, chat));
    } else if (picked == summarize) {
        toast(QStringLiteral("Summarizing chat…"), 4000);
        // A refused request says so: confirming a summary the server never made would report a
        // failure as success. A request that never got an answer shows nothing beyond the first
        // message.
        startTask(QStringLiteral("tutor chat summary"), [self, store, chat]() -> QCoro::Task<void> {
            if (!store) co_return;
            std::optional<Json> summary;
            try {
                auto call = store->service().summarizeChat(chat.id);
                summary = co_await std::move(call);
            } catch (const std::exception&) {
                co_return;
            }
            // The request does not depend on the screen; only the message about its result does.
            if (self) self->toast(summary ? QStringLiteral("Summary saved") : QStringLiteral("Could not summarize the chat"), 4000);
        });
    } else if (picked == exportMd) {
        startTask(QStringLiteral("tutor chat export"), [self, store, chat]() -> QCoro::Task<void> {
            if (!store) co_return;
            std::optional<QString> markdown;
            try {
                auto call = store->service().exportChat(chat.id);
                markdown = co_await std::move(call);
            } catch (const std::exception&) {
                co_return;
            }
            if (!self) co_return;
            // A refused export leaves the clipboard as it was: copying the empty text would
            // throw away what the student had there.
            if (!markdown) co_return self->toast(QStringLiteral("Could not export the chat"), 4000);
            QGuiApplication::clipboard()->setText(*markdown);
            self->toast(QStringLiteral("Markdown copied to clipboard"), 4000);
        });
    } else if (picked == remove) {
        startTask(QStringLiteral("tutor chat delete"), duzeriDeleteChat(this, chat));
    }
}

// Runs the request in the background and opens the sheet over this screen when the cards arrive.
// If the screen has closed by then, the cards are dropped without a message.
void DuzeriChatScreen::makeFlashcards(const DuzeriMessage& message) {
    toast(QStringLiteral("Generating flashcards…"), 2000);
    QPointer<DuzeriChatScreen> self(this);
    QPointer<DuzeriStore> store(store_);
    // Only the id is captured, by value, because the message reference may not last until the
    // reply comes.
    startTask(QStringLiteral("tutor flashcards"), [self, store, id = message.id]() -> QCoro::Task<void> {
        if (!store) co_return;
        try {
            auto call = store->service().generateFlashcards(id);
            const QList<DuzeriFlashcard> cards = co_await std::move(call);
            if (!self) co_return;
            auto sheet = DuzeriFlashcardsSheet::open(self, cards);
            co_await std::move(sheet);
        } catch (const std::exception& e) {
            if (self) self->toast(QStringLiteral("Flashcard generation failed: ") + QString::fromUtf8(e.what()), 4000);
        }
    });
}

void DuzeriChatScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Recomputed at each resize, since the allowed width follows the window; the layout's side
    // stretches then take what is left over.
    content_->setMaximumWidth(contentWidth(width()));
}

// Fills the whole widget and not just the content column, so the margins beside it in a wide
// window have the same surface colour.
void DuzeriChatScreen::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), AppTokens::surface(this));
}
