/*
 * Shows one PDF file under a bar with back, share and, when a save name was given, save actions.
 * The document view comes from an installed factory or else from the running engine, and a note
 * takes its place when neither supplies one. Sharing and saving are coroutines that can outlast
 * the page, so both check that it still exists before they touch it again. The page owns the file
 * at its path: closing the page deletes it, so a copy has to be made while the page is open.
 */
#include "app/modules/exam_report/view/analysis_pdf_viewer_screen.h"

#include <QCoroSignal>
#include <QFile>
#include <QFileDialog>
#include <QStandardPaths>
#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>
#include <atomic>

#include "app/core/task_starter.h"
#include "app/helpers/spacing.h"
#include "app/modules/exam_report/view/report_view_parts.h"
#include "app/shell/navigator.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/status_strip.h"
#include "engine/channel_names.h"
#include "engine/engine.h"
#include "engine/method_channel.h"

using report_view_parts::line;
using report_view_parts::textStyle;

namespace {

// Holds the factory in a function-local static, made on first use. It is returned by reference so
// that setViewFactory assigns the same object that hostPdfView reads.
AnalysisPdfViewerScreen::ViewFactory& viewFactory() {
    static AnalysisPdfViewerScreen::ViewFactory factory;
    return factory;
}

// An installed factory has the last word: if it returns null, the engine is not asked instead.
// Null is also the answer when no engine is running, and the constructor handles both cases alike.
QWidget* hostPdfView(const QVariantMap& params, QWidget* parent) {
    if (viewFactory()) return viewFactory()(params, parent);
    engine::Engine* running = engine::Engine::running();
    return running ? running->createPlatformView(QString::fromLatin1(engine::views::kPdfView), params, parent) : nullptr;
}

// Works like viewFactory: one shared slot, empty until a chooser is set, and saveCopy falls back
// to the dialog while it is empty.
AnalysisPdfViewerScreen::SaveDestination& saveDestination() {
    static AnalysisPdfViewerScreen::SaveDestination chooser;
    return chooser;
}

// The save dialog, shown without a nested event loop.
QCoro::Task<QString> askWithDialog(QWidget* context, QString suggestedName) {
    // The dialog deletes itself on close, so a QPointer tracks it and is checked after the wait
    // before the selection is read.
    QPointer<QFileDialog> dialog = new QFileDialog(context ? context->window() : nullptr, QStringLiteral("Save PDF"),
                                                   QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) +
                                                       QLatin1Char('/') + suggestedName,
                                                   QStringLiteral("PDF files (*.pdf)"));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setDefaultSuffix(QStringLiteral("pdf"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    auto finished = qCoro(dialog.data(), &QDialog::finished);
    const int result = co_await std::move(finished);
    // A vanished dialog, a cancel and an empty selection all give an empty path, which saveCopy
    // takes as cancelled.
    if (!dialog || result != QDialog::Accepted || dialog->selectedFiles().isEmpty()) co_return QString();
    co_return dialog->selectedFiles().first();
}

// Increments before returning, so the first id is 9001 and the next 9002. The atomic counter keeps
// ids distinct even if two threads ask at once.
qint64 nextViewId() {
    static std::atomic<qint64> id{9000};
    return ++id;
}

}  // namespace

// Applies to viewers built afterwards; a page already open keeps its view. Passing an empty
// function brings back the default.
void AnalysisPdfViewerScreen::setViewFactory(ViewFactory factory) { viewFactory() = std::move(factory); }
void AnalysisPdfViewerScreen::setSaveDestination(SaveDestination chooser) { saveDestination() = std::move(chooser); }

// The arguments are moved into the members, so the body has to read title_ and saveName_, not the
// emptied parameters.
AnalysisPdfViewerScreen::AnalysisPdfViewerScreen(QString path, QString title, QString saveName, QWidget* parent)
    : QWidget(parent), path_(std::move(path)), title_(std::move(title)), saveName_(std::move(saveName)) {
    setObjectName(QStringLiteral("analysisPdfViewer"));
    setAccessibleName(title_);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    auto* bar = new RoundedBox(&AppTokens::surface, {}, 0, this);
    bar->setFixedHeight(56);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(Space::s8, 0, Space::s8, 0);
    row->setSpacing(Space::s8);
    auto* back = new IconButton(QStringLiteral("arrow_back"), &AppTokens::ink, QStringLiteral("Back"), bar);
    back->setObjectName(QStringLiteral("viewerBack"));
    back->setAccessibleName(QStringLiteral("Back"));
    // A page shown outside a navigator finds none, and the button then does nothing.
    connect(back, &IconButton::clicked, this, [this] {
        if (Navigator* nav = Navigator::of(this)) nav->maybePop();
    });
    row->addWidget(back);
    auto* text = line(title_, [](const QObject* c) { return AppTokens::base(c, 700, 16, AppTokens::ink(c)); }, bar);
    text->setObjectName(QStringLiteral("viewerTitle"));
    row->addWidget(text, 1);
    if (!saveName_.isEmpty()) {
        auto* save = new IconButton(QStringLiteral("download"), &AppTokens::ink, QStringLiteral("Save a copy"), bar);
        save->setObjectName(QStringLiteral("viewerSave"));
        save->setAccessibleName(QStringLiteral("Save a copy"));
        connect(save, &IconButton::clicked, this, [this] { startTask(QStringLiteral("AnalysisPdfViewerScreen.save"), saveCopy()); });
        row->addWidget(save);
    }
    auto* shareButton = new IconButton(QStringLiteral("share"), &AppTokens::ink, QStringLiteral("Share"), bar);
    shareButton->setObjectName(QStringLiteral("viewerShare"));
    shareButton->setAccessibleName(QStringLiteral("Share"));
    connect(shareButton, &IconButton::clicked, this, [this] { startTask(QStringLiteral("AnalysisPdfViewerScreen.share"), share()); });
    row->addWidget(shareButton);
    col->addWidget(bar);
    auto* rule = new RoundedBox(&AppTokens::border, {}, 0, this);
    rule->setFixedHeight(1);
    col->addWidget(rule);

    // Each viewer passes a fresh id, so two open pages do not share one. The view is parented to
    // this page.
    view_ = hostPdfView(QVariantMap{{QStringLiteral("viewId"), nextViewId()}, {QStringLiteral("path"), path_}, {QStringLiteral("fitWidth"), true}}, this);
    if (view_) {
        view_->setObjectName(QStringLiteral("pdfDocumentView"));
        view_->setAccessibleName(title_);
        col->addWidget(view_, 1);
    } else {
        // Without the host's viewer (a test run, a host built without QtPdf) the page says so
        // rather than staying blank.
        auto* note = new KitText(QStringLiteral("This PDF can't be shown here. Use Share to open it in another app."),
                                 textStyle(500, 14, &AppTokens::muted), this);
        note->setObjectName(QStringLiteral("pdfUnavailable"));
        note->setAlignment(Qt::AlignCenter);
        col->addStretch(1);
        col->addWidget(note);
        col->addStretch(1);
    }
}

// The embedded view goes first, so it is gone before its file is removed. Left to QWidget's
// destructor, it would be deleted only after this body, and Windows, for one, can refuse to remove
// a file that is still open.
AnalysisPdfViewerScreen::~AnalysisPdfViewerScreen() {
    // The file was made for this viewer only.
    if (view_) delete view_;
    QFile::remove(path_);
}

// Sends the file's path and title over the share channel. An exception from the call is caught
// here and turned into the failure message, so it does not leave the task.
QCoro::Task<void> AnalysisPdfViewerScreen::share() {
    QPointer<AnalysisPdfViewerScreen> self(this);
    bool shared = false;
    try {
        const engine::MethodChannel channel(QString::fromLatin1(engine::channels::kShare));
        auto invoke = channel.invoke(QStringLiteral("shareFiles"),
                                     QVariantMap{{QStringLiteral("paths"), QStringList{path_}}, {QStringLiteral("text"), title_}});
        co_await std::move(invoke);
        shared = true;
    } catch (...) {
        shared = false;
    }
    // The page may have been closed during the wait, and the toast needs it.
    if (!self) co_return;
    report_view_parts::toast(this, shared ? QStringLiteral("Copied to clipboard") : QStringLiteral("Couldn't open the share sheet."));
}

QCoro::Task<void> AnalysisPdfViewerScreen::saveCopy() {
    // One save at a time.
    if (saving_) co_return;
    // Set before the first wait, so a second click while the dialog is open returns at the check
    // above.
    saving_ = true;
    QPointer<AnalysisPdfViewerScreen> self(this);
    auto chooser = saveDestination() ? saveDestination()(this, saveName_) : askWithDialog(this, saveName_);
    const QString target = co_await std::move(chooser);
    // If the page is gone, its destructor has already removed the source file, so there is nothing
    // left to copy. This check must also come before saving_ is written, as that is a member.
    if (!self) co_return;
    // Cleared as soon as the path is known; the rest runs without another wait, so no second save
    // can slip in between.
    saving_ = false;
    if (target.isEmpty()) co_return;
    // QFile::copy does not overwrite and returns false when the target exists, so a file the
    // student chose to replace has to be removed first.
    if (QFile::exists(target)) QFile::remove(target);
    const bool saved = QFile::copy(path_, target);
    report_view_parts::toast(this, saved ? QStringLiteral("PDF saved.") : QStringLiteral("PDF could not be saved. Please try again."));
}

// The caller hands the file over with the path: the viewer deletes it on closing, so pass a file
// made for this purpose, not one needed later.
void AnalysisPdfViewerScreen::open(QWidget* context, const QString& path, const QString& title, const QString& saveName) {
    kit_host::openPage(context, new AnalysisPdfViewerScreen(path, title, saveName), QStringLiteral("analysisPdfViewer"));
}
