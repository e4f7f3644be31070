/*
 * Builds a centred column of icon, heading, lecture title and hint on a black ground. The texts
 * take their fonts from the theme but their colour from white at different strengths, because the
 * ground is black in either theme. The title is empty until the owner calls setTitle, and its
 * label is the only place where it is kept.
 */
#include "app/modules/video_player/view/player_audio_only_panel.h"

#include <QPainter>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"

namespace {

constexpr int kIconCircle = 72;

// The headphones on a faint white circle.
class PlayerAudioOnlyIcon : public QWidget {
public:
    explicit PlayerAudioOnlyIcon(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("audioOnlyIcon"));
        // A fixed square: the ellipse drawn over rect() is a circle only while width and height
        // are equal.
        setFixedSize(kIconCircle, kIconCircle);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(kit_color::at(Qt::white, 0.12));
        p.drawEllipse(QRectF(rect()));
        // The size passed is 72 / 2.0 = 36, half the circle's diameter, and follows kIconCircle if
        // that changes.
        KitIcon::paint(p, QRectF(rect()), QStringLiteral("headphones"), QColor(Qt::white), kIconCircle / 2.0);
    }
};

KitText* playerAudioOnlyText(const QString& text, KitText::StyleFor style, QWidget* parent) {
    auto* label = new KitText(text, std::move(style), parent);
    // The labels are added to the column without an alignment and so take its full width; the text
    // has to be centred inside the label itself.
    label->setAlignment(Qt::AlignHCenter);
    return label;
}

}  // namespace

PlayerAudioOnlyPanel::PlayerAudioOnlyPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("audioOnlyCover"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(Space::s24, Space::s24, Space::s24, Space::s24);
    column->setSpacing(Space::s8);
    // This stretch and the equal one at the end share the spare height, which keeps the block in
    // the middle.
    column->addStretch(1);
    column->addWidget(new PlayerAudioOnlyIcon(this), 0, Qt::AlignHCenter);
    // Comes on top of the column's own spacing, so the icon stands further from the heading than
    // the texts do from one another.
    column->addSpacing(Space::s8);
    column->addWidget(playerAudioOnlyText(QStringLiteral("Audio-only mode"),
                                          [](const QObject* o) { return AppTokens::titleMd(o).withColor(Qt::white); }, this));
    title_ = playerAudioOnlyText(QString(), [](const QObject* o) { return AppTokens::body(o).withColor(kit_color::at(Qt::white, 0.8)); }, this);
    title_->setObjectName(QStringLiteral("audioOnlyTitle"));
    // Limits how far a long title can push the icon and the hint apart.
    title_->setMaxLines(2);
    title_->setProperty("textMayBeCut", true);
    column->addWidget(title_);
    column->addWidget(playerAudioOnlyText(QStringLiteral("Tap ⚙ → Audio-only to bring the video back."),
                                          [](const QObject* o) { return AppTokens::caption(o).withColor(kit_color::at(Qt::white, 0.6)); }, this));
    column->addStretch(1);
}

void PlayerAudioOnlyPanel::setTitle(const QString& title) { title_->setText(title); }
QString PlayerAudioOnlyPanel::title() const { return title_->text(); }

// The painter is a temporary that ends with this statement. Qt paints the children after their
// parent, so the icon and texts land on top of the black.
void PlayerAudioOnlyPanel::paintEvent(QPaintEvent*) { QPainter(this).fillRect(rect(), Qt::black); }
