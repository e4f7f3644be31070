/*
 * Shows one library entry as a card with a picture area, title, breadcrumb, subtitle and shortcut
 * buttons. A plain tap opens the entry, while a long press, the context menu, the menu keys and
 * the picture's more button all lead to showActions. That opens the action sheet, waits for its
 * key in a coroutine and hands it to runChosen, which picks the matching callback. The held_ flag
 * and the hold_ timer keep a long press from also counting as a tap. Callbacks may be left empty;
 * each is tested before it is called.
 */
#include "app/modules/continue_learning/view/resume_hero_card.h"

#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>
#include <cmath>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/continue_learning/view/resume_hero_action_sheet.h"
#include "app/modules/continue_learning/view/resume_hero_picture.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"

namespace {
namespace hero_card_detail {

constexpr double kRadius = 20;
constexpr int kHoldMs = 500;

// The breadcrumb under the title: the names in small muted letters, each on one line and cut
// with an ellipsis when the card is narrow, a small chevron between two; without names, an
// empty gap 14 high.
//   Surgery › GI › Liver
class HeroBreadcrumb : public QWidget {
public:
    HeroBreadcrumb(QStringList parts, QWidget* parent) : QWidget(parent), parts_(std::move(parts)) {
        setObjectName(QStringLiteral("heroBreadcrumb"));
        setAccessibleName(parts_.join(QStringLiteral(" \u203A ")));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // Presses pass through to the card beneath, so tapping or holding on the breadcrumb works
        // as it does elsewhere on the card.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    QSize sizeHint() const override { return {200, lineHeight()}; }
    // A minimum width of 0 lets the layout squeeze the breadcrumb below its preferred 200; the
    // names are then shortened while painting.
    QSize minimumSizeHint() const override { return {0, lineHeight()}; }

protected:
    void paintEvent(QPaintEvent*) override {
        // Leaving here also keeps the share below from dividing by zero.
        if (parts_.isEmpty()) return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const TextStyle style = AppTokens::caption(this).withColor(AppTokens::muted(this));
        p.setFont(style.font);
        const QFontMetricsF fm(style.font);
        const double chevron = fm.height();
        // Each name gets its own width while they fit, else an equal share of what is left.
        double natural = 0;
        for (const QString& part : parts_) natural += fm.horizontalAdvance(part);
        // With a width of 200, three names and chevrons 16 wide, the names have 200 - 32 = 168 to
        // share, 56 each.
        const double room = width() - chevron * (parts_.size() - 1);
        const double share = room / parts_.size();
        double x = 0;
        for (int i = 0; i < parts_.size(); ++i) {
            if (i > 0) {
                KitIcon::paint(p, QRectF(x, 0, chevron, height()), QStringLiteral("chevron_right"), style.color, chevron * 0.9);
                x += chevron;
            }
            // The choice is made for the whole row, not name by name. Names of 30, 60 and 100 need
            // 190, more than 168, so each gets a slot of 56: the first keeps spare space and the
            // other two are cut.
            const double w = natural <= room ? fm.horizontalAdvance(parts_[i]) : share;
            p.setPen(style.color);
            p.drawText(QRectF(x, 0, w + 1, height()), Qt::AlignLeft | Qt::AlignVCenter, fm.elidedText(parts_[i], Qt::ElideRight, w));
            x += w;
        }
    }

private:
    int lineHeight() const {
        if (parts_.isEmpty()) return 14;
        return int(std::ceil(QFontMetricsF(AppTokens::caption(this).font).height()));
    }
    QStringList parts_;
};

// "CONTINUE" with a play icon, in the accent on the accent at 12 %; a label, not a button.
class ContinuePill : public QWidget {
public:
    ContinuePill(ColorRole accent, QWidget* parent) : QWidget(parent), accent_(std::move(accent)) {
        setObjectName(QStringLiteral("heroContinue"));
        setAccessibleName(QStringLiteral("CONTINUE"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override {
        const QFontMetricsF fm(style().font);
        // From left to right: 10 of margin, the icon of 14, a gap of 4, the text and 12 of margin.
        // The first three add up to 28, the x at which paintEvent starts the text, so both places
        // have to agree.
        return {int(std::ceil(10 + 14 + 4 + fm.horizontalAdvance(QStringLiteral("CONTINUE")) + 12)), 26};
    }
    QColor fill() const { return kit_color::at(accent_(this), 0.12); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(fill());
        p.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
        const QColor ink = accent_(this);
        KitIcon::paint(p, QRectF(10, 0, 14, height()), QStringLiteral("play_arrow"), ink, 14);
        const TextStyle s = style();
        p.setFont(s.font);
        p.setPen(ink);
        p.drawText(QRectF(28, 0, width() - 28, height()), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("CONTINUE"));
    }

private:
    TextStyle style() const { return sheet_parts::weighted(AppTokens::overline(this), 800); }
    ColorRole accent_;
};

}  // namespace hero_card_detail
}  // namespace


ResumeHeroCard::ResumeHeroCard(Look look, Actions actions, QWidget* parent)
    : Tappable(parent), look_(std::move(look)), actions_(std::move(actions)) {
    setObjectName(look_.video ? QStringLiteral("videoHeroCard") : QStringLiteral("notesHeroCard"));
    // An entry without a title is announced by its kind, so the card always has a name for screen
    // readers.
    setAccessibleName(look_.title.isEmpty() ? (look_.video ? QStringLiteral("Video") : QStringLiteral("Notes")) : look_.title);
    setAccessibleDescription(kindLabel());
    setCursor(Qt::PointingHandCursor);
    setMinimumWidth(240);
    const bool video = look_.video;
    // A role rather than a fixed colour, so the warning tone is looked up for the widget that
    // asks. It captures only the flag and therefore does not depend on the card's lifetime. The
    // same choice is written out in accent() and showActions(), so a changed colour has to be set
    // in all three.
    const ColorRole accentRole = [video](const QObject* o) { return video ? QColor(0xFF7B70F1) : AppTokens::warning(o); };
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    // The thumbnail is passed on for videos only; a notes card gives the picture an empty string
    // even if its look has one.
    picture_ = new ResumeHeroPicture({accentRole, kindLabel(), kindIcon(), look_.progress, look_.video ? look_.thumbnail : QString()}, this);
    connect(picture_, &ResumeHeroPicture::moreClicked, this, &ResumeHeroCard::showActions);
    col->addWidget(picture_);
    auto* under = new QVBoxLayout;
    under->setContentsMargins(Space::s12, Space::s12, Space::s12, Space::s12);
    under->setSpacing(Space::s4);
    auto* title = new KitText(look_.title, [](const QObject* o) { return sheet_parts::weighted(AppTokens::titleSm(o), 700); }, this);
    title->setObjectName(QStringLiteral("heroTitle"));
    title->setMaxLines(2);
    title->setProperty("textMayBeCut", true);
    under->addWidget(title);
    under->addWidget(new hero_card_detail::HeroBreadcrumb(look_.breadcrumb, this));
    auto* sub = new KitText(look_.subtitle, [](const QObject* o) { return AppTokens::caption(o).withColor(AppTokens::muted(o)); }, this);
    sub->setObjectName(QStringLiteral("heroSubtitle"));
    sub->setSingleLine();
    sub->setProperty("textMayBeCut", true);
    under->addWidget(sub);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, Space::s4, 0, 0);
    row->setSpacing(Space::s8);
    row->addWidget(new hero_card_detail::ContinuePill(accentRole, this), 0, Qt::AlignVCenter);
    row->addStretch(1);
    // Both shortcut buttons read the callback from actions_ at the moment of the click. They share
    // their callbacks with the sheet's first two rows, so either way in leads to the same action.
    auto* corvane = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::outline, QStringLiteral("Corvane"), QStringLiteral("auto_awesome"),
                                               [this] { if (actions_.askCorvane) actions_.askCorvane(); }, 30, this);
    corvane->setObjectName(QStringLiteral("heroCorvane"));
    corvane->setAccessibleName(QStringLiteral("Ask Corvane about this"));
    auto* quiz = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::outline, QStringLiteral("Quiz"), QStringLiteral("checklist"),
                                            [this] { if (actions_.practiseTopic) actions_.practiseTopic(); }, 30, this);
    quiz->setObjectName(QStringLiteral("heroQuiz"));
    quiz->setAccessibleName(QStringLiteral("Practice on this topic"));
    row->addWidget(corvane);
    row->addWidget(quiz);
    under->addLayout(row);
    col->addLayout(under);
    // A long press offers the actions instead of opening the row.
    hold_.setSingleShot(true);
    hold_.setInterval(hero_card_detail::kHoldMs);
    connect(&hold_, &QTimer::timeout, this, [this] {
        // Marked before the sheet opens, so that a tap arriving from the same press finds the flag
        // set. Releasing the down state ends the pressed look while the finger is still on the
        // card.
        held_ = true;
        setDown(false);
        showActions();
    });
}

QString ResumeHeroCard::kindLabel() const { return look_.video ? QStringLiteral("VIDEO") : QStringLiteral("NOTES"); }
QString ResumeHeroCard::kindIcon() const { return look_.video ? QStringLiteral("play_circle") : QStringLiteral("menu_book"); }
QColor ResumeHeroCard::accent() const { return look_.video ? QColor(0xFF7B70F1) : AppTokens::warning(this); }

void ResumeHeroCard::showActions() {
    const bool video = look_.video;
    const ResumeHeroActionSheet::Header header{kindIcon(), look_.title, kindLabel(),
                                               [video](const QObject* o) { return video ? QColor(0xFF7B70F1) : AppTokens::warning(o); }};
    // The card and the header are passed as parameters, which are copied into the coroutine's
    // frame. Captures would live in the lambda object, which is gone after this statement while
    // the coroutine is still waiting for the sheet.
    startTask(QStringLiteral("library card actions"), [](QPointer<ResumeHeroCard> self, ResumeHeroActionSheet::Header header) -> QCoro::Task<void> {
        auto shown = kit_host::showSheet(self, new ResumeHeroActionSheet(header));
        const QVariant chosen = co_await std::move(shown);
        // The card can be destroyed while the sheet is open, for example when the page is rebuilt,
        // and its callbacks go with it; the choice is then dropped.
        if (self) self->runChosen(chosen.toString());
    }(this, header));
}

void ResumeHeroCard::runChosen(const QString& key) {
    // Takes a pointer to the chosen callback instead of copying it. A key that matches none of the
    // four, such as an empty string, gives null and nothing runs.
    const std::function<void()>* run = key == QLatin1String("corvane")    ? &actions_.askCorvane
                                       : key == QLatin1String("quiz")     ? &actions_.practiseTopic
                                       : key == QLatin1String("complete") ? &actions_.markComplete
                                       : key == QLatin1String("remove")   ? &actions_.remove
                                                                          : nullptr;
    if (run && *run) (*run)();
}

void ResumeHeroCard::tap() {
    // A press of 200 ms is released before the timer fires and opens the entry. A press of 700 ms
    // has already shown the sheet at 500 ms; a tap that still follows is used up here and only
    // clears the flag.
    if (held_) {
        held_ = false;
        return;
    }
    if (actions_.open) actions_.open();
}

void ResumeHeroCard::mousePressEvent(QMouseEvent* event) {
    // Each press starts with a clean flag, so an earlier hold cannot swallow this press's tap.
    held_ = false;
    hold_.start();
    Tappable::mousePressEvent(event);
}

void ResumeHeroCard::mouseReleaseEvent(QMouseEvent* event) {
    // Stopped before the base class handles the release, which may call tap(): a short press must
    // not bring up the sheet afterwards.
    hold_.stop();
    Tappable::mouseReleaseEvent(event);
}

void ResumeHeroCard::contextMenuEvent(QContextMenuEvent* event) {
    // Accepting the event keeps it from travelling on to the parent widget.
    event->accept();
    showActions();
}

void ResumeHeroCard::keyPressEvent(QKeyEvent* event) {
    // The keyboard's way to the sheet. Shift must be the only modifier with F10; other
    // combinations go to the base class, like the rest of the keys.
    if (event->key() == Qt::Key_Menu || (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier)) {
        showActions();
        return;
    }
    Tappable::keyPressEvent(event);
}

// The card's frame; the picture area paints itself over the top of it.
void ResumeHeroCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Moved in by half a pixel so that the thin border, drawn centred on this line, lies wholly
    // inside the widget. The focus ring follows the same box and radius.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(AppTokens::border(this), 0.5));
    p.setBrush(hovered() ? AppTokens::surface2(this) : AppTokens::surface(this));
    p.drawRoundedRect(box, hero_card_detail::kRadius, hero_card_detail::kRadius);
    paintFocusRing(p, box, hero_card_detail::kRadius);
}
