/*
 * Offers two ways to share progress: a text snapshot and a PDF report written to a temporary file.
 * One busy flag governs both buttons; switching it restyles them and grants or removes their
 * actions. Each tap starts a coroutine that works from the inputs last set. The report path holds
 * the flag from before rendering until sharing ends or a failure is announced, while the text path
 * never touches it.
 */
#include "app/modules/progress/view/share_progress_card.h"

#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QPointer>
#include <QSaveFile>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/app_build_settings.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/clock.h"
#include "app/helpers/spacing.h"
#include "app/modules/progress/store/progress_share.h"
#include "app/modules/progress/view/progress_card_parts.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/shared_views/share_helpers.h"

namespace {
namespace share_card_detail {

// Gives a button its first look but no action; taps do nothing until setBusy supplies one.
CustomButton* liveButton(const QString& icon, const QString& label, QWidget* parent) {
    auto* b = new CustomButton({.text = label, .outlined = true, .height = 44, .icon = icon}, parent);
    b->setAccessibleName(label);
    return b;
}

// With an action: soft accent fill, accent border and text; without: raised surface, muted.
void style(CustomButton* b, const QString& icon, const QString& label, std::function<void()> action) {
    // Must be read before the action is moved into the props below, since a moved-from function
    // can no longer tell whether it held anything.
    const bool live = bool(action);
    b->setProps({.onTap = std::move(action), .text = label, .outlined = true, .height = 44, .icon = icon,
                 .backgroundColor = live ? ColorRole(&AppTokens::accentSoft) : ColorRole(&AppTokens::surface2),
                 .textColor = live ? ColorRole(&AppTokens::accent) : ColorRole(&AppTokens::muted),
                 .borderColor = live ? ColorRole(&AppTokens::accent) : ColorRole(&AppTokens::border)});
    b->setAccessibleName(label);
}

}  // namespace share_card_detail
}  // namespace

// The setBusy(false) call at the end is what makes the buttons work. It has to stay last, because
// it styles both buttons through their member pointers.
ShareProgressCard::ShareProgressCard(OpenReport openReport, QWidget* parent) : QWidget(parent), openReport_(std::move(openReport)) {
    setObjectName(QStringLiteral("shareProgress"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* card = new progress_parts::Card(this);
    outer->addWidget(card);
    auto* head = new QHBoxLayout;
    head->setSpacing(Space::s8);
    head->addWidget(new KitIconView(QStringLiteral("share"), 20, &AppTokens::accent, card));
    head->addWidget(progress_parts::text(QStringLiteral("Share progress"), 700, 15, &AppTokens::ink, card), 1);
    card->body()->addLayout(head);
    card->body()->addWidget(progress_parts::text(
        QStringLiteral("Share a snapshot of your readiness with WhatsApp / Instagram or download a 1-page PDF report."), 500, 13,
        &AppTokens::muted, card));
    shareButton_ = share_card_detail::liveButton(QStringLiteral("share"), QStringLiteral("Share Progress Card"), card);
    shareButton_->setObjectName(QStringLiteral("shareText"));
    downloadButton_ = share_card_detail::liveButton(QStringLiteral("download"), QStringLiteral("Download Monthly Report"), card);
    downloadButton_->setObjectName(QStringLiteral("downloadReport"));
    card->body()->addWidget(shareButton_);
    card->body()->addWidget(downloadButton_);
    setBusy(false);
}

// Replaces what the next share or report will use; a report already begun keeps its own copy.
void ShareProgressCard::setInputs(monthly_report_pdf::Inputs inputs) { inputs_ = std::move(inputs); }

// Sets the flag and redraws both buttons to match. While busy, both get an empty function, which
// the styling takes as "no action" and shows muted. The handlers hold a guarded pointer, so a call
// after the card is gone does nothing.
void ShareProgressCard::setBusy(bool busy) {
    busy_ = busy;
    QPointer<ShareProgressCard> self(this);
    share_card_detail::style(shareButton_, QStringLiteral("share"), QStringLiteral("Share Progress Card"),
                             busy ? std::function<void()>() : [self] {
                                 if (self) startTask(QStringLiteral("progress share text"), self->shareTextCard());
                             });
    share_card_detail::style(downloadButton_, QStringLiteral("download"),
                             busy ? QStringLiteral("Generating PDF…") : QStringLiteral("Download Monthly Report"),
                             busy ? std::function<void()>() : [self] {
                                 if (self) startTask(QStringLiteral("progress monthly report"), self->downloadMonthlyReport());
                             });
}

// The name comes from the given time, so the caller decides which moment the report is filed
// under.
QString ShareProgressCard::reportPath(qint64 nowMs) { return QDir::tempPath() + QLatin1Char('/') + progress_share::reportFileName(nowMs); }

// The text is composed before the first suspension, and nothing on the card is used after it, so
// no guard is needed here.
QCoro::Task<void> ShareProgressCard::shareTextCard() {
    const QString text = progress_share::shareText(inputs_.stats, inputs_.summary, inputs_.readinessPercent, AppBuildSettings::publicWebLink());
    auto share = ShareHelpers::shareOrCopy(this, text, progress_share::kShareSubject);
    co_await std::move(share);
}

QCoro::Task<void> ShareProgressCard::downloadMonthlyReport() {
    // A second start while a report is under way ends here, even if it does not come from a
    // button.
    if (busy_) co_return;
    setBusy(true);
    const monthly_report_pdf::Inputs inputs = inputs_;
    // A coroutine may not await inside a catch handler, so the error text is carried out of the
    // try block and announced below.
    QString failure;
    QString path;
    try {
        const QByteArray bytes = monthly_report_pdf::render(inputs);
        path = reportPath(Clock::nowMs());
        // QSaveFile puts the data under its final name only on commit. If opening, writing or
        // committing fails, the exception leaves no half-written report at that path. A short
        // write counts as failure as well: write() returns the bytes accepted, or -1.
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
            throw std::runtime_error(file.errorString().toStdString());
    } catch (const std::exception& e) {
        failure = QString::fromUtf8(e.what());
    }
    // The card can be destroyed while sharing is awaited; this pointer then turns null.
    QPointer<ShareProgressCard> self(this);
    if (!failure.isEmpty()) {
        auto snack = BottomToast::showSnackBar(this, QStringLiteral("PDF failed: ") + failure, AppTokens::danger(this), BottomToast::kLifetimeMs);
        // The buttons come back before the toast is awaited, so the user can retry at once and the
        // card is not touched after that suspension.
        setBusy(false);
        co_await std::move(snack);
        co_return;
    }
    // The report is handed on as a file; the card stays busy until the sharing is over.
    auto share = ShareHelpers::shareFile(this, path, QStringLiteral("application/pdf"), progress_share::kReportSubject,
                                         QStringLiteral("Monthly report saved"), openReport_);
    co_await std::move(share);
    // Checked because execution may resume long after the screen has closed.
    if (self) self->setBusy(false);
}
