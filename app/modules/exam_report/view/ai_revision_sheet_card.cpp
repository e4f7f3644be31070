/*
 * Offers an AI-written revision sheet for an attempt's wrong answers and delivers it in three
 * ways: on screen, as a PDF or as shared text. The three buttons of AiRevisionSheetCard lead to
 * showSheet, showPdf and share, and each of these ways requests a sheet of its own through
 * generateSheet; no result is kept between them. AiRevisionSheetView moves between a pulsing
 * skeleton, an error page with a retry button and the finished text. Everything that waits holds
 * guarded pointers and tests them afterwards, since the page may close in the meantime.
 */
#include "app/modules/exam_report/view/ai_revision_sheet_card.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <QtConcurrent>
#include <QCoroFuture>

#include "app/core/task_starter.h"
#include "app/helpers/clock.h"
#include "app/helpers/spacing.h"
#include "app/modules/exam_report/store/revision_sheet_pdf.h"
#include "app/modules/exam_report/view/report_view_parts.h"
#include "app/services/report_services/report_services.h"
#include "app/services/storage/app_support_folder.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/report_cards/section_card.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/shared_views/pdf_viewer_screen.h"
#include "app/widgets/shared_views/share_helpers.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/smart_content/content_column.h"
#include "app/widgets/status_strip.h"

using namespace sheet_parts;
using report_view_parts::textStyle;
using report_view_parts::toast;

namespace {

const QString kFailed = QStringLiteral("Could not generate the revision sheet.");

// Grey blocks where the sheet's lines will be, pulsing together while the AI writes.
class RevisionSkeleton : public QWidget {
public:
    explicit RevisionSkeleton(QWidget* parent) : QWidget(parent), pulse_(new QVariantAnimation(this)) {
        setObjectName(QStringLiteral("revisionSkeleton"));
        setAccessibleName(QStringLiteral("Drafting your revision sheet…"));
        // 0 → 1 over 1200 ms and back, endlessly.
        pulse_->setStartValue(0.0);
        pulse_->setKeyValueAt(0.5, 1.0);
        pulse_->setEndValue(0.0);
        pulse_->setDuration(2400);
        pulse_->setLoopCount(-1);
        connect(pulse_, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
        setMinimumHeight(260);
    }

protected:
    // The pulse runs only while the skeleton is visible: switching to the text or the error page
    // stops it, and a retry that shows the skeleton again restarts it.
    void showEvent(QShowEvent*) override { pulse_->start(); }
    void hideEvent(QHideEvent*) override { pulse_->stop(); }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor base = AppTokens::surface2(this);
        QColor c = base;
        // The opacity falls from 1.0 to 0.55 at the middle of the pulse and rises again; at a
        // pulse value of 0.5 it is 0.775.
        c.setAlphaF(1.0 - 0.45 * pulse_->currentValue().toDouble());
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        const double w = width();
        // (height, width; 0 = full) and the gap after each block.
        const struct { double h, bw, after; } blocks[] = {{22, 220, 16}, {14, 0, 8}, {14, 0, 8}, {14, 260, 20}, {18, 180, 12},
                                                          {14, 0, 8},    {14, 0, 8}, {14, 240, 12}};
        double y = 0;
        for (const auto& b : blocks) {
            // A fixed width gives way in a narrow sheet: the 220 wide block is drawn 180 wide when
            // only 180 are there.
            p.drawRoundedRect(QRectF(0, y, b.bw > 0 ? qMin(b.bw, w) : w, b.h), 8, 8);
            y += b.h + b.after;
        }
        // y has run past the last block and its gap, so the icon and the caption sit below the
        // blocks.
        KitIcon::paint(p, QRectF(0, y, 14, 18), QStringLiteral("auto_awesome"), AppTokens::accent(this), 14);
        p.setPen(AppTokens::muted(this));
        p.setFont(AppTokens::caption(this).font);
        p.drawText(QRectF(20, y, w - 20, 18), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Drafting your revision sheet…"));
    }

private:
    QVariantAnimation* pulse_;
};

// Takes its arguments by value so that they last through the wait. Services that are already gone
// give an empty result, which the callers handle just like a failed generation.
QCoro::Task<std::optional<ai_revision::RevisionSheet>> generateSheet(QPointer<ReportServices> services, QString userExamId) {
    if (!services) co_return std::nullopt;
    auto task = services->revisionSheets().generate(userExamId);
    co_return co_await std::move(task);
}

// Writes the sheet's PDF into the app's private folder; the path, or empty on failure.
QString writeSheetPdf(const AnalysisPdf& pdf) {
    // Runs on a worker thread when called from showPdf, so it must stay free of widgets and
    // toasts; the outcome travels back only as the returned path.
    const QString folder = AppSupportFolder::filePath(QStringLiteral("report_pdfs"));
    QDir().mkpath(folder);
    // The milliseconds in the name keep a new sheet from overwriting an earlier one that may still
    // be open in the viewer.
    const QString path = folder + QStringLiteral("/revision_sheet_%1.pdf").arg(QDateTime::currentMSecsSinceEpoch());
    if (AnalysisPdf::write(pdf, path, QStringLiteral("AI Revision Sheet"))) return path;
    // A failed write may leave part of a file behind, and with an empty path returned no caller
    // could remove it.
    QFile::remove(path);
    return QString();
}

}  // namespace

// The count is put into its own phrase first and that phrase into the sentence: 3 gives "behind
// your 3 wrong answer(s)".
QString AiRevisionSheetCard::blurb(qint64 wrong) {
    return QStringLiteral("Generate a single-page revision sheet covering the concepts behind your %1. Includes key trap "
                          "facts, mnemonic suggestions, and clinically-tested phrasing.")
        .arg(QStringLiteral("%1 wrong answer(s)").arg(wrong));
}

AiRevisionSheetCard::AiRevisionSheetCard(qint64 wrong, QString userExamId, ReportServices* services, QWidget* parent)
    : QWidget(parent), userExamId_(std::move(userExamId)), services_(services) {
    setObjectName(QStringLiteral("aiRevisionCard"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // Without a wrong answer the card hides itself and builds no buttons, so none of the three
    // ways can be started from it.
    if (wrong < 1) {
        hide();
        return;
    }
    auto* card = new SectionCard(QStringLiteral("article"), QStringLiteral("AI Revision Sheet"), QStringLiteral("One-page summary of concepts you missed"), this);
    card->setOverline(QStringLiteral("AI"));
    outer->addWidget(card);
    auto* text = new KitText(blurb(wrong), textStyle(500, 12, &AppTokens::muted), card);
    text->setObjectName(QStringLiteral("revisionBlurb"));
    card->body()->addWidget(text);
    auto* row = new QHBoxLayout;
    row->setSpacing(Space::s6);
    auto* generate = new CtaButton(CtaButton::Kind::accent, QStringLiteral("Generate"), QStringLiteral("auto_awesome"),
                                   [this] { showSheet(this, userExamId_, services_); }, 36, card);
    generate->setObjectName(QStringLiteral("revisionGenerate"));
    generate->setAccessibleName(QStringLiteral("Generate revision sheet"));
    auto* pdf = new CtaButton(CtaButton::Kind::outline, QStringLiteral("PDF"), QStringLiteral("picture_as_pdf"), [this] {
        // One PDF at a time: a double click makes one file.
        if (pdfBusy_) return;
        // Set before the task starts, so a second click is already turned away while the first is
        // waiting.
        pdfBusy_ = true;
        QPointer<AiRevisionSheetCard> self(this);
        // This wrapper exists to clear the flag in one place, whichever of its early returns
        // showPdf takes. The lambda has no captures: its parameters live on in the coroutine,
        // while captures would end with the temporary lambda.
        startTask(QStringLiteral("AiRevisionSheetCard.pdf"), [](QPointer<AiRevisionSheetCard> self, QString ue, QPointer<ReportServices> s) -> QCoro::Task<void> {
            auto task = showPdf(self.data(), ue, s);
            co_await std::move(task);
            // The card can be deleted during the wait. If it is still there, the button works
            // again as soon as the viewer has been opened, without waiting for it to close.
            if (self) self->pdfBusy_ = false;
        }(self, userExamId_, services_));
    }, 36, card);
    pdf->setObjectName(QStringLiteral("revisionPdf"));
    pdf->setAccessibleName(QStringLiteral("Revision sheet as PDF"));
    auto* shareButton = new CtaButton(CtaButton::Kind::outline, QStringLiteral("Share"), QStringLiteral("share"), [this] {
        startTask(QStringLiteral("AiRevisionSheetCard.share"), share(this, userExamId_, services_));
    }, 36, card);
    shareButton->setObjectName(QStringLiteral("revisionShare"));
    shareButton->setAccessibleName(QStringLiteral("Share revision sheet"));
    row->addWidget(generate);
    row->addWidget(pdf);
    row->addWidget(shareButton);
    row->addStretch(1);
    card->body()->addLayout(row);
    setTabOrder(generate, pdf);
    setTabOrder(pdf, shareButton);
}

// The view starts generating as soon as it is constructed, before it is on screen. It has no
// parent until the host takes it, so a context that is null or gone means it must be deleted here.
void AiRevisionSheetCard::showSheet(QWidget* context, const QString& userExamId, ReportServices* services) {
    auto* view = new AiRevisionSheetView(userExamId, services);
    if (QWidget* w = context ? context->window() : nullptr) view->setMinimumHeight(int(w->height() * 0.55));
    startTask(QStringLiteral("AiRevisionSheetCard.sheet"), [](QPointer<QWidget> context, QWidget* view) -> QCoro::Task<void> {
        if (!context) {
            delete view;
            co_return;
        }
        auto shown = kit_host::showSheet(context, view);
        co_await std::move(shown);
    }(context, view));
}

// Generates the sheet, lays it out, writes the file on a worker thread and opens it in the viewer.
// The context is tested again after each wait because toasts and the viewer need a living widget.
QCoro::Task<void> AiRevisionSheetCard::showPdf(QPointer<QWidget> context, QString userExamId, QPointer<ReportServices> services) {
    if (!context) co_return;
    toast(context, QStringLiteral("Generating Revision Sheet PDF…"));
    auto task = generateSheet(services, userExamId);
    const auto sheet = co_await std::move(task);
    if (!context) co_return;
    // No result and a result without text count alike as a failure, so a blank PDF is not written.
    if (!sheet || sheet->markdown.isEmpty()) {
        toast(context, kFailed);
        co_return;
    }
    const AnalysisPdf pdf = revision_sheet_pdf::layout(*sheet, Clock::now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    // Painting the pages runs off the UI thread; the page stays responsive.
    auto work = QtConcurrent::run([pdf] { return writeSheetPdf(pdf); });
    const QString path = co_await std::move(work);
    // With the page gone no viewer will open to take charge of the file, so it is removed at once.
    if (!context) {
        QFile::remove(path);
        co_return;
    }
    if (path.isEmpty()) {
        toast(context, QStringLiteral("PDF failed: the file could not be written."));
        co_return;
    }
    // From here on the file is the viewer's to remove on closing; deleting it here would take it
    // away from under the open document.
    PdfViewerScreen::open(context, path, QStringLiteral("AI Revision Sheet"), {.removeOnClose = true, .notice = report_view_parts::toast});
}

// Passes on the sheet's markdown as it was generated, under a title line, without the normalising
// step that the on-screen view applies. No file is involved, and a sheet without text ends in the
// same failure toast as for the PDF.
QCoro::Task<void> AiRevisionSheetCard::share(QPointer<QWidget> context, QString userExamId, QPointer<ReportServices> services) {
    if (!context) co_return;
    toast(context, QStringLiteral("Generating Revision Sheet…"));
    auto task = generateSheet(services, userExamId);
    const auto sheet = co_await std::move(task);
    if (!context) co_return;
    if (!sheet || sheet->markdown.isEmpty()) {
        toast(context, kFailed);
        co_return;
    }
    auto shared = ShareHelpers::shareOrCopy(context, QStringLiteral("📚 AI Revision Sheet · Morventa ZQD\n\n") + sheet->markdown, QString());
    co_await std::move(shared);
}

AiRevisionSheetView::AiRevisionSheetView(QString userExamId, ReportServices* services, QWidget* parent)
    : QWidget(parent), userExamId_(std::move(userExamId)), services_(services) {
    setObjectName(QStringLiteral("aiRevisionSheet"));
    setAccessibleName(QStringLiteral("AI Revision Sheet"));
    QVBoxLayout* col = report_view_parts::aiSheetFrame(this, QStringLiteral("article"), QStringLiteral("AI Revision Sheet"),
                                                       QStringLiteral("closeRevision"));

    auto* host = new QWidget(this);
    pages_ = new QStackedLayout(host);
    skeleton_ = new RevisionSkeleton(host);
    // Being the first page added, the skeleton is also the one shown at the start.
    pages_->addWidget(skeleton_);
    error_ = new RoundedBox(&AppTokens::surface2, &AppTokens::border, 12, host);
    error_->setObjectName(QStringLiteral("revisionError"));
    auto* errorCol = new QVBoxLayout(error_);
    errorCol->setContentsMargins(Space::s16, Space::s16, Space::s16, Space::s16);
    errorCol->setSpacing(Space::s4);
    // This stretch and the one after the button share the spare height, which keeps the message
    // centred vertically.
    errorCol->addStretch(1);
    errorCol->addWidget(new KitIconView(QStringLiteral("cloud_off"), 32, &AppTokens::muted, error_), 0, Qt::AlignHCenter);
    errorCol->addSpacing(Space::s4);
    errorCol->addWidget(text(QStringLiteral("AI unavailable"), [](const QObject* c) { return weighted(AppTokens::titleSm(c)); }, error_,
                             Qt::AlignCenter));
    errorCol->addWidget(text(QStringLiteral("Couldn't generate the revision sheet right now."), &AppTokens::caption, error_, Qt::AlignCenter));
    errorCol->addSpacing(Space::s8);
    auto* retryButton = new CtaButton(CtaButton::Kind::accent, QStringLiteral("Retry"), QStringLiteral("refresh"), [this] { retry(); }, 40, error_);
    retryButton->setObjectName(QStringLiteral("revisionRetry"));
    retryButton->setAccessibleName(QStringLiteral("Retry"));
    errorCol->addWidget(retryButton, 0, Qt::AlignHCenter);
    errorCol->addStretch(1);
    pages_->addWidget(error_);
    col->addWidget(host, 1);
    keepCentred(this, 820);
    // Has to come after both pages are built: load runs at once up to its first wait and already
    // switches to the skeleton.
    startTask(QStringLiteral("AiRevisionSheetView.load"), load());
}

// Ignored while a load is under way, as two running together would each set the page and send
// settled.
void AiRevisionSheetView::retry() {
    if (loading_) return;
    startTask(QStringLiteral("AiRevisionSheetView.load"), load());
}

QCoro::Task<void> AiRevisionSheetView::load() {
    // Both flags are reset before the wait, so retry is blocked from the start and an earlier
    // failure does not show through while a new attempt runs.
    loading_ = true;
    failed_ = false;
    pages_->setCurrentWidget(skeleton_);
    QPointer<AiRevisionSheetView> self(this);
    auto task = generateSheet(services_, userExamId_);
    const auto sheet = co_await std::move(task);
    // Closing the sheet during the wait deletes the view; nothing of it may be touched then, not
    // even to send the signal.
    if (!self) co_return;
    loading_ = false;
    failed_ = !sheet || sheet->markdown.isEmpty();
    if (failed_) pages_->setCurrentWidget(error_);
    else showBody(ai_revision::normalisedMarkdown(sheet->markdown));
    // Sent for success and failure alike, after the flags and the page are final; failed_ tells
    // the two apart.
    emit settled();
}

// Builds a fresh scroll page for the text and makes it current. A page from an earlier load leaves
// the stack first, so at most one text page is in it.
void AiRevisionSheetView::showBody(const QString& markdown) {
    if (body_) {
        pages_->removeWidget(body_);
        // Deleted from the event loop rather than on the spot, so events still being handled for
        // the old page can finish.
        body_->deleteLater();
    }
    auto scroll = PageScroll::make(this, QMargins(0, 0, 0, 0), Space::s8);
    body_ = scroll.area;
    body_->setObjectName(QStringLiteral("revisionBody"));
    // Text of nothing but spaces or line breaks builds no content and leaves the page blank.
    if (!markdown.trimmed().isEmpty()) {
        ContentColumn content;
        ContentColumn::Look look;
        look.selectable = true;
        look.primaryInk = true;
        content.build(scroll.column, scroll.body, markdown, ContentFormat::markdown, look, ContentEnv{}, {});
    }
    // Added after the content, so a short sheet stays at the top of the page.
    scroll.column->addStretch(1);
    pages_->addWidget(body_);
    pages_->setCurrentWidget(body_);
}
