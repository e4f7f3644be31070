#include "app/modules/discussion/view/discussion_post_media.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/helpers/spacing.h"
#include "app/modules/discussion/store/discussion_records.h"
#include "app/modules/discussion/view/discussion_voice_note_player.h"
#include "app/widgets/morventa_image.h"

namespace dr = discussion_records;

QStringList DiscussionPostMedia::imageUrls(const Json& post) {
    QStringList out;
    if (!post.is_object() || !post.contains("images") || !post["images"].is_array()) return out;
    for (const Json& i : post["images"])
        if (i.is_string() && !QString::fromStdString(i.get<std::string>()).trimmed().isEmpty() && out.size() < 3)
            out << QString::fromStdString(i.get<std::string>()).trimmed();
    return out;
}

DiscussionPostMedia* DiscussionPostMedia::forPost(const Json& post, QWidget* parent) {
    if (imageUrls(post).isEmpty() && dr::trimmed(post, "audio_url").isEmpty()) return nullptr;
    return new DiscussionPostMedia(post, parent);
}

DiscussionPostMedia::DiscussionPostMedia(const Json& post, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("DiscussionPostMedia"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(Space::s8);
    const QStringList urls = imageUrls(post);
    if (!urls.isEmpty()) {
        auto* row = new QHBoxLayout;
        row->setSpacing(Space::s8);
        for (const QString& url : urls) {
            MorventaImage::Props props;
            props.url = url;
            props.width = 120;
            props.height = 120;
            props.borderRadius = 10;
            auto* image = new MorventaImage(props, this);
            image->setFixedSize(120, 120);
            image->setObjectName(QStringLiteral("DiscussionPostImage"));
            image->setAccessibleName(QStringLiteral("Attached image"));
            row->addWidget(image);
        }
        row->addStretch(1);
        column->addLayout(row);
    }
    if (const QString audio = dr::trimmed(post, "audio_url"); !audio.isEmpty()) {
        int seconds = 0;
        if (post.contains("audio_duration_seconds") && post["audio_duration_seconds"].is_number())
            seconds = int(post["audio_duration_seconds"].get<double>());
        column->addWidget(new DiscussionVoiceNotePlayer(audio, dr::text(post, "audio_transcript"), seconds, this));
    }
}
