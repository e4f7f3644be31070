/*
 * Puts one prompt to an Ask callback and shows a waiting page, then either the answer or an
 * offline line. The constructor builds the frame and the waiting page, then starts run(), which
 * awaits the callback and passes the outcome to settle(). settle() builds the matching page,
 * brings it to the front of the stack and emits settled(). show() wraps this in a bottom sheet,
 * and coachAsk() supplies a callback backed by the coach service.
 */
#include "app/modules/solutions/view/lookup_sheet.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/services/coach/brain_service.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/shared_views/app_feedback.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/status_strip.h"

namespace {
namespace lookup_sheet_detail {

// A one-pixel rule across the sheet.
class LookupRule : public QWidget {
public:
    explicit LookupRule(QWidget* parent) : QWidget(parent) { setFixedHeight(1); }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), AppTokens::border(this)); }
};

// The coach's answer text; a coroutine of its own, so that it holds its arguments itself.
QCoro::Task<std::optional<QString>> lookupAskCoach(QPointer<BrainService> coach, QString prompt) {
    // Covers a coach that was not found as well as one destroyed before the question was put; both
    // end in the offline line.
    if (!coach) co_return std::nullopt;
    auto asked = coach->ask(std::move(prompt));
    const std::optional<AskBrainResult> result = co_await std::move(asked);
    if (!result) co_return std::nullopt;
    co_return result->answer;
}

}  // namespace lookup_sheet_detail
}  // namespace

using namespace lookup_sheet_detail;

LookupSheet::LookupSheet(QString prompt, QString selectedText, QString title, Ask ask, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("LookupSheet"));
    setAccessibleName(title);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(16, 8, 16, 16);
    col->setSpacing(0);
    col->addWidget(new sheet_parts::GrabHandle(36, this), 0, Qt::AlignHCenter);
    col->addSpacing(12);

    auto* header = new QHBoxLayout;
    header->setSpacing(8);
    header->addWidget(new KitIconView(QStringLiteral("psychology"), 22, &AppTokens::accent, this));
    header->addWidget(sheet_parts::text(title, [](const QObject* c) { return AppTokens::base(c, 700, 16, AppTokens::ink(c)); }, this), 1);
    auto* close = new IconButton(QStringLiteral("close"), [](const QObject* c) { return AppTokens::ink2(c); }, QStringLiteral("Close"), this);
    connect(close, &QAbstractButton::clicked, this, [this] { kit_host::close(this); });
    header->addWidget(close);
    col->addLayout(header);

    // Without a selection the quote and its spacing are left out, and the rule follows the header
    // directly.
    if (!selectedText.isEmpty()) {
        col->addSpacing(8);
        auto* quoted = sheet_parts::text(QStringLiteral("“%1”").arg(selectedText), [](const QObject* c) {
            TextStyle s = AppTokens::base(c, 400, 12.5, AppTokens::muted(c));
            s.font.setItalic(true);
            return s;
        }, this);
        quoted->setMaxLines(3);
        col->addWidget(quoted);
    }
    col->addSpacing(12);
    col->addWidget(new LookupRule(this));

    auto* bodyHost = new QWidget(this);
    body_ = new QStackedLayout(bodyHost);
    // The first page added to a stacked layout becomes the current one, so the spinner shows
    // without a further call.
    body_->addWidget(buildThinking());
    col->addWidget(bodyHost, 1);
    setMinimumHeight(320);
    sheet_parts::keepCentred(this, 640);
    // Started last because run() executes at once up to its first suspension: with an empty
    // callback it reaches settle() during this call, and body_ must exist by then.
    startTask(QStringLiteral("lookup answer"), run(std::move(prompt), std::move(ask)));
}

QWidget* LookupSheet::buildThinking() {
    auto* box = new QWidget(this);
    auto* col = new QVBoxLayout(box);
    col->addStretch(1);
    col->addWidget(new KitSpinner(22, 2, &AppTokens::accent, box), 0, Qt::AlignHCenter);
    col->addSpacing(12);
    col->addWidget(sheet_parts::text(QStringLiteral("Thinking…"), [](const QObject* c) { return AppTokens::base(c, 400, 13, AppTokens::muted(c)); },
                                     box, Qt::AlignCenter));
    col->addStretch(1);
    return box;
}

QWidget* LookupSheet::buildAnswer() {
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    // The page follows the viewport's width, so the answer is laid out to the sheet and scrolls
    // vertically when it is long.
    scroll->setWidgetResizable(true);
    // The answer scrolls over the sheet's own surface.
    scroll->viewport()->setAutoFillBackground(false);
    auto* box = new QWidget;
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(0, 16, 0, 0);
    col->setSpacing(0);
    answerText_ = new KitText(answer_, [](const QObject* c) { return AppTokens::base(c, 400, 14.5, AppTokens::ink(c), 1.45); }, box);
    answerText_->setObjectName(QStringLiteral("LookupAnswer"));
    col->addWidget(answerText_);
    col->addSpacing(16);
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    // Copies the whole trimmed answer held in answer_, read at the moment of the click.
    copy_ = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::outline, QStringLiteral("Copy"), QStringLiteral("content_copy"), [this] {
        QGuiApplication::clipboard()->setText(answer_);
        AppFeedback::info(this, QStringLiteral("Copied to clipboard"));
    }, 36, box);
    copy_->setAccessibleName(QStringLiteral("Copy answer"));
    row->addWidget(copy_);
    row->addWidget(sheet_parts::text(QStringLiteral("Ask Vidir · powered by Morventa AI"),
                                     [](const QObject* c) { return AppTokens::base(c, 400, 11, AppTokens::muted(c)); }, box), 1);
    col->addLayout(row);
    // Takes up the spare height, so a short answer stays at the top with its buttons right below
    // it.
    col->addStretch(1);
    // The scroll area takes ownership here, which is why the box was made without a parent.
    scroll->setWidget(box);
    // setWidget paints the page's background; the sheet's surface shows through instead.
    box->setAutoFillBackground(false);
    return scroll;
}

QWidget* LookupSheet::buildOffline() {
    auto* box = new QWidget(this);
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(20, 20, 20, 20);
    col->addStretch(1);
    auto* line = sheet_parts::text(offlineText(), [](const QObject* c) { return AppTokens::base(c, 400, 13.5, AppTokens::muted(c)); }, box,
                                   Qt::AlignCenter);
    line->setObjectName(QStringLiteral("LookupOffline"));
    col->addWidget(line);
    col->addStretch(1);
    return box;
}

QCoro::Task<void> LookupSheet::run(QString prompt, Ask ask) {
    // Tracks the sheet across the await, as it can be destroyed before the answer arrives.
    QPointer<LookupSheet> self(this);
    std::optional<QString> answer;
    if (ask) {
        try {
            // The callback is a by-value parameter, so it and its captures live in the coroutine's
            // frame while the request is pending.
            auto request = ask(prompt);
            answer = co_await std::move(request);
        } catch (...) {
            // Every failure ends in the offline line.
            answer.reset();
        }
    }
    // A late answer for a sheet that is gone is dropped; settle() would touch its widgets.
    if (!self) co_return;
    settle(answer);
}

void LookupSheet::settle(const std::optional<QString>& answer) {
    // A missing answer and one of only blanks both become empty and count as offline, while "
    // Yes\n" is kept as "Yes".
    answer_ = answer.value_or(QString()).trimmed();
    state_ = answer_.isEmpty() ? State::offline : State::answered;
    QWidget* page = state_ == State::answered ? buildAnswer() : buildOffline();
    body_->addWidget(page);
    // Adding a page does not bring it forward, since the waiting page is still current; that one
    // stays in the stack behind the result.
    body_->setCurrentWidget(page);
    // The button is made in buildAnswer(), so an offline result leaves the focus where it was.
    if (copy_) copy_->setFocus();
    emit settled();
}

void LookupSheet::keyPressEvent(QKeyEvent* event) {
    // Escape is handled here and goes no further; other keys take the default path.
    if (event->key() == Qt::Key_Escape) {
        kit_host::close(this);
        return;
    }
    QWidget::keyPressEvent(event);
}

LookupSheet::Ask LookupSheet::coachAsk(const QObject* context) {
    // The service is looked up now and held by a weak pointer, so the callback needs no context
    // later and does not keep the coach alive.
    QPointer<BrainService> coach = AppScope::find<BrainService>(context);
    return [coach](QString prompt) { return lookupAskCoach(coach, std::move(prompt)); };
}

QCoro::Task<void> LookupSheet::show(QWidget* context, QString prompt, QString selectedText, QString title, Ask ask) {
    // Construction already starts the request, so the answer is under way before the sheet opens.
    auto* sheet = new LookupSheet(std::move(prompt), std::move(selectedText), std::move(title), std::move(ask));
    // A window 900 tall gives a minimum height of 495, one 500 tall gives 275, replacing the
    // constructor's 320. Without a context the 320 stands.
    QWidget* window = context ? context->window() : nullptr;
    // Opens at about half the window's height; the host lets it grow with its content.
    if (window) sheet->setMinimumHeight(int(window->height() * 0.55));
    auto shown = kit_host::showSheet(context, sheet);
    // The caller resumes when the host's task ends; the answer itself is not returned.
    co_await std::move(shown);
}
