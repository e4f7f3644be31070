#include "app/widgets/shared_views/tutorial_prompt.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>

#include "app/helpers/haptics.h"
#include "app/helpers/spacing.h"
#include "app/services/engagement/walkthrough_service.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/prompt_room.h"
#include "app/widgets/sheet_parts.h"

using sheet_parts::CtaButton;

TutorialPromptDialog::TutorialPromptDialog(const QString& title, const QString& body, QWidget* parent) : QWidget(parent) {
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, Space::s2, 0, 0);
    col->setSpacing(0);
    col->addWidget(new sheet_parts::IconBadge(QStringLiteral("auto_awesome"), &AppTokens::accent, &AppTokens::accentSoft,
                                              48, 24, 12, this),
                   0, Qt::AlignHCenter);
    col->addSpacing(Space::s12);
    col->addWidget(sheet_parts::text(title, [](const QObject* c) { return sheet_parts::weighted(AppTokens::titleMd(c), 800); },
                                     this, Qt::AlignHCenter));
    col->addSpacing(Space::s6);
    col->addWidget(sheet_parts::text(body, [](const QObject* c) {
        TextStyle s = AppTokens::body(c).withColor(AppTokens::muted(c));
        s.height = 1.4;
        return s;
    }, this, Qt::AlignHCenter));
    col->addSpacing(18);
    auto* yes = new CtaButton(CtaButton::Kind::accent, QStringLiteral("Yes, walk me through it"),
                              QStringLiteral("play_circle"), [this] {
                                  Haptics::selection();
                                  choose(TutorialPromptChoice::yes);
                              }, 46, this);
    col->addWidget(yes);
    col->addSpacing(Space::s4);
    col->addWidget(new CtaButton(CtaButton::Kind::link, QStringLiteral("Not now"), {}, [this] {
        Haptics::selection();
        choose(TutorialPromptChoice::no);
    }, 40, this));
    col->addWidget(new CtaButton(CtaButton::Kind::link, QStringLiteral("Don't show again"), {}, [this] {
        Haptics::medium();
        choose(TutorialPromptChoice::dontShowAgain);
    }, 34, this));
    setFocusProxy(yes);
}

void TutorialPromptDialog::choose(TutorialPromptChoice choice) { kit_host::close(this, int(choice)); }

PromptPageWatch::PromptPageWatch(QWidget* dialog, std::shared_ptr<bool> withdrawn)
    : QObject(dialog), dialog_(dialog), withdrawn_(std::move(withdrawn)) {}

bool PromptPageWatch::eventFilter(QObject* watched, QEvent* event) {
    // A hidden window (minimised) hides its pages too, spontaneously: the page is still the one
    // in view when the window comes back.
    // A question already answered (fading out) is not withdrawn by the page going after it.
    if (event->type() == QEvent::Hide && !event->spontaneous() && dialog_ && dialog_->isVisible()) {
        *withdrawn_ = true;
        QTimer::singleShot(0, dialog_, [dialog = dialog_] { if (dialog) kit_host::close(dialog); });
    }
    return QObject::eventFilter(watched, event);
}

namespace {

// The question as promptForTutorial puts it; `withdrawn` turns true when it is closed because its
// page went (popped, replaced, covered) rather than by the student.
QCoro::Task<std::optional<TutorialPromptChoice>> askTutorial(QWidget* context, QString title, QString body,
                                                             std::shared_ptr<bool> withdrawn) {
    Haptics::selection();
    auto* dialog = new TutorialPromptDialog(title, body);
    // An offer, not a question the page waits on: a click on the page beside it acts there.
    dialog->setProperty(kit_host::kClickPassesBeneathProperty, true);
    // The question belongs to the page that asked it: when that page goes (popped, or replaced
    // under the dialog), the question goes too instead of standing over another page. It closes
    // on the next turn of the loop: while the page is being destroyed, the tree the close walks
    // up through is half gone.
    if (context) {
        QObject::connect(context, &QObject::destroyed, dialog, [dialog, withdrawn] {
            if (dialog->isVisible()) *withdrawn = true;
            QTimer::singleShot(0, dialog, [dialog] { kit_host::close(dialog); });
        });
        // A page put over the asking one (a report opened, another tab) takes the question with it.
        context->installEventFilter(new PromptPageWatch(dialog, withdrawn));
    }
    auto show = kit_host::showDialog(context, dialog, true);
    const QVariant result = co_await std::move(show);
    if (!result.isValid() || result.isNull()) co_return std::nullopt;
    co_return static_cast<TutorialPromptChoice>(result.toInt());
}

}  // namespace

QCoro::Task<std::optional<TutorialPromptChoice>> promptForTutorial(QWidget* context, QString title, QString body) {
    auto ask = askTutorial(context, std::move(title), std::move(body), std::make_shared<bool>(false));
    co_return co_await std::move(ask);
}

namespace {
namespace tutorial_prompt_detail {

// The question is put only to a student looking at the page that asks it: not to a page under
// another one (a report, an exam opened over it) and not over an open sheet or dialog (the
// shell's overlay layers; a toast's lets the pointer through and does not count), nor while
// another tour runs or the student is at work on the page.
bool freeToAsk(const QWidget* context, const std::function<bool()>& atWork) {
    if (!context || !context->isVisible() || PromptRoom::taken(context)) return false;
    return !(atWork && atWork());
}

}  // namespace tutorial_prompt_detail
}  // namespace

// A tour is offered until the student answers: "Yes" takes it (and records it as seen, also when
// this desktop program has no steps for it, so it is not asked again), "Not now" (or Escape)
// rests it through this run and the next, "Don't show again" ends it for good. A tour already taken is
// not offered.
QCoro::Task<bool> maybePromptForTutorial(QWidget* context, QString tourId, QString title, QString body, bool recordWhenTaken,
                                         std::function<bool()> atWork) {
    QPointer<QWidget> guard(context);
    WalkthroughService& walkthrough = WalkthroughService::instance();
    if (walkthrough.declinedForNow(tourId)) co_return false;
    auto offer = walkthrough.shouldOfferTutorial(tourId);
    const bool offered = co_await std::move(offer);
    if (!offered || !guard) co_return false;
    auto unseen = walkthrough.shouldShow(tourId);
    const bool notTaken = co_await std::move(unseen);
    if (!notTaken || !guard) co_return false;
    // Not asked now, and nothing recorded: the screen offers it again on its next visit.
    if (!tutorial_prompt_detail::freeToAsk(guard, atWork)) co_return false;
    const auto withdrawn = std::make_shared<bool>(false);
    auto ask = askTutorial(guard, title, body, withdrawn);
    const std::optional<TutorialPromptChoice> choice = co_await std::move(ask);
    if (choice == TutorialPromptChoice::dontShowAgain) {
        auto dismiss = walkthrough.markTutorialDismissed(tourId);
        co_await std::move(dismiss);
        co_return false;
    }
    // Escape or a click on the dim is the student's "not now" as much as the button is: the
    // question rests instead of standing in the way at every visit. A question closed because
    // its page went away (or out of view) was never answered and records nothing.
    if (choice == TutorialPromptChoice::no || (!choice && !*withdrawn)) walkthrough.declineForNow(tourId);
    if (choice != TutorialPromptChoice::yes) co_return false;
    if (recordWhenTaken) walkthrough.markTaken(tourId);
    co_return true;
}
