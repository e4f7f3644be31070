/*
 * Builds the pictures and the voice note player shown with a post, and keeps players alive while
 * their cards are replaced. A new view looks for its player on the shelf of the enclosing thread
 * screen, makes one when none is found, and takes it in as its own child. When the view is
 * destroyed it hands the player back to the hidden shelf, so the next view of the same post picks
 * it up in whatever state it is. Outside a thread screen there is no shelf, and the player goes
 * with its view.
 */
#include "app/modules/discussion/view/discussion_post_media.h"

#include <QHBoxLayout>
#include <QHash>
#include <QPointer>
#include <QVBoxLayout>

#include "app/helpers/spacing.h"
#include "app/modules/discussion/store/discussion_records.h"
#include "app/modules/discussion/view/discussion_voice_note_player.h"
#include "app/helpers/app_tokens.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/morventa_image.h"
#include "app/widgets/rounded_box.h"

namespace dr = discussion_records;

namespace {

// The hidden holder of a thread screen's players, made on first use as the screen's child. A
// player is found by its post and address wherever it is shown now.
class PlayerShelf : public QWidget {
public:
    explicit PlayerShelf(QWidget* screen) : QWidget(screen) {
        setObjectName(QStringLiteral("DiscussionPlayerShelf"));
        hide();
    }
    // Guarded pointers: a player destroyed elsewhere reads as null here, so the next view makes a
    // fresh one and overwrites the entry.
    QHash<QString, QPointer<DiscussionVoiceNotePlayer>> players;
};

// Walks up from `from`, so that widget must already sit inside the thread screen when a view is
// made; otherwise the result is null and the player is not kept.
PlayerShelf* shelfFor(QWidget* from) {
    for (QWidget* w = from; w; w = w->parentWidget())
        if (w->objectName() == QLatin1String("DiscussionThreadScreen")) {
            // The object name does the picking: PlayerShelf declares no Q_OBJECT, so by type alone
            // any direct child widget would match.
            if (auto* shelf = w->findChild<PlayerShelf*>(QStringLiteral("DiscussionPlayerShelf"), Qt::FindDirectChildrenOnly)) return shelf;
            return new PlayerShelf(w);
        }
    return nullptr;
}

// The address is part of the key, so a post whose recording changes gets a new player rather than
// the old one.
QString playerKey(const Json& post) { return dr::postId(post) + QLatin1Char('|') + dr::trimmed(post, "audio_url"); }

}  // namespace

QStringList DiscussionPostMedia::imageUrls(const Json& post) {
    QStringList out;
    if (!post.is_object() || !post.contains("images") || !post["images"].is_array()) return out;
    // For example, the entries "a", 5, " ", "b", "c", "d" give a, b, c: the number and the blank
    // do not use up a place.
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
            // A picture that does not load says so in its own frame.
            auto* error = new RoundedBox([](const QObject* c) { return AppTokens::surface2(c); }, [](const QObject* c) { return AppTokens::border(c); }, 10);
            auto* errorColumn = new QVBoxLayout(error);
            errorColumn->setContentsMargins(Space::s8, Space::s8, Space::s8, Space::s8);
            errorColumn->addStretch(1);
            errorColumn->addWidget(new KitIconView(QStringLiteral("broken_image"), 22, [](const QObject* c) { return AppTokens::muted(c); }, error), 0, Qt::AlignHCenter);
            auto* label = new KitText(QStringLiteral("Image unavailable"), [](const QObject* c) { return AppTokens::caption(c).withColor(AppTokens::muted(c)); }, error);
            label->setAlignment(Qt::AlignCenter);
            errorColumn->addWidget(label);
            errorColumn->addStretch(1);
            props.errorWidget = error;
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
        // A missing or non-numeric length stays 0, and fractions are cut off: 12.9 becomes 12.
        if (post.contains("audio_duration_seconds") && post["audio_duration_seconds"].is_number())
            seconds = int(post["audio_duration_seconds"].get<double>());
        PlayerShelf* shelf = shelfFor(parent);
        shelf_ = shelf;
        const QString key = playerKey(post);
        if (shelf) player_ = shelf->players.value(key);
        // The transcript and length count only here; a player taken from the shelf keeps what it
        // was made with.
        if (!player_) {
            player_ = new DiscussionVoiceNotePlayer(audio, dr::text(post, "audio_transcript"), seconds, this);
            if (shelf) shelf->players.insert(key, player_);
        }
        // Takes the player from the shelf, or from an older view that still stands. Changing a
        // widget's parent hides it, hence the show() below.
        player_->setParent(this);
        column->addWidget(player_);
        player_->show();
    }
}

DiscussionPostMedia::~DiscussionPostMedia() {
    // Back on the shelf before this view's children go, so the next drawing of the card finds it.
    if (player_ && shelf_ && player_->parent() == this) {
        player_->hide();
        player_->setParent(shelf_);
    }
}
