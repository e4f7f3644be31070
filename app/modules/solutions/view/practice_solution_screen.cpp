/*
 * Puts off all work until the first show, then fills its single column with either the question
 * review or an empty page. That show runs in a fixed order: the opening callback, the bundle
 * builder, then the choice by whether the bundle holds questions. The setters only store values
 * that this step reads, so a host has to call them before the screen is shown. Later shows leave
 * the content as it is.
 */
#include "app/modules/solutions/view/practice_solution_screen.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QPainter>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/modules/reports_store/reports_store.h"
#include "app/modules/solutions/store/solutions_log.h"
#include "app/modules/solutions/view/mock_practice_fallback.h"
#include "app/modules/solutions/view/shared_solution_screen.h"
#include "app/shell/overlays.h"
#include "app/shell/routes.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/status_strip.h"

// The bundle builder is only stored here, not run. Zero margins let the one widget added later
// fill the whole screen.
PracticeSolutionScreen::PracticeSolutionScreen(BundleFor bundleFor, int startIndex, QWidget* parent)
    : QWidget(parent), bundleFor_(std::move(bundleFor)), startIndex_(startIndex) {
    setObjectName(QStringLiteral("PracticeSolutionScreen"));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
}

void PracticeSolutionScreen::setMockDebrief(QString mockId, QString mockName, QString userExamId) {
    userExamId_ = std::move(userExamId);
    debriefMockId_ = std::move(mockId);
    debriefMockName_ = std::move(mockName);
    // The call itself turns the mock's fallback on, even when the id is empty; showEvent() tests
    // this flag and not the id.
    offersDebrief_ = true;
}

void PracticeSolutionScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Qt sends a show event each time the widget reappears. The flag is set before the callbacks
    // run, so a show event they cause cannot build the content twice.
    if (built_) return;
    built_ = true;
    // Runs before the bundle is built, so whatever the host starts here is under way by the time
    // the questions are read.
    if (onOpen_) onOpen_(this);
    // A missing builder counts as an empty bundle and leads to the fallback page.
    const SolutionReviewBundle bundle = bundleFor_ ? bundleFor_(this) : SolutionReviewBundle{};
    if (bundle.questions.isEmpty()) {
        if (offersDebrief_) {
            auto* fallback = new MockPracticeFallback({userExamId_, debriefMockId_, debriefMockName_, 0, paletteArguments_}, this);
            column_->addWidget(fallback);
            // Focus given to the screen itself is passed on to the child through the proxy.
            setFocusProxy(fallback);
            fallback->setFocus(Qt::OtherFocusReason);
            return;
        }
        column_->addWidget(buildFallback());
        return;
    }
    // With 5 questions a start index of 9 becomes 4 and -1 becomes 0. The empty case has to return
    // earlier, as the upper bound would be -1 there. startIndex() still reports the value as it
    // was passed in.
    const int start = qBound(0, startIndex_, int(bundle.questions.size()) - 1);
    // The store is optional: without it the review opens all the same, just with no note request.
    // The request is started and not waited for, so it does not hold up the review.
    if (auto* store = AppScope::find<ReportsCategoryStore>(this)) {
        startTask(QStringLiteral("practice solution note"), store->onGetNotesData(bundle.questions[start].questionId));
        qCDebug(lcSolutions).noquote() << QStringLiteral("queIdbookmark") << bundle.questions[start].questionId;
    }
    review_ = new SharedSolutionScreen(bundle, start, [this] { kit_host::maybePop(this); }, this);
    column_->addWidget(review_);
    setFocusProxy(review_);
    // Shown explicitly instead of leaving it to the layout, so the review is already visible when
    // it asks for the focus.
    review_->show();
    review_->setFocus(Qt::OtherFocusReason);
}

// The page is created as a child of the screen, which therefore owns it; showEvent() adds it to
// the column.
QWidget* PracticeSolutionScreen::buildFallback() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("PracticeSolutionEmpty"));
    auto* col = new QVBoxLayout(page);
    col->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(12, 8, 12, 8);
    auto* back = new IconButton(QStringLiteral("arrow_back"), &AppTokens::ink, QStringLiteral("Back"), page);
    back->setFocusPolicy(Qt::StrongFocus);
    connect(back, &QAbstractButton::clicked, this, [this] { kit_host::maybePop(this); });
    bar->addWidget(back);
    bar->addStretch(1);
    if (offersDebrief_) {
        // The coach's debrief sheet, by its route name (the coach module builds it).
        auto* debrief = new IconButton(QStringLiteral("psychology"), &AppTokens::accent, QStringLiteral("Corvane debrief"), page);
        debrief->setObjectName(QStringLiteral("PracticeCorvaneDebrief"));
        debrief->setAccessibleName(QStringLiteral("Corvane debrief"));
        debrief->setFocusPolicy(Qt::StrongFocus);
        connect(debrief, &QAbstractButton::clicked, this, [this] {
            if (debriefMockId_.isEmpty()) return;
            QWidget* sheet = Routes::buildPage(QStringLiteral("brainmockdebrief"),
                                               QVariantMap{{QStringLiteral("mock_id"), debriefMockId_}, {QStringLiteral("mock_name"), debriefMockName_}});
            if (!sheet) return;
            QPointer<PracticeSolutionScreen> self(this);
            startTask(QStringLiteral("practice solution debrief"), [self, sheet]() -> QCoro::Task<void> {
                if (!self) co_return;
                auto shown = Overlays::showSheet(self, sheet);
                co_await std::move(shown);
            });
        });
        bar->addWidget(debrief);
    }
    // Unlike the back button, which pops the current page, this one opens a named route.
    auto* exit = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::outline, QStringLiteral("Save & Exit"), QStringLiteral("logout"),
                                            [this] { kit_host::openRoute(this, QStringLiteral("alltestcategory")); }, 36, page);
    exit->setObjectName(QStringLiteral("PracticeSaveExit"));
    bar->addWidget(exit);
    col->addLayout(bar);
    // One part of stretch above the message and two below put it above the middle: of 300 spare
    // pixels, 100 go above and 200 below.
    col->addStretch(1);
    // The style is passed as a function of a context object, not as a finished value; it takes the
    // body style and replaces only the colour.
    auto* message = new KitText(QStringLiteral("No filtered data available"), [](const QObject* c) {
        TextStyle s = AppTokens::body(c);
        s.color = AppTokens::muted(c);
        return s;
    }, page);
    message->setObjectName(QStringLiteral("PracticeSolutionEmptyMessage"));
    message->setAlignment(Qt::AlignCenter);
    col->addWidget(message);
    col->addStretch(2);
    back->setFocus(Qt::OtherFocusReason);
    return page;
}

void PracticeSolutionScreen::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), AppTokens::scaffold(this));
}

// Escape leaves the fallback page (the review handles its own keys).
void PracticeSolutionScreen::keyPressEvent(QKeyEvent* event) {
    // A null review_ means no review was built, which holds for both kinds of fallback page.
    // Accepting the event keeps Escape from travelling on to a parent widget; other keys go to the
    // base class.
    if (!review_ && event->key() == Qt::Key_Escape) {
        kit_host::maybePop(this);
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}
