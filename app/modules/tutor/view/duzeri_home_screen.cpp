/*
 * Runs the tutor's front page: a header, a search field that opens on demand, a body with two
 * pages and the message composer, all in one centred column. The constructor only builds widgets;
 * the first show event finds the store in the app's scope, and from then on the store's signals
 * drive the redraws of prompts, chats and body. The body shows the start list or, while the store
 * has an active chat, its thread. busy_ keeps a second send from starting while one runs.
 * Coroutines that touch the screen after a server call hold a QPointer to it, since it may be gone
 * by then.
 */
#include "app/widgets/reading_order.h"
#include "app/modules/tutor/view/duzeri_home_screen.h"

#include <algorithm>

#include <QApplication>
#include <QHBoxLayout>
#include <QLoggingCategory>
#include <QLineEdit>
#include <QMenu>
#include <utility>
#include <QPainter>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/clock.h"
#include "app/helpers/spacing.h"
#include "app/modules/tutor/store/duzeri_home_rules.h"
#include "app/modules/tutor/store/duzeri_store.h"
#include "app/modules/tutor/tutor.h"
#include "app/modules/tutor/view/duzeri_chat_screen.h"
#include "app/modules/tutor/view/duzeri_composer.h"
#include "app/modules/tutor/view/duzeri_history_drawer.h"
#include "app/modules/tutor/view/duzeri_inline_thread.h"
#include "app/modules/tutor/view/duzeri_message_list.h"
#include "app/modules/tutor/view/duzeri_search_sheet.h"
#include "app/modules/tutor/view/duzeri_usage_badge.h"
#include "app/services/account/student_exam.h"
#include "app/services/session/sign_in_session.h"
#include "app/shell/session_end_notice.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/keyboard_focus.h"
#include "app/modules/tutor/view/duzeri_chat_tile.h"
#include "app/widgets/chip_flow_layout.h"
#include "app/widgets/shared_views/app_refresh.h"
#include "app/services/adaptive/adaptive_duzeri.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/kit_text_field.h"
#include "app/widgets/page_scroll.h"
#include <cmath>
#include "app/helpers/responsive_helper.h"
#include "app/widgets/reading_order_tab.h"
#include "app/widgets/screen_tour.h"
#include "app/widgets/shared_views/tutorial_prompt.h"
#include "app/widgets/status_strip.h"
#include "app/widgets/kit_menu.h"
#include "app/widgets/styled_text.h"

Q_LOGGING_CATEGORY(lcDuzeriHome, "pelskora.tutor.home")

namespace {

// The widest the start list grows inside the column: wide windows get room for two columns of
// chips.
int duzeriHomeListWidth(int windowWidth) { return windowWidth >= 760 ? 1100 : 720; }

// The header, the body and the composer share one column, as wide as the app's content column
// for this window (a phone-sized window sets no limit).
int duzeriHomeColumnWidth(const QObject* context) {
    const double most = ResponsiveHelper::contentMaxWidth(context);
    // The limit may be infinite, and an infinite double has no int value; QWIDGETSIZE_MAX is Qt's
    // own "no limit".
    return std::isfinite(most) ? int(most) : QWIDGETSIZE_MAX;
}

// The tap carries the whole prompt in onTap, apart from the label, so what is sent does not depend
// on how much of the text the chip can show.
CustomButton* duzeriPromptChip(const QString& text, std::function<void()> onTap, QWidget* parent) {
    CustomButton::Props p;
    p.text = text;
    p.height = 36;
    p.radius = 18;
    p.fontSize = 13;
    p.outlined = true;
    p.textAlign = Qt::AlignLeft | Qt::AlignVCenter;
    p.backgroundColor = [](const QObject* c) { return kit_color::at(AppTokens::accent(c), 0.06); };
    p.borderColor = [](const QObject* c) { return kit_color::at(AppTokens::accent(c), 0.25); };
    p.textColor = [](const QObject* c) { return AppTokens::accent(c); };
    p.onTap = std::move(onTap);
    auto* b = new CustomButton(p, parent);
    b->setAccessibleName(text);
    b->setProperty("textMayBeCut", true);
    return b;
}

// One tour for all home screens, built on first use. The keys name the steps: the constructor and
// buildHeader() pass the same ones to mark(), so a key changed here has to change there.
const ScreenTour& duzeriHomeTour() {
    static const ScreenTour tour(QStringLiteral("duzeri_home"), 1,
                                 {{QStringLiteral("logo"), QStringLiteral("Duzeri AI"),
                                   QStringLiteral("Your NEET SS surgical tutor — chat anytime, switch modes mid-conversation, recall your past chats from the history drawer.")},
                                  {QStringLiteral("modes"), QStringLiteral("Pick a mode"),
                                   QStringLiteral("Like switching models in ChatGPT — General chat, Mnemonic, Diagram (renders Mermaid charts), Roleplay, OSCE viva, or Topic deep-dive. Tap one and start typing.")},
                                  {QStringLiteral("composer"), QStringLiteral("Type your question"),
                                   QStringLiteral("The send button takes your colour from the active mode. Press Enter or tap to send — your reply streams in like Claude or ChatGPT.")},
                                  {QStringLiteral("history"), QStringLiteral("Chat history"),
                                   QStringLiteral("Every past Duzeri chat lives here, bucketed by Today / Yesterday / Past 7 days. Tap any to pick up where you left off.")},
                                  {QStringLiteral("menu"), QStringLiteral("Memory & saved snippets"),
                                   QStringLiteral("Save important answers, manage Duzeri's memory of your weak topics, and tune the reply tone — concise, detailed, or mnemonic-heavy.")}});
    return tour;
}

}  // namespace

const QStringList& DuzeriHomeScreen::builtInPrompts() {
    static const QStringList prompts{QStringLiteral("Explain shock — types and management"),
                                     QStringLiteral("Make a mnemonic for branches of the celiac trunk"),
                                     QStringLiteral("Walk me through obstructive jaundice end-to-end"),
                                     QStringLiteral("High-yield NEET SS topics in upper GI")};
    return prompts;
}

QStringList DuzeriHomeScreen::shownSuggestions(const QStringList& server, int tierCount) {
    // With nothing from the server all four built-in prompts are shown, whatever tierCount says.
    if (server.isEmpty()) return builtInPrompts();
    // mid() takes a negative length as "to the end", hence the floor: of six prompts a count of 3
    // shows three, and -1 shows none instead of all six.
    return server.mid(0, std::max(0, tierCount));
}

// Only builds the widgets. The store is looked up from the screen's place in the app, so what
// needs it (the thread, the usage badge, the signals) waits for showEvent().
DuzeriHomeScreen::DuzeriHomeScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("DuzeriHomeScreen"));
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    content_ = new QWidget(this);
    content_->setObjectName(QStringLiteral("duzeriHomeColumn"));
    outer->addStretch();
    outer->addWidget(content_, 1);
    outer->addStretch();
    auto* column = new QVBoxLayout(content_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    buildHeader(column);
    search_ = new KitTextField(QStringLiteral("Search across all your chats…"), content_);
    search_->lineEdit()->setAccessibleName(QStringLiteral("Search chats"));
    search_->lineEdit()->setMaxLength(200);
    search_->setContentsMargins(Space::s16, 0, Space::s16, Space::s8);
    search_->setVisible(false);
    connect(search_->lineEdit(), &QLineEdit::returnPressed, this, &DuzeriHomeScreen::submitSearch);
    column->addWidget(search_);
    body_ = new QStackedWidget(content_);
    column->addWidget(body_, 1);
    buildStartList();
    composer_ = new DuzeriComposer([this](const QString& text) { sendWithMode(text); }, content_);
    composer_->keepDrafts(QStringLiteral("tutor_home"));
    column->addWidget(composer_);
    // The home is there to be asked: the keys go to the message box, uncovered or shown.
    KeyboardFocus::markMainControl(composer_->editor());
    duzeriHomeTour().mark(QStringLiteral("modes"), composer_->modesRow());
    duzeriHomeTour().mark(QStringLiteral("composer"), composer_->field());
}

void DuzeriHomeScreen::buildHeader(QVBoxLayout* column) {
    auto* header = new QWidget(content_);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(Space::s16, Space::s12, Space::s8, Space::s8);
    row->setSpacing(Space::s8);
    auto* logo = new sheet_parts::IconBadge(QStringLiteral("auto_awesome"), [](const QObject*) { return QColor(Qt::white); },
                                            [](const QObject* c) { return AppTokens::accent(c); }, 36, 20, 10, header);
    logo->setObjectName(QStringLiteral("duzeriLogo"));
    logo->setGradientEnd([](const QObject* c) { return kit_color::at(AppTokens::accent(c), 0.7); });
    row->addWidget(logo);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(0);
    titles->addWidget(new KitText(QStringLiteral("Duzeri AI"), [](const QObject* c) { return AppTokens::titleMd(c); }, header));
    // The line names the student's own exam (known once the screen is in the app's scope).
    tutorLine_ = new KitText(duzeri_home_rules::tutorLine(QString()), [](const QObject* c) { return AppTokens::caption(c); }, header);
    tutorLine_->setObjectName(QStringLiteral("duzeriTutorLine"));
    titles->addWidget(tutorLine_);
    row->addLayout(titles, 1);
    // Kept because the usage badge is put into this row later, once the store is known.
    headerRow_ = row;
    // Appends a button to the row and connects it, so the order of the calls below is the order on
    // screen.
    const auto iconButton = [this, header, row](const QString& icon, const QString& name, void (DuzeriHomeScreen::*act)()) {
        auto* b = new IconButton(icon, [](const QObject* c) { return AppTokens::ink(c); }, name, header);
        b->setAccessibleName(name);
        connect(b, &IconButton::clicked, this, act);
        row->addWidget(b);
        return b;
    };
    duzeriHomeTour().mark(QStringLiteral("logo"), logo);
    duzeriHomeTour().mark(QStringLiteral("history"), iconButton(QStringLiteral("history"), QStringLiteral("Chat history"), &DuzeriHomeScreen::showHistory));
    iconButton(QStringLiteral("search"), QStringLiteral("Search chats"), &DuzeriHomeScreen::toggleSearch);
    // orderForKeys() starts the Tab order of the page from this last header button.
    menu_ = iconButton(QStringLiteral("more_vert"), QStringLiteral("Memory and snippets"), &DuzeriHomeScreen::openMenu);
    duzeriHomeTour().mark(QStringLiteral("menu"), menu_);
    column->addWidget(header);
}

void DuzeriHomeScreen::buildStartList() {
    auto* start = new QWidget(body_);
    auto* outer = new QHBoxLayout(start);
    outer->setContentsMargins(0, 0, 0, 0);
    PageScroll page = PageScroll::make(start, QMargins(Space::s16, Space::s8, Space::s16, Space::s16), Space::s8);
    // The start list is pulled down to refresh even when it is shorter than the window.
    auto* pull = new AppRefresh([this] { return refreshAll(); }, page.area, start);
    pull->setObjectName(QStringLiteral("duzeriHomePull"));
    startList_ = pull;
    outer->addStretch();
    outer->addWidget(pull, 1);
    outer->addStretch();
    QVBoxLayout* column = page.column;
    // Heading and chips share one widget, so that refreshPrompts() can hide both with a single
    // call when there are no personal prompts.
    forYouSection_ = new QWidget(page.body);
    auto* forYouColumn = new QVBoxLayout(forYouSection_);
    forYouColumn->setContentsMargins(0, 0, 0, Space::s8);
    forYouColumn->setSpacing(Space::s6);
    forYouColumn->addWidget(smallTitle(QStringLiteral("🎯 For you"), forYouSection_));
    auto* forYouChips = new QWidget(forYouSection_);
    forYou_ = new ChipFlowLayout(forYouChips, Space::s6);
    forYouColumn->addWidget(forYouChips);
    column->addWidget(forYouSection_);
    column->addWidget(smallTitle(QStringLiteral("💡 Suggested prompts"), page.body));
    auto* suggestedChips = new QWidget(page.body);
    suggestedChips->setObjectName(QStringLiteral("duzeriSuggested"));
    suggested_ = new ChipFlowLayout(suggestedChips, Space::s6);
    column->addWidget(suggestedChips);
    column->addSpacing(Space::s8);
    column->addWidget(smallTitle(QStringLiteral("💬 Recent chats"), page.body));
    chats_ = new QVBoxLayout;
    chats_->setSpacing(Space::s6);
    column->addLayout(chats_);
    column->addStretch();
    // Added first, so this is page 0; refreshBody() picks pages by number and expects the thread
    // at 1.
    body_->addWidget(start);
}

void DuzeriHomeScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Qt sends a show event each time the screen comes back; connecting and building twice would
    // give double refreshes and a second thread page.
    if (started_) return;
    started_ = true;
    if (StudentExam* exam = AppScope::find<StudentExam>(this)) {
        const auto showExam = [this, exam = QPointer<StudentExam>(exam)] {
            if (exam) tutorLine_->setText(duzeri_home_rules::tutorLine(exam->name()));
        };
        connect(exam, &StudentExam::changed, this, showExam);
        // The signal reports later changes only, so the name known now is set by hand.
        showExam();
    }
    store_ = AppScope::find<DuzeriStore>(this);
    if (!store_) return;
    // Position 2 comes after the logo (0) and the titles (1), so the badge stands before the
    // history button.
    headerRow_->insertWidget(2, new DuzeriUsageBadge(store_, false, content_));
    thread_ = new DuzeriInlineThread(store_, [this] { startNewChat(); }, body_);
    body_->addWidget(thread_);
    // Connected before the loads below are started, so that no answer of theirs goes unseen.
    connect(store_, &DuzeriStore::quickPromptsChanged, this, &DuzeriHomeScreen::refreshPrompts);
    connect(store_, &DuzeriStore::chatsChanged, this, &DuzeriHomeScreen::refreshChats);
    connect(store_, &DuzeriStore::loadingChatsChanged, this, &DuzeriHomeScreen::refreshChats);
    connect(store_, &DuzeriStore::activeChatChanged, this, &DuzeriHomeScreen::refreshBody);
    refreshPrompts();
    refreshChats();
    refreshBody();
    startTask(QStringLiteral("tutor home tour"), offerTour());
    startTask(QStringLiteral("tutor home usage"), store_->refreshUsage());
    startTask(QStringLiteral("tutor home chats"), store_->loadChats());
    startTask(QStringLiteral("tutor home prompts"), store_->loadQuickPrompts());
    // A chat left waiting in pendingChat_ can start only now that there is a store.
    if (pendingChat_) startTask(QStringLiteral("tutor home context chat"), startPendingChat());
}

QCoro::Task<void> DuzeriHomeScreen::startPendingChat() {
    QPointer<DuzeriHomeScreen> self(this);
    // Taken out and emptied in one step, so it starts once. The value is read without a test:
    // showEvent() calls this only when there is one.
    const DuzeriNewChat chat = *std::exchange(pendingChat_, std::nullopt);
    setBusy(true);
    try {
        auto start = store_->startChat(chat);
        co_await std::move(start);
    } catch (const std::exception&) {
        // The home stays on its start list; the student can start a chat there.
    }
    // Reached after success and after a caught failure alike, so the composer is released either
    // way.
    if (self) self->setBusy(false);
}

// After a pause, the tour is offered until the student declines it for good.
QCoro::Task<void> DuzeriHomeScreen::offerTour() {
    QPointer<DuzeriHomeScreen> self(this);
    auto pause = Clock::sleep(900);
    co_await pause;
    // After 900 ms the student may have left for another page; the question is asked only over a
    // home still on show.
    if (!self || !self->isVisible()) co_return;
    auto ask = maybePromptForTutorial(self, QStringLiteral("duzeri_home"), QStringLiteral("Take a quick tour of Duzeri?"),
                                      QStringLiteral("20 seconds. Mode picker, composer, chat history, and settings."));
    const bool yes = co_await std::move(ask);
    if (!yes || !self) co_return;
    if (!duzeriHomeTour().start(self)) qCDebug(lcDuzeriHome).noquote() << "[walkthrough] duzeri tour failed: nothing to show";
}

void DuzeriHomeScreen::refreshBody() {
    const bool open = store_ && store_->activeChat();
    // Until showEvent() has found a store there is no thread page, and the start list stays.
    body_->setCurrentIndex(open && thread_ ? 1 : 0);
    // Back on the start list, the chats may have changed while the thread was open.
    if (!open && store_) startTask(QStringLiteral("tutor home chats again"), store_->loadChats());
}

void DuzeriHomeScreen::refreshPrompts() {
    clearLayout(forYou_);
    clearLayout(suggested_);
    if (!store_) return;
    const DuzeriQuickPrompts& prompts = store_->quickPrompts();
    forYouSection_->setVisible(!prompts.personal.isEmpty());
    for (const QString& prompt : prompts.personal)
        forYou_->addWidget(duzeriPromptChip(prompt, [this, prompt] { startGeneralChat(prompt); }, forYou_->parentWidget()));
    for (const QString& prompt : shownSuggestions(prompts.suggested, AdaptiveDuzeri::suggestedQuestionsCount()))
        suggested_->addWidget(duzeriPromptChip(prompt, [this, prompt] { startGeneralChat(prompt); }, suggested_->parentWidget()));
    // New chips join the end of the window's Tab chain, so the page is put in order again after
    // each rebuild.
    orderForKeys();
}

void DuzeriHomeScreen::orderForKeys() {
    // Each call returns the widget the next part has to follow, which links menu button, search
    // field, body, chat tiles and composer into one chain in that order.
    QWidget* previous = reading_order::chainAfter(menu_, search_);
    previous = reading_order::chainAfter(previous, body_);
    // The chat tiles belong to the screen, not to the start list they are drawn in.
    for (int i = 0; i < chats_->count(); ++i)
        if (QWidget* tile = chats_->itemAt(i)->widget()) previous = reading_order::chainAfter(previous, tile);
    reading_order::chainAfter(previous, composer_);
}

void DuzeriHomeScreen::refreshChats() {
    clearLayout(chats_);
    if (!store_) return;
    // The spinner stands in only for an empty list. A reload with chats at hand leaves them on
    // show.
    if (store_->isLoadingChats() && store_->chats().isEmpty()) {
        chats_->addWidget(new KitSpinner(24, 3, [](const QObject* c) { return AppTokens::accent(c); }, this), 0, Qt::AlignLeft);
        return;
    }
    // One time for the whole pass, so all tiles measure their age from the same moment. Near
    // duplicates are then left out of what is shown here.
    const QDateTime now = Clock::now();
    const QList<DuzeriChat> chats = duzeri_home_rules::withoutNearDuplicates(store_->chats(), now);
    if (chats.isEmpty()) {
        chats_->addWidget(new KitText(QStringLiteral("No chats yet — start one above ↑"), [](const QObject* c) { return AppTokens::caption(c); }, this));
        return;
    }
    // Only the first tile is built as the latest, going by the order of the list and not by a date
    // compared here.
    bool latest = true;
    for (const DuzeriChat& chat : chats) {
        const QString id = chat.id;
        chats_->addWidget(new DuzeriChatTile(chat, latest, now, [this, id] { openChatInline(id); }, this));
        latest = false;
    }
    orderForKeys();
}

QCoro::Task<void> DuzeriHomeScreen::refreshAll() {
    QPointer<DuzeriStore> store = store_;
    if (!store) co_return;
    // The three tasks run side by side, because a QCoro task starts as soon as it is made, and are
    // awaited afterwards: loads of 1, 2 and 3 seconds take about 3 together, not 6. This task ends
    // with the last of them.
    auto usage = store->refreshUsage();
    auto chats = store->loadChats();
    auto prompts = store->loadQuickPrompts();
    co_await std::move(usage);
    co_await std::move(chats);
    co_await std::move(prompts);
}

// The chat tiles and the history drawer both open chats this way, in the page's own body and not
// on a route.
void DuzeriHomeScreen::openChatInline(const QString& chatId) {
    if (!store_) return;
    QPointer<DuzeriHomeScreen> self(this);
    startTask(QStringLiteral("tutor home opens a chat"), [self, chatId]() -> QCoro::Task<void> {
        if (!self || !self->store_) co_return;
        auto open = self->store_->openChat(chatId);
        co_await std::move(open);
        // Only after openChat() has finished is there a thread whose end can be aimed at.
        if (self) self->scrollToBottom();
    });
}

void DuzeriHomeScreen::setBusy(bool busy) {
    // The flag stops a second start from the chips or the composer; the composer's own state
    // follows it, so the two are set together here.
    busy_ = busy;
    composer_->setBusy(busy);
}

void DuzeriHomeScreen::say(const QString& message, int ms) {
    startTask(QStringLiteral("tutor home message"), BottomToast::showSnackBar(this, message, AppTokens::ink2(this), ms));
}

// The path of the prompt chips: the chat opens on its own route, while a message typed in the
// composer goes on in this page.
void DuzeriHomeScreen::startGeneralChat(const QString& text) {
    if (busy_ || text.trimmed().isEmpty() || !store_) return;
    setBusy(true);
    QPointer<DuzeriHomeScreen> self(this);
    startTask(QStringLiteral("tutor home starts a chat"), [self, text]() -> QCoro::Task<void> {
        if (!self || !self->store_) co_return;
        DuzeriNewChat request;
        request.firstMessage = text;
        auto start = self->store_->startChat(request);
        const std::optional<DuzeriChat> chat = co_await std::move(start);
        if (!self) co_return;
        self->setBusy(false);
        if (chat)
            kit_host::openRoute(self, tutor::kChatRoute,
                                QVariantMap{{QStringLiteral("chat_id"), chat->id}, {QStringLiteral("initial_chat"), QVariant::fromValue(*chat)}});
    });
}

// Three ways to send: into the open chat, as a new role-play, or as a new chat of the picked kind.
// While the screen lives, each ends in either forgetSent() or giveBack() on the composer, which so
// learns what became of the text.
void DuzeriHomeScreen::sendWithMode(const QString& raw) {
    const QString text = raw.trimmed();
    if (busy_ || text.isEmpty() || !store_) return;
    setBusy(true);
    // Read before the first wait: a picker changed while the reply is on its way does not alter
    // this send.
    const QString mode = composer_->mode();
    const QString role = composer_->role();
    const QString difficulty = composer_->difficulty();
    QPointer<DuzeriHomeScreen> self(this);
    startTask(QStringLiteral("tutor home sends"), [self, text, mode, role, difficulty]() -> QCoro::Task<void> {
        if (!self || !self->store_) co_return;
        QPointer<DuzeriStore> store(self->store_);
        try {
            // The open chat wins over the picker: the mode, role and difficulty read above are not
            // used on this path.
            if (store->activeChat()) {
                // No stop button here: a reply that stalls ends by itself and frees the composer.
                auto send = store->sendMessageStreaming(text, {}, DuzeriStore::kSilentReplyLimitMs);
                co_await std::move(send);
                // The server refused the question for an ended sign-in: it is the student's again.
                if (self && SignInSession::instance().hasEnded()) self->keepUnsent(text);
                else if (self) self->composer_->forgetSent();
            } else if (mode == QLatin1String("roleplay")) {
                // The chosen role and difficulty reach the tutor: a role-play starts through its
                // own call, with the typed text as the scenario.
                auto start = store->startRoleplay(difficulty, role, text);
                // No chat in the result means the start failed without an exception, and the text
                // goes back to the student.
                const std::optional<DuzeriChat> chat = co_await std::move(start);
                if (self && !chat) self->keepUnsent(text);
                if (self && chat) self->composer_->forgetSent();
            } else {
                DuzeriNewChat request;
                request.contextKind = duzeri_home_rules::contextKindOf(mode);
                request.firstMessage = text;
                auto start = store->startChat(request);
                const std::optional<DuzeriChat> chat = co_await std::move(start);
                if (self && !chat) self->keepUnsent(text);
                if (self && chat) self->composer_->forgetSent();
            }
        } catch (const std::exception& e) {
            // The error's own text is shown here, unlike the plain message of keepUnsent(), and
            // the typed text is given back in the same way.
            if (self) {
                self->say(QStringLiteral("Send failed: ") + QString::fromUtf8(e.what()), 4000);
                self->composer_->giveBack(text);
            }
        }
        if (!self) co_return;
        // All three ways and a caught exception meet here, so the composer is not left locked
        // after a failed send.
        self->setBusy(false);
        self->scrollToBottom();
    });
}

// The message just sent (or the chat just made the body) is laid out only once the event loop
// has handled the layout requests it posted: aimed now, the glide would stop short of it.
void DuzeriHomeScreen::scrollToBottom() {
    QPointer<DuzeriHomeScreen> self(this);
    // Queued on the screen itself, so Qt drops the call if the screen is destroyed first; thread_
    // is null until a store was found.
    QMetaObject::invokeMethod(this, [self] {
        if (self && self->thread_) self->thread_->list()->scrollToEnd(DuzeriMessageList::kOpenGlideMs);
    }, Qt::QueuedConnection);
}

// The question did not reach the tutor: the student is told, and the text is not lost. A send
// the server refused for an ended sign-in did reach it: that is what the student is told.
void DuzeriHomeScreen::keepUnsent(const QString& text) {
    say(SignInSession::instance().hasEnded() ? SessionEndNotice::kMessage : QStringLiteral("Couldn't reach Duzeri — try again."), 4000);
    composer_->giveBack(text);
}

void DuzeriHomeScreen::startNewChat() {
    // The page itself is not switched here: that is left to refreshBody(), which listens for
    // activeChatChanged.
    if (store_) store_->closeActiveChat();
    composer_->setMode(QStringLiteral("general"));
    // A send waiting for the reply that was just left is over for the composer.
    setBusy(false);
}

void DuzeriHomeScreen::showHistory() {
    QPointer<DuzeriHomeScreen> self(this);
    // The drawer has closed by the time the id arrives, so the chat opens on an uncovered page;
    // self guards against a home that went meanwhile.
    startTask(QStringLiteral("tutor history"), DuzeriHistoryDrawer::show(this, [self](const QString& id) {
        if (self) self->openChatInline(id);
    }));
}

void DuzeriHomeScreen::toggleSearch() {
    // Hiding the field keeps what was typed, so opening it again brings the last query back.
    search_->setVisible(!search_->isVisible());
    if (search_->isVisible()) search_->lineEdit()->setFocus();
}

void DuzeriHomeScreen::submitSearch() {
    // The server gets the trimmed query, the sheet the text as typed; blanks alone start no
    // search.
    const QString typed = search_->text();
    const QString query = typed.trimmed();
    if (query.isEmpty() || !store_) return;
    QPointer<DuzeriHomeScreen> self(this);
    QPointer<DuzeriStore> store(store_);
    startTask(QStringLiteral("tutor search"), [self, store, typed, query]() -> QCoro::Task<void> {
        if (!store) co_return;
        auto call = store->service().searchChats(query);
        const QList<Json> hits = co_await std::move(call);
        if (!self) co_return;
        auto sheet = DuzeriSearchSheet::show(self, typed, hits);
        co_await std::move(sheet);
    });
}

void DuzeriHomeScreen::openMenu() {
    // Not the screen's child: the screen may be taken off the stack while the menu runs.
    KitMenu menu(this, false);
    QAction* snippets = menu.addAction(QStringLiteral("Saved snippets"));
    QAction* memory = menu.addAction(QStringLiteral("Memory & settings"));
    QPointer<DuzeriHomeScreen> self(this);
    // exec() runs its own event loop until the menu closes, and the screen can be deleted in that
    // time: hence the check before the screen is used again.
    QAction* picked = menu.exec(mapToGlobal(QPoint(width() - Space::s16, Space::s24 * 2)));
    if (!self) return;
    // A menu closed without a choice gives null, which matches neither action.
    if (picked == snippets) kit_host::openRoute(this, QStringLiteral("duzeriSnippets"));
    if (picked == memory) kit_host::openRoute(this, QStringLiteral("duzeriMemory"));
}

void DuzeriHomeScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int column = std::min(width(), duzeriHomeColumnWidth(this));
    content_->setMaximumWidth(column);
    // Measured on the whole screen, not on the column: at 760 and more the list may grow to 1100,
    // but no further than the column around it.
    startList_->setMaximumWidth(duzeriHomeListWidth(width()));
    // The column is centred by margins of its own, laid out at once: its height follows its width
    // (the composer's pills wrap), and a row laid out before the limit changed kept it at the left.
    const int left = (width() - column) / 2;
    // The right margin is what is left over, so an odd pixel is not lost: a width of 1001 and a
    // column of 800 give 100 and 101.
    layout()->setContentsMargins(left, 0, width() - column - left, 0);
    layout()->activate();
}

// An answer's controls (its copy and bookmark, its action chips, its follow-ups) are made as it
// streams in, long after the page was put in order: Qt puts them at the end of the window's Tab
// chain, where no Tab from the page reaches them. Inside the page, Tab and Shift+Tab follow it
// as it reads; past its first or last stop, the window (the shell's bar) says what comes next.
bool DuzeriHomeScreen::focusNextPrevChild(bool next) {
    // Going forward the edge is the last stop, going back the first; there the key goes to QWidget
    // and so out of the page.
    if (QApplication::focusWidget() == ReadingOrderTab::edgeStop(this, !next)) return QWidget::focusNextPrevChild(next);
    return ReadingOrderTab::move(this, next) || QWidget::focusNextPrevChild(next);
}

void DuzeriHomeScreen::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The whole screen is filled, so the margins beside the centred column have the same ground.
    p.fillRect(rect(), AppTokens::scaffold(this));
}
