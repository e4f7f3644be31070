#include "app/widgets/ask_faculty_form.h"

#include <QDebug>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantMap>
#include <exception>

#include "app/helpers/app_tokens.h"
#include "engine/channel_names.h"
#include "engine/method_channel.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_sheet_services.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/report_issue_form.h"
#include "app/widgets/sheet_parts.h"

using namespace sheet_parts;
using query_controls::FormKind;

AskFacultyForm::AskFacultyForm(FormKind kind, QString questionId, QString questionText, QString optionsText, QWidget* parent)
    : QWidget(parent), kind_(kind), questionId_(std::move(questionId)), questionText_(std::move(questionText)),
      optionsText_(std::move(optionsText)) {
    setObjectName(kind_ == FormKind::window ? QStringLiteral("CustomBottomAskFacultyWindow") : QStringLiteral("CustomBottomAskFaculty"));
    if (kind_ == FormKind::window) setMaximumWidth(520);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(4, 0, 4, 4);
    col->setSpacing(0);
    if (kind_ == FormKind::sheet) {
        col->addWidget(new GrabHandle(44, this), 0, Qt::AlignHCenter);
        col->addSpacing(14);
    }
    col->addWidget(text(QStringLiteral("Ask Faculty"), [](const QObject* c) { return weighted(AppTokens::titleLg(c)); }, this));
    col->addSpacing(4);
    col->addWidget(text(QStringLiteral("Send your doubt about this question to a faculty member"),
                        [](const QObject* c) { return AppTokens::body(c).withColor(AppTokens::ink2(c)); }, this));
    col->addSpacing(14);
    const bool window = kind_ == FormKind::window;
    field_ = new NoteField(QStringLiteral("Type your doubt here..."), window ? 5 : 4, window ? 10 : 8, this);
    field_->setObjectName(QStringLiteral("DoubtField"));
    col->addWidget(field_);
    col->addSpacing(16);
    send_ = new CtaButton(CtaButton::Kind::gradient, QStringLiteral("Send to Faculty"), QStringLiteral("send"), [this] {
        auto task = launchWhatsApp();
        Q_UNUSED(task);
    }, 48, this);
    send_->setObjectName(QStringLiteral("SendToFaculty"));
    col->addWidget(send_);
    link_ = new CtaButton(CtaButton::Kind::link, QStringLiteral("Report an Issue"), QString(), [this] { switchToReport(); }, 40, this);
    link_->setObjectName(QStringLiteral("ReportIssueLink"));
    col->addWidget(link_);
    setTabOrder(field_, send_);
    setTabOrder(send_, link_);
    setFocusProxy(field_);
    submitOnCtrlEnter(this, send_);

    auto number = loadNumber();
    Q_UNUSED(number);
    auto name = loadName();
    Q_UNUSED(name);
}

QCoro::Task<void> AskFacultyForm::loadNumber() {
    QPointer<AskFacultyForm> self(this);
    auto task = KitSheetServices::hooks().facultyPhone();
    const QString number = co_await std::move(task);
    if (!self) co_return;
    self->number_ = number;
}

QCoro::Task<void> AskFacultyForm::loadName() {
    QPointer<AskFacultyForm> self(this);
    auto task = KitSheetServices::hooks().userFullname(this);
    const QString name = co_await std::move(task);
    if (!self) co_return;
    self->fullname_ = name;
}

void AskFacultyForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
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
    const QVariantMap args{{QStringLiteral("url"), chatUrl().toString(QUrl::FullyEncoded)}};
    try {
        const engine::MethodChannel channel(QString::fromLatin1(engine::channels::kUrlLauncher));
        auto can = channel.invoke(QStringLiteral("canLaunch"), args);
        const QVariant allowed = co_await std::move(can);
        if (!allowed.toBool()) {
            qDebug().noquote() << QStringLiteral("Could not launch WhatsApp");
            co_return false;
        }
        auto launch = channel.invoke(QStringLiteral("launch"), args);
        const QVariant opened = co_await std::move(launch);
        co_return opened.toBool();
    } catch (const std::exception& e) {
        qDebug().noquote() << QStringLiteral("Could not launch WhatsApp: ") + QString::fromUtf8(e.what());
        co_return false;
    }
}

void AskFacultyForm::switchToReport() {
    QWidget* context = window();
    const FormKind kind = kind_;
    const QString id = questionId_, question = questionText_, options = optionsText_;
    KitHost::close(this);
    auto task = ReportIssueForm::show(context, kind, id, question, options);
    Q_UNUSED(task);
}

QCoro::Task<void> AskFacultyForm::show(QWidget* context, FormKind kind, QString questionId, QString questionText,
                                       QString optionsText) {
    QWidget* form = kind == FormKind::window
                        ? static_cast<QWidget*>(new CustomBottomAskFacultyWindow(questionId, questionText, optionsText))
                        : static_cast<QWidget*>(new CustomBottomAskFaculty(questionId, questionText, optionsText));
    auto shown = kind == FormKind::window ? KitHost::showDialog(context, form) : KitHost::showSheet(context, form);
    co_await std::move(shown);
}
