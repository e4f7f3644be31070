#include "app/modules/tutor/view/duzeri_home_screen.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/tutor/store/duzeri_store.h"
#include "app/modules/tutor/tutor.h"
#include "app/modules/tutor/view/duzeri_chat_screen.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/kit_text_field.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/bottom_toast.h"

namespace {

CustomButton* duzeriHomeRow(const QString& text, const QString& icon, std::function<void()> onTap, QWidget* parent) {
    CustomButton::Props p;
    p.text = text;
    p.icon = icon;
    p.outlined = true;
    p.height = 44;
    p.textAlign = Qt::AlignLeft | Qt::AlignVCenter;
    p.textColor = [](const QObject* c) { return AppTokens::ink(c); };
    p.onTap = std::move(onTap);
    auto* b = new CustomButton(p, parent);
    b->setAccessibleName(text);
    b->setProperty("textMayBeCut", true);
    return b;
}

}  // namespace

DuzeriHomeScreen::DuzeriHomeScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("DuzeriHomeScreen"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    PageScroll page = PageScroll::make(this, QMargins(Space::s16, Space::s16, Space::s16, Space::s16), Space::s12);
    outer->addWidget(page.area);
    QVBoxLayout* column = page.column;
    column->addWidget(new KitText(QStringLiteral("Vidir Tutor"), [](const QObject* c) { return AppTokens::titleLg(c); }, page.body));
    column->addWidget(new KitText(QStringLiteral("Ask Duzeri anything about your preparation."), [](const QObject* c) { return AppTokens::body(c); }, page.body));
    auto* row = new QHBoxLayout;
    field_ = new KitTextField(QStringLiteral("Ask Duzeri…"), page.body);
    field_->lineEdit()->setAccessibleName(QStringLiteral("New chat message"));
    field_->lineEdit()->setMaxLength(8000);
    row->addWidget(field_, 1);
    CustomButton::Props p;
    p.text = QStringLiteral("Ask");
    p.icon = QStringLiteral("send");
    p.height = 44;
    p.backgroundColor = [](const QObject* c) { return AppTokens::accent(c); };
    p.textColor = [](const QObject* c) { return AppTokens::onAccent(c); };
    p.onTap = [this] { startWith(field_->text()); };
    auto* ask = new CustomButton(p, page.body);
    ask->setAccessibleName(QStringLiteral("Ask"));
    row->addWidget(ask);
    column->addLayout(row);
    connect(field_->lineEdit(), &QLineEdit::returnPressed, this, [this] { startWith(field_->text()); });
    column->addWidget(new KitText(QStringLiteral("Try asking"), [](const QObject* c) { return AppTokens::titleSm(c); }, page.body));
    prompts_ = new QVBoxLayout;
    prompts_->setSpacing(Space::s8);
    column->addLayout(prompts_);
    column->addWidget(new KitText(QStringLiteral("Recent chats"), [](const QObject* c) { return AppTokens::titleSm(c); }, page.body));
    chats_ = new QVBoxLayout;
    chats_->setSpacing(Space::s8);
    column->addLayout(chats_);
    column->addStretch();
}

void DuzeriHomeScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (started_) return;
    started_ = true;
    store_ = AppScope::find<DuzeriStore>(this);
    if (!store_) return;
    connect(store_, &DuzeriStore::quickPromptsChanged, this, &DuzeriHomeScreen::refreshPrompts);
    connect(store_, &DuzeriStore::chatsChanged, this, &DuzeriHomeScreen::refreshChats);
    connect(store_, &DuzeriStore::loadingChatsChanged, this, &DuzeriHomeScreen::refreshChats);
    refreshPrompts();
    refreshChats();
    startTask(QStringLiteral("tutor home prompts"), store_->loadQuickPrompts());
    startTask(QStringLiteral("tutor home chats"), store_->loadChats(true));
    startTask(QStringLiteral("tutor home usage"), store_->refreshUsage());
}

void DuzeriHomeScreen::refreshPrompts() {
    clearLayout(prompts_);
    if (!store_) return;
    QStringList prompts = store_->quickPrompts().personal + store_->quickPrompts().suggested;
    for (const QString& prompt : prompts.mid(0, 6))
        prompts_->addWidget(duzeriHomeRow(prompt, QStringLiteral("auto_awesome"), [this, prompt] { startWith(prompt); }, this));
}

void DuzeriHomeScreen::refreshChats() {
    clearLayout(chats_);
    if (!store_) return;
    if (store_->chats().isEmpty()) {
        const QString text = store_->isLoadingChats() ? QStringLiteral("Loading your chats…") : QStringLiteral("No chats yet. Ask your first question above.");
        chats_->addWidget(new KitText(text, [](const QObject* c) { return AppTokens::caption(c); }, this));
        return;
    }
    for (const DuzeriChat& chat : store_->chats().mid(0, 12)) {
        const QString label = chat.title + QStringLiteral(" · ") + DuzeriChatScreen::contextLabel(chat.contextKind);
        QVariantMap args{{QStringLiteral("chat_id"), chat.id}, {QStringLiteral("initial_chat"), QVariant::fromValue(chat)}};
        chats_->addWidget(duzeriHomeRow(label, chat.pinned ? QStringLiteral("push_pin") : QStringLiteral("chat_bubble_outline"),
                                        [this, args] { kit_host::openRoute(this, QStringLiteral("duzeriChat"), args); }, this));
    }
}

void DuzeriHomeScreen::startWith(const QString& raw) {
    const QString text = raw.trimmed();
    if (text.isEmpty() || !store_ || starting_) return;
    starting_ = true;
    QPointer<DuzeriHomeScreen> self(this);
    startTask(QStringLiteral("tutor home starts a chat"), [self, text]() -> QCoro::Task<void> {
        if (!self || !self->store_) co_return;
        DuzeriNewChat request;
        request.firstMessage = text;
        auto start = self->store_->startChat(request);
        const std::optional<DuzeriChat> chat = co_await std::move(start);
        if (!self) co_return;
        self->starting_ = false;
        if (!chat) {
            startTask(QStringLiteral("tutor home toast"),
                      BottomToast::showSnackBar(self, QStringLiteral("Could not start a chat. Try again."), AppTokens::ink2(self), 3000));
            co_return;
        }
        self->field_->lineEdit()->clear();
        kit_host::openRoute(self, QStringLiteral("duzeriChat"),
                            QVariantMap{{QStringLiteral("chat_id"), chat->id}, {QStringLiteral("initial_chat"), QVariant::fromValue(*chat)}});
    });
}

void DuzeriHomeScreen::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), AppTokens::scaffold(this));
}
