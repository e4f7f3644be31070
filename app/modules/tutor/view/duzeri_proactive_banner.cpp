#include "app/modules/tutor/view/duzeri_proactive_banner.h"

#include <cmath>
#include <QEvent>
#include <QHBoxLayout>
#include <QPointer>
#include <QScrollArea>
#include <QUrl>
#include <QVBoxLayout>
#include <utility>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/clock.h"
#include "app/helpers/end_points.h"
#include "app/helpers/http/http_transport.h"
#include "app/helpers/spacing.h"
#include "app/modules/tutor/store/duzeri_store.h"
#include "app/modules/tutor/tutor.h"
#include "app/services/progress/student_activity.h"
#include "app/services/storage/preferences.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/status_strip.h"

DuzeriProactiveBanner::DuzeriProactiveBanner(HttpTransport* transport, QWidget* parent) : QWidget(parent), transport_(transport) {
    setObjectName(QStringLiteral("DuzeriProactiveBanner"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(false);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The strip scrolls sideways without a bar, on the home as on any page.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFixedHeight(124);
    scroll_ = scroll;
    auto* box = new QWidget;
    row_ = new QHBoxLayout(box);
    row_->setContentsMargins(Space::s12, Space::s6, Space::s12, Space::s6);
    row_->setSpacing(10);
    scroll->setWidget(box);
    box->setAutoFillBackground(false);
    scroll->viewport()->setAutoFillBackground(false);
    outer->addWidget(scroll);
    setVisible(false);
}

void DuzeriProactiveBanner::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (started_) return;
    started_ = true;
    // The row hides itself when it has nothing, so its page's showing is watched on its host.
    if (parentWidget()) parentWidget()->installEventFilter(this);
    StudentActivity::follow(this, StudentActivity::Kind::activityRecorded, [this] {
        const bool onScreen = parentWidget() ? parentWidget()->isVisible() : isVisible();
        if (onScreen) load();
        else stale_ = true;
    });
    load();
}

bool DuzeriProactiveBanner::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Show && std::exchange(stale_, false)) load();
    return QWidget::eventFilter(watched, event);
}

void DuzeriProactiveBanner::load() {
    const QString token = Preferences::instance().getString(QStringLiteral("token")).value_or(QString());
    if (token.isEmpty()) {
        loading_ = false;
        return refresh();
    }
    QPointer<DuzeriProactiveBanner> self(this);
    HttpTransport* transport = transport_;
    const int generation = ++generation_;
    startTask(QStringLiteral("tutor moments"), [self, transport, token, generation]() -> QCoro::Task<void> {
        HttpRequest request{"GET", QUrl(EndPoints::api(QStringLiteral("/duzeri/moments"))), HttpHeaders{}, {}};
        request.headers.set(QStringLiteral("Authorization"), token);
        HttpCallPtr call((transport ? *transport : HttpTransport::current()).start(request));
        auto finished = call->untilFinished();
        co_await finished;
        if (!self || generation != self->generation_) co_return;
        QList<DuzeriMoment> moments;
        try {
            const HttpReply reply = call->takeResult();
            const Json body = json_kit::parse(reply.body);
            if (reply.statusCode == 200 && body.is_object() && json_kit::valueAt(body, "success") == Json(true)) {
                const QDateTime now = Clock::now();
                for (const Json& m : json_kit::asArray(json_kit::valueAt(json_kit::valueAt(body, "data"), "moments"))) {
                    if (!m.is_object()) continue;
                    const DuzeriMoment moment = DuzeriMoment::fromJson(m);
                    const QString at = Preferences::instance().getString(DuzeriMoment::dismissedKey(moment.kind)).value_or(QString());
                    if (at.isEmpty() || DuzeriMoment::showsAgain(at, now)) moments.append(moment);
                }
            }
        } catch (const std::exception&) {
            moments.clear();  // every failure hides the banner
        }
        self->moments_ = moments;
        self->loading_ = false;
        self->refresh();
    });
}

void DuzeriProactiveBanner::dismiss(const QString& kind) {
    if (!Preferences::instance().setString(DuzeriMoment::dismissedKey(kind), Clock::now().toString(Qt::ISODate))) return;
    moments_.removeIf([&kind](const DuzeriMoment& m) { return m.kind == kind; });
    refresh();
}

void DuzeriProactiveBanner::ask(const DuzeriMoment& moment) {
    DuzeriStore* store = AppScope::find<DuzeriStore>(this);
    if (!store) return;
    QPointer<DuzeriProactiveBanner> self(this);
    QPointer<DuzeriStore> guard(store);
    const QString prompt = moment.prompt;
    startTask(QStringLiteral("tutor moment asks"), [self, guard, prompt]() -> QCoro::Task<void> {
        if (!guard) co_return;
        DuzeriNewChat request;
        request.firstMessage = prompt;
        auto start = guard->startChat(request);
        const std::optional<DuzeriChat> chat = co_await std::move(start);
        if (self && chat)
            kit_host::openRoute(self, tutor::kChatRoute,
                                QVariantMap{{QStringLiteral("chat_id"), chat->id}, {QStringLiteral("initial_chat"), QVariant::fromValue(*chat)}});
    });
}

void DuzeriProactiveBanner::refresh() {
    clearLayout(row_);
    setVisible(!loading_ && !moments_.isEmpty());
    QWidget* box = row_->parentWidget();
    for (const DuzeriMoment& m : moments_) {
        auto* card = new RoundedBox([](const QObject* c) { return kit_color::at(AppTokens::accent(c), 0.10); },
                                    [](const QObject* c) { return kit_color::at(AppTokens::accent(c), 0.35); }, 14, box);
        card->setObjectName(QStringLiteral("tutorMomentCard"));
        // A light diagonal wash of the primary colour, fading towards the bottom right.
        card->setFillEnd([](const QObject* c) { return kit_color::at(AppTokens::accent(c), 0.02); });
        card->setFixedWidth(280);
        auto* col = new QVBoxLayout(card);
        col->setContentsMargins(Space::s12, Space::s8, Space::s8, Space::s8);
        col->setSpacing(Space::s4);
        auto* top = new QHBoxLayout;
        top->addWidget(new KitText(m.icon, [](const QObject* c) { return AppTokens::base(c, 400, 16); }, card));
        auto* title = new KitText(m.title, [](const QObject* c) { return AppTokens::base(c, 700, 13); }, card);
        title->setSingleLine();
        title->setProperty("textMayBeCut", true);
        top->addWidget(title, 1);
        auto* close = new IconButton(QStringLiteral("close"), [](const QObject* c) { return AppTokens::ink2(c); }, QStringLiteral("Dismiss"), card);
        close->setSmall();
        close->setAccessibleName(QStringLiteral("Dismiss ") + m.title);
        const QString kind = m.kind;
        connect(close, &IconButton::clicked, this, [this, kind] { dismiss(kind); });
        top->addWidget(close);
        col->addLayout(top);
        auto* body = new KitText(m.body, [](const QObject* c) {
            TextStyle t = AppTokens::base(c, 400, 12, AppTokens::ink2(c));
            t.height = 1.4;
            return t;
        }, card);
        body->setObjectName(QStringLiteral("tutorMomentBody"));
        body->setProperty("textMayBeCut", true);
        col->addWidget(body, 1);
        CustomButton::Props p;
        p.text = QStringLiteral("Ask Duzeri");
        p.icon = QStringLiteral("auto_awesome");
        p.height = 26;
        p.fontSize = 12;
        p.textColor = [](const QObject* c) { return AppTokens::accent(c); };
        const DuzeriMoment moment = m;
        p.onTap = [this, moment] { ask(moment); };
        auto* askButton = new CustomButton(p, card);
        askButton->setAccessibleName(QStringLiteral("Ask Duzeri: ") + m.title);
        askButton->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
        col->addWidget(askButton, 0, Qt::AlignRight);
        row_->addWidget(card);
    }
    fitRow();
}

// Cards of 280 with 10 between them and the row's margins at the sides: the row scrolls
// sideways. The row is 112 high, taller only when a card's top row, one line of its body and its
// button need more at a larger text size, so the title and the button are never cut; every card
// takes the tallest one's height. The body fills what they leave of the card with as many whole
// lines as fit there, the last one ending in an ellipsis when the text goes on.
void DuzeriProactiveBanner::fitRow() {
    QWidget* box = row_->parentWidget();
    // The cards are the row's: the ones a rebuild dropped are still the box's children until
    // their deferred deletion, and counting them widened the box, spreading the cards apart.
    QList<QWidget*> cards;
    for (int i = 0; i < row_->count(); ++i)
        if (QWidget* card = row_->itemAt(i)->widget()) cards << card;
    // Each card measured with its body at one line: what the rest of the card needs.
    QList<int> needs;
    for (QWidget* card : cards) {
        if (auto* body = card->findChild<KitText*>(QStringLiteral("tutorMomentBody"))) body->setMaxLines(1);
        if (card->layout()) card->layout()->invalidate();
        needs << (card->hasHeightForWidth() ? card->heightForWidth(280) : card->sizeHint().height());
    }
    int cardHeight = 112 - 2 * Space::s6;
    for (int need : needs) cardHeight = std::max(cardHeight, need);
    for (qsizetype i = 0; i < cards.size(); ++i) {
        cards[i]->setFixedHeight(cardHeight);
        if (auto* body = cards[i]->findChild<KitText*>(QStringLiteral("tutorMomentBody"))) {
            const double line = body->textStyle().lineHeight();
            const int room = cardHeight - needs[i] + int(std::ceil(line));
            int lines = std::max(1, int(room / line));
            while (lines > 1 && std::ceil(lines * line) > room) --lines;
            body->setMaxLines(lines);
        }
    }
    const int n = int(cards.size());
    const int rowHeight = cardHeight + 2 * Space::s6;
    const QMargins sides = row_->contentsMargins();
    box->setFixedSize(std::max(0, sides.left() + sides.right() + n * 280 + std::max(0, n - 1) * row_->spacing()), rowHeight);
    scroll_->setFixedHeight(rowHeight + 124 - 112);
}

void DuzeriProactiveBanner::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // A new text size reaches the banner as a font and style change: the cards are measured again.
    // The cards' own texts take the new size only as the change reaches them, after the banner:
    // they are measured again once it has.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        fitRow();
        QMetaObject::invokeMethod(this, [this] { fitRow(); }, Qt::QueuedConnection);
    }
}
