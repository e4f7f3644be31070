#include "app/modules/mock_attempt/view/mock_exit_dialog.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/attempt_engine/attempt_engine.h"
#include "app/modules/timed_exam/timed_exam.h"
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
    return f;
}

QCoro::Task<bool> CustomMasterTestCancelDialogBox::show(QWidget* context, std::function<void()> onLeave) {
    AppScope* scope = context ? AppScope::of(context) : nullptr;
    AttemptEngineServices* attempts = scope ? scope->get<AttemptEngineServices>() : nullptr;
    auto* dialog = new CustomMasterTestCancelDialogBox(mock_dialog_content::exitContent(figuresOf(attempts ? &attempts->engine() : nullptr)));
    QObject::connect(dialog, &CustomMasterTestCancelDialogBox::decided, dialog, [dialog](bool leave) { kit_host::close(dialog, leave); });
    QPointer<QWidget> where(context);
    auto shown = kit_host::showDialog(context, dialog, true);
    const QVariant answer = co_await std::move(shown);
    const bool leave = answer.isValid() && answer.toBool();
    if (!leave || !where) co_return leave;
    if (onLeave) onLeave();
    if (AppScope* s = AppScope::of(where)) {
        // The attempt stays saved on the device; only the screen's working copy is reset.
        if (ExamStore* exam = s->get<ExamStore>()) exam->disposeStore();
    }
    kit_host::openRoute(where, QStringLiteral("alltestcategory"));
    co_return true;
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
        line->addWidget(value);
        column->addLayout(line);
    }
    column->addWidget(new KitText(content_.message, [](const QObject* c) { return AppTokens::body(c); }, this));
    auto* stay = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::primary, QStringLiteral("Continue Exam"), {},
                                            [this] { emit decided(false); }, 48, this);
    stay->setAccessibleName(QStringLiteral("Continue Exam"));
    column->addWidget(stay);
    column->addSpacing(Space::s8 - Space::s12 + Space::s4);
    auto* leave = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::danger, content_.leaveLabel, {},
                                             [this] { emit decided(true); }, 48, this);
    leave->setAccessibleName(content_.leaveLabel);
    column->addWidget(leave);
    setTabOrder(stay, leave);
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
