/*
 * Shows one PDF file as a page with a bar of actions above an embedded view, and falls back to a
 * note when no view can be made. Two replaceable hooks, kept for the whole process, decide who
 * builds the view and who picks the place for a saved copy. Share and save run as coroutines
 * started from the bar's buttons; each holds a guarded pointer to the page, because the page can
 * close while it waits. Both report through one method, which uses the caller's notice or the
 * kit's snack bar. Closing the page drops the view first and then, if asked, the file.
 */
#include "app/widgets/shared_views/pdf_viewer_screen.h"
#include "app/core/signal_wait.h"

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
#include "app/helpers/app_tokens.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/status_strip.h"
#include "engine/channel_names.h"
#include "engine/engine.h"
#include "engine/method_channel.h"

namespace {

// A function-local static is built on first use, so the setter can run at any point of start-up.
// Returning a reference lets the setter and the readers share one object.
PdfViewerScreen::ViewFactory& pdfViewerFactory() {
    static PdfViewerScreen::ViewFactory factory;
    return factory;
}

QWidget* pdfViewerHostView(const QVariantMap& params, QWidget* parent) {
    // An installed factory has the last word: if it returns null, the engine is not asked and the
    // page shows its note.
    if (pdfViewerFactory()) return pdfViewerFactory()(params, parent);
    engine::Engine* running = engine::Engine::running();
    return running ? running->createPlatformView(QString::fromLatin1(engine::views::kPdfView), params, parent) : nullptr;
}

PdfViewerScreen::SaveDestination& pdfViewerSaveDestination() {
    static PdfViewerScreen::SaveDestination chooser;
    return chooser;
}

// The save dialog, shown without a nested event loop.
QCoro::Task<QString> pdfViewerAskWithDialog(QWidget* context, QString suggestedName) {
    // The guarded pointer is needed because the dialog deletes itself on closing, which may come
    // before this coroutine resumes.
    QPointer<QFileDialog> dialog = new QFileDialog(context ? context->window() : nullptr, QStringLiteral("Save PDF"),
                                                   QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) +
                                                       QLatin1Char('/') + suggestedName,
                                                   QStringLiteral("PDF files (*.pdf)"));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without an ending gets one: "notes" is saved as "notes.pdf".
    dialog->setDefaultSuffix(QStringLiteral("pdf"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    // The dialog deletes itself once closed: what it chose is taken as it finishes.
    SignalWait finished(dialog.data(), &QDialog::finished);
    QStringList chosen;
    // The list lives in the coroutine's frame and is written by reference. Using the waiter as the
    // connection's context ends the connection with it, so the slot can't write to a frame that is
    // gone.
    QObject::connect(dialog.data(), &QDialog::finished, &finished, [&chosen, dialog](int result) {
        if (dialog && result == QDialog::Accepted) chosen = dialog->selectedFiles();
    });
    co_await finished;
    // On cancel the list is empty and value(0) gives an empty string, which saveCopy takes as "no
    // save".
    co_return chosen.value(0);
}

// The kit's own short message, for callers that bring none.
QCoro::Task<void> pdfViewerSnackBar(QPointer<QWidget> context, QString message, bool ok) {
    // The page may have closed since the message was asked for; then there is nowhere to show it.
    if (!context) co_return;
    auto shown = BottomToast::showSnackBar(context, std::move(message), ok ? AppTokens::accent(context) : AppTokens::danger(context), 2000);
    co_await std::move(shown);
}

qint64 pdfViewerNextViewId() {
    // The increment comes before the return, so the first id is 9001, then 9002. The atomic keeps
    // ids distinct even if views are made on several threads.
    static std::atomic<qint64> id{9000};
    return ++id;
}

}  // namespace

// Affects viewers built afterwards; an open one keeps the view it has. An empty factory brings the
// engine's view back.
void PdfViewerScreen::setViewFactory(ViewFactory factory) { pdfViewerFactory() = std::move(factory); }
// Read anew at each save, so a change also reaches viewers that are already open.
void PdfViewerScreen::setSaveDestination(SaveDestination chooser) { pdfViewerSaveDestination() = std::move(chooser); }

// The arguments are moved into the members, so the body must read title_, path_ and options_, not
// the emptied parameters.
PdfViewerScreen::PdfViewerScreen(QString path, QString title, Options options, QWidget* parent)
    : QWidget(parent), path_(std::move(path)), title_(std::move(title)), options_(std::move(options)) {
    setObjectName(QStringLiteral("pdfViewer"));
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
    connect(back, &IconButton::clicked, this, [this] { kit_host::maybePop(this); });
    row->addWidget(back);
    auto* text = new KitText(title_, [](const QObject* c) { return AppTokens::base(c, 700, 16, AppTokens::ink(c)); }, bar);
    text->setSingleLine();
    text->setObjectName(QStringLiteral("viewerTitle"));
    // The stretch of 1 gives the title all spare width and holds the action buttons at the right
    // edge.
    row->addWidget(text, 1);
    // Without a suggested name the button is not built at all, so a save from the bar has a name
    // to propose.
    if (!options_.saveName.isEmpty()) {
        auto* save = new IconButton(QStringLiteral("download"), &AppTokens::ink, QStringLiteral("Save a copy"), bar);
        save->setObjectName(QStringLiteral("viewerSave"));
        save->setAccessibleName(QStringLiteral("Save a copy"));
        connect(save, &IconButton::clicked, this, [this] { startTask(QStringLiteral("PdfViewerScreen.save"), saveCopy()); });
        row->addWidget(save);
    }
    auto* shareButton = new IconButton(QStringLiteral("share"), &AppTokens::ink, QStringLiteral("Share"), bar);
    shareButton->setObjectName(QStringLiteral("viewerShare"));
    shareButton->setAccessibleName(QStringLiteral("Share"));
    connect(shareButton, &IconButton::clicked, this, [this] { startTask(QStringLiteral("PdfViewerScreen.share"), share()); });
    row->addWidget(shareButton);
    col->addWidget(bar);
    auto* rule = new RoundedBox(&AppTokens::border, {}, 0, this);
    rule->setFixedHeight(1);
    col->addWidget(rule);

    // The view is a child of this page, and a null result is an expected outcome that selects the
    // note below.
    view_ = pdfViewerHostView(QVariantMap{{QStringLiteral("viewId"), pdfViewerNextViewId()}, {QStringLiteral("path"), path_}, {QStringLiteral("fitWidth"), true}}, this);
    if (view_) {
        view_->setObjectName(QStringLiteral("pdfDocumentView"));
        view_->setAccessibleName(title_);
        col->addWidget(view_, 1);
    } else {
        // Without the host's viewer (a test run, a host built without QtPdf) the page says so
        // rather than staying blank.
        auto* note = new KitText(QStringLiteral("This PDF can't be shown here. Use Share to open it in another app."),
                                 [](const QObject* c) { return AppTokens::base(c, 500, 14, AppTokens::muted(c)); }, this);
        note->setObjectName(QStringLiteral("pdfUnavailable"));
        note->setAlignment(Qt::AlignCenter);
        col->addStretch(1);
        col->addWidget(note);
        col->addStretch(1);
    }
}

PdfViewerScreen::~PdfViewerScreen() {
    // The view lets go of the file before it is removed.
    if (view_) delete view_;
    if (options_.removeOnClose) QFile::remove(path_);
}

QCoro::Task<void> PdfViewerScreen::share() {
    // The page can be destroyed while the call is pending; no member may be touched after the wait
    // until this pointer is checked.
    QPointer<PdfViewerScreen> self(this);
    bool shared = false;
    try {
        const engine::MethodChannel channel(QString::fromLatin1(engine::channels::kShare));
        auto invoke = channel.invoke(QStringLiteral("shareFiles"),
                                     QVariantMap{{QStringLiteral("paths"), QStringList{path_}}, {QStringLiteral("text"), title_}});
        // A failed call arrives here as an exception. It is caught and turned into the failure
        // message, so the task itself does not end with an error.
        co_await std::move(invoke);
        shared = true;
    } catch (...) {
        shared = false;
    }
    if (!self) co_return;
    notify(shared ? QStringLiteral("Copied to clipboard") : QStringLiteral("Couldn't open the share sheet."), shared);
}

QCoro::Task<void> PdfViewerScreen::saveCopy() {
    // One save at a time.
    if (saving_) co_return;
    // Set before the first wait, so a second click while the dialog is open returns at once.
    saving_ = true;
    QPointer<PdfViewerScreen> self(this);
    auto chooser = pdfViewerSaveDestination() ? pdfViewerSaveDestination()(this, options_.saveName) : pdfViewerAskWithDialog(this, options_.saveName);
    const QString target = co_await std::move(chooser);
    if (!self) co_return;
    // Cleared before the target is looked at, so a cancelled dialog leaves the button usable for
    // another try.
    saving_ = false;
    if (target.isEmpty()) co_return;
    // QFile::copy refuses to write over an existing file, so a chosen file of that name has to go
    // first.
    if (QFile::exists(target)) QFile::remove(target);
    const bool saved = QFile::copy(path_, target);
    notify(saved ? QStringLiteral("PDF saved.") : QStringLiteral("PDF could not be saved. Please try again."), saved);
}

void PdfViewerScreen::notify(const QString& message, bool ok) {
    // A caller's notice gets the text alone; the success flag only picks the colour of the kit's
    // snack bar, which runs as its own task without holding up the caller.
    if (options_.notice)
        options_.notice(this, message);
    else
        startTask(QStringLiteral("PdfViewerScreen.notice"), pdfViewerSnackBar(this, message, ok));
}

void PdfViewerScreen::open(QWidget* context, const QString& path, const QString& title, Options options) {
    kit_host::openPage(context, new PdfViewerScreen(path, title, std::move(options)), QStringLiteral("pdfViewer"));
}
