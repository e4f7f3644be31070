/*
 * Turns a pressed button into an awaited answer. Both notice and ask put a new dialog up through
 * kit_host, and the decided signal closes it with a bool that the waiting coroutine receives;
 * notice drops that value, ask returns it. askExit is ask with fixed texts. The buttons and the
 * Escape key go through the same signal, so closing is handled in one place.
 */
#include "app/modules/sectioned_exam/view/section_notice_dialog.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"

using sheet_parts::CtaButton;

QCoro::Task<void> SectionNoticeDialog::notice(QWidget* context, QString title, QString message, QString button) {
    auto* dialog = new SectionNoticeDialog({std::move(title), std::move(message), std::move(button), QString(), false});
    // Connected before the dialog is shown, so an early answer is not lost; with the dialog as
    // context object, the connection ends with it.
    connect(dialog, &SectionNoticeDialog::decided, dialog, [dialog](bool yes) { kit_host::close(dialog, yes); });
    auto shown = kit_host::showDialog(context, dialog, true);
    co_await std::move(shown);
}

QCoro::Task<bool> SectionNoticeDialog::ask(QWidget* context, Texts texts) {
    auto* dialog = new SectionNoticeDialog(std::move(texts));
    connect(dialog, &SectionNoticeDialog::decided, dialog, [dialog](bool yes) { kit_host::close(dialog, yes); });
    auto shown = kit_host::showDialog(context, dialog, true);
    const QVariant answer = co_await std::move(shown);
    // A dialog closed without an answer gives an invalid value, which counts as no.
    co_return answer.isValid() && answer.toBool();
}

QCoro::Task<bool> SectionNoticeDialog::askExit(QWidget* context) {
    // The filled button says No and primaryMeansNo is true, so No emits false and the outlined Yes
    // emits true.
    auto asked = ask(context, {QString(), QStringLiteral("Do you want to exit the exam?"), QStringLiteral("No"), QStringLiteral("Yes"), true});
    co_return co_await std::move(asked);
}

SectionNoticeDialog::SectionNoticeDialog(Texts texts, QWidget* parent) : QWidget(parent), texts_(std::move(texts)) {
    // A dialog without a title, such as the exit question, is announced by its message.
    setAccessibleName(texts_.title.isEmpty() ? texts_.message : texts_.title);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(Space::s16);
    if (!texts_.title.isEmpty()) column->addWidget(new KitText(texts_.title, [](const QObject* c) { return AppTokens::titleMd(c); }, this));
    column->addWidget(new KitText(texts_.message, [](const QObject* c) { return AppTokens::body(c).withColor(AppTokens::ink2(c)); }, this));
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(Space::s12);
    const bool primaryAnswer = !texts_.primaryMeansNo;
    auto* primary = new CtaButton(CtaButton::Kind::accent, texts_.primary, {}, [this, primaryAnswer] { emit decided(primaryAnswer); }, 44, this);
    primary->setAccessibleName(texts_.primary);
    if (!texts_.secondary.isEmpty()) {
        auto* secondary = new CtaButton(CtaButton::Kind::outline, texts_.secondary, {}, [this, primaryAnswer] { emit decided(!primaryAnswer); }, 44, this);
        secondary->setAccessibleName(texts_.secondary);
        buttons->addWidget(primary, 1);
        buttons->addWidget(secondary, 1);
    } else {
        buttons->addStretch(1);
        buttons->addWidget(primary);
    }
    column->addLayout(buttons);
    setFocusProxy(primary);
}

void SectionNoticeDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        emit decided(texts_.primaryMeansNo ? false : true);
        return;
    }
    QWidget::keyPressEvent(event);
}

QSize SectionNoticeDialog::sizeHint() const {
    // The height is measured at the same width that is returned. A layout without height-for-width
    // reports -1 here, and its ordinary hint is used instead.
    const int h = layout()->totalHeightForWidth(400);
    return {400, h > 0 ? h : layout()->sizeHint().height()};
}
