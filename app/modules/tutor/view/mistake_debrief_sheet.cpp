/*
 * Streams an explanation into a sheet and redraws it as pieces arrive. The first show starts the
 * request; stream events change text_, chatId_ and the failure fields, and refresh rebuilds body
 * and footer from those fields alone. Whoever changes a field must therefore call refresh
 * afterwards. stream_ marks the current stream, and handlers compare against it so that a replaced
 * one has no effect. The stream deletes itself when it closes, since it may outlive the sheet.
 */
#include "app/modules/tutor/view/mistake_debrief_sheet.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/tutor/store/duzeri_reply_stream.h"
#include "app/modules/tutor/store/duzeri_store.h"
#include "app/modules/tutor/tutor.h"
#include "app/modules/tutor/view/duzeri_bubble.h"
#include "app/shell/overlays.h"
#include "app/widgets/accent_button.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/smart_content/smart_content.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/sheet_parts.h"

MistakeDebriefSheet::MistakeDebriefSheet(DuzeriDebriefRequest request, QWidget* parent) : QWidget(parent), request_(std::move(request)) {
    setObjectName(QStringLiteral("MistakeDebriefSheet"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(Space::s16, Space::s16, Space::s16, Space::s16);
    column->setSpacing(Space::s8);
    column->addWidget(new sheet_parts::GrabHandle(44, this), 0, Qt::AlignHCenter);
    auto* header = new QHBoxLayout;
    header->setSpacing(Space::s8);
    const ColorRole orange = [](const QObject*) { return QColor(0xFFFB8C00); };
    header->addWidget(new sheet_parts::IconBadge(QStringLiteral("lightbulb"), orange,
                                                 [](const QObject*) { return kit_color::at(QColor(0xFFFB8C00), 0.15); }, 32, 18, 8, this));
    auto* title = new KitText(QStringLiteral("Mistake Debrief"), [](const QObject* c) { return AppTokens::titleMd(c); }, this);
    title->setObjectName(QStringLiteral("debriefTitle"));
    header->addWidget(title, 1);
    auto* pill = new RoundedBox([](const QObject* c) { return kit_color::at(AppTokens::danger(c), 0.12); }, {}, 12, this);
    auto* pillRow = new QHBoxLayout(pill);
    pillRow->setContentsMargins(Space::s8, 3, Space::s8, 3);
    // Reads request_, because the constructor's own parameter was moved from in the initialiser
    // list.
    auto* choice = new KitText(choiceLabel(request_), [](const QObject* c) { return AppTokens::base(c, 700, 12, AppTokens::danger(c)); }, pill);
    choice->setObjectName(QStringLiteral("debriefChoice"));
    pillRow->addWidget(choice);
    header->addWidget(pill);
    column->addLayout(header);
    // The explanation scrolls in the room left; the continue button stays below it.
    PageScroll page = PageScroll::make(this, QMargins(0, 0, 0, 0), Space::s8);
    body_ = page.column;
    column->addWidget(page.area, 1);
    footer_ = new QVBoxLayout;
    column->addLayout(footer_);
    setMinimumHeight(320);
    // Needs body_ and footer_ in place, as it clears both. With loading_ true and no text yet, it
    // puts up the spinner before any request is made.
    refresh();
}

QString MistakeDebriefSheet::choiceLabel(const DuzeriDebriefRequest& r) {
    // The two-argument form of arg fills both places in one pass, so an option whose own text
    // contains "%2" is left as it is; two chained calls would replace it.
    return QStringLiteral("You: %1 → Correct: %2").arg(r.selectedOption, r.correctOption.value_or(QStringLiteral("?")));
}

// Closing the sheet leaves the request running: the server records the debrief only when its
// reply has been written out. The stream's later events find no listener and it deletes itself
// when it ends.
MistakeDebriefSheet::~MistakeDebriefSheet() = default;

// Every show measures the window again, but only the first starts the request. In a window 1000
// high the sheet gets 850; in one 300 high the lower limit of 320 holds. A sheet that is its own
// window keeps the constructor's minimum.
void MistakeDebriefSheet::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The sheet stands at 85 % of the window.
    if (QWidget* top = window(); top && top != this) setMinimumHeight(std::max(320, int(top->height() * 0.85)));
    if (started_) return;
    started_ = true;
    start();
}

// The state is reset and drawn before start, so the old text or failure gives way to the spinner
// at once. With loading_ true the footer stays empty too, even if chatId_ still holds a value.
void MistakeDebriefSheet::retry() {
    failed_ = false;
    failure_.reset();
    loading_ = true;
    text_.clear();
    refresh();
    start();
}

void MistakeDebriefSheet::start() {
    // A retry replaces the explanation: the earlier stream ends first, or its late pieces would
    // run into the new text.
    if (stream_) stream_->cancel();
    QPointer<DuzeriReplyStream> stream(service_.streamMistakeDebrief(request_));
    // stream_ is set before the handlers are connected and the stream is started, because both
    // handlers ignore a stream that is not the current one.
    stream_ = stream;
    connect(stream.data(), &DuzeriReplyStream::event, this, [this, stream](const DuzeriStreamEvent& e) {
        if (stream != stream_) return;
        if (e.kind == DuzeriStreamEvent::Kind::delta) text_ += e.text;
        // The latest meta names the chat to continue in; one without an id names none.
        if (e.kind == DuzeriStreamEvent::Kind::meta) chatId_ = e.chatId;
        if (e.kind == DuzeriStreamEvent::Kind::error) {
            failed_ = true;
            failure_ = e.text;
            loading_ = false;
        }
        // Runs for each event of the current stream, so the body is built anew with the whole text
        // so far, not extended by the latest piece.
        refresh();
    });
    // The stream owns itself: it must outlive a sheet closed mid-reply.
    connect(stream.data(), &DuzeriReplyStream::closed, stream.data(), &QObject::deleteLater);
    // A cancelled stream must not end the loading state, which by then belongs to its successor.
    // The deleteLater connected above only takes effect back in the event loop, so the stream
    // still exists here. After an error, failed_ stays set and the failure remains on view.
    connect(stream.data(), &DuzeriReplyStream::closed, this, [this, stream](bool cancelled) {
        if (cancelled || stream != stream_) return;
        loading_ = false;
        refresh();
        if (auto* store = AppScope::find<DuzeriStore>(this)) startTask(QStringLiteral("tutor debrief usage"), store->refreshUsage());
    });
    stream->start();
}

// A failure comes before any text already received. Next comes the text, also when the stream has
// ended without one, so a finished empty reply does not leave the spinner turning. The spinner is
// left for loading with nothing to show.
void MistakeDebriefSheet::refresh() {
    clearLayout(body_);
    clearLayout(footer_);
    if (failed_) {
        // Together with the stretch added at the end of the method, this centres the failure
        // vertically. The other two states have only the last stretch, which keeps them at the
        // top.
        body_->addStretch();
        auto* icon = new KitIconView(QStringLiteral("error_outline"), 36, [](const QObject* c) { return AppTokens::danger(c); }, this);
        icon->setObjectName(QStringLiteral("debriefFailureIcon"));
        body_->addWidget(icon, 0, Qt::AlignHCenter);
        auto* message = new KitText(failure_.value_or(QStringLiteral("Failed")), [](const QObject* c) { return AppTokens::base(c, 500, 13, AppTokens::danger(c)); }, this);
        message->setAlignment(Qt::AlignCenter);
        message->setObjectName(QStringLiteral("debriefFailure"));
        body_->addWidget(message);
        CustomButton::Props p;
        p.text = QStringLiteral("Retry");
        p.icon = QStringLiteral("refresh");
        p.outlined = true;
        p.height = 40;
        p.textColor = [](const QObject* c) { return AppTokens::ink(c); };
        p.onTap = [this] { retry(); };
        auto* retryButton = new CustomButton(p, this);
        retryButton->setAccessibleName(QStringLiteral("Retry"));
        retryButton->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
        body_->addWidget(retryButton, 0, Qt::AlignHCenter);
    } else if (!text_.isEmpty() || !loading_) {
        SmartContent::Props props;
        props.text = DuzeriBubble::safeMarkdown(text_);
        props.format = ContentFormat::markdown;
        props.primaryInk = true;
        // A compact reading size for one mistake's explanation in a sheet.
        props.fontSize = 13;
        props.prose.lineHeight = 1.5;
        // Each event replaces this widget, so a selection made during the stream would be lost
        // with it.
        props.selectable = !loading_;
        body_->addWidget(new SmartContent(props, ContentEnv{}, this));
    } else {
        body_->addWidget(new KitSpinner(24, 3, [](const QObject* c) { return AppTokens::accent(c); }, this), 0, Qt::AlignCenter);
    }
    // Asks only for a chat id and the end of loading, so the button can also stand below a
    // failure.
    if (chatId_ && !loading_) {
        const QString id = *chatId_;
        const auto drillDown = [this, id] {
            // The window is looked up before the sheet is closed, while the parent can still be
            // asked for it; without a parent the sheet just closes.
            QWidget* place = parentWidget() ? parentWidget()->window() : nullptr;
            Overlays::close(this);
            if (place) kit_host::openRoute(place, tutor::kChatRoute, QVariantMap{{QStringLiteral("chat_id"), id}});
        };
        footer_->addWidget(
            accentButton(QStringLiteral("Continue chat — drill down"), QStringLiteral("chat_bubble_outline"), drillDown, this, false, 44));
    }
    body_->addStretch();
}
