/*
 * Builds the ask form, loads the faculty number and the sender's name in the background, and
 * passes the finished chat link to the platform's URL launcher channel. The two loads run
 * independently and fill number_ and fullname_. chatUrl reads whatever these hold at that moment,
 * so a send before a load has ended goes out with that value still empty.
 */
#include "app/widgets/ask_faculty_form.h"

#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantMap>
#include <exception>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "engine/channel_names.h"
#include "engine/method_channel.h"
#include "app/helpers/spacing.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_log.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/report_issue_form.h"
#include "app/widgets/sheet_parts.h"

using namespace sheet_parts;
using query_controls::FormKind;

AskFacultyForm::AskFacultyForm(FormKind kind, QString questionId, QString questionText, QString optionsText,
                               query_controls::QueryActions actions, QWidget* parent)
    : QueryForm(kind,
                {QStringLiteral("CustomBottomAskFacultyWindow"), QStringLiteral("CustomBottomAskFaculty"), QStringLiteral("Ask Faculty"),
                 &query_controls::QueryTexts::askSubtitle},
                std::move(questionId), std::move(questionText), std::move(optionsText), std::move(actions), parent) {
    QVBoxLayout* col = column();
    // The texts come from the base's actions_, because the `actions` parameter has already been
    // moved into QueryForm.
    field_ = addField(actions_.texts.doubtHint, QStringLiteral("DoubtField"));
    col->addSpacing(Space::s16);
    send_ = new CtaButton(CtaButton::Kind::gradient, actions_.texts.sendLabel, QStringLiteral("send"),
                          [this] { startTask("AskFacultyForm.launchWhatsApp", sendToFaculty()); }, 48, this);
    send_->setObjectName(QStringLiteral("SendToFaculty"));
    col->addWidget(send_);
    link_ = addLink(QStringLiteral("Report an Issue"), QStringLiteral("ReportIssueLink"), [this] { switchToReport(); });
    setTabOrder(field_, send_);
    setTabOrder(send_, link_);
    setFocusProxy(field_);
    finish(send_);

    // Neither load is awaited, so the form can be typed in meanwhile. QCoro tasks start at once:
    // both callbacks are called while the form is still being constructed.
    startTask("AskFacultyForm.loadNumber", loadNumber());
    startTask("AskFacultyForm.loadName", loadName());
}

QCoro::Task<void> AskFacultyForm::loadNumber() {
    if (!actions_.facultyPhone) co_return;
    // The form may be closed during the wait, and `this` would then dangle; the QPointer turns
    // null instead and the result is dropped.
    QPointer<AskFacultyForm> self(this);
    auto task = actions_.facultyPhone();
    const QString number = co_await std::move(task);
    if (!self) co_return;
    self->number_ = number;
}

QCoro::Task<void> AskFacultyForm::loadName() {
    if (!actions_.userFullname) co_return;
    QPointer<AskFacultyForm> self(this);
    auto task = actions_.userFullname(this);
    const QString name = co_await std::move(task);
    if (!self) co_return;
    self->fullname_ = name;
}

void AskFacultyForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Only the first show of a sheet takes the focus; a later show leaves it where it is, and the
    // window kind never asks for it here.
    if (kind_ != FormKind::sheet || focused_) return;
    focused_ = true;
    // The sheet form is for typing at once: focus now and again after the first frame, when the
    // sheet host has settled its own focus.
    field_->setFocus();
    QTimer::singleShot(0, field_, [field = QPointer<NoteField>(field_)] {
        if (field) field->setFocus();
    });
}

QUrl AskFacultyForm::chatUrl() const {
    return query_controls::facultyChatUrl(number_, query_controls::facultyMessage(questionText_, optionsText_, field_->text(), fullname_));
}

QCoro::Task<bool> AskFacultyForm::launchWhatsApp() {
    // The link is fixed before the first wait, so typing afterwards doesn't change it. From here
    // on the coroutine uses only its own locals and needs no QPointer; reading a member after a
    // co_await would call for one.
    const QVariantMap args{{QStringLiteral("url"), chatUrl().toString(QUrl::FullyEncoded)}};
    try {
        const engine::MethodChannel channel(QString::fromLatin1(engine::channels::kUrlLauncher));
        auto can = channel.invoke(QStringLiteral("canLaunch"), args);
        const QVariant allowed = co_await std::move(can);
        if (!allowed.toBool()) {
            qCDebug(lcKit).noquote() << QStringLiteral("Could not launch WhatsApp");
            co_return false;
        }
        auto launch = channel.invoke(QStringLiteral("launch"), args);
        const QVariant opened = co_await std::move(launch);
        // An empty or non-boolean reply converts to false and counts as not opened.
        co_return opened.toBool();
    } catch (const std::exception& e) {
        qCDebug(lcKit).noquote() << QStringLiteral("Could not launch WhatsApp: ") + QString::fromUtf8(e.what());
        co_return false;
    }
}

// Wraps launchWhatsApp as the Task<void> that the button starts. The bool is dropped, and the form
// stays open either way.
QCoro::Task<void> AskFacultyForm::sendToFaculty() {
    auto launch = launchWhatsApp();
    co_await std::move(launch);
}

void AskFacultyForm::switchToReport() { switchTo("ReportIssueForm.show", &ReportIssueForm::show); }

QCoro::Task<void> AskFacultyForm::show(QWidget* context, FormKind kind, QString questionId, QString questionText,
                                       QString optionsText, query_controls::QueryActions actions) {
    // The casts give both branches one pointer type, which the conditional operator can't find by
    // itself for two sibling classes.
    QWidget* form = kind == FormKind::window
                        ? static_cast<QWidget*>(new CustomBottomAskFacultyWindow(questionId, questionText, optionsText, actions))
                        : static_cast<QWidget*>(new CustomBottomAskFaculty(questionId, questionText, optionsText, actions));
    auto shown = present(context, kind, form);
    co_await std::move(shown);
}
