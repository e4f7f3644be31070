/*
 * Fetches and shows the explanation of one wrong answer. The sheet's constructor puts up a spinner
 * page and starts load(), which waits for the API and then adds a second page: the drawer for a
 * result, or a failure line for a thrown error. A reply that arrives but carries its own error
 * still goes to the drawer, where bodyText turns it into a sentence. From the drawer, followUp()
 * closes the sheet and starts the doubt chat as a separate task. Since the sheet can be closed
 * during the wait, the code after it relies on guarded pointers and local copies.
 */
#include "app/modules/exam_report/view/why_wrong_drawer.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/spacing.h"
#include "app/modules/exam_report/store/doubt_chat_session.h"
#include "app/modules/exam_report/view/doubt_chat_sheet.h"
#include "app/modules/exam_report/view/report_view_parts.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/sheet_parts.h"

using report_why_wrong::WhyWrongDrawer;
using report_why_wrong::WhyWrongSheet;

using namespace sheet_parts;
using report_view_parts::textStyle;

QString WhyWrongDrawer::bodyText(const WhyWrongResult& result) {
    // A non-empty explanation wins over an error.
    if (!result.error || !result.text.isEmpty()) return result.text;
    // The error holds a value here, because the test above has already returned when there was
    // none.
    return QStringLiteral("Sorry — couldn't fetch an explanation: ") + *result.error;
}

// The drawer is built once from a finished result and has no way to update it; a new result needs
// a new drawer.
WhyWrongDrawer::WhyWrongDrawer(WhyWrongResult result, std::function<void()> onFollowUp, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("whyWrongDrawer"));
    setAccessibleName(QStringLiteral("Why your answer was wrong"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(Space::s12);
    auto* title = new QHBoxLayout;
    title->setSpacing(Space::s8);
    title->addWidget(new KitIconView(QStringLiteral("psychology_alt"), 22, &AppTokens::accent, this));
    title->addWidget(text(QStringLiteral("Why your answer was wrong"), [](const QObject* c) { return weighted(AppTokens::titleMd(c)); }, this));
    if (result.cached) {
        auto* cached = report_view_parts::line(QStringLiteral("(cached)"), textStyle(500, 11.5, &AppTokens::muted), this);
        cached->setObjectName(QStringLiteral("cachedMark"));
        title->addWidget(cached);
    }
    title->addStretch(1);
    col->addLayout(title);
    auto* body = new KitText(bodyText(result), textStyle(500, 14, &AppTokens::ink), this);
    body->setObjectName(QStringLiteral("whyWrongText"));
    col->addWidget(body);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(Space::s8);
    buttons->addStretch(1);
    // The drawer only forwards the press. What a follow-up does is decided by whoever passed the
    // callback, here the sheet.
    auto* ask = new CtaButton(CtaButton::Kind::link, QStringLiteral("Ask a follow-up"), QStringLiteral("chat_bubble_outline"),
                              std::move(onFollowUp), 40, this);
    ask->setObjectName(QStringLiteral("askFollowUp"));
    ask->setAccessibleName(QStringLiteral("Ask a follow-up"));
    buttons->addWidget(ask);
    auto* close = new CtaButton(CtaButton::Kind::link, QStringLiteral("Close"), QString(), [this] { kit_host::close(this); }, 40, this);
    close->setObjectName(QStringLiteral("closeWhyWrong"));
    close->setAccessibleName(QStringLiteral("Close"));
    buttons->addWidget(close);
    col->addLayout(buttons);
    // Keyboard focus goes from the follow-up button to Close, the order in which they are laid
    // out.
    setTabOrder(ask, close);
}

WhyWrongSheet::WhyWrongSheet(QString questionId, QString userExamId, ExamAnalyticsApi api, QWidget* parent)
    : QWidget(parent), questionId_(std::move(questionId)), userExamId_(std::move(userExamId)), api_(api) {
    setObjectName(QStringLiteral("whyWrongSheet"));
    setAccessibleName(QStringLiteral("Why your answer was wrong"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(Space::s4, 0, Space::s4, Space::s16);
    col->setSpacing(Space::s8);
    col->addWidget(new GrabHandle(44, this), 0, Qt::AlignHCenter);
    auto* host = new QWidget(this);
    pages_ = new QStackedLayout(host);
    auto* waiting = new QWidget(host);
    waiting->setObjectName(QStringLiteral("whyWrongLoading"));
    // The spinner is only 28 across, so the fixed height is what gives the waiting page its size.
    waiting->setFixedHeight(220);
    auto* waitCol = new QVBoxLayout(waiting);
    waitCol->addWidget(new KitSpinner(28, 3, &AppTokens::accent, waiting), 0, Qt::AlignCenter);
    pages_->addWidget(waiting);
    col->addWidget(host);
    keepCentred(this, 640);
    // Must stay last: a QCoro task begins running as soon as it is called, and load() needs pages_
    // to exist when it adds its page.
    startTask(QStringLiteral("WhyWrongSheet.load"), load());
}

QCoro::Task<void> WhyWrongSheet::load() {
    QPointer<WhyWrongSheet> self(this);
    // The copy lives in the coroutine's own frame, so the object the request was made on outlasts
    // the sheet if that is closed meanwhile.
    const ExamAnalyticsApi api = api_;
    // The failure is only stored in the catch block and handled below, so success and failure both
    // pass the same check that the sheet still exists before any widget is made.
    std::exception_ptr error;
    WhyWrongResult result;
    try {
        auto task = api.whyWrong(questionId_, userExamId_);
        result = co_await std::move(task);
    } catch (...) {
        error = std::current_exception();
    }
    if (!self) co_return;  // closed while waiting
    QWidget* page = nullptr;
    if (error) {
        // A plain reason, never the server's own wording.
        auto* failed = new KitText(QStringLiteral("Could not fetch explanation: ") + DoubtChatSession::failureText(error),
                                   textStyle(600, 13.5, &AppTokens::danger), this);
        failed->setObjectName(QStringLiteral("whyWrongFailure"));
        page = failed;
    } else {
        // The callback captures the sheet, which is sound because the drawer is its descendant and
        // does not outlive it.
        page = new WhyWrongDrawer(result, [this] { followUp(); }, this);
    }
    // Adding the page moves it under the stack's host widget but does not show it; the spinner
    // stays in front until the current widget is switched.
    pages_->addWidget(page);
    pages_->setCurrentWidget(page);
    emit settled();
}

// Everything the chat needs is copied out before the close, since the members may not be usable
// once the sheet is gone. The window is found through the parent for the same reason.
void WhyWrongSheet::followUp() {
    QPointer<QWidget> context(parentWidget() ? parentWidget()->window() : nullptr);
    const QString questionId = questionId_;
    const QString userExamId = userExamId_;
    const ExamAnalyticsApi api = api_;
    kit_host::close(this);
    // The guarded pointer is null when the sheet had no parent or the window has gone, and then no
    // chat is opened.
    if (context) startTask(QStringLiteral("WhyWrongSheet.followUp"), DoubtChatSheet::open(context, questionId, userExamId, api));
}

QCoro::Task<void> WhyWrongSheet::open(QWidget* context, QString questionId, QString userExamId, ExamAnalyticsApi api) {
    // The request is already started by the constructor, before the sheet is handed over to be
    // shown.
    auto shown = kit_host::showSheet(context, new WhyWrongSheet(std::move(questionId), std::move(userExamId), api));
    co_await std::move(shown);
}
