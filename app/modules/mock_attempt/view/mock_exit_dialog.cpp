#include "app/modules/mock_attempt/view/mock_exit_dialog.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/attempt_engine/attempt_engine.h"
#include "app/modules/timed_exam/timed_exam.h"
#include "app/shell/navigator.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"

using mock_dialog_content::ExitRow;

std::optional<mock_dialog_content::LiveFigures> CustomMasterTestCancelDialogBox::figuresOf(const ExamEngine* engine) {
    const ExamState* state = engine ? engine->state() : nullptr;
    if (!state) return std::nullopt;
    mock_dialog_content::LiveFigures f;
    if (state->currentSectionIndex >= 0 && state->currentSectionIndex < state->sections.size()) {
        const SectionState& section = state->sections[state->currentSectionIndex];
        f.answered = section.answeredCount();
        f.questions = section.totalQuestions;
    }
    f.sectionLeft = state->currentSectionRemainingSeconds();
    f.examLeft = state->totalRemainingSeconds();
    // The engine's clock runs on while the question is read: its time rows follow it.
    QPointer<const ExamEngine> running(engine);
    const QString attempt = state->attemptId;
    const auto left = [running, attempt](qint64 (ExamState::*read)() const) -> std::function<qint64()> {
        return [running, attempt, read]() -> qint64 {
            const ExamState* now = running ? running->state() : nullptr;
            return now && now->attemptId == attempt ? (now->*read)() : 0;
        };
    };
    f.leftNow = left(&ExamState::currentSectionRemainingSeconds);
    f.examLeftNow = left(&ExamState::totalRemainingSeconds);
    return f;
}

mock_dialog_content::ExitContent CustomMasterTestCancelDialogBox::contentFor(QWidget* context,
                                                                            std::optional<mock_dialog_content::LiveFigures> figures) {
    if (figures) return mock_dialog_content::exitContent(figures);
    AppScope* scope = context ? AppScope::of(context) : nullptr;
    AttemptEngineServices* attempts = scope ? scope->get<AttemptEngineServices>() : nullptr;
    return mock_dialog_content::exitContent(figuresOf(attempts ? &attempts->engine() : nullptr));
}

QCoro::Task<bool> CustomMasterTestCancelDialogBox::ask(QWidget* context, mock_dialog_content::ExitContent content) {
    auto* dialog = new CustomMasterTestCancelDialogBox(std::move(content));
    QObject::connect(dialog, &CustomMasterTestCancelDialogBox::decided, dialog, [dialog](bool leave) { kit_host::close(dialog, leave); });
    auto shown = kit_host::showDialog(context, dialog, true);
    const QVariant answer = co_await std::move(shown);
    co_return answer.isValid() && answer.toBool();
}

void CustomMasterTestCancelDialogBox::resetExamStore(QWidget* context) {
    // The attempt stays saved on the device; only the screen's working copy is reset.
    if (AppScope* s = context ? AppScope::of(context) : nullptr)
        if (ExamStore* exam = s->get<ExamStore>()) exam->disposeStore();
}

QString CustomMasterTestCancelDialogBox::pageBeneath(const QWidget* exam) {
    Navigator* nav = Navigator::of(exam);
    const QStringList names = nav ? nav->routeNames() : QStringList();
    return names.size() >= 2 ? names.at(names.size() - 2) : QString();
}

// Back to the page the attempt was opened over, found by the name it was opened with: a route
// that carries no settings of its own (the MCQ bank's) cannot be found by a route's name.
bool CustomMasterTestCancelDialogBox::popBackTo(Navigator& nav, const QString& name) {
    const QStringList routes = nav.routeNames();
    const qsizetype at = routes.lastIndexOf(name);
    if (at < 0) return false;
    for (qsizetype above = routes.size() - 1 - at; above > 0 && nav.canPop(); --above) nav.pop();
    return true;
}

QCoro::Task<bool> CustomMasterTestCancelDialogBox::show(QWidget* context, std::optional<mock_dialog_content::LiveFigures> figures,
                                                        std::function<void()> onLeave) {
    return show(context, std::move(figures), std::move(onLeave), QString());
}

QCoro::Task<bool> CustomMasterTestCancelDialogBox::show(QWidget* context, std::optional<mock_dialog_content::LiveFigures> figures,
                                                        std::function<void()> onLeave, QString returnRoute) {
    QPointer<QWidget> where(context);
    mock_dialog_content::ExitContent content = contentFor(context, std::move(figures));
    auto asked = ask(context, content);
    const bool leave = co_await std::move(asked);
    if (!leave || !where) co_return leave;
    if (onLeave) onLeave();
    resetExamStore(where);
    Navigator* nav = Navigator::of(where);
    if (!nav) co_return true;
    // When the page the attempt came from lies beneath, leaving closes the exam back to it (its
    // paused banner offers the attempt again). Opening the categories on top instead would keep
    // the left exam beneath them, its countdown stopped and its working copy reset, and Back
    // would return the student into it. Only without such a page do the categories open on top.
    if (!returnRoute.isEmpty() && popBackTo(*nav, returnRoute)) co_return true;
    // The exam's own page, to open again should the student come back and carry on.
    std::optional<RouteSettings> examRoute;
    if (QWidget* top = nav->topPage(); top && (top == where || top->isAncestorOf(where)) && nav->topRoute())
        examRoute = nav->topRoute()->settings();
    startTask(QStringLiteral("mock leave dialog under the categories"), stayUnderCategories(where, std::move(content), std::move(onLeave), std::move(examRoute)));
    co_return true;
}

QCoro::Task<void> CustomMasterTestCancelDialogBox::stayUnderCategories(QPointer<QWidget> where, mock_dialog_content::ExitContent content,
                                                                        std::function<void()> onLeave, std::optional<RouteSettings> examRoute) {
    // The categories open on top of the exam, and the question stays beneath them: Back from
    // the categories comes back to it, as it was when the student left (the page let go of the
    // attempt's live figures then), rather than to a page that has let go of its attempt.
    while (where) {
        QPointer<Navigator> nav(Navigator::of(where));
        if (!nav) co_return;
        auto categories = nav->pushNamed(QStringLiteral("alltestcategory"));
        co_await std::move(categories);
        if (!where || !nav) co_return;
        QWidget* top = nav->topPage();
        // The stack went elsewhere (a route that replaced the categories, the exam closed).
        if (!top || !(top == where || top->isAncestorOf(where))) co_return;
        auto asked = ask(where, content);
        const bool leave = co_await std::move(asked);
        if (!where || !nav) co_return;
        if (leave) {
            if (onLeave) onLeave();
            resetExamStore(where);
            continue;
        }
        // Carrying on: the page stopped its clock and let go of its working copy when the student
        // left, so a fresh one takes the attempt up where it stands (its saved answers, its clock
        // still running).
        if (examRoute && examRoute->name) {
            auto reopened = nav->pushReplacementNamed(*examRoute->name, examRoute->arguments);
            startTask(QStringLiteral("mock exam reopened after leaving"), [](QCoro::Task<QVariant> t) -> QCoro::Task<void> { co_await std::move(t); }(
                                                                             std::move(reopened)));
        }
        co_return;
    }
}

CustomMasterTestCancelDialogBox::CustomMasterTestCancelDialogBox(mock_dialog_content::ExitContent content, QWidget* parent)
    : QWidget(parent), content_(std::move(content)) {
    setAccessibleName(content_.title);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(Space::s12);
    auto* head = new QHBoxLayout;
    head->setSpacing(Space::s8);
    head->addWidget(new KitIconView(QStringLiteral("warning_amber"), 24, [](const QObject* c) { return AppTokens::danger(c); }, this));
    head->addWidget(new KitText(content_.title, [](const QObject* c) { return AppTokens::titleMd(c); }, this), 1);
    column->addLayout(head);
    for (const ExitRow& row : content_.rows) {
        auto* line = new QHBoxLayout;
        line->addWidget(new KitText(row.label, [](const QObject* c) { return AppTokens::base(c, 400, 14, AppTokens::ink2(c)); }, this), 1);
        KitText::StyleFor valueStyle = [tone = row.tone](const QObject* c) {
            const QColor color = tone == ExitRow::Tone::answered ? AppTokens::accent(c)
                                 : tone == ExitRow::Tone::danger ? AppTokens::danger(c)
                                                                  : AppTokens::ink(c);
            return AppTokens::base(c, 600, 14, color);
        };
        auto* value = new KitText(row.value, valueStyle, this);
        value->setAccessibleName(row.label + QStringLiteral(": ") + row.value);
        values_.insert(row.label, value);
        line->addWidget(value);
        column->addLayout(line);
    }
    column->addWidget(new KitText(content_.message, [](const QObject* c) { return AppTokens::body(c); }, this));
    // Staying is the filled blue choice; leaving is only outlined, in the danger colour, 8 below.
    auto* buttons = new QVBoxLayout;
    buttons->setSpacing(Space::s8);
    auto* stay = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::primary, QStringLiteral("Continue Exam"), {},
                                            [this] { emit decided(false); }, 48, this);
    stay->setAccessibleName(QStringLiteral("Continue Exam"));
    buttons->addWidget(stay);
    auto* leave = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::outline, content_.leaveLabel, {},
                                             [this] { emit decided(true); }, 48, this);
    leave->setInk(&AppTokens::danger);
    leave->setFill(kit_color::fixed(Qt::transparent));
    leave->setAccessibleName(content_.leaveLabel);
    buttons->addWidget(leave);
    column->addLayout(buttons);
    setTabOrder(stay, leave);
    // The clock behind the dialog runs on while it is read: its time rows follow it. Read more
    // often than once a second, so they never stand a second behind the screen's own clock.
    if (content_.live && content_.figures.leftNow) {
        auto* clock = new QTimer(this);
        connect(clock, &QTimer::timeout, this, &CustomMasterTestCancelDialogBox::tick);
        clock->start(200);
    }
}

void CustomMasterTestCancelDialogBox::tick() {
    mock_dialog_content::LiveFigures now = content_.figures;
    const qint64 left = now.leftNow();
    const qint64 examLeft = now.examLeftNow ? now.examLeftNow() : left;
    if (left == now.sectionLeft && examLeft == now.examLeft) return;
    now.sectionLeft = left;
    now.examLeft = examLeft;
    const mock_dialog_content::ExitContent fresh = mock_dialog_content::exitContent(now);
    for (const ExitRow& row : fresh.rows) {
        KitText* value = values_.value(row.label);
        if (!value || row.tone == ExitRow::Tone::answered) continue;
        value->setText(row.value);
        value->setAccessibleName(row.label + QStringLiteral(": ") + row.value);
    }
    content_.figures = now;
}

void CustomMasterTestCancelDialogBox::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        emit decided(false);
        return;
    }
    QWidget::keyPressEvent(event);
}

QSize CustomMasterTestCancelDialogBox::sizeHint() const {
    const int h = layout()->totalHeightForWidth(400);
    return {400, h > 0 ? h : layout()->sizeHint().height()};
}
