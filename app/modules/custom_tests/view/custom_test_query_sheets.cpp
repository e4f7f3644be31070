/*
 * Builds three bottom sheets on one shared frame and carries a question and its set of actions
 * between them; a switch closes the current sheet and starts a task that shows the next one with
 * both. Sending to faculty gathers the phone number and the name, builds a chat link and hands it
 * to a replaceable opener. Reporting asks for confirmation in a dialog, then passes a report to
 * the createQuery action. The sending and reporting coroutines hold a QPointer to their sheet and
 * test it after a wait before touching members, while a busy flag keeps the main button inactive.
 */
#include "app/modules/custom_tests/view/custom_test_query_sheets.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <QVariantMap>

#include "app/core/task_starter.h"
#include "app/modules/custom_tests/store/custom_tests_log.h"
#include "app/modules/custom_tests/view/custom_view_parts.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"
#include "engine/channel_names.h"
#include "engine/method_channel.h"

namespace custom_query_sheets {

namespace {

// Title, subtitle and, for the two forms, the back chip to the chooser.
QVBoxLayout* querySheetFrame(QWidget* sheet, const QString& title, const QString& subtitle, std::function<void()> back) {
    sheet->setMinimumWidth(420);
    auto* col = new QVBoxLayout(sheet);
    col->setContentsMargins(20, 12, 20, 20);
    col->setSpacing(10);
    col->addWidget(new sheet_parts::GrabHandle(44, sheet), 0, Qt::AlignHCenter);
    auto* head = new QHBoxLayout;
    // An empty std::function tests as false, so the chooser, which passes {}, gets no back chip.
    if (back) head->addWidget(new custom_view_parts::RoundIconButton(QStringLiteral("arrow_back"), QStringLiteral("Back"), back, sheet, 36));
    auto* texts = new QVBoxLayout;
    texts->addWidget(custom_view_parts::text(title, custom_view_parts::boldRole(20), sheet));
    texts->addWidget(custom_view_parts::text(subtitle, custom_view_parts::captionRole(), sheet));
    head->addLayout(texts, 1);
    col->addLayout(head);
    return col;
}

// Closes `sheet` and shows the next one from the same window.
template <typename Next>
void querySwitch(QWidget* sheet, const Question& q, const query_controls::QueryActions& actions) {
    // The window is read before the close, because the next sheet needs a context other than the
    // sheet that is going away.
    QWidget* context = sheet->window();
    kit_host::close(sheet);
    startTask(QStringLiteral("custom query switch"), Next::show(context, q, actions));
}

}  // namespace

// Asks the platform in two steps, first whether the link can be opened and then to open it. A
// std::exception from either call ends as a debug line and false, so the caller sees one kind of
// failure.
QCoro::Task<bool> openThroughLauncher(QUrl url) {
    // FullyEncoded keeps the percent-escapes, so a space travels as %20 and the string still
    // parses as one URL on the other side.
    const QVariantMap args{{QStringLiteral("url"), url.toString(QUrl::FullyEncoded)}};
    try {
        const engine::MethodChannel channel(QString::fromLatin1(engine::channels::kUrlLauncher));
        auto can = channel.invoke(QStringLiteral("canLaunch"), args);
        const QVariant allowed = co_await std::move(can);
        // An invalid QVariant converts to false, so an empty reply stops here and launch is not
        // called.
        if (!allowed.toBool()) co_return false;
        auto launch = channel.invoke(QStringLiteral("launch"), args);
        const QVariant opened = co_await std::move(launch);
        co_return opened.toBool();
    } catch (const std::exception& e) {
        qCDebug(lcCustomTests).noquote() << QStringLiteral("Could not launch WhatsApp: ") + QString::fromUtf8(e.what());
    }
    co_return false;
}

// ---- chooser ----

CustomTestBottomRaiseQuery::CustomTestBottomRaiseQuery(Question question, query_controls::QueryActions actions, QWidget* parent)
    : QWidget(parent), question_(std::move(question)), actions_(std::move(actions)) {
    setObjectName(QStringLiteral("CustomTestBottomRaiseQuery"));
    QVBoxLayout* col = querySheetFrame(this, QStringLiteral("Raise Query"), QStringLiteral("Choose how you'd like to reach us"), {});
    auto* ask = new custom_view_parts::PickCard(QStringLiteral("Ask Faculty"), QStringLiteral("Send your doubt directly over WhatsApp"), QString(),
                                                false, [this] { openAskFaculty(); }, this);
    auto* report = new custom_view_parts::PickCard(QStringLiteral("Report an Issue"), QStringLiteral("Flag an incorrect question, answer or explanation"),
                                                   QString(), false, [this] { openReportIssue(); }, this);
    col->addWidget(ask);
    col->addWidget(report);
}

QCoro::Task<void> CustomTestBottomRaiseQuery::show(QWidget* context, Question question, query_controls::QueryActions actions) {
    auto shown = kit_host::showSheet(context, new CustomTestBottomRaiseQuery(std::move(question), std::move(actions)));
    co_await std::move(shown);
}

// Both switches pass on the question and the actions, so the next sheet can lead back or across
// with the same data.
void CustomTestBottomRaiseQuery::openAskFaculty() { querySwitch<CustomTestBottomAskFaculty>(this, question_, actions_); }
void CustomTestBottomRaiseQuery::openReportIssue() { querySwitch<CustomTestBottomReportIssue>(this, question_, actions_); }

// ---- ask faculty ----

CustomTestBottomAskFaculty::CustomTestBottomAskFaculty(Question question, query_controls::QueryActions actions, LinkOpener opener, QWidget* parent)
    : QWidget(parent), question_(std::move(question)), actions_(std::move(actions)), opener_(std::move(opener)) {
    setObjectName(QStringLiteral("CustomTestBottomAskFaculty"));
    QVBoxLayout* col = querySheetFrame(this, QStringLiteral("Ask Faculty"), QStringLiteral("Send your doubt to the faculty team"), [this] {
        querySwitch<CustomTestBottomRaiseQuery>(this, question_, actions_);
    });
    field_ = new sheet_parts::NoteField(QStringLiteral("Write your query here..."), 4, 8, this);
    field_->editor()->setAccessibleName(QStringLiteral("Your query"));
    col->addWidget(field_);
    send_ = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::primary, QStringLiteral("Send on WhatsApp"), QStringLiteral("send"),
                                       [this] { onSendTap(); }, 48, this);
    col->addWidget(send_);
    auto* link = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::link, QStringLiteral("Report an Issue instead"), QString(), [this] {
        qCDebug(lcCustomTests) << "report issue for question" << question_.id;
        querySwitch<CustomTestBottomReportIssue>(this, question_, actions_);
    }, 40, this);
    col->addWidget(link);
    // The button depends on the text, so it is worked out again on each edit.
    connect(field_->editor(), &QPlainTextEdit::textChanged, this, [this] { updateButton(); });
    // No edit has happened yet, so textChanged has not fired; this call gives the button its
    // inactive starting state.
    updateButton();
}

// Needs text that is not blank and no send in progress: three spaces trim to an empty string and
// leave the button inactive. It reads sending_, so callers change that flag first.
void CustomTestBottomAskFaculty::updateButton() { send_->setActive(!field_->text().trimmed().isEmpty() && !sending_); }

// No opener is passed, so a sheet shown this way uses the default openThroughLauncher; a different
// one can be given only through the constructor.
QCoro::Task<void> CustomTestBottomAskFaculty::show(QWidget* context, Question question, query_controls::QueryActions actions) {
    auto shown = kit_host::showSheet(context, new CustomTestBottomAskFaculty(std::move(question), std::move(actions)));
    co_await std::move(shown);
}

void CustomTestBottomAskFaculty::onSendTap() {
    // Tests the button's two conditions again, so a direct call cannot start a second send or send
    // a blank text.
    if (sending_ || field_->text().trimmed().isEmpty()) return;
    // Set before the task starts, because the waits for the number and the name leave time for
    // another tap.
    sending_ = true;
    send_->setLoading(true);
    send_->setLabel(QStringLiteral("Please wait..."));
    updateButton();
    startTask(QStringLiteral("custom ask faculty"), send(this));
}

// Static with a QPointer instead of a plain this: the sheet can go away during each wait, and the
// body then ends without touching it and without emitting sendFinished.
QCoro::Task<void> CustomTestBottomAskFaculty::send(QPointer<CustomTestBottomAskFaculty> self) {
    // The number and the name are awaited here, so a quick tap never builds a link without them.
    QString number, name;
    // Either action may be unset. Without facultyPhone the number stays empty and no link is
    // built; without userFullname the message is built with an empty name.
    if (self->actions_.facultyPhone) {
        auto phone = self->actions_.facultyPhone();
        number = co_await std::move(phone);
        if (!self) co_return;
    }
    if (self->actions_.userFullname) {
        auto full = self->actions_.userFullname(self);
        name = co_await std::move(full);
        if (!self) co_return;
    }
    bool opened = false;
    const QString digits = number.trimmed();
    if (!digits.isEmpty()) {
        // The field is read here, after the waits, so the message holds the text as it stands now
        // and not as it was at the tap.
        const QUrl link = query_controls::facultyChatUrl(digits, query_controls::facultyMessage(self->question_.text, self->question_.options,
                                                                                               self->field_->text(), name));
        // Stored before the opener runs, so it also holds a link whose opening then failed.
        self->lastLink_ = link;
        auto open = self->opener_(link);
        opened = co_await std::move(open);
        if (!self) co_return;
    } else {
        qCDebug(lcCustomTests) << "Could not launch WhatsApp: no faculty number";
    }
    // A missing number and a refused link both end here. The toast runs as its own task, so the
    // button is restored without waiting for it.
    if (!opened)
        startTask(QStringLiteral("custom ask faculty toast"),
                  BottomToast::showBottomToastOverlay(AppTokens::danger(self), self, QStringLiteral("Could not open WhatsApp")));
    // The flag is cleared before updateButton reads it, otherwise the button would stay inactive.
    // The text is left in the field, so a failed send can be repeated, and the signal comes last,
    // when the sheet is idle again.
    self->sending_ = false;
    self->send_->setLoading(false);
    self->send_->setLabel(QStringLiteral("Send on WhatsApp"));
    self->updateButton();
    emit self->sendFinished(opened);
}

// ---- report an issue ----

CustomTestBottomReportIssue::CustomTestBottomReportIssue(Question question, query_controls::QueryActions actions, QWidget* parent)
    : QWidget(parent), question_(std::move(question)), actions_(std::move(actions)) {
    setObjectName(QStringLiteral("CustomTestBottomReportIssue"));
    QVBoxLayout* col = querySheetFrame(this, QStringLiteral("Report an Issue"), QStringLiteral("Tell us what's wrong with this question"), [this] {
        querySwitch<CustomTestBottomRaiseQuery>(this, question_, actions_);
    });
    col->addWidget(custom_view_parts::text(QStringLiteral("What's the problem?"), custom_view_parts::titleRole(), this));
    auto* grid = new QHBoxLayout;
    // The order matters: addCustomTestQuery reads the flags by index, so "Explanation Issue", the
    // third label, goes out as flags_[2]. Moving a label here needs the same move there.
    for (const char* label : {"Incorrect Question", "Incorrect Answer", "Explanation Issue", "Other"}) {
        auto* flag = new query_controls::FlagCheck(QString::fromLatin1(label), this);
        flag->setAccessibleName(QString::fromLatin1(label));
        connect(flag, &QAbstractButton::toggled, this, [this] { updateButton(); });
        flags_ << flag;
        grid->addWidget(flag);
    }
    col->addLayout(grid);
    col->addWidget(custom_view_parts::text(QStringLiteral("Additional details"), custom_view_parts::titleRole(), this));
    field_ = new sheet_parts::NoteField(QStringLiteral("Describe the issue briefly..."), 3, 6, this);
    field_->editor()->setAccessibleName(QStringLiteral("Additional details"));
    col->addWidget(field_);
    submit_ = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::primary, QStringLiteral("Submit Report"), QStringLiteral("flag"),
                                         [this] { onReportTap(); }, 48, this);
    col->addWidget(submit_);
    col->addWidget(new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::link, QStringLiteral("Ask Faculty instead"), QString(), [this] {
        querySwitch<CustomTestBottomAskFaculty>(this, question_, actions_);
    }, 40, this));
    updateButton();
}

QCoro::Task<void> CustomTestBottomReportIssue::show(QWidget* context, Question question, query_controls::QueryActions actions) {
    auto shown = kit_host::showSheet(context, new CustomTestBottomReportIssue(std::move(question), std::move(actions)));
    co_await std::move(shown);
}

// One checked flag is enough and the details stay optional. With no flag checked the loop leaves
// any false, which is also the state when the sheet opens.
void CustomTestBottomReportIssue::updateButton() {
    bool any = false;
    for (auto* f : flags_) any = any || f->checked();
    submit_->setActive(any && !submitting_);
}

void CustomTestBottomReportIssue::onReportTap() {
    // A tap while a report is being posted is dropped.
    if (submitting_) return;
    startTask(QStringLiteral("custom report issue"), confirmAndSend(this));
}

QCoro::Task<void> CustomTestBottomReportIssue::confirmAndSend(QPointer<CustomTestBottomReportIssue> self) {
    auto* box = new QWidget;
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(24, 20, 24, 20);
    box->setObjectName(QStringLiteral("ReportConfirmDialog"));
    auto* badge = new sheet_parts::IconBadge(QStringLiteral("flag"), [](const QObject* c) { return AppTokens::warning(c); },
                                             [](const QObject* c) { return AppTokens::warningSoft(c); }, 48, 24, 12, box);
    badge->setObjectName(QStringLiteral("ReportConfirmBadge"));
    col->addWidget(badge, 0, Qt::AlignLeft);
    col->addWidget(custom_view_parts::text(QStringLiteral("Submit report?"), custom_view_parts::boldRole(18), box));
    col->addWidget(custom_view_parts::text(QStringLiteral("This report will be sent to our content team for review."),
                                           custom_view_parts::bodyRole(), box));
    auto* row = new QHBoxLayout;
    // The button callbacks hold the box through this pointer, so a tap that arrives after the box
    // is gone does nothing. The second argument of close is the answer awaited below.
    QPointer<QWidget> guard(box);
    row->addWidget(new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::outline, QStringLiteral("Cancel"), QString(),
                                              [guard] { if (guard) kit_host::close(guard, false); }, 44, box), 1);
    row->addWidget(new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::primary, QStringLiteral("Submit"), QString(),
                                              [guard] { if (guard) kit_host::close(guard, true); }, 44, box), 1);
    col->addLayout(row);
    auto asked = kit_host::showDialog(self, box);
    const QVariant answer = co_await std::move(asked);
    // self is tested first because the sheet may have gone while the dialog was open. An invalid
    // QVariant converts to false, so a dialog that ends without an answer counts as Cancel.
    if (!self || !answer.toBool()) co_return;
    auto sent = self->addCustomTestQuery();
    co_await std::move(sent);
}

QCoro::Task<bool> CustomTestBottomReportIssue::addCustomTestQuery() {
    // A member coroutine does not keep its object alive across a wait, so this pointer tells
    // afterwards whether the sheet still exists. Up to the co_await the members are used directly.
    QPointer<CustomTestBottomReportIssue> self(this);
    submitting_ = true;
    submit_->setLoading(true);
    qCDebug(lcCustomTests) << "report for question" << question_.id;
    // Built in the coroutine's own frame before the wait, so the report outlives the sheet if that
    // closes meanwhile. The details go out untrimmed and may be empty.
    QueryReport report{question_.id, field_->text(), flags_[0]->checked(), flags_[1]->checked(), flags_[2]->checked(), flags_[3]->checked()};
    bool saved = false;
    // An unset isOnline counts as online. An unset createQuery takes the same branch as being
    // offline.
    if (actions_.createQuery && (!actions_.isOnline || actions_.isOnline())) {
        try {
            auto send = actions_.createQuery(report);
            co_await std::move(send);
            // Reached only when the wait ended without a throw, so saved means that the action
            // completed.
            saved = true;
        } catch (const std::exception& e) {
            qCDebug(lcCustomTests).noquote() << "custom query failed:" << e.what();
        }
    } else {
        startTask(QStringLiteral("custom query toast"),
                  BottomToast::showBottomToastOverlay(AppTokens::danger(this), this, QStringLiteral("No Internet Connection!")));
    }
    // The outcome is still returned when the sheet is gone, since the post itself has ended; only
    // the widget work is left out.
    if (!self) co_return saved;
    // After a failure the sheet stays open with its flags and details in place, so the student can
    // submit again.
    self->submitting_ = false;
    self->submit_->setLoading(false);
    self->updateButton();
    if (saved) {
        // This toast is given the window and not the sheet, because the sheet is closed right
        // after it.
        startTask(QStringLiteral("custom query toast"),
                  BottomToast::showBottomToastOverlay(AppTokens::accent(self), self->window(), QStringLiteral("Query Successfully Submitted")));
        kit_host::close(self);
    }
    co_return saved;
}

}  // namespace custom_query_sheets
