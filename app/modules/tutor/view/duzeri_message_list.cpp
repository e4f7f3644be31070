/*
 * Mirrors the store's messages by position: the bubble at index i shows message i. Three of the
 * store's signals run a full refresh, which trims surplus bubbles from the tail, updates the rest
 * in place and adds those that are lacking, while messageChanged updates a single bubble. Both
 * paths end in a delayed glide to the bottom when the last message is touched. One column holds
 * the placeholder or the bubbles first, then the thinking row and a stretch, and insertion by
 * index relies on that order.
 */
#include "app/modules/tutor/view/duzeri_message_list.h"

#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/tutor/store/duzeri_store.h"
#include "app/modules/tutor/view/duzeri_accent.h"
#include "app/modules/tutor/view/duzeri_thinking_row.h"
#include "app/modules/tutor/view/duzeri_typing_indicator.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/page_scroll.h"

DuzeriMessageList::DuzeriMessageList(DuzeriStore* store, ActionsFor actionsFor, QString emptyText, Preparing preparing, QWidget* parent)
    : QWidget(parent), store_(store), actionsFor_(std::move(actionsFor)), emptyText_(std::move(emptyText)) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    PageScroll page = PageScroll::make(this, QMargins(Space::s16, Space::s12, Space::s16, Space::s12), Space::s12);
    scroll_ = page.area;
    body_ = page.body;
    column_ = page.column;
    if (preparing == Preparing::typingDots) {
        thinking_ = new DuzeriTypingIndicator(body_);
        column_->addWidget(thinking_, 0, Qt::AlignLeft);
    } else {
        thinking_ = new DuzeriThinkingRow(body_);
        column_->addWidget(thinking_);
    }
    // The stretch takes the spare height below the thinking row, so a short chat stays at the top.
    column_->addStretch();
    outer->addWidget(scroll_);
    if (store_) {
        connect(store_, &DuzeriStore::messagesChanged, this, &DuzeriMessageList::refresh);
        connect(store_, &DuzeriStore::openingChatChanged, this, &DuzeriMessageList::refresh);
        connect(store_, &DuzeriStore::streamingChanged, this, &DuzeriMessageList::refresh);
        connect(store_, &DuzeriStore::messageChanged, this, &DuzeriMessageList::refreshMessage);
    }
    // Shows what the store already holds, since the signals report only later changes; without a
    // store it returns at once.
    refresh();
}

// Matching goes by position and not by message id: with 5 bubbles and 3 messages the last two
// bubbles go and the first three are given the current messages.
void DuzeriMessageList::refresh() {
    if (!store_) return;
    const QList<DuzeriMessage>& messages = store_->messages();
    if (placeholder_) {
        placeholder_->deleteLater();
        placeholder_ = nullptr;
    }
    while (bubbles_.size() > messages.size()) bubbles_.takeLast()->deleteLater();
    if (messages.isEmpty()) {
        placeholder_ = new QWidget(body_);
        auto* col = new QVBoxLayout(placeholder_);
        col->setAlignment(Qt::AlignCenter);
        if (store_->isOpeningChat()) {
            col->addWidget(new KitSpinner(28, 3, [](const QObject* c) { return AppTokens::accent(c); }, placeholder_), 0, Qt::AlignCenter);
        } else if (!emptyText_.isEmpty()) {
            // A list that names its empty state shows it under the tutor's sparkle.
            auto* sparkle = new KitIconView(QStringLiteral("auto_awesome"), 36, [](const QObject* c) {
                QColor faded = duzeriAccent(c);
                faded.setAlphaF(0.6f);
                return faded;
            }, placeholder_);
            sparkle->setObjectName(QStringLiteral("duzeriEmptySparkle"));
            col->addWidget(sparkle, 0, Qt::AlignCenter);
            auto* t = new KitText(emptyText_, [](const QObject* c) { return AppTokens::titleSm(c); }, placeholder_);
            t->setAlignment(Qt::AlignCenter);
            col->addWidget(t);
        }
        // Stretch 1 outweighs the column's closing stretch of 0, so the placeholder gets the free
        // height and its content sits in the middle.
        column_->insertWidget(0, placeholder_, 1);
        thinking_->setVisible(false);
        return;
    }
    for (int i = 0; i < messages.size(); ++i) {
        if (i < bubbles_.size()) {
            refreshMessage(i);
            continue;
        }
        const bool user = messages[i].role == QLatin1String("user");
        auto* bubble = new DuzeriBubble(messages[i], false, {}, body_);
        bubbles_.append(bubble);
        // Widgets given to deleteLater stay in the layout until the event loop deletes them;
        // inserting at i keeps the live bubbles ahead of those and of the thinking row.
        column_->insertWidget(i, bubble, 0, user ? Qt::AlignRight : Qt::Alignment());
        refreshMessage(i);
    }
    // Once the streaming message has an id the row goes, as the reply then has a bubble of its
    // own.
    thinking_->setVisible(store_->isStreaming() && (!store_->streamingMessageId() || store_->streamingMessageId()->isEmpty()));
    scrollToEnd();
}

void DuzeriMessageList::refreshMessage(int index) {
    // The index is checked against both lists, because a message can change before refresh has
    // made its bubble.
    if (!store_ || index < 0 || index >= bubbles_.size() || index >= store_->messages().size()) return;
    const DuzeriMessage& m = store_->messages()[index];
    const bool streaming = store_->streamingMessageId() == m.id;
    bubbles_[index]->setMessage(m, streaming, actionsFor_ ? actionsFor_(index, m) : DuzeriBubble::Actions{});
    // A change further up does not move the view.
    if (index == store_->messages().size() - 1) scrollToEnd();
}

// A short glide to the end (`ms`, easing out) once the new rows are laid out; a glide still
// running is retargeted, so a streamed reply keeps its last line in view.
void DuzeriMessageList::scrollToEnd(int ms) {
    QPointer<QScrollArea> area(scroll_);
    QPointer<DuzeriMessageList> self(this);
    QTimer::singleShot(50, this, [self, area, ms] {
        if (!self || !area) return;
        QScrollBar* bar = area->verticalScrollBar();
        if (!self->glide_) {
            // The animation is made once and kept, so rangeChanged is connected once however often
            // this runs.
            self->glide_ = new QPropertyAnimation(bar, "value", self);
            self->glide_->setEasingCurve(QEasingCurve::OutCubic);
            // Rows laid out after the glide took its aim (a slow machine lays a long reply out
            // late) move the end further: a glide under way, or a view already at the end,
            // follows it there. A student who scrolled up is left where they are.
            self->lastMaximum_ = bar->maximum();
            connect(bar, &QScrollBar::rangeChanged, self, [self, bar](int, int maximum) {
                // Must be read before lastMaximum_ is overwritten. With the old end at 500 and a
                // new one at 640, a view at 500 jumps to 640 and one at 300 stays.
                const bool atEnd = bar->value() >= self->lastMaximum_;
                self->lastMaximum_ = maximum;
                if (self->glide_ && self->glide_->state() == QAbstractAnimation::Running)
                    self->glide_->setEndValue(maximum);
                else if (atEnd)
                    bar->setValue(maximum);
            });
        }
        // Stopping first lets a glide caught halfway start again from where the bar stands,
        // without a jump back.
        self->glide_->stop();
        self->glide_->setDuration(ms);
        self->glide_->setStartValue(bar->value());
        self->glide_->setEndValue(bar->maximum());
        self->glide_->start();
    });
}
