/*
 * Shows a topic's practice progress as a ring over a faded illustration, both 36 by 36 and placed
 * at the same corner. The constructor picks the topic's id, has the illustration made for it, and
 * lays the ring on top with its own copy of the figures. Colour, arc and percent are worked out
 * from that copy at each paint, so new figures need a new badge.
 */
#include "app/modules/mcq_bank/view/chapter_topic_badge.h"

#include <QGraphicsOpacityEffect>
#include <QPainter>

#include "app/helpers/app_tokens.h"
#include "app/modules/home_cards/home_cards.h"
#include "app/modules/mcq_bank/view/home_parts.h"
#include "app/services/enrichment/illustration_lookup_service.h"

namespace {

// The 36 by 36 ring of a topic's practice progress with its percent inside.
class ChapterTopicRing : public QWidget {
public:
    ChapterTopicRing(chapter_rules::TopicFigures figures, QWidget* parent) : QWidget(parent), figures_(figures) {
        setFixedSize(36, 36);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor tone = home_parts::toneColor(chapter_rules::progressTone(figures_))(this);
        home_parts::paintRing(this, p, 4, figures_.progress, tone);
        QFont f = AppTokens::overline(this).font;
        f.setWeight(QFont::ExtraBold);
        f.setPixelSize(9);
        p.setFont(f);
        // Without practice the percent is muted, though the ring is still given its tone.
        p.setPen(figures_.practised ? tone : AppTokens::muted(this));
        p.drawText(rect(), Qt::AlignCenter, chapter_rules::ringText(figures_));
    }

private:
    chapter_rules::TopicFigures figures_;
};

}  // namespace

ChapterTopicBadge::ChapterTopicBadge(const TestTopicModel& topic, const chapter_rules::TopicFigures& figures, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("topicBadge"));
    setFixedSize(36, 36);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // The topic id wins and sid is the fallback. Trimming first means that an id of blanks also
    // falls back; when both are blank an empty id is passed on.
    QString id = topic.topicId.value_or(QString()).trimmed();
    if (id.isEmpty()) id = topic.sid.value_or(QString()).trimmed();
    QWidget* cover = home_card_views::createTaxonomyThumbnail(IllustrationScope::topic, id, new QWidget, 36, 18, this);
    cover->setObjectName(QStringLiteral("topicCover"));
    cover->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Set on the cover alone; on the badge it would fade the ring and its percent too. The cover
    // takes ownership of the effect.
    auto* faint = new QGraphicsOpacityEffect(cover);
    faint->setOpacity(0.35);
    cover->setGraphicsEffect(faint);
    cover->move(0, 0);
    auto* ring = new ChapterTopicRing(figures, this);
    ring->setObjectName(QStringLiteral("topicRing"));
    ring->move(0, 0);
    // Keeps the ring above the illustration, which covers the same square.
    ring->raise();
}

