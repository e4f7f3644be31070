/*
 * Builds the two dialogs of a run from one shared frame and turns the button pressed into a bool.
 * Each content function makes a box whose buttons close it with true or false; confirmEnd() and
 * submitFailed() show that box, wait for it to close and return the value. The content functions
 * work without being shown, and the choice of the button that takes the keys is made there too.
 */
#include "app/modules/challenges/view/challenge_dialogs.h"

#include <QPointer>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/modules/challenges/view/challenge_view_parts.h"
#include "app/widgets/fitting_button_row.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/rounded_box.h"

namespace {

using sheet_parts::CtaButton;

// Builds the icon, title and text that both dialogs start with. The box has no parent yet, and
// `column` receives its layout so that the caller can add more rows below the text.
QWidget* challengeDialogFrame(const QString& name, const QString& icon, QColor (*tone)(const QObject*), QColor (*soft)(const QObject*),
                              const QString& title, const QString& body, QVBoxLayout** column) {
    auto* box = new QWidget;
    box->setObjectName(name);
    box->setMinimumWidth(380);
    box->setMaximumWidth(460);
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(24, 22, 24, 18);
    col->setSpacing(10);
    // A radius of 28 on a fixed 56 px square makes a full circle; the soft tone serves as both
    // fill and border, so no edge shows.
    auto* circle = new RoundedBox(soft, soft, 28, box);
    circle->setFixedSize(56, 56);
    auto* cl = new QVBoxLayout(circle);
    cl->setContentsMargins(0, 0, 0, 0);
    auto* glyph = new KitIconView(icon, 28, tone, circle);
    cl->addWidget(glyph, 0, Qt::AlignCenter);
    col->addWidget(circle, 0, Qt::AlignHCenter);
    col->addWidget(challenge_view::text(title, [](const QObject* c) { return challenge_view::bold(c, &AppTokens::titleSm); }, box,
                                        QStringLiteral("dialogTitle"), Qt::AlignCenter));
    col->addWidget(challenge_view::text(body, [](const QObject* c) { return challenge_view::tinted(c, &AppTokens::body, &AppTokens::ink2); }, box,
                                        QStringLiteral("dialogText"), Qt::AlignCenter));
    *column = col;
    return box;
}

// `keys` takes the keys when the dialog opens, with its ring, so Enter's target can be seen (a
// focus set before the dialog is on screen went nowhere).
void challengeDialogButtons(QWidget* box, QVBoxLayout* col, CtaButton* first, CtaButton* second, CtaButton* keys) {
    auto* row = new FittingButtonRow({first, second}, 8, box);
    row->setObjectName(QStringLiteral("dialogButtons"));
    col->addSpacing(6);
    col->addWidget(row);
    // With the proxy, focus given to the box as a whole lands on this button.
    box->setFocusProxy(keys);
}

}  // namespace

// Closes with true for the end button and false for the keep button, the values confirmEnd() hands
// on. `endLabel` changes only the button's text; the title and the body stay the same.
QWidget* challenge_dialogs::endDialog(const QString& endLabel) {
    QVBoxLayout* col = nullptr;
    QWidget* box = challengeDialogFrame(QStringLiteral("challengeEndDialog"), QStringLiteral("logout"), &AppTokens::danger, &AppTokens::dangerSoft,
                                        QStringLiteral("End challenge?"), QStringLiteral("Your progress will be saved as a quit attempt."), &col);
    // The handlers hold a guarded pointer: once the box is deleted it turns null and a late click
    // does nothing.
    QPointer<QWidget> self(box);
    auto* keep = challenge_view::button(CtaButton::Kind::link, QStringLiteral("Keep going"), QString(), [self] { if (self) kit_host::close(self, false); },
                                        box, QStringLiteral("keepGoingButton"), 40);
    auto* end = challenge_view::button(CtaButton::Kind::danger, endLabel, QString(), [self] { if (self) kit_host::close(self, true); },
                                       box, QStringLiteral("endChallengeButton"), 40);
    // The clocks run on behind the question: Enter keeps the run going rather than ending it.
    challengeDialogButtons(box, col, keep, end, keep);
    return box;
}

// Closes with true for a retry and false for the summary. The message is shown as given, in a box
// of its own beneath the fixed explanation.
QWidget* challenge_dialogs::failureDialog(const QString& message) {
    QVBoxLayout* col = nullptr;
    QWidget* box = challengeDialogFrame(
        QStringLiteral("challengeSubmitFailureDialog"), QStringLiteral("cloud_off"), &AppTokens::warning, &AppTokens::warningSoft,
        QStringLiteral("Couldn't sync your result"),
        QStringLiteral("Your answers are saved locally. Retry to send them now or view your summary — we will sync when the connection returns."), &col);
    // Without a message the bordered box is left out altogether, since an empty one would still
    // take its margins.
    if (!message.isEmpty()) {
        auto* mono = new RoundedBox([](const QObject* c) { return AppTokens::surface2(c); }, [](const QObject* c) { return AppTokens::border(c); }, 8, box);
        mono->setObjectName(QStringLiteral("failureMessageBox"));
        auto* ml = new QVBoxLayout(mono);
        ml->setContentsMargins(10, 8, 10, 8);
        ml->addWidget(challenge_view::text(message,
                                           [](const QObject* c) {
                                               TextStyle s = challenge_view::tinted(c, &AppTokens::caption, &AppTokens::ink2);
                                               s.font.setFamily(QStringLiteral("monospace"));
                                               // The hint lets Qt choose another fixed-width font
                                               // where no family has that name.
                                               s.font.setStyleHint(QFont::Monospace);
                                               return s;
                                           },
                                           mono, QStringLiteral("failureMessage")));
        col->addWidget(mono);
    }
    QPointer<QWidget> self(box);
    auto* summary = challenge_view::button(CtaButton::Kind::link, QStringLiteral("View summary"), QString(),
                                           [self] { if (self) kit_host::close(self, false); }, box, QStringLiteral("viewSummaryButton"), 40);
    auto* retry = challenge_view::button(CtaButton::Kind::accent, QStringLiteral("Retry"), QString(), [self] { if (self) kit_host::close(self, true); }, box,
                                         QStringLiteral("retryButton"), 40);
    // Here the keys go to the second button, so Enter retries, which is the choice that sends the
    // answers.
    challengeDialogButtons(box, col, summary, retry, retry);
    return box;
}

QCoro::Task<bool> challenge_dialogs::confirmEnd(QWidget* context, QString endLabel) {
    auto shown = kit_host::showDialog(context, endDialog(endLabel), true);
    const QVariant result = co_await std::move(shown);
    // A result that holds no value converts to false, so leaving the dialog without an answer
    // never ends the run.
    co_return result.toBool();
}

QCoro::Task<bool> challenge_dialogs::submitFailed(QWidget* context, QString message) {
    // The last argument is false, unlike in confirmEnd(): this dialog can't be dismissed, so the
    // answer comes from one of its two buttons.
    auto shown = kit_host::showDialog(context, failureDialog(message), false);
    const QVariant result = co_await std::move(shown);
    co_return result.toBool();
}
