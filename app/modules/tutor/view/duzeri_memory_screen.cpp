/*
 * Builds the tutor's memory page and keeps it in step with the store. The constructor lays out
 * fixed slots and controls but knows no data; the first show finds the store, connects its two
 * change signals to refresh and starts the loads. From then on data flows one way: a tap sends an
 * update to the store, and refresh redraws the totals, topics, tones and switches from what the
 * store holds. The notes stand apart, filled once after the memory load and after that changed by
 * typing. Work that waits on the store runs in tasks that hold guarded pointers, as the screen may
 * close before the answer comes.
 */
#include "app/modules/tutor/view/duzeri_memory_screen.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/kit_icon.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/tutor/store/duzeri_store.h"
#include "app/modules/tutor/tutor.h"
#include "app/modules/tutor/view/duzeri_title_bar.h"
#include "app/shell/navigator.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_switch.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/status_strip.h"
#include "app/widgets/chip_flow_layout.h"
#include "app/modules/tutor/view/duzeri_accent.h"
#include "app/widgets/styled_text.h"
#include "app/helpers/wording.h"

namespace {

// Compared with QString::size(), so it counts UTF-16 units: an emoji outside the basic plane uses
// up two of the 2000.
constexpr int kDuzeriNotesMax = 2000;

// The chosen pill is white on solid accent, the others accent on an 8% tint of it. The radius is
// half the height, which gives the round ends; change the two together.
CustomButton* duzeriMemoryPill(const QString& text, bool selected, std::function<void()> onTap, QWidget* parent) {
    CustomButton::Props p;
    p.text = text;
    p.height = 32;
    p.radius = 16;
    p.fontSize = 12;
    if (selected) {
        p.backgroundColor = &duzeriAccent;
        p.textColor = [](const QObject*) { return QColor(Qt::white); };
    } else {
        p.backgroundColor = [](const QObject* c) { return kit_color::at(duzeriAccent(c), 0.08); };
        p.textColor = &duzeriAccent;
    }
    p.onTap = std::move(onTap);
    auto* b = new CustomButton(p, parent);
    b->setAccessibleName(text);
    // Maximum keeps a pill at its text's width, so a row with room to spare does not stretch it.
    b->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return b;
}

// What the student keeps getting wrong, in the weakness colour: a warning sign, the topic (and
// its subtopic in brackets) and a small badge with the number of mistakes.
CustomButton* duzeriWeakTopicChip(const DuzeriWeakTopic& t, std::function<void()> onTap, QWidget* parent) {
    const QString text = DuzeriMemoryScreen::weakTopicLabel(t);
    auto* inside = new QWidget;
    auto* row = new QHBoxLayout(inside);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(Space::s6);
    row->addWidget(new KitIconView(QStringLiteral("warning_amber"), 16, &AppTokens::warning, inside));
    auto* label = new KitText(text, [](const QObject* c) { return AppTokens::base(c, 600, 12, AppTokens::warning(c)); }, inside);
    label->setSingleLine();
    row->addWidget(label);
    auto* badge = new RoundedBox(&AppTokens::warning, {}, 8, inside);
    badge->setObjectName(QStringLiteral("duzeriMistakeBadge"));
    auto* badgeRow = new QHBoxLayout(badge);
    badgeRow->setContentsMargins(Space::s6, 0, Space::s6, 0);
    auto* count = new KitText(QString::number(t.mistakeCount), [](const QObject* c) { return AppTokens::base(c, 700, 11, QColor(Qt::white)); }, badge);
    count->setSingleLine();
    badgeRow->addWidget(count);
    row->addWidget(badge);
    CustomButton::Props p;
    p.child = inside;
    p.height = 34;
    p.radius = 17;
    p.outlined = true;
    // The chip's width is fixed from its content's size hint, so this has to come after the label
    // and the badge are in the row; measured earlier, the chip would be too narrow for them.
    p.width = inside->sizeHint().width() + 2 * Space::s12;
    p.borderColor = [](const QObject* c) { return kit_color::at(AppTokens::warning(c), 0.4); };
    p.backgroundColor = [](const QObject* c) { return kit_color::at(AppTokens::warning(c), 0.08); };
    p.onTap = std::move(onTap);
    auto* chip = new CustomButton(p, parent);
    chip->setObjectName(QStringLiteral("duzeriWeakTopic"));
    chip->setAccessibleName(text);
    // The badge shows a bare number, so the description spells out what is counted for a screen
    // reader.
    chip->setAccessibleDescription(Wording::count(t.mistakeCount, QStringLiteral("mistake")));
    chip->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return chip;
}

}  // namespace

// Topic "Biliary" with subtopic "Stones" gives "Biliary (Stones)"; an empty subtopic gives just
// "Biliary". The brackets around the choice are needed, because + binds tighter than ?: and would
// otherwise join the topic into the condition.
QString DuzeriMemoryScreen::weakTopicLabel(const DuzeriWeakTopic& t) {
    return t.topic + (t.subtopic.isEmpty() ? QString() : QStringLiteral(" (") + t.subtopic + QLatin1Char(')'));
}

// Topic "Biliary" with subtopic "Stones" gives "Walk me through Biliary — Stones end-to-end.";
// without a subtopic the dash goes too.
QString DuzeriMemoryScreen::deepDiveMessage(const DuzeriWeakTopic& t) {
    return QStringLiteral("Walk me through ") + t.topic + (t.subtopic.isEmpty() ? QString() : QStringLiteral(" — ") + t.subtopic) +
           QStringLiteral(" end-to-end.");
}

DuzeriMemoryScreen::DuzeriMemoryScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("DuzeriMemoryScreen"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    QHBoxLayout* bar = duzeriTitleBar(this, QStringLiteral("Memory & Settings"), outer);
    CustomButton::Props sp;
    sp.text = QStringLiteral("Save");
    sp.height = 32;
    sp.textColor = &duzeriAccent;
    sp.onTap = [this] { saveNotes(); };
    save_ = new CustomButton(sp, this);
    save_->setAccessibleName(QStringLiteral("Save notes"));
    // Stays hidden until the notes are edited; the text handler below shows it and a successful
    // save hides it again.
    save_->setVisible(false);
    bar->addWidget(save_);
    PageScroll page = PageScroll::make(this, QMargins(Space::s16, Space::s8, Space::s16, Space::s16), Space::s12);
    outer->addWidget(page.area, 1);
    // On a wide window the list keeps to 720 in the middle.
    page.area->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    content_ = page.body;
    QVBoxLayout* column = page.column;
    // Empty here and filled by refresh, like topics_ and tones_ below. Adding the three layouts
    // now fixes their places between the titles, so refresh can empty and refill each one without
    // disturbing the order of the page.
    totals_ = new QHBoxLayout;
    column->addLayout(totals_);
    column->addWidget(smallTitle(QStringLiteral("🎯 Topics you struggle with"), content_));
    topics_ = new QVBoxLayout;
    column->addLayout(topics_);
    column->addWidget(smallTitle(QStringLiteral("⚙️ Preferences"), content_));
    column->addWidget(new KitText(QStringLiteral("Reply tone"), [](const QObject* c) { return AppTokens::body(c); }, content_));
    tones_ = new QHBoxLayout;
    column->addLayout(tones_);
    const QStringList labels{QStringLiteral("Show 📖 Reference section"), QStringLiteral("Show 💎 exam pearls"), QStringLiteral("Show 🎯 examiner view")};
    // The position in this list is the switch's identity: the handler's i == 0, 1, 2 and the
    // switches_[0] to [2] in refresh follow the same order. A new or moved label needs all three
    // places changed.
    for (int i = 0; i < labels.size(); ++i) {
        auto* row = new QHBoxLayout;
        row->addWidget(new KitText(labels[i], [](const QObject* c) { return AppTokens::body(c); }, content_), 1);
        auto* sw = new KitSwitch(content_);
        sw->setAccessibleName(labels[i]);
        connect(sw, &KitSwitch::clicked, this, [this, i](bool on) {
            if (!store_) return;
            // Starts from a copy of all the stored preferences, since savePreferences sends the
            // whole set: a tap on the second switch changes showPearls and carries the tone and
            // the other two along as they were.
            DuzeriPreferences p = store_->memory().preferences;
            if (i == 0) p.showReferenceSection = on;
            if (i == 1) p.showPearls = on;
            if (i == 2) p.showExaminerView = on;
            // The switch shows the server's answer, not the tap.
            switches_[i]->setChecked(!on);
            savePreferences(p);
        });
        switches_.append(sw);
        row->addWidget(sw);
        column->addLayout(row);
    }
    column->addWidget(smallTitle(QStringLiteral("📝 Notes (Duzeri sees these as context)"), content_));
    notes_ = new sheet_parts::NoteField(QStringLiteral("e.g., \"Currently rotating in HPB. Exam in 6 weeks. Focus on cholangitis pathophys.\""), 3, 6, content_);
    notes_->editor()->setAccessibleName(QStringLiteral("Notes for Duzeri"));
    // The handler uses counter_, which is created only further down, so the constructor must not
    // put text into the notes before that.
    connect(notes_->editor(), &QPlainTextEdit::textChanged, this, [this] {
        // A paste that brings the text to 2050 is cut to the first 2000. Setting the text changes
        // it again and re-enters this handler, which ends there because 2000 is no longer over the
        // limit. The cursor then goes to the end, so typing carries on after the kept text.
        if (notes_->text().size() > kDuzeriNotesMax) {
            notes_->setText(notes_->text().left(kDuzeriNotesMax));
            notes_->editor()->moveCursor(QTextCursor::End);
        }
        counter_->setText(QStringLiteral("%1/%2").arg(notes_->text().size()).arg(kDuzeriNotesMax));
        // Text put in by the load is still trimmed and counted above, but it is no edit of the
        // student's and must not bring up Save.
        if (loadingNotes_) return;
        dirty_ = true;
        save_->setVisible(true);
    });
    column->addWidget(notes_);
    counter_ = new KitText(QStringLiteral("0/%1").arg(kDuzeriNotesMax), [](const QObject* c) { return AppTokens::caption(c); }, content_);
    counter_->setObjectName(QStringLiteral("duzeriNotesCounter"));
    counter_->setAlignment(Qt::AlignRight);
    column->addWidget(counter_);
    column->addStretch();
}

void DuzeriMemoryScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A widget can be shown many times. Without this guard each show would connect the signals
    // again, so one change would redraw several times, and the reload would put the stored notes
    // over what is being typed.
    if (started_) return;
    started_ = true;
    store_ = AppScope::find<DuzeriStore>(this);
    if (!store_) return;
    connect(store_, &DuzeriStore::memoryChanged, this, &DuzeriMemoryScreen::refresh);
    connect(store_, &DuzeriStore::chatsChanged, this, &DuzeriMemoryScreen::refresh);
    // Draws what the store already holds, so the page is not blank while the loads below run.
    refresh();
    // The chat list is loaded too because the "Chats" total falls back on its size.
    startTask(QStringLiteral("tutor memory chats"), store_->loadChats(true));
    QPointer<DuzeriMemoryScreen> self(this);
    startTask(QStringLiteral("tutor memory loads"), [self]() -> QCoro::Task<void> {
        if (!self || !self->store_) co_return;
        auto load = self->store_->loadMemory();
        co_await std::move(load);
        // Checked again after the wait: the screen or the store may have gone in the meantime, and
        // the guarded pointers are then null.
        if (!self || !self->store_) co_return;
        self->loadingNotes_ = true;
        self->notes_->setText(self->store_->memory().notes);
        self->loadingNotes_ = false;
    });
}

// Runs on either store signal, so it can come at any moment and any number of times; each slot is
// emptied before it is refilled, or the tiles, chips and pills would pile up. It leaves the notes
// alone on purpose: a change signal that arrives while the student types must not replace the
// text.
void DuzeriMemoryScreen::refresh() {
    if (!store_) return;
    const DuzeriMemory& m = store_->memory();
    clearLayout(totals_);
    // A total below 1 gives way to the number of chats in the store: with a total of 0 and 4 chats
    // loaded the tile says 4, with a total of 12 it says 12.
    const qint64 chats = m.totalChats < 1 ? store_->chats().size() : m.totalChats;
    for (const auto& [value, label] : QList<QPair<qint64, QString>>{{chats, QStringLiteral("Chats")}, {m.totalDebriefs, QStringLiteral("Debriefs")},
                                                                    {m.totalFlashcardsGenerated, QStringLiteral("Flashcards")}}) {
        auto* tile = new QWidget(content_);
        auto* col = new QVBoxLayout(tile);
        auto* number = new KitText(QString::number(value), [](const QObject* c) { return AppTokens::titleLg(c); }, tile);
        number->setAlignment(Qt::AlignCenter);
        auto* caption = new KitText(label, [](const QObject* c) { return AppTokens::caption(c); }, tile);
        caption->setAlignment(Qt::AlignCenter);
        col->addWidget(number);
        col->addWidget(caption);
        totals_->addWidget(tile, 1);
    }
    clearLayout(topics_);
    if (m.weakTopics.isEmpty())
        topics_->addWidget(new KitText(QStringLiteral("No weak topics tracked yet. Duzeri auto-records these when you use mistake debriefs."),
                                       [](const QObject* c) { return AppTokens::caption(c); }, content_));
    if (!m.weakTopics.isEmpty()) {
        auto* holder = new QWidget(content_);
        auto* flow = new ChipFlowLayout(holder, Space::s8);
        for (const DuzeriWeakTopic& t : m.weakTopics) {
            // The tap handler keeps its own copy of the topic, so it does not depend on the
            // store's list, which may change while the chip is on screen.
            const DuzeriWeakTopic topic = t;
            flow->addWidget(duzeriWeakTopicChip(t, [this, topic] { startDeepDive(topic); }, holder));
        }
        topics_->addWidget(holder);
    }
    clearLayout(tones_);
    // The first of each pair is the value kept in the preferences and compared with them, the
    // second is only shown. A stored tone that matches none of the three leaves every pill
    // unselected.
    for (const auto& [wire, label] : QList<QPair<QString, QString>>{{QStringLiteral("concise"), QStringLiteral("Concise")},
                                                                    {QStringLiteral("detailed"), QStringLiteral("Detailed")},
                                                                    {QStringLiteral("mnemonic-heavy"), QStringLiteral("Mnemonic-heavy")}}) {
        const QString tone = wire;
        tones_->addWidget(duzeriMemoryPill(label, m.preferences.tone == wire, [this, tone] {
            if (!store_) return;
            DuzeriPreferences p = store_->memory().preferences;
            p.tone = tone;
            savePreferences(p);
        }, content_));
    }
    // Takes up the spare width, which keeps the pills together at the left.
    tones_->addStretch();
    switches_[0]->setChecked(m.preferences.showReferenceSection);
    switches_[1]->setChecked(m.preferences.showPearls);
    switches_[2]->setChecked(m.preferences.showExaminerView);
}

// Starts the toast as a task of its own, so callers go on without waiting for it to disappear.
void DuzeriMemoryScreen::say(const QString& message, int ms) {
    startTask(QStringLiteral("tutor memory message"), BottomToast::showSnackBar(this, message, AppTokens::ink2(this), ms));
}

void DuzeriMemoryScreen::savePreferences(DuzeriPreferences preferences) {
    QPointer<DuzeriMemoryScreen> self(this);
    // The task holds the store itself instead of reaching it through the screen, so a change made
    // just before leaving is still sent; only the failure message needs the screen. The empty
    // first argument of the update means that no notes go with the preferences.
    QPointer<DuzeriStore> store(store_);
    startTask(QStringLiteral("tutor memory preferences"), [self, store, preferences]() -> QCoro::Task<void> {
        if (!store) co_return;
        auto call = store->updateMemory(std::nullopt, preferences);
        const bool ok = co_await std::move(call);
        if (self && !ok) self->say(QStringLiteral("Could not save your preferences"), 3000);
    });
}

void DuzeriMemoryScreen::saveNotes() {
    QPointer<DuzeriMemoryScreen> self(this);
    QPointer<DuzeriStore> store(store_);
    // Read at the tap, before the task starts, so what is sent is the text as it stood then.
    const QString notes = notes_->text();
    startTask(QStringLiteral("tutor memory notes"), [self, store, notes]() -> QCoro::Task<void> {
        if (!store) co_return;
        auto call = store->updateMemory(notes, std::nullopt);
        const bool ok = co_await std::move(call);
        if (!self) co_return;
        // A refused save keeps the notes as typed, still to be saved.
        if (!ok) co_return self->say(QStringLiteral("Could not save your notes"), 3000);
        self->dirty_ = false;
        self->save_->setVisible(false);
        self->say(QStringLiteral("Saved"), 1000);
    });
}

void DuzeriMemoryScreen::startDeepDive(const DuzeriWeakTopic& topic) {
    QPointer<DuzeriMemoryScreen> self(this);
    QPointer<DuzeriStore> store(store_);
    // The topic is captured by value: the reference belongs to the tapped chip's handler, and
    // refresh may replace that chip while the chat is being made.
    startTask(QStringLiteral("tutor memory deep dive"), [self, store, topic]() -> QCoro::Task<void> {
        if (!store) co_return;
        DuzeriNewChat request;
        request.contextKind = QStringLiteral("topic_deep_dive");
        request.topicName = topic.topic;
        request.firstMessage = deepDiveMessage(topic);
        auto start = store->startChat(request);
        const std::optional<DuzeriChat> chat = co_await std::move(start);
        // Opens the chat only if one came back and this screen still exists, so a student who has
        // left is not pulled into it. The route gets the whole chat beside its id.
        if (self && chat)
            kit_host::openRoute(self, tutor::kChatRoute,
                                QVariantMap{{QStringLiteral("chat_id"), chat->id}, {QStringLiteral("initial_chat"), QVariant::fromValue(*chat)}});
    });
}

void DuzeriMemoryScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // At 900 wide the list is capped at 720 and the scroll area's alignment centres it; at 759 the
    // cap is lifted and the list may use the full width. Lifting it matters when a wide window is
    // made narrow and wide again, as the last maximum set stays in force.
    content_->setMaximumWidth(width() >= kWideWindow ? kMaxListWidth : QWIDGETSIZE_MAX);
}

void DuzeriMemoryScreen::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The colour is looked up at each paint, not stored, so a repaint after a theme change uses
    // the new one.
    p.fillRect(rect(), AppTokens::scaffold(this));
}
