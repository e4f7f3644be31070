/*
 * Shows one picture of a question as a stack in which a spinner, the picture or a failure box is
 * on top. The request goes out on the first show, not in the constructor, and its answer comes
 * back through loaded(), which sets the state once and puts the matching widget on top. The kind,
 * stem or option, decides the starting height, the look of the failure box and whether the picture
 * reacts to a click. The widget's own fixed height is the one source for its size hints, so a
 * change to it reaches the layouts around it.
 */
#include "app/modules/challenges/view/challenge_image.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/widgets/image_loader.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/smart_content/zoomable_exam_image.h"

namespace {
constexpr int kChallengeImageHeight = 180;  // a stem picture's box
constexpr int kChallengeOptionImageHeight = 120;
}  // namespace

ChallengeImage::ChallengeImage(Kind kind, QString url, ImageLoader* loader, QWidget* parent)
    : QWidget(parent), kind_(kind), url_(std::move(url)), loader_(loader) {
    setObjectName(kind_ == Kind::stem ? QStringLiteral("challengeStemImage") : QStringLiteral("challengeOptionImage"));
    stack_ = new QStackedLayout(this);
    stack_->setContentsMargins(0, 0, 0, 0);
    auto* placeholder = new RoundedBox([](const QObject* c) { return AppTokens::surface2(c); }, {}, 10, this);
    auto* l = new QVBoxLayout(placeholder);
    l->addWidget(new KitSpinner(20, 2, &AppTokens::accent, placeholder), 0, Qt::AlignCenter);
    stack_->addWidget(placeholder);
    QSizePolicy p(QSizePolicy::Expanding, QSizePolicy::Fixed);
    p.setHeightForWidth(true);
    setSizePolicy(p);
    // Must be set before the picture arrives: loaded() hands height() to the zoomable view, and
    // both size methods return it. A stem starts at 180 and an option at 120.
    setFixedHeight(kind_ == Kind::stem ? kChallengeImageHeight : kChallengeOptionImageHeight);
}

void ChallengeImage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (requested_) return;
    // Set before the request, since loaded() can run within this very call. Later shows stop at
    // the check above, so a failed picture is not asked for again.
    requested_ = true;
    // A card built before it joined the window (the play screens build each question's card on
    // its own, then put it in place) had no loader to hand in: the window's one is here now.
    if (!loader_) loader_ = ImageLoader::of(this);
    // A null image is the signal for failure, so a missing loader or a blank address ends in the
    // same box as a failed download.
    if (!loader_ || url_.trimmed().isEmpty()) return loaded(QImage());
    loader_->loadFor(this, QUrl(url_), QSize(1200, 1200), [this](const QImage& image) { loaded(image); });
}

void ChallengeImage::loaded(const QImage& image) {
    // The spinner's page stays in the stack and is merely covered. For a stem the height then
    // follows the box, with a floor of 56: a hint of 40 gives 56, a hint of 90 gives 90. An option
    // keeps its 120.
    if (image.isNull()) {
        state_ = State::failed;
        QWidget* box = failureBox();
        stack_->addWidget(box);
        stack_->setCurrentWidget(box);
        // The box takes the room its text needs (the stem's address may wrap).
        if (kind_ == Kind::stem) setFixedHeight(std::max(56, box->sizeHint().height()));
        updateGeometry();
        return;
    }
    state_ = State::shown;
    natural_ = image.size();
    // The cache answers the second asking at once; the zoom's largest step is three times the
    // zoom that fills the view.
    auto* view = new ZoomableExamImage(url_, height(), url_, loader_, this);
    view->setMaxCoverZoom(3);
    view->setAccessibleName(kind_ == Kind::stem ? QStringLiteral("Question image, opens a zoomable view") : QStringLiteral("Option image"));
    // A disabled widget does not act on clicks or keys, so an option's picture cannot open the
    // zoom.
    if (kind_ == Kind::option) view->setEnabled(false);
    stack_->addWidget(view);
    stack_->setCurrentWidget(view);
}

QWidget* ChallengeImage::failureBox() {
    auto* box = new RoundedBox([](const QObject* c) { return AppTokens::dangerSoft(c); }, [](const QObject* c) { return AppTokens::danger(c); }, 10,
                               this);
    box->setObjectName(QStringLiteral("challengeImageFailed"));
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(12, 10, 12, 10);
    col->setSpacing(4);
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    row->addWidget(new KitIconView(QStringLiteral("broken_image"), 20, &AppTokens::danger, box));
    if (kind_ == Kind::stem) {
        row->addWidget(new KitText(QStringLiteral("Image failed to load"), [](const QObject* c) { return AppTokens::body(c).withColor(AppTokens::danger(c)); },
                                   box),
                       1);
        col->addLayout(row);
        // Selectable, so the address can be copied into a report.
        auto* address = new QLabel(url_.toHtmlEscaped(), box);
        address->setObjectName(QStringLiteral("challengeImageUrl"));
        address->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        address->setWordWrap(true);
        // A plain QLabel takes no style function as KitText does, so its font and colour are read
        // from the tokens once, when the box is built.
        address->setFont(AppTokens::caption(this).font);
        QPalette pal = address->palette();
        pal.setColor(QPalette::WindowText, AppTokens::ink2(this));
        address->setPalette(pal);
        col->addWidget(address);
    } else {
        auto* address = new KitText(url_, [](const QObject* c) { return AppTokens::caption(c).withColor(AppTokens::danger(c)); }, box);
        address->setObjectName(QStringLiteral("challengeImageUrl"));
        address->setMaxLines(1);
        row->addWidget(address, 1);
        col->addLayout(row);
    }
    return box;
}

// The width plays no part: the answer is the fixed height now in force, 180 or 120 at first, or
// the failure box's height for a stem that failed.
int ChallengeImage::heightForWidth(int) const { return height(); }
QSize ChallengeImage::sizeHint() const { return {320, height()}; }
