/*
 * Asks a yes-or-no question in a modal dialog and hands the answer back to the awaiting caller.
 * The constructor builds one of two layouts from a Texts value, and the buttons, the close button
 * and Escape all report through the decided signal. The static show connects that signal to
 * closing the dialog, so the bool it carries becomes the awaited result. A message may also be
 * re-read on a timer while the dialog lives.
 */
#include "app/widgets/attempt/exit_confirm_dialog.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/clock.h"
#include "app/helpers/haptics.h"
#include "app/helpers/spacing.h"
#include "app/widgets/attempt/dismiss_button.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"

ExitConfirmDialog::Texts ExitConfirmDialog::pauseTexts() {
    // The closing true is focusCancel, so "Keep going" has the focus as the dialog opens.
    return {QStringLiteral("Pause attempt?"),
            QStringLiteral("Your progress is saved. You can resume this attempt from the practice tests screen."),
            QStringLiteral("Keep going"), QStringLiteral("Save & Exit"), QStringLiteral("pause_circle"), true};
}

ExitConfirmDialog::Texts ExitConfirmDialog::exitTexts() {
    return {QStringLiteral("Exit attempt?"),
            QStringLiteral("Your selections so far are already saved. You can resume this attempt from the practice tests screen."),
            QStringLiteral("Stay here"), QStringLiteral("Exit"), QStringLiteral("exit_to_app"), true};
}

ExitConfirmDialog::Texts ExitConfirmDialog::pauseLimitTexts(int paused, int max) {
    // focusCancel is left at false here, so the focus goes to "Manage": there is no running
    // attempt to lose by pressing Enter.
    return {QStringLiteral("You've hit the pause limit"),
            QStringLiteral("You already have %1 paused exams — the maximum is %2. Submit or discard one before starting a new attempt.")
                .arg(paused)
                .arg(max),
            QStringLiteral("Back"), QStringLiteral("Manage"), QStringLiteral("pause_circle")};
}

QCoro::Task<QVariant> ExitConfirmDialog::show(QWidget* context, Texts texts) { return show(context, std::move(texts), nullptr); }

QCoro::Task<QVariant> ExitConfirmDialog::show(QWidget* context, Texts texts, std::function<QString()> liveMessage) {
    auto* dialog = new ExitConfirmDialog(std::move(texts));
    // followMessage calls the function at once, so an empty one must not get that far; the
    // two-argument show passes nullptr and keeps the fixed message.
    if (liveMessage) dialog->followMessage(std::move(liveMessage));
    // The widget only announces the choice; closing with it is what lets the await below finish.
    // Code that builds the dialog without show has to connect decided itself.
    QObject::connect(dialog, &ExitConfirmDialog::decided, dialog, [dialog](bool confirm) { kit_host::close(dialog, confirm); });
    auto shown = kit_host::showDialog(context, dialog, true);
    co_return co_await std::move(shown);
}

ExitConfirmDialog::ExitConfirmDialog(Texts texts, QWidget* parent) : QWidget(parent) {
    // A plain question shows no title and may come without one; a screen reader then hears the
    // message as the dialog's name.
    setAccessibleName(texts.title.isEmpty() ? texts.message.trimmed() : texts.title);
    if (texts.plainQuestion) setProperty(kit_host::kDialogCornerRadiusProperty, 16.0);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    if (!texts.plainQuestion) buildHead(texts, column);
    // Kept in a member because followMessage rewrites it later. The style is a function of the
    // widget, as are the other colours and fonts here, not a value fixed at this point.
    message_ = new KitText(texts.message, [](const QObject* c) { return AppTokens::body(c); }, this);
    message_->setObjectName(QStringLiteral("exitConfirmMessage"));
    if (texts.plainQuestion) message_->setAlignment(Qt::AlignHCenter);
    column->addWidget(message_);
    buildButtons(texts, column);
}

void ExitConfirmDialog::buildHead(const Texts& texts, QVBoxLayout* column) {
    auto* head = new QHBoxLayout;
    head->setSpacing(Space::s12);
    head->addWidget(new sheet_parts::IconBadge(texts.glyph, [](const QObject* c) { return AppTokens::accent(c); },
                                               [](const QObject* c) { return kit_color::at(AppTokens::accent(c), 0.12); }, 40, 22,
                                               12, this));
    // The stretch of 1 gives the title all the spare width, which pushes the close button to the
    // right edge.
    head->addWidget(new KitText(texts.title, [](const QObject* c) { return AppTokens::titleMd(c); }, this), 1);
    auto* close = new DismissButton(QStringLiteral("Dismiss"), this);
    connect(close, &QAbstractButton::clicked, this, [this] {
        Haptics::selection();
        // Closing by this button counts as a plain no, the same answer as the cancel button and
        // Escape.
        emit decided(false);
    });
    head->addWidget(close, 0, Qt::AlignTop);
    column->addLayout(head);
}

void ExitConfirmDialog::buildButtons(const Texts& texts, QVBoxLayout* column) {
    using Kind = sheet_parts::CtaButton::Kind;
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    // Stays null when there is no cancel label. The confirm button then takes the focus even if
    // focusCancel is set.
    sheet_parts::CtaButton* cancel = nullptr;
    if (!texts.cancel.isEmpty()) {
        // The emphasis swaps with the kind of dialog: a plain question fills the way to stay and
        // outlines the way out, other dialogs outline cancel and fill confirm.
        cancel = new sheet_parts::CtaButton(texts.plainQuestion ? Kind::primary : Kind::outline, texts.cancel, {}, [this] {
            Haptics::selection();
            emit decided(false);
        }, 48, this);
        cancel->setObjectName(QStringLiteral("exitConfirmCancel"));
        // Both buttons have a stretch of 1 and so share the width equally; a lone confirm button
        // fills the row.
        buttons->addWidget(cancel, 1);
    }
    auto* confirm = new sheet_parts::CtaButton(texts.plainQuestion ? Kind::outline : Kind::accent, texts.confirm, {}, [this] {
        Haptics::medium();
        emit decided(true);
    }, 48, this);
    confirm->setObjectName(QStringLiteral("exitConfirmConfirm"));
    if (texts.plainQuestion) {
        // The deep blue in both skins, on the card's own surface rather than the raised tone.
        confirm->setFill([](const QObject* c) { return AppTokens::surface(c); });
        confirm->setInk([](const QObject* c) { return AppTokens::deepBlue(c); });
    }
    buttons->addWidget(confirm, 1);
    // The dialog answers the keyboard as it opens: one of its buttons takes the focus (Enter
    // gives it, Tab reaches the other), and Escape is the cancel below. Leaving or pausing an
    // attempt focuses the staying choice, so an Enter pressed out of habit ends nothing.
    setFocusProxy(cancel && texts.focusCancel ? static_cast<QWidget*>(cancel) : confirm);
    column->addLayout(buttons);
}

void ExitConfirmDialog::followMessage(std::function<QString()> read) {
    liveMessage_ = std::move(read);
    // Sets the text before the first timer runs, so the dialog does not open on the old message.
    // `read` must be callable.
    message_->setText(liveMessage_());
    readMessageSoon();
}

// Read more often than once a second, so it never stands a second behind the clock; on the
// app's clock, which the attempt's countdown runs on too.
void ExitConfirmDialog::readMessageSoon() {
    // Each shot arms the next, about five reads a second for as long as the dialog lives.
    Clock::singleShot(200, this, [this] {
        // The label is touched only when the text differs: with a clock shown in seconds, about
        // four of five reads change nothing.
        if (const QString now = liveMessage_(); now != message_->text()) message_->setText(now);
        readMessageSoon();
    });
}

void ExitConfirmDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        // Escape answers false, unlike a dismissal outside the dialog, which gives a null value.
        emit decided(false);
        return;
    }
    QWidget::keyPressEvent(event);
}

// The dialog card adds 20 of padding on each side: 400 of content makes it 440 wide at most.
QSize ExitConfirmDialog::sizeHint() const {
    // The message wraps, so the height depends on the width. The layout gives a negative number
    // when nothing in it does so, and its ordinary hint is used instead.
    const int h = layout()->totalHeightForWidth(400);
    return {400, h > 0 ? h : layout()->sizeHint().height()};
}
