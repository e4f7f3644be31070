#include "app/modules/dashboard/view/continue_strip.h"

#include <QAction>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/tappable.h"

namespace {
namespace continue_strip_detail {

constexpr int kStripHeight = 218;
constexpr int kCardWidth = 240;

bool isNotesOrVideo(const QString& type) { return type == QLatin1String("video") || type == QLatin1String("pdf"); }

// A card: a tinted band with the kind's icon, the kind, the title (two lines) and the topic.
//   ┌──────────────────────┐
//   │   ▶  (tinted band)   │
//   │ VIDEO                │
//   │ Title of the lecture │
//   │ Topic                │
//   └──────────────────────┘
class ContinueCardView : public Tappable {
public:
    ContinueCardView(ContinueCard card, std::function<void()> onOpen, QWidget* parent)
        : Tappable(parent), card_(std::move(card)), onOpen_(std::move(onOpen)) {
        setAccessibleName(card_.title.isEmpty() ? card_.kindLabel : card_.title);
        setAccessibleDescription(card_.kindLabel);
        setCursor(Qt::PointingHandCursor);
        setFixedSize(kCardWidth, kStripHeight - 18);
        setContextMenuPolicy(Qt::ActionsContextMenu);
    }

protected:
    void tap() override { onOpen_(); }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(QPen(AppTokens::border(this), 0.5));
        p.setBrush(hovered() ? AppTokens::surface2(this) : AppTokens::surface(this));
        p.drawRoundedRect(box, 16, 16);
        const QRectF band(box.left() + 8, box.top() + 8, box.width() - 16, 96);
        p.setPen(Qt::NoPen);
        p.setBrush(kit_color::at(AppTokens::accent(this), 0.12));
        p.drawRoundedRect(band, 12, 12);
        KitIcon::paint(p, band, card_.icon, AppTokens::accent(this), 36);
        double y = band.bottom() + 10;
        const TextStyle kind = sheet_parts::weighted(AppTokens::overline(this).withColor(AppTokens::accent(this)), 700);
        p.setFont(kind.font);
        p.setPen(kind.color);
        const QFontMetricsF km(kind.font);
        p.drawText(QRectF(16, y, width() - 32, km.height()), Qt::AlignLeft | Qt::AlignVCenter, card_.kindLabel.toUpper());
        y += km.height() + 4;
        const TextStyle title = sheet_parts::weighted(AppTokens::body(this), 600);
        p.setFont(title.font);
        p.setPen(title.color);
        const QFontMetricsF tm(title.font);
        const QRectF titleBox(16, y, width() - 32, tm.height() * 2 + 2);
        QString text = card_.title;
        if (tm.boundingRect(titleBox, Qt::TextWordWrap, text).height() > titleBox.height()) {
            while (text.size() > 1 && tm.boundingRect(titleBox, Qt::TextWordWrap, text + QStringLiteral("…")).height() > titleBox.height())
                text.chop(1);
            text += QStringLiteral("…");
        }
        p.drawText(titleBox, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
        if (focusRingShown(this)) paintFocusRing(p, box, 16);
    }

private:
    ContinueCard card_;
    std::function<void()> onOpen_;
};

}  // namespace continue_strip_detail
}  // namespace

using namespace continue_strip_detail;

QList<ContinueCard> continueCards(const QList<HomePageWatchingModel>& history, const QList<ResumeEntry>& resume, int limit) {
    QList<ContinueCard> out;
    QSet<QString> covered;
    for (const HomePageWatchingModel& item : history) {
        const QString type = item.type.value_or(QString());
        if (!isNotesOrVideo(type)) continue;
        covered.insert(item.sId.value_or(QString()));
        const bool video = type == QLatin1String("video");
        out << ContinueCard{item, std::nullopt, item.title.value_or(QString()), video ? QStringLiteral("Video") : QStringLiteral("Notes"),
                            video ? QStringLiteral("play_circle") : QStringLiteral("menu_book")};
    }
    for (const ResumeEntry& entry : resume) {
        if (entry.kind != ResumeKind::video && entry.kind != ResumeKind::note) continue;
        if (covered.contains(entry.primaryId)) continue;
        const bool video = entry.kind == ResumeKind::video;
        out << ContinueCard{std::nullopt, entry, entry.title, video ? QStringLiteral("Video") : QStringLiteral("Notes"),
                            video ? QStringLiteral("play_circle") : QStringLiteral("menu_book")};
    }
    if (out.size() > limit) out = out.mid(0, limit);
    return out;
}

ContinueStrip::ContinueStrip(Actions actions, QWidget* parent) : QWidget(parent), actions_(std::move(actions)) {
    setObjectName(QStringLiteral("ContinueStrip"));
    setAccessibleName(QStringLiteral("Continue learning"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    spinnerArea_ = new QWidget(this);
    spinnerArea_->setFixedHeight(kStripHeight);
    auto* centre = new QVBoxLayout(spinnerArea_);
    centre->addWidget(new KitSpinner(28, 3, &AppTokens::accent, spinnerArea_), 0, Qt::AlignCenter);
    col->addWidget(spinnerArea_);
    auto* area = new QScrollArea(this);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setFixedHeight(kStripHeight);
    area->viewport()->setAutoFillBackground(false);
    area->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    strip_ = new QWidget(area);
    row_ = new QHBoxLayout(strip_);
    row_->setContentsMargins(Space::s20, Space::s4, Space::s20, Space::s12);
    row_->setSpacing(Space::s12);
    area->setWidget(strip_);
    scroll_ = area;
    col->addWidget(area);
    empty_ = new QWidget(this);
    auto* emptyRow = new QVBoxLayout(empty_);
    emptyRow->setContentsMargins(Space::s20, Space::s4, Space::s20, Space::s8);
    emptyRow->addWidget(sheet_parts::text(QStringLiteral("Nothing in progress yet. Open a video or notes and it will wait for you here."),
                                          [](const QObject* c) { return AppTokens::body(c).withColor(AppTokens::muted(c)); }, empty_));
    col->addWidget(empty_);
    setCards(false, {});
}

void ContinueStrip::setCards(bool loading, const QList<ContinueCard>& cards) {
    spinning_ = loading && cards.isEmpty();
    cards_ = cards;
    while (QLayoutItem* item = row_->takeAt(0)) {
        if (item->widget()) item->widget()->deleteLater();
        delete item;
    }
    for (const ContinueCard& card : cards_) {
        auto* view = new ContinueCardView(card, [this, card] {
            if (card.item && actions_.openItem) actions_.openItem(*card.item);
            else if (card.resume && actions_.openResume) actions_.openResume(*card.resume);
        }, strip_);
        if (card.item) {
            auto* complete = new QAction(QStringLiteral("Mark complete"), view);
            connect(complete, &QAction::triggered, this, [this, item = *card.item] { if (actions_.markComplete) actions_.markComplete(item); });
            auto* remove = new QAction(QStringLiteral("Remove"), view);
            connect(remove, &QAction::triggered, this, [this, item = *card.item] { if (actions_.remove) actions_.remove(item); });
            view->addAction(complete);
            view->addAction(remove);
        }
        row_->addWidget(view);
    }
    row_->addStretch(1);
    spinnerArea_->setVisible(spinning_);
    scroll_->setVisible(!spinning_ && !cards_.isEmpty());
    empty_->setVisible(!spinning_ && cards_.isEmpty());
}
