/*
 * Shows the pictures, voice note and poll that will go with a post, and puts the buttons that add
 * them into the compose bar. The pictures and the voice note live in attachments_, the poll in
 * poll_. Button handlers change that state, and refresh() then redraws the strips, the poll chip
 * and the buttons from it. When the post is sent, fill() copies the state into the post's input,
 * and clearAfterPost() empties it afterwards.
 */
#include "app/modules/discussion/view/discussion_compose_extras.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/discussion/view/discussion_attachment_strips.h"
#include "app/modules/discussion/view/discussion_compose_bar.h"
#include "app/modules/discussion/view/discussion_poll_compose_dialog.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/sheet_parts.h"

using sheet_parts::CtaButton;

namespace {

// A square 48 × 48 icon button of the compose bar (`width` narrower where the bar is short of room).
CtaButton* toolButton(const QString& icon, const QString& name, std::function<void()> onTap, QWidget* parent, int width = 48) {
    auto* b = new CtaButton(CtaButton::Kind::ghost, QString(), icon, std::move(onTap), 48, parent);
    b->setFixedWidth(width);
    // The button has an icon and no label, so its name reaches the user through the screen reader
    // and the tooltip.
    b->setAccessibleName(name);
    b->setToolTip(name);
    return b;
}

}  // namespace

// attachments_ is a child of this widget and goes with it. The three tool buttons are children of
// the bar, yet their callbacks capture this object, and refresh() writes to the bar, so the two
// have to live side by side.
DiscussionComposeExtras::DiscussionComposeExtras(DiscussionComposeBar* bar, DiscussionAttachments::Dependencies deps, QWidget* parent)
    : QWidget(parent), bar_(bar), attachments_(new DiscussionAttachments(std::move(deps), this)) {
    setObjectName(QStringLiteral("DiscussionComposeExtras"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(Space::s4);
    // The strip hands back an index, which counts in the list that refresh() last passed to
    // setImages().
    images_ = new DiscussionImagesStrip([this](int i) { attachments_->removeAt(i); }, [this](int i) { attachments_->uploadOne(i); }, this);
    column->addWidget(images_);
    pollChip_ = new RoundedBox([](const QObject* c) { return AppTokens::accentSoft(c); }, [](const QObject* c) { return AppTokens::accentSoft(c); }, 12, this);
    pollChip_->setObjectName(QStringLiteral("DiscussionPollChip"));
    auto* pollRow = new QHBoxLayout(pollChip_);
    pollRow->setContentsMargins(Space::s12, Space::s4, Space::s4, Space::s4);
    pollRow->setSpacing(Space::s8);
    pollRow->addWidget(new KitIconView(QStringLiteral("poll"), 16, [](const QObject* c) { return AppTokens::accent(c); }, pollChip_));
    pollText_ = new KitText(QString(), [](const QObject* c) { return sheet_parts::weighted(AppTokens::caption(c).withColor(AppTokens::ink(c))); }, pollChip_);
    pollText_->setSingleLine();
    pollRow->addWidget(pollText_, 1);
    auto* editPollButton = new CtaButton(CtaButton::Kind::link, QStringLiteral("Edit"), QString(), [this] {
        startTask(QStringLiteral("discussion poll edit"), editPoll());
    }, 28, pollChip_);
    editPollButton->setAccessibleName(QStringLiteral("Edit poll"));
    pollRow->addWidget(editPollButton);
    auto* removePoll = new CtaButton(CtaButton::Kind::ghost, QString(), QStringLiteral("close"), [this] { setPoll(Json()); }, 28, pollChip_);
    removePoll->setFixedWidth(32);
    removePoll->setAccessibleName(QStringLiteral("Remove poll"));
    removePoll->setToolTip(QStringLiteral("Remove poll"));
    pollRow->addWidget(removePoll);
    // The column has no side margins, so the strips span its full width; this holder insets the
    // poll chip alone.
    auto* pollHolder = new QHBoxLayout;
    pollHolder->setContentsMargins(Space::s12, 0, Space::s12, 0);
    pollHolder->addWidget(pollChip_);
    column->addLayout(pollHolder);
    voice_ = new DiscussionVoiceNoteStrip([this] { startTask(QStringLiteral("discussion voice stop"), attachments_->stopRecording()); },
                                          [this] { attachments_->discardVoice(); }, this);
    column->addWidget(voice_);

    imageButton_ = toolButton(QStringLiteral("image"), QStringLiteral("Attach images"), [this] {
        startTask(QStringLiteral("discussion pick images"), attachments_->pickImages());
    }, bar_);
    micButton_ = toolButton(QStringLiteral("mic"), QStringLiteral("Record a voice note"), [this] {
        startTask(QStringLiteral("discussion record"), attachments_->startRecording());
    }, bar_);
    pollButton_ = toolButton(QStringLiteral("poll"), QStringLiteral("Add a poll"), [this] {
        startTask(QStringLiteral("discussion poll edit"), editPoll());
    }, bar_, 40);
    // The picture icon is in the ink tone while another image can go, muted at the limit.
    imageButton_->setGhostLook([](const QObject* c) { return AppTokens::surface2(c); }, [this](const QObject* c) {
        return attachments_->canAddImages() ? AppTokens::ink(c) : AppTokens::muted(c);
    });
    // The order of these calls is the order on the bar: image, microphone, poll.
    bar_->addTool(imageButton_);
    bar_->addTool(micButton_);
    bar_->addTool(pollButton_);
    connect(attachments_, &DiscussionAttachments::changed, this, &DiscussionComposeExtras::refresh);
    // The post's text starts from what was said when nothing was typed yet.
    connect(attachments_, &DiscussionAttachments::transcribed, this, [this](const QString& t) {
        // Trimmed first, so a field holding only spaces or line breaks counts as untyped and is
        // replaced, while typed words stay.
        if (bar_->text().trimmed().isEmpty()) bar_->setText(t);
    });
    // Brings the widgets in line with the empty state, which also hides this widget until
    // something is attached.
    refresh();
}

// Anything but a JSON object, such as null or an array, is stored as null. That leaves
// poll_.is_object() as the one test for "there is a poll" in refresh(), and setPoll(Json()) as the
// way to remove it.
void DiscussionComposeExtras::setPoll(Json poll) {
    poll_ = poll.is_object() ? std::move(poll) : Json();
    refresh();
}

QString DiscussionComposeExtras::pollSummary() const { return DiscussionPollComposeDialog::summary(poll_); }

// Opens the dialog on the current poll and waits for its answer. An empty answer leaves poll_ as
// it was, and so does one that throws while being parsed, because setPoll() is then not reached.
QCoro::Task<void> DiscussionComposeExtras::editPoll() {
    // The widget can be destroyed while the dialog is open, so the pointer is tested after the
    // wait, before a member is used.
    QPointer<DiscussionComposeExtras> self(this);
    auto ask = kit_host::showDialog(this, new DiscussionPollComposeDialog(poll_));
    const QString answer = (co_await std::move(ask)).toString();
    if (!self || answer.isEmpty()) co_return;
    try {
        setPoll(json_kit::parse(answer.toUtf8()));
    } catch (const std::exception&) {
    }
}

// Runs after a change in the attachments, the poll or the posting flag, and sets everything anew
// from the state, so it doesn't matter which of them changed or how often it is called.
void DiscussionComposeExtras::refresh() {
    const DiscussionAttachments& a = *attachments_;
    images_->setImages(a.images());
    voice_->showState(a);
    pollChip_->setVisible(poll_.is_object());
    pollText_->setText(pollSummary());
    // Stays pressable with three pictures attached: the press then says why no more can go.
    imageButton_->setActive(!posting_);
    // The icon's tone depends on canAddImages(), which may have changed with the list, so a
    // repaint is asked for.
    imageButton_->update();
    micButton_->setActive(!posting_);
    pollButton_->setActive(!posting_);
    bar_->setPendingUploads(a.hasPendingUploads());
    // While recording, the voice strip offers the stop, so the microphone button makes way.
    micButton_->setVisible(!a.recording());
    pollButton_->setIcon(poll_.is_object() ? QStringLiteral("edit") : QStringLiteral("poll"));
    pollButton_->setAccessibleName(poll_.is_object() ? QStringLiteral("Edit poll") : QStringLiteral("Add a poll"));
    // With no picture, no poll and no voice note at any stage the whole widget is hidden, and the
    // layout then gives it no room.
    setVisible(!a.images().isEmpty() || a.recording() || a.voiceUploading() || !a.voiceUrl().isEmpty() || poll_.is_object());
}

// The image list holds what has been uploaded so far, so uploadsPending goes along to tell that
// more may be coming. Without a poll, input.poll is null.
void DiscussionComposeExtras::fill(DiscussionComposeInput& input) const {
    input.imageUrls = attachments_->uploadedUrls();
    input.uploadsPending = attachments_->hasPendingUploads();
    input.voiceUrl = attachments_->voiceUrl();
    input.voiceTranscript = attachments_->voiceTranscript();
    input.voiceDurationSeconds = attachments_->voiceDurationSeconds();
    input.poll = poll_;
}

void DiscussionComposeExtras::setPosting(bool posting) {
    if (posting_ == posting) return;
    posting_ = posting;
    refresh();
}

// setPoll() goes second because it ends in refresh(), which then sees both the attachments and the
// poll emptied.
void DiscussionComposeExtras::clearAfterPost() {
    attachments_->clearAll();
    setPoll(Json());
}
