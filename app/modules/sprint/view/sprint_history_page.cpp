/*
 * Shows the player's sprint days page by page and, for a tapped day, the answers given, all in one
 * scrolling column. view_ picks what is on screen, and rebuild() empties the column and fills it
 * for that view. loadHistory() and openRevision() follow one pattern: show the spinner, await the
 * service, check that the page still exists, store the result, pick the next view and rebuild. The
 * first show starts begin(), which leads to the phone prompt or to the list. A revision leaves
 * history_ alone, so Back returns to the list without a new request.
 */
#include "app/modules/sprint/view/sprint_history_page.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/modules/sprint/view/sprint_otp_dialog.h"
#include "app/widgets/image_loader.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_text.h"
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
// Empties a layout, going down into nested ones such as the pager row. takeAt() hands the item to
// the caller, so it is deleted here; its widget belongs to the parent widget and has to be removed
// separately.
void historyClear(QLayout* layout) {
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            // A rebuild may start in the click handler of a button that is being removed, so the
            // widget is deleted only once control is back in the event loop. Until then hide()
            // keeps it from being drawn over the new content.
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
                                   // A revision is a view inside this page, so Back first returns
                                   // to the list, which history_ still holds; from the other views
                                   // it leaves the page.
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
    // QScrollArea::setWidget() turns on background filling for its widget, so it is switched off
    // after that call; with the viewport unfilled too, the colour painted in paintEvent() shows
    // through.
    holder_->setAutoFillBackground(false);
    scroll->viewport()->setAutoFillBackground(false);
    col->addWidget(scroll, 1);
    rebuild();
}

void SprintHistoryPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Qt sends a show event each time the page becomes visible again; the flag keeps the first
    // load from being repeated.
    if (started_) return;
    started_ = true;
    startTask(QStringLiteral("sprint history"), begin());
}

QCoro::Task<void> SprintHistoryPage::begin() {
    // The page may be destroyed while a request is out. The guarded pointer lives in the coroutine
    // frame and turns null then, so it is tested after an await before a member is used.
    QPointer<SprintHistoryPage> self(this);
    auto check = service_.isLoggedIn();
    const bool in = co_await std::move(check);
    if (!self) co_return;
    if (!in) {
        view_ = View::verification;
        rebuild();
        co_return;
    }
    auto load = loadHistory();
    co_await std::move(load);
}

QCoro::Task<void> SprintHistoryPage::verifyPhone() {
    QPointer<SprintHistoryPage> self(this);
    auto flow = SprintOtpDialog::run(this, service_);
    const bool verified = co_await std::move(flow);
    if (!self || !verified) co_return;
    page_ = 1;
    auto load = loadHistory();
    co_await std::move(load);
}

void SprintHistoryPage::showPage(int page) {
    // Clamps from below only, so 0 or -3 loads page 1; the upper end is kept by the pager, which
    // offers the older page only while page_ is below totalPages.
    page_ = std::max(1, page);
    startTask(QStringLiteral("sprint history page"), loadHistory());
}

QCoro::Task<void> SprintHistoryPage::loadHistory() {
    QPointer<SprintHistoryPage> self(this);
    view_ = View::loading;
    rebuild();
    auto call = service_.history(page_);
    std::optional<SprintHistoryPayload> h = co_await std::move(call);
    if (!self) co_return;
    // history_ and view_ change together with no await between them, so rebuild() finds a payload
    // when view_ is history. A failed load also drops the page that was shown before.
    history_ = h;
    view_ = h ? View::history : View::error;
    rebuild();
}

// date is taken by value so the coroutine frame owns it: the rebuild below removes the row whose
// handler passed it in, and the text is used again after the await.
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
    switch (view_) {
    case View::loading:
        body_->addStretch(1);
        body_->addWidget(new KitSpinner(32, 3, &AppTokens::accent, holder_), 0, Qt::AlignHCenter);
        body_->addStretch(1);
        // Leaves before the shared stretch at the end: equal stretches above and below centre the
        // spinner, while a third one would push it up.
        return;
    case View::error:
        body_->addWidget(historyText(QStringLiteral("Couldn't load your sprint days."), &historyBold, holder_, QStringLiteral("errorText")));
        body_->addWidget(historyButton(CtaButton::Kind::outline, QStringLiteral("Retry"), [this] { startTask(QStringLiteral("sprint history"), loadHistory()); },
                                       holder_, QStringLiteral("retryButton")));
        break;
    case View::verification: {
        body_->addStretch(1);
        body_->addWidget(historyText(QStringLiteral("📱"), [](const QObject* c) { return AppTokens::displayMd(c); }, holder_), 0, Qt::AlignHCenter);
        auto* title = historyText(QStringLiteral("Sync history with your phone"), &historyBold, holder_, QStringLiteral("verifyTitle"));
        title->setAlignment(Qt::AlignHCenter);
        body_->addWidget(title);
        auto* line = historyText(QStringLiteral("Verify your mobile to access past Vadozavo Dorezu attempts + revision."), &historyMuted, holder_);
        line->setAlignment(Qt::AlignHCenter);
        body_->addWidget(line);
        auto* go = new CtaButton(CtaButton::Kind::accent, QStringLiteral("Verify with OTP"), QStringLiteral("sms"),
                                 [this] { startTask(QStringLiteral("sprint verify"), verifyPhone()); }, 44, holder_);
        go->setObjectName(QStringLiteral("verifyButton"));
        go->setAccessibleName(QStringLiteral("Verify with OTP"));
        body_->addWidget(go, 0, Qt::AlignHCenter);
        // With the shared stretch of 1 added after the switch, the free height is split 1 above to
        // 3 below, so a quarter of it lies above the prompt.
        body_->addStretch(2);
        break;
    }
    case View::history: {
        const SprintHistoryPayload& h = *history_;
        body_->addWidget(historyText(QStringLiteral("%1 sprints · best %2 · average %3").arg(h.totalQuizzes).arg(h.bestMarks).arg(h.avgMarks, 0, 'f', 1),
                                     &historyMuted, holder_, QStringLiteral("historyStats")));
        if (h.history.isEmpty()) body_->addWidget(historyText(QStringLiteral("No sprint days yet. Play today's sprint to start."), &historyMuted, holder_, QStringLiteral("historyEmpty")));
        for (int i = 0; i < h.history.size(); ++i) {
            const SprintHistoryEntry& e = h.history[i];
            // Midnight is appended to parse the day as an ISO date and time: "2024-03-05" becomes
            // "5 Mar 2024". Text that does not parse is shown as it came.
            const QDate day = QDateTime::fromString(e.quizDate + QStringLiteral("T00:00:00"), Qt::ISODate).date();
            const QString label = (day.isValid() ? day.toString(QStringLiteral("d MMM yyyy")) : e.quizDate) +
                                  QStringLiteral(" · %1/%2 right · %3 marks · %4s").arg(e.score).arg(e.total).arg(e.marks).arg(e.timeTaken);
            const QString date = e.quizDate;
            body_->addWidget(historyButton(CtaButton::Kind::outline, label, [this, date] { startTask(QStringLiteral("sprint revision"), openRevision(date)); },
                                           holder_, QStringLiteral("historyRow%1").arg(i)));
        }
        if (h.totalPages > 1 && !h.history.isEmpty()) {
            auto* pager = new QHBoxLayout;
            pager->addStretch(1);
            // The buttons go by page_, the page asked for, and the line between them by the
            // numbers the service returned. With page_ 2 of 3 both buttons appear; page 1 has no
            // Newer and page 3 no Older.
            if (page_ > 1)
                pager->addWidget(historyButton(CtaButton::Kind::link, QStringLiteral("← Newer"), [this] { showPage(page_ - 1); }, holder_, QStringLiteral("newerButton")));
            pager->addWidget(historyText(QStringLiteral("Page %1 of %2").arg(h.page).arg(h.totalPages), &historyMuted, holder_, QStringLiteral("pageLine")));
            if (page_ < h.totalPages)
                pager->addWidget(historyButton(CtaButton::Kind::link, QStringLiteral("Older →"), [this] { showPage(page_ + 1); }, holder_, QStringLiteral("olderButton")));
            pager->addStretch(1);
            body_->addLayout(pager);
        }
        break;
    }
    case View::revision: {
        const SprintRevisionPayload& r = *revision_;
        // The maximum is counted as four marks a question, so 10 questions give "of 40".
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
            // The three strings go into one arg() call, which fills the markers in a single pass;
            // in chained calls an answer that contains "%3" would itself be filled in.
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
    // Escape is consumed here and leaves the page from whichever view is open; other keys go on to
    // the base class.
    if (event->key() == Qt::Key_Escape) return void(kit_host::maybePop(this));
    QWidget::keyPressEvent(event);
}
