/*
 * Shows one PDF's title above an empty panel and saves the PDF to disk when Download is pressed.
 * The constructor works out the download path and the file name once from the notes' address, and
 * downloadUrl later joins that path to the API root. The first show event asks the platform for
 * the storage permission, and downloadPdf refuses to fetch until the answer has come back as
 * granted. A press that comes before the answer is therefore treated like a denial and leads to
 * the app's settings. Success and failure are both reported as toasts, while the returned path
 * tells a caller which it was.
 */
#include "app/modules/featured/view/featured_notes_view.h"
#include "engine/method_channel.h"
#include "engine/channel_names.h"
#include <stdexcept>
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_image_painter.h"
#include "app/widgets/smart_asset_image.h"
#include "app/widgets/tappable.h"

#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QPainter>
#include <QPointer>
#include <QSaveFile>
#include <QUrl>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/http/resilient_http_shim.h"
#include "app/helpers/service_roots.h"
#include "app/helpers/spacing.h"
#include "app/modules/featured/store/featured_rules.h"
#include "app/services/storage/app_documents_folder.h"
#include "app/shell/navigator.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/status_strip.h"

Q_LOGGING_CATEGORY(lcFeaturedNotes, "pelskora.featured")

namespace {
namespace featured_notes_detail {

// The empty rounded panel under the app bar.
class NotesPanel : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // The half-pixel inset keeps the thin border inside the widget, where a line centred on the
    // very edge would lose its outer half.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(AppTokens::border(this), 0.5));
        p.setBrush(AppTokens::surface(this));
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 20, 20);
    }
};

// The app bar's "Download" action: the shipped download picture (16) in the accent on a soft
// accent circle (36).
class DownloadButton : public Tappable {
public:
    // The picture is looked up once here, while its colour is fetched again at each paint.
    explicit DownloadButton(QWidget* parent)
        : Tappable(parent), picture_(SmartAssetImage::shippedImage(QStringLiteral("assets/image/downloadIcon.svg"))) {
        setFixedSize(36, 36);
        setAccessibleName(QStringLiteral("Download"));
        setToolTip(QStringLiteral("Download"));
        setCursor(Qt::PointingHandCursor);
    }

protected:
    // The page connects to the clicked signal instead, so this hook has nothing to do.
    void tap() override {}
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(AppTokens::accentSoft(this));
        p.drawEllipse(QRectF(rect()));
        // (36 - 16) / 2 = 10 on each side centres the glyph in the circle.
        const QRectF glyph(10, 10, 16, 16);
        // A picture that could not be loaded is null; the kit's own icon at the same size then
        // stands in, so the button is not a bare circle.
        if (picture_.isNull()) KitIcon::paint(p, QRectF(rect()), QStringLiteral("download"), AppTokens::accent(this), 16);
        else KitImagePainter::paint(p, picture_, glyph, BoxFit::contain, AppTokens::accent(this));
        if (focusRingShown(this)) paintFocusRing(p, QRectF(rect()), 18);
    }

private:
    QImage picture_;
};

}  // namespace featured_notes_detail
}  // namespace

FeaturedNotesView::FeaturedNotesView(std::optional<featured_list_model::Pdfs> notes, QWidget* parent)
    : QWidget(parent), notes_(std::move(notes)) {
    setObjectName(QStringLiteral("FeaturedNotesView"));
    // Without notes an empty address goes in, and the path and name are whatever the rules give
    // for it.
    const FeaturedRules::NotesFile file = FeaturedRules::notesFileFor(notes_ ? notes_->effectivePdfUrl() : QString());
    downloadPath_ = file.downloadPath;
    fileName_ = file.fileName;
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, Space::s16);
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(Space::s8, Space::s8, Space::s16, Space::s8);
    auto* back = new IconButton(QStringLiteral("arrow_back"), &AppTokens::ink, QStringLiteral("Back"), bar);
    back->setAccessibleName(QStringLiteral("Back"));
    connect(back, &IconButton::clicked, this, [this] {
        if (Navigator* n = Navigator::of(this); n && n->canPop()) n->pop();
    });
    row->addWidget(back);
    // The fallback covers both missing notes and notes without a topic name; a name that is
    // present but empty is shown as it is.
    const QString title = notes_ && notes_->topicName ? *notes_->topicName : QStringLiteral("Notes");
    auto* heading = new KitText(title, [](const QObject* o) { return sheet_parts::weighted(AppTokens::appBarTitle(o), 700); }, bar);
    heading->setObjectName(QStringLiteral("pageTitle"));
    heading->setMaxLines(2);
    row->addWidget(heading, 1);
    auto* download = new featured_notes_detail::DownloadButton(bar);
    download->setObjectName(QStringLiteral("downloadButton"));
    connect(download, &QAbstractButton::clicked, this, [this] {
        // The task holds a QPointer rather than the page itself, so a body that runs after the
        // page is gone ends at its first check.
        startTask(QStringLiteral("featured notes download"), [self = QPointer<FeaturedNotesView>(this)]() -> QCoro::Task<void> {
            if (!self) co_return;
            auto run = self->downloadPdf();
            co_await std::move(run);
        });
    });
    row->addWidget(download);
    col->addWidget(bar);
    auto* panel = new featured_notes_detail::NotesPanel(this);
    auto* inner = new QHBoxLayout;
    inner->setContentsMargins(Space::s16, 0, Space::s16, 0);
    inner->addWidget(panel);
    col->addLayout(inner, 1);
}

// Only the scheme and the authority (host and port) of the API root are used, so a path in the
// root is dropped: with port 8443 and path /v1 in the root, files/a.pdf is asked for at port 8443
// under /files/a.pdf. The slash is added here, so downloadPath_ must not start with one.
QString FeaturedNotesView::downloadUrl() const {
    const QUrl api(ServiceRoots::apiRoot());
    return api.scheme() + QStringLiteral("://") + api.authority() + QLatin1Char('/') + downloadPath_;
}

void FeaturedNotesView::keyPressEvent(QKeyEvent* event) {
    // Escape is consumed even when there is nothing to go back to, so it does not travel on to a
    // parent widget.
    if (event->key() == Qt::Key_Escape) {
        if (Navigator* n = Navigator::of(this); n && n->canPop()) n->pop();
        return;
    }
    QWidget::keyPressEvent(event);
}

namespace {
// The platform's settings page of the app, where the student can grant the permission.
QCoro::Task<void> openAppSettings() {
    // Nothing depends on the answer, so a failure is swallowed: the caller has already started the
    // toast that names the missing permission.
    const engine::MethodChannel channel(QString::fromLatin1(engine::channels::kPermissions));
    try {
        auto open = channel.invoke(QStringLiteral("openAppSettings"), QVariant());
        co_await std::move(open);
    } catch (const std::exception&) {
    }
}
}  // namespace

// Asked once per opening, without holding up the page: only an answer of "granted" lets a
// download write the file (a denial, no answer yet or a failing service count as not granted).
void FeaturedNotesView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Qt sends a show event again whenever a hidden page comes back, so the flag, not the event,
    // marks the opening.
    if (started_) return;
    started_ = true;
    startTask(QStringLiteral("featured notes storage permission"), requestStorage());
}

QCoro::Task<void> FeaturedNotesView::requestStorage() {
    QPointer<FeaturedNotesView> self(this);
    const engine::MethodChannel channel(QString::fromLatin1(engine::channels::kPermissions));
    // Stays invalid when the call throws; toMap then gives an empty map and the lookup an empty
    // string, so a failure ends as not granted without a path of its own.
    QVariant answer;
    try {
        auto ask = channel.invoke(QStringLiteral("requestPermissions"), QVariantMap{{QStringLiteral("permissions"), QStringList{QStringLiteral("storage")}}});
        answer = co_await std::move(ask);
    } catch (const std::exception& e) {
        qCInfo(lcFeaturedNotes).noquote() << "storage permission request failed: " + QString::fromUtf8(e.what());
    }
    // The page may have been closed while the platform was asking, and granted_ would then be gone
    // with it.
    if (self) granted_ = answer.toMap().value(QStringLiteral("storage")).toString() == QLatin1String("granted");
}

QCoro::Task<QString> FeaturedNotesView::downloadPdf() {
    QPointer<FeaturedNotesView> self(this);
    // A second press during a download gets an empty path at once; otherwise two fetches would
    // write the same file.
    if (busy_) co_return QString();
    // Checked before busy_ is set, so a refusal has no flag to reset. The toast and the settings
    // page are started without waiting for either.
    if (!granted_) {
        startTask(QStringLiteral("featured notes permission"),
                  BottomToast::showSnackBar(this, QStringLiteral("Storage permission is required to save the PDF."), AppTokens::ink(this), 4000));
        startTask(QStringLiteral("featured notes settings"), openAppSettings());
        co_return QString();
    }
    busy_ = true;
    QString saved;
    try {
        auto fetch = resilient_http_shim::get(QUrl(downloadUrl()));
        const HttpReply reply = co_await std::move(fetch);
        // Anything but 200 is a failure, other 2xx codes too, so the body of an error reply is not
        // saved as a PDF.
        if (reply.statusCode != 200) throw std::runtime_error("Failed to download PDF");
        {
            const std::optional<QString> path = FeaturedRules::savePathFor(AppDocumentsFolder::path(), fileName_);
            QSaveFile out(path.value_or(QString()));
            // QSaveFile writes to a temporary file that commit renames into place. A failed open,
            // a short write or a failed commit throws and leaves an earlier file of that name as
            // it was. The path is tested first, so no open is tried without one.
            if (!path || !out.open(QIODevice::WriteOnly) || out.write(reply.body) != reply.body.size() || !out.commit())
                throw std::runtime_error("the PDF could not be written");
            // Set after the commit, so a non-empty value means a complete file; the choice of
            // toast below relies on that.
            saved = *path;
            qCInfo(lcFeaturedNotes).noquote() << "filepath: " + saved;
        }
    } catch (const std::exception& e) {
        qCInfo(lcFeaturedNotes).noquote() << "featured notes download failed: " + QString::fromUtf8(e.what());
    }
    // The busy flag and the toasts belong to the page, so it must still exist from here on.
    if (!self) co_return saved;
    busy_ = false;
    if (!saved.isEmpty())
        startTask(QStringLiteral("featured notes saved"),
                  BottomToast::showSnackBar(this, QStringLiteral("PDF downloaded successfully"), AppTokens::success(this), 4000));
    else
        startTask(QStringLiteral("featured notes failed"),
                  BottomToast::showSnackBar(this, QStringLiteral("Couldn\u2019t download right now. Please try again."), AppTokens::danger(this), 4000));
    co_return saved;
}
