#pragma once
#include <QWidget>

#include "app/modules/discussion/store/discussion_attachments.h"

class DiscussionComposeBar;
class DiscussionImagesStrip;
class DiscussionVoiceNoteStrip;
class KitText;
namespace sheet_parts { class CtaButton; }

// What a post carries besides its text, above the compose bar: the attached pictures, the voice
// note and the poll, with the compose bar's image, microphone and poll buttons that add them.
class DiscussionComposeExtras : public QWidget {
    Q_OBJECT
public:
    DiscussionComposeExtras(DiscussionComposeBar* bar, DiscussionAttachments::Dependencies deps, QWidget* parent = nullptr);

    DiscussionAttachments* attachments() const { return attachments_; }
    DiscussionImagesStrip* imagesStrip() const { return images_; }
    DiscussionVoiceNoteStrip* voiceStrip() const { return voice_; }
    sheet_parts::CtaButton* imageButton() const { return imageButton_; }
    sheet_parts::CtaButton* micButton() const { return micButton_; }
    sheet_parts::CtaButton* pollButton() const { return pollButton_; }
    const Json& poll() const { return poll_; }
    void setPoll(Json poll);
    QString pollSummary() const;

    // The pictures, voice note and poll as the post sends them.
    void fill(DiscussionComposeInput& input) const;
    // The post went out: nothing stays attached.
    void clearAfterPost();
    // While a post is on its way the tool buttons are inert.
    void setPosting(bool posting);

private:
    void refresh();
    QCoro::Task<void> editPoll();

    DiscussionComposeBar* bar_;
    DiscussionAttachments* attachments_;
    DiscussionImagesStrip* images_ = nullptr;
    DiscussionVoiceNoteStrip* voice_ = nullptr;
    QWidget* pollChip_ = nullptr;
    KitText* pollText_ = nullptr;
    bool posting_ = false;
    sheet_parts::CtaButton* imageButton_ = nullptr;
    sheet_parts::CtaButton* micButton_ = nullptr;
    sheet_parts::CtaButton* pollButton_ = nullptr;
    Json poll_;
};
