/*
 * Finds or creates the tutor chat for a question and opens it on the chat route. openAskDuzeri
 * starts askDuzeri as a task, which awaits findQuestionChat and navigates only if that returns a
 * chat. The search runs behind a spinner dialog and reports its own failure in a toast, so
 * askDuzeri can stop quietly on an empty result. The calling widget may be destroyed during the
 * wait, so both coroutines watch it through a QPointer.
 */
#include "app/modules/tutor/view/duzeri_integration_helpers.h"

#include <QPointer>
#include <QVBoxLayout>
#include <QVariantMap>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/tutor/store/duzeri_store.h"
#include "app/modules/tutor/tutor.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_spinner.h"

namespace {

// The dialog's only content: a centred spinner.
QWidget* duzeriSpinnerBox() {
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("duzeriAskSpinner"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(Space::s24, Space::s24, Space::s24, Space::s24);
    column->addWidget(new KitSpinner(32, 3, [](const QObject* c) { return AppTokens::accent(c); }, box), 0, Qt::AlignCenter);
    return box;
}

}  // namespace

void DuzeriIntegrationHelpers::openAskDuzeri(QWidget* context, std::optional<QString> examId, QString questionId,
                                             std::optional<QString> userExamId) {
    startTask(QStringLiteral("ask duzeri"), askDuzeri(context, std::move(examId), std::move(questionId), std::move(userExamId)));
}

QCoro::Task<void> DuzeriIntegrationHelpers::askDuzeri(QWidget* context, std::optional<QString> examId, QString questionId,
                                                      std::optional<QString> userExamId) {
    // Taken before the first co_await, since the raw context may dangle after it.
    QPointer<QWidget> caller(context);
    auto find = findQuestionChat(context, std::move(examId), std::move(questionId), std::move(userExamId));
    const std::optional<DuzeriChat> chat = co_await std::move(find);
    if (!caller || !chat) co_return;
    // The route gets the whole chat as well as its id.
    kit_host::openRoute(caller, tutor::kChatRoute,
                        QVariantMap{{QStringLiteral("chat_id"), chat->id}, {QStringLiteral("initial_chat"), QVariant::fromValue(*chat)}});
}

QCoro::Task<std::optional<DuzeriChat>> DuzeriIntegrationHelpers::findQuestionChat(QWidget* context, std::optional<QString> examId,
                                                                                  QString questionId, std::optional<QString> userExamId) {
    QPointer<QWidget> caller(context);
    QPointer<DuzeriStore> store(context ? AppScope::find<DuzeriStore>(context) : nullptr);
    // A null context or a missing store ends here, before the spinner opens and without a toast.
    if (!caller || !store) co_return std::nullopt;
    // Not dismissible: a tap beside it must not leave the search running under a free screen.
    QPointer<QWidget> spinner(duzeriSpinnerBox());
    kit_host::openDialog(context, spinner, false);
    std::optional<DuzeriChat> chat;
    try {
        auto call = store->findOrCreateMcqChat(examId, questionId, userExamId);
        chat = co_await std::move(call);
    } catch (const std::exception&) {
        // An exception ends up as an empty chat, so it shares the path of a search that returned
        // none: the spinner closes and the toast appears.
        chat.reset();
    }
    // Closed before the caller is checked, so the dialog goes away even when the caller is already
    // gone; the spinner itself may have been destroyed too.
    if (spinner) kit_host::close(spinner);
    if (!caller) co_return std::nullopt;
    if (!chat) {
        // The toast is placed on the caller's window and runs as its own task, so the empty result
        // is returned without awaiting its 4000 ms.
        QWidget* place = caller->window();
        startTask(QStringLiteral("tutor chat not found"),
                  BottomToast::showSnackBar(place, QStringLiteral("Could not open Duzeri chat"), AppTokens::ink2(place), 4000));
    }
    co_return chat;
}
