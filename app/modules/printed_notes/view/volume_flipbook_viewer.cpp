/*
 * Lays a PDF preview under a shaded foot panel and keeps the texts around it in step with a
 * FlipbookState. The document view reports its page count and page turns through signals; both
 * handlers pass them to state_, and refresh() then writes the counter and the status line from it.
 * When the state answers a turn with a page to go back to, a task moves the document there
 * instead. The document view may be absent, so pdf_ is tested before each use.
 */
#include "app/modules/printed_notes/view/volume_flipbook_viewer.h"

#include <QGridLayout>
#include <QPainter>
#include <QPointer>

#include "app/core/task_starter.h"
#include "app/modules/notes_reader/notes_reader.h"
#include "app/modules/printed_notes/view/printed_pdf_view.h"
#include "app/modules/printed_notes/view/shop_parts.h"
#include "app/shell/navigator.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/sheet_parts.h"

using namespace shop_parts;
using sheet_parts::CtaButton;

namespace {

// The foot panel: shaded from transparent at its top to 85 % black at its foot.
class FootShade : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // The gradient is built from the current rect at each paint, so it spans the panel's full
        // height after a resize.
        QLinearGradient g(rect().topLeft(), rect().bottomLeft());
        g.setColorAt(0, QColor(0, 0, 0, 0));
        g.setColorAt(1, QColor(0, 0, 0, 217));
        p.fillRect(rect(), g);
    }
};

// White at two thirds opacity (170 of 255), for the counter and for the status line until the end
// is reached.
QColor dimWhite() { return QColor(255, 255, 255, 170); }

}  // namespace

// state_ is built from volume_, not from the argument, which has already been moved from. This
// relies on volume_ being declared before state_ in the class.
VolumeFlipbookViewer::VolumeFlipbookViewer(hardcopy_showcase::ShowcaseVolume volume, QWidget* parent)
    : QWidget(parent), volume_(std::move(volume)), state_(FlipbookState::forPreviewCount(volume_.previewPageCount)) {
    setObjectName(QStringLiteral("volumeFlipbook"));
    setAccessibleName(QStringLiteral("Sample pages"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    // The margins beside a page are the book's black page too.
    pal.setColor(QPalette::Dark, Qt::black);
    setPalette(pal);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(8, 8, 16, 8);
    auto* back = new CtaButton(CtaButton::Kind::link, QString(), QStringLiteral("arrow_back"), [this] { kit_host::maybePop(this); }, 36, bar);
    back->setAccessibleName(QStringLiteral("Back"));
    row->addWidget(back);
    auto* title = text(QStringLiteral("Vol %1 — %2").arg(volume_.volNo).arg(volume_.label),
                       [](const QObject* o) { return AppTokens::base(o, 700, 16, QColor(Qt::white)); }, bar);
    title->setSingleLine();
    row->addWidget(title, 1);
    counter_ = text(QString(), [](const QObject* o) { return AppTokens::base(o, 600, 13, dimWhite()); }, bar);
    counter_->setObjectName(QStringLiteral("pageCounter"));
    row->addWidget(counter_);
    outer->addWidget(bar);
    // The body in layers: the document (or its notice) underneath, the foot panel over its foot.
    auto* layers = new QWidget(this);
    auto* stack = new QGridLayout(layers);
    stack->setContentsMargins(0, 0, 0, 0);
    // make() hands back the widget to show and sets pdf_ through the pointer. The widget is placed
    // in either case, while pdf_ may stay null when there is no document to page through.
    QWidget* body = printed_pdf_view::make(volume_.previewPdfUrl, QStringLiteral("Preview not available yet for this volume."), layers,
                                           &pdf_, /*paged=*/true);
    // The body and the foot panel share this one grid cell, which is what makes them overlap.
    stack->addWidget(body, 0, 0);
    outer->addWidget(layers, 1);
    if (pdf_) {
        connect(pdf_, &NotesPdfView::documentLoaded, this, &VolumeFlipbookViewer::documentLoaded);
        connect(pdf_, &NotesPdfView::pageChanged, this, [this](int page, int) { pageReported(page); });
        // Gives the document the keyboard focus when the page is built, rather than one of the
        // buttons.
        pdf_->setFocus();
    }
    auto* foot = new FootShade(layers);
    foot_ = foot;
    auto* col = new QVBoxLayout(foot);
    col->setContentsMargins(16, 20, 16, 16);
    col->setSpacing(10);
    // The colour is worked out from state_ whenever the style is asked for: full white at the end
    // of the preview, dimmed before it.
    status_ = text(QString(), [this](const QObject* o) {
        return AppTokens::base(o, 600, 13, state_.atEnd() ? QColor(Qt::white) : dimWhite());
    }, foot);
    status_->setObjectName(QStringLiteral("previewStatus"));
    status_->setAlignment(Qt::AlignHCenter);
    col->addWidget(status_);
    auto* buy = new CtaButton(CtaButton::Kind::accent, QStringLiteral("Buy the full set"), QStringLiteral("shopping_bag"),
                              [this] { kit_host::maybePop(this) ; }, 48, foot);
    // The page closes with "buy": the product page then goes on to the checkout.
    buy->setOnTap([this] {
        if (auto* nav = Navigator::of(this)) nav->pop(QStringLiteral("buy"));
    });
    buy->setObjectName(QStringLiteral("buyFullSet"));
    buy->setAccessibleName(QStringLiteral("Buy the full set"));
    col->addWidget(buy);
    // Bottom alignment keeps the panel at its own height, so the document stays visible and usable
    // above it.
    stack->addWidget(foot, 0, 0, Qt::AlignBottom);
    foot->raise();
    // Has to come after counter_ and status_ are created, since refresh() writes to both without a
    // null test. It fills in their first texts before any document has loaded.
    refresh();
}

// A negative count is stored as 0. The texts are rewritten at once because they may depend on the
// document's length.
void VolumeFlipbookViewer::documentLoaded(int pageCount) {
    state_.documentPages = std::max(0, pageCount);
    refresh();
}

// state_ decides whether the turn is allowed: an empty answer accepts the page, and a value is the
// page to return to.
void VolumeFlipbookViewer::pageReported(int page) {
    if (const std::optional<qint64> back = state_.pageChanged(page)) {
        // The jump runs as a task that can outlive this page, so it holds a guarded pointer and
        // its own copy of the target and captures nothing of the viewer.
        if (pdf_) startTask(QStringLiteral("flipbook back to the limit"), [pdf = QPointer<NotesPdfView>(pdf_), target = int(*back)]() -> QCoro::Task<void> {
            if (!pdf) co_return;
            auto jump = pdf->jumpToPage(target);
            co_await std::move(jump);
        });
        // A refused turn leaves the texts as they were; they are next written when a later report
        // is accepted.
        return;
    }
    refresh();
}

void VolumeFlipbookViewer::refresh() {
    counter_->setText(state_.counter());
    status_->setText(state_.statusLine());
    // The line's colour depends on state_ as well as its text, so a repaint is requested even if
    // the text is unchanged.
    status_->update();
}
