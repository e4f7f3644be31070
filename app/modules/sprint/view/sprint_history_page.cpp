#include "app/modules/sprint/view/sprint_history_page.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/widgets/image_loader.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/kit_text_field.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/smart_content/smart_content.h"

namespace {

using sheet_parts::CtaButton;

KitText* historyText(const QString& text, KitText::StyleFor style, QWidget* parent, const QString& name = {}) {
    auto* t = new KitText(text, std::move(style), parent);
    t->setAccessibleName(text);
    if (!name.isEmpty()) t->setObjectName(name);
    return t;
}
TextStyle historyBold(const QObject* c) { return sheet_parts::weighted(AppTokens::body(c), 700); }
TextStyle historyMuted(const QObject* c) {
    TextStyle s = AppTokens::caption(c);
    s.color = AppTokens::muted(c);
    return s;
}
CtaButton* historyButton(CtaButton::Kind kind, const QString& label, std::function<void()> onTap, QWidget* parent, const QString& name, double h = 44) {
    auto* b = new CtaButton(kind, label, QString(), std::move(onTap), h, parent);
    b->setObjectName(name);
    b->setAccessibleName(label);
    return b;
}
void historyClear(QLayout* layout) {
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        if (QLayout* l = item->layout()) historyClear(l);
        delete item;
    }
}

}  // namespace

SprintHistoryPage::SprintHistoryPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("SprintHistoryPage"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(8, 8, 12, 8);
    auto* back = new CtaButton(CtaButton::Kind::ghost, QString(), QStringLiteral("arrow_back"),
                               [this] {
                                   if (view_ == View::revision) {
                                       view_ = View::history;
                                       rebuild();
                                   } else {
                                       kit_host::maybePop(this);
                                   }
                               },
                               36, this);
    back->setObjectName(QStringLiteral("backButton"));
    back->setAccessibleName(QStringLiteral("Back"));
    back->setFixedWidth(40);
    bar->addWidget(back);
    bar->addWidget(historyText(QStringLiteral("My sprint days"), [](const QObject* c) { return sheet_parts::weighted(AppTokens::titleSm(c), 700); }, this), 1);
    col->addLayout(bar);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    holder_ = new QWidget;
    body_ = new QVBoxLayout(holder_);
    body_->setContentsMargins(16, 4, 16, 24);
    body_->setSpacing(10);
    scroll->setWidget(holder_);
    holder_->setAutoFillBackground(false);
    scroll->viewport()->setAutoFillBackground(false);
    col->addWidget(scroll, 1);
    rebuild();
}

void SprintHistoryPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (started_) return;
    started_ = true;
    startTask(QStringLiteral("sprint history"), begin());
}

QCoro::Task<void> SprintHistoryPage::begin() {
    QPointer<SprintHistoryPage> self(this);
    auto check = service_.isLoggedIn();
    const bool in = co_await std::move(check);
    if (!self) co_return;
    if (!in) {
        view_ = View::phone;
        rebuild();
        co_return;
    }
    auto load = loadHistory();
    co_await std::move(load);
}

QCoro::Task<void> SprintHistoryPage::sendCode() {
    QPointer<SprintHistoryPage> self(this);
    const QString phone = field_ ? field_->text().trimmed() : QString();
    if (!QRegularExpression(QStringLiteral("^\\d{10}$")).match(phone).hasMatch()) {
        message_ = QStringLiteral("Enter your ten-digit mobile number.");
        rebuild();
        co_return;
    }
    phone_ = phone;
    auto call = service_.sendOtp(phone);
    const bool sent = co_await std::move(call);
    if (!self) co_return;
    message_ = sent ? QString() : QStringLiteral("Couldn't send the code — try again.");
    if (sent) view_ = View::code;
    rebuild();
}

QCoro::Task<void> SprintHistoryPage::verify() {
    QPointer<SprintHistoryPage> self(this);
    const QString code = field_ ? field_->text().trimmed() : QString();
    auto call = service_.verifyOtp(code, phone_);
    const bool ok = co_await std::move(call);
    if (!self) co_return;
    if (!ok) {
        message_ = QStringLiteral("That code didn't work — check it and try again.");
        rebuild();
        co_return;
    }
    message_.clear();
    auto load = loadHistory();
    co_await std::move(load);
}

QCoro::Task<void> SprintHistoryPage::loadHistory() {
    QPointer<SprintHistoryPage> self(this);
    view_ = View::loading;
    rebuild();
    auto call = service_.history(1);
    std::optional<SprintHistoryPayload> h = co_await std::move(call);
    if (!self) co_return;
    history_ = h;
    view_ = h ? View::history : View::error;
    rebuild();
}

QCoro::Task<void> SprintHistoryPage::openRevision(QString date) {
    QPointer<SprintHistoryPage> self(this);
    view_ = View::loading;
    rebuild();
    auto call = service_.revision(date);
    std::optional<SprintRevisionPayload> r = co_await std::move(call);
    if (!self) co_return;
    revision_ = r;
    revisionDate_ = date;
    view_ = r ? View::revision : View::error;
    rebuild();
}

void SprintHistoryPage::rebuild() {
    historyClear(body_);
    field_ = nullptr;
    switch (view_) {
    case View::loading:
        body_->addStretch(1);
        body_->addWidget(new KitSpinner(32, 3, &AppTokens::accent, holder_), 0, Qt::AlignHCenter);
        body_->addStretch(1);
        return;
    case View::error:
        body_->addWidget(historyText(QStringLiteral("Couldn't load your sprint days."), &historyBold, holder_, QStringLiteral("errorText")));
        body_->addWidget(historyButton(CtaButton::Kind::outline, QStringLiteral("Retry"), [this] { startTask(QStringLiteral("sprint history"), loadHistory()); },
                                       holder_, QStringLiteral("retryButton")));
        break;
    case View::phone:
    case View::code: {
        const bool phone = view_ == View::phone;
        body_->addWidget(historyText(phone ? QStringLiteral("Verify your phone to keep your sprint days")
                                           : QStringLiteral("Enter the four-digit code sent to ") + phone_,
                                     &historyBold, holder_, QStringLiteral("verifyTitle")));
        field_ = new KitTextField(phone ? QStringLiteral("Ten-digit mobile number") : QStringLiteral("Four-digit code"), holder_);
        field_->setObjectName(phone ? QStringLiteral("phoneField") : QStringLiteral("codeField"));
        field_->lineEdit()->setAccessibleName(phone ? QStringLiteral("Mobile number") : QStringLiteral("Code"));
        field_->lineEdit()->setMaxLength(phone ? 10 : 4);
        field_->lineEdit()->setInputMethodHints(Qt::ImhDigitsOnly);
        body_->addWidget(field_);
        if (!message_.isEmpty()) body_->addWidget(historyText(message_, [](const QObject* c) { TextStyle s = AppTokens::caption(c); s.color = AppTokens::danger(c); return s; },
                                                             holder_, QStringLiteral("verifyMessage")));
        auto* go = historyButton(CtaButton::Kind::accent, phone ? QStringLiteral("Send code") : QStringLiteral("Verify"),
                                 [this, phone] { startTask(QStringLiteral("sprint verify"), phone ? sendCode() : verify()); }, holder_,
                                 phone ? QStringLiteral("sendCodeButton") : QStringLiteral("verifyButton"));
        body_->addWidget(go);
        connect(field_->lineEdit(), &QLineEdit::returnPressed, go, [go] { go->click(); }, Qt::QueuedConnection);
        field_->lineEdit()->setFocus();
        break;
    }
    case View::history: {
        const SprintHistoryPayload& h = *history_;
        body_->addWidget(historyText(QStringLiteral("%1 sprints · best %2 · average %3").arg(h.totalQuizzes).arg(h.bestMarks).arg(h.avgMarks, 0, 'f', 1),
                                     &historyMuted, holder_, QStringLiteral("historyStats")));
        if (h.history.isEmpty()) body_->addWidget(historyText(QStringLiteral("No sprint days yet. Play today's sprint to start."), &historyMuted, holder_, QStringLiteral("historyEmpty")));
        for (int i = 0; i < h.history.size(); ++i) {
            const SprintHistoryEntry& e = h.history[i];
            const QDate day = QDateTime::fromString(e.quizDate + QStringLiteral("T00:00:00"), Qt::ISODate).date();
            const QString label = (day.isValid() ? day.toString(QStringLiteral("d MMM yyyy")) : e.quizDate) +
                                  QStringLiteral(" · %1/%2 right · %3 marks · %4s").arg(e.score).arg(e.total).arg(e.marks).arg(e.timeTaken);
            const QString date = e.quizDate;
            body_->addWidget(historyButton(CtaButton::Kind::outline, label, [this, date] { startTask(QStringLiteral("sprint revision"), openRevision(date)); },
                                           holder_, QStringLiteral("historyRow%1").arg(i)));
        }
        break;
    }
    case View::revision: {
        const SprintRevisionPayload& r = *revision_;
        QString head = QStringLiteral("%1 · %2 marks of %3 · %4s").arg(revisionDate_).arg(r.marks).arg(r.total * 4).arg(r.timeTaken);
        if (r.rank && r.totalParticipants) head += QStringLiteral(" · rank %1 of %2").arg(*r.rank).arg(*r.totalParticipants);
        body_->addWidget(historyText(head, &historyBold, holder_, QStringLiteral("revisionHead")));
        for (int i = 0; i < r.questions.size(); ++i) {
            const SprintRevisionAnswer& a = r.questions[i];
            auto* card = new RoundedBox([](const QObject* c) { return AppTokens::surface(c); }, [](const QObject* c) { return AppTokens::border(c); }, 14, holder_);
            card->setObjectName(QStringLiteral("revision%1").arg(i));
            auto* cl = new QVBoxLayout(card);
            cl->setContentsMargins(16, 12, 16, 12);
            QString stem = a.questionText;
            stem.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
            cl->addWidget(historyText(QStringLiteral("Q%1. ").arg(i + 1) + stem, [](const QObject* c) { return AppTokens::body(c); }, card));
            const QString yours = a.studentAnswer.isEmpty() ? QStringLiteral("not answered") : a.studentAnswer;
            cl->addWidget(historyText(QStringLiteral("%1 · yours %2 · answer %3").arg(a.wasCorrect ? QStringLiteral("✓ Right") : QStringLiteral("✗ Not right"), yours, a.correctOption),
                                      &historyBold, card, QStringLiteral("revisionVerdict%1").arg(i)));
            if (a.explanation && !a.explanation->isEmpty()) {
                SmartContent::Props props;
                props.text = *a.explanation;
                cl->addWidget(new SmartContent(props, ContentEnv{ImageLoader::of(this), nullptr}, card));
            }
            body_->addWidget(card);
        }
        break;
    }
    }
    body_->addStretch(1);
}

void SprintHistoryPage::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), AppTokens::scaffold(this));
}

void SprintHistoryPage::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) return void(kit_host::maybePop(this));
    QWidget::keyPressEvent(event);
}
