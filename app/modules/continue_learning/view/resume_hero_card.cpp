#include "app/modules/continue_learning/view/resume_hero_card.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/status_strip.h"
#include "app/widgets/kit_menu.h"

namespace {
namespace hero_card_detail {
constexpr int kPictureRatioW = 16;
constexpr int kPictureRatioH = 9;
constexpr int kPictureMax = 200;

int pictureHeight(int width) { return qMin(kPictureMax, width * kPictureRatioH / kPictureRatioW); }
}  // namespace hero_card_detail
}  // namespace

ResumeHeroCard::ResumeHeroCard(Look look, Actions actions, QWidget* parent)
    : Tappable(parent), look_(std::move(look)), actions_(std::move(actions)) {
    setObjectName(look_.video ? QStringLiteral("videoHeroCard") : QStringLiteral("notesHeroCard"));
    setAccessibleName(look_.title.isEmpty() ? (look_.video ? QStringLiteral("Video") : QStringLiteral("Notes")) : look_.title);
    setAccessibleDescription(look_.video ? QStringLiteral("VIDEO") : QStringLiteral("NOTES"));
    setCursor(Qt::PointingHandCursor);
    setMinimumWidth(240);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(Space::s12, hero_card_detail::kPictureMax + Space::s12, Space::s12, Space::s12);
    col->setSpacing(Space::s4);
    auto* title = new KitText(look_.title, [](const QObject* o) { return sheet_parts::weighted(AppTokens::titleSm(o), 700); }, this);
    title->setObjectName(QStringLiteral("heroTitle"));
    title->setMaxLines(2);
    title->setProperty("textMayBeCut", true);
    col->addWidget(title);
    auto* crumb = new KitText(look_.breadcrumb.join(QStringLiteral(" › ")), [](const QObject* o) {
        return AppTokens::caption(o).withColor(AppTokens::muted(o));
    }, this);
    crumb->setSingleLine();
    crumb->setProperty("textMayBeCut", true);
    crumb->setMinimumHeight(14);
    col->addWidget(crumb);
    auto* sub = new KitText(look_.subtitle, [](const QObject* o) { return AppTokens::caption(o).withColor(AppTokens::muted(o)); }, this);
    sub->setObjectName(QStringLiteral("heroSubtitle"));
    sub->setSingleLine();
    sub->setProperty("textMayBeCut", true);
    col->addWidget(sub);
    auto* row = new QHBoxLayout;
    auto* cont = new KitText(QStringLiteral("▶ CONTINUE"), [this](const QObject* o) {
        return sheet_parts::weighted(AppTokens::overline(o), 800).withColor(accent());
    }, this);
    row->addWidget(cont, 1);
    auto* corvane = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::outline, QStringLiteral("Corvane"), QStringLiteral("auto_awesome"),
                                               [this] { if (actions_.askCorvane) actions_.askCorvane(); }, 30, this);
    corvane->setAccessibleName(QStringLiteral("Ask Corvane about this"));
    auto* quiz = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::outline, QStringLiteral("Quiz"), QStringLiteral("checklist"),
                                            [this] { if (actions_.practiseTopic) actions_.practiseTopic(); }, 30, this);
    quiz->setAccessibleName(QStringLiteral("Practice on this topic"));
    row->addWidget(corvane);
    row->addWidget(quiz);
    col->addLayout(row);
    auto* more = new IconButton(QStringLiteral("more_horiz"), kit_color::fixed(Qt::white), QStringLiteral("More actions"), this);
    more->setObjectName(QStringLiteral("heroMore"));
    more->setAccessibleName(QStringLiteral("More actions"));
    more_ = more;
    connect(more, &IconButton::clicked, this, &ResumeHeroCard::showActions);
    // The same four actions as the sheet, from a right click or the Menu key.
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this] { showActions(); });
}

QColor ResumeHeroCard::accent() const { return look_.video ? QColor(0xFF7B70F1) : AppTokens::warning(this); }

void ResumeHeroCard::showActions() {
    auto* menu = new KitMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setAccessibleName(QStringLiteral("Card actions"));
    auto add = [menu](const QString& text, const QString& tip, const std::function<void()>& run) {
        QAction* a = menu->addAction(text);
        a->setToolTip(tip);
        QObject::connect(a, &QAction::triggered, menu, [run] { if (run) run(); });
    };
    add(QStringLiteral("Ask Corvane about this"), QStringLiteral("Open the AI mentor with this topic pre-loaded for context."), actions_.askCorvane);
    add(QStringLiteral("Practice on this topic"), QStringLiteral("Jump to an MCQ Bank test set for this topic."), actions_.practiseTopic);
    add(QStringLiteral("Mark as completed"), QStringLiteral("Removes from Continue learning and marks this as completed across the app."),
        actions_.markComplete);
    add(QStringLiteral("Remove from Continue learning"), QStringLiteral("Hide this from the list without changing your progress."), actions_.remove);
    menu->popup(mapToGlobal(QPoint(width() - Space::s24, Space::s24)));
}

void ResumeHeroCard::tap() {
    if (actions_.open) actions_.open();
}

// The picture area on top, then the texts the layout places under it.
//   ┌───────────────────────┐
//   │ VIDEO            ···  │  kind gradient, chip top left, more top right
//   │          ▶            │
//   │ ▶ ━━━━━━━─────────────│  white bar of the progress
//   ├───────────────────────┤
//   │ Title                 │
void ResumeHeroCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(AppTokens::border(this), 0.5));
    p.setBrush(hovered() ? AppTokens::surface2(this) : AppTokens::surface(this));
    p.drawRoundedRect(box, 20, 20);
    const QRectF pic(box.left(), box.top(), box.width(), hero_card_detail::kPictureMax);
    QLinearGradient g(pic.topLeft(), pic.bottomRight());
    g.setColorAt(0, kit_color::at(accent(), 0.85));
    g.setColorAt(1, kit_color::at(accent(), 0.55));
    QPainterPath top;
    top.addRoundedRect(pic.adjusted(0, 0, 0, 20), 20, 20);
    p.save();
    p.setClipRect(pic);
    p.fillPath(top, g);
    p.restore();
    KitIcon::paint(p, pic, look_.video ? QStringLiteral("play_circle") : QStringLiteral("menu_book"), kit_color::at(Qt::white, 0.9), 56);
    const TextStyle chip = sheet_parts::weighted(AppTokens::overline(this), 800);
    p.setFont(chip.font);
    const QString label = look_.video ? QStringLiteral("VIDEO") : QStringLiteral("NOTES");
    const QRectF chipBox(pic.left() + 12, pic.top() + 12, QFontMetricsF(chip.font).horizontalAdvance(label) + 16, 22);
    p.setPen(Qt::NoPen);
    p.setBrush(kit_color::at(Qt::black, 0.55));
    p.drawRoundedRect(chipBox, 11, 11);
    p.setPen(Qt::white);
    p.drawText(chipBox, Qt::AlignCenter, label);
    const QRectF track(pic.left() + 12, pic.bottom() - 14, pic.width() - 24, 3);
    p.setPen(Qt::NoPen);
    p.setBrush(kit_color::at(Qt::white, 0.32));
    p.drawRoundedRect(track, 1.5, 1.5);
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(track.left(), track.top(), track.width() * qBound(0.04, look_.progress, 1.0), 3), 1.5, 1.5);
    paintFocusRing(p, box, 20);
}


void ResumeHeroCard::resizeEvent(QResizeEvent* event) {
    Tappable::resizeEvent(event);
    if (more_) more_->move(width() - more_->sizeHint().width() - Space::s8, Space::s8);
}
