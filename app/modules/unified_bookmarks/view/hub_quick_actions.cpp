/*
 * Builds the hub's action cards for one tab and one MCQ count. `quickActions()` chooses the cards
 * and `actionCard()` draws them; whether a card can be tapped is expressed only by whether its
 * callback is empty. Nothing is updated in place, so a new count or tab needs a new call.
 */
#include "app/modules/unified_bookmarks/view/hub_quick_actions.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/widgets/hover_tap_area.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/sheet_parts.h"

namespace hub_quick_actions {

namespace {
// What tells one card from another; the tap is passed separately because it also decides whether
// the card is on.
struct QuickActionLook {
    QString name;
    QString icon;
    QColor color;  // invalid: the accent token
    QString title;
    QString subtitle;
    QString cta;
};

// A rounded card: icon tile in the card's colour, bold title over the muted subtitle, and the
// call to action at its end. Without an action it is off: no tap, title and call to action muted.
QWidget* actionCard(const QuickActionLook& look, std::function<void()> onTap, QWidget* parent) {
    // Must be read before `onTap` is moved on the next line, as a moved-from function no longer
    // tells whether it was set.
    const bool enabled = bool(onTap);
    // An empty callback is replaced by one that does nothing, so the tap area always holds
    // something callable.
    auto* tap = new HoverTapArea(enabled ? std::move(onTap) : std::function<void()>([] {}), 14, 0.05, parent);
    tap->setObjectName(look.name);
    tap->setAccessibleName(look.title);
    tap->setEnabled(enabled);
    auto* outer = new QVBoxLayout(tap);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* box = new RoundedBox(&AppTokens::surface, &AppTokens::border, 14, tap);
    // Lets presses through to `tap`, which lies underneath and is fully covered by the box.
    box->setAttribute(Qt::WA_TransparentForMouseEvents);
    outer->addWidget(box);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(Space::s12, Space::s12, Space::s12, Space::s12);
    row->setSpacing(Space::s12);
    // Copied out because `look` is a reference to a temporary in the callers, while the colour
    // lambdas below live on in the widgets.
    const QColor fixedColor = look.color;
    // An invalid colour means "use the accent", looked up again on each call; a fixed colour is
    // the same whatever the theme.
    const ColorRole tint = [fixedColor](const QObject* c) { return fixedColor.isValid() ? fixedColor : AppTokens::accent(c); };
    // The icon tile's background is the card's own colour at 14% opacity, derived from `tint` so
    // the two can't drift apart. Neither depends on `enabled`: a card that is off keeps its
    // coloured icon.
    const ColorRole soft = [tint](const QObject* c) {
        QColor s = tint(c);
        s.setAlphaF(0.14);
        return s;
    };
    row->addWidget(new sheet_parts::IconBadge(look.icon, tint, soft, 40, 22, 10, box));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* title = new KitText(look.title, [enabled](const QObject* c) {
        return AppTokens::base(c, 800, 14, enabled ? AppTokens::ink(c) : AppTokens::muted(c));
    }, box);
    title->setObjectName(QStringLiteral("cardTitle"));
    texts->addWidget(title);
    auto* subtitle = new KitText(look.subtitle, [](const QObject* c) { return AppTokens::base(c, 400, 12, AppTokens::muted(c)); }, box);
    subtitle->setObjectName(QStringLiteral("cardSubtitle"));
    texts->addWidget(subtitle);
    row->addLayout(texts, 1);
    auto* cta = new KitText(look.cta, [enabled, tint](const QObject* c) {
        return AppTokens::base(c, 800, 13, enabled ? tint(c) : AppTokens::muted(c));
    }, box);
    cta->setObjectName(QStringLiteral("cardCta"));
    row->addWidget(cta);
    return tap;
}
}  // namespace

// Tabs without a text of their own, among them "all", "mcq" and "mock", fall through to the
// general sentence, so an unknown key still gives a usable subtitle.
QString smartRevisionSubtitle(const QString& tab) {
    if (tab == QLatin1String("notes")) return QStringLiteral("AI sequences your highlights into a focused review");
    if (tab == QLatin1String("video")) return QStringLiteral("AI builds a watchlist from your timestamped moments");
    if (tab == QLatin1String("textbook")) return QStringLiteral("AI weaves chapter bookmarks into a spaced-repetition plan");
    return QStringLiteral("AI-sequenced: Notes → Video → MCQ → Quiz on your weakest topic");
}

QWidget* quickActions(qint64 mcqCount, const QString& tab, std::function<void()> onPractice, std::function<void()> onCreateModule,
                      std::function<void()> onSmartRevision,
                      QWidget* parent) {
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("quickActions"));
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(Space::s8);
    // On other tabs the two MCQ cards aren't built at all, whereas a count of zero on these tabs
    // leaves them visible but off.
    const bool mcqTabs = tab == QLatin1String("all") || tab == QLatin1String("mcq") || tab == QLatin1String("mock");
    if (mcqTabs) {
        // One minute per question.
        const QString m = QString::number(mcqCount);
        // With no MCQ the callback is swapped for an empty one, which `actionCard()` reads as off.
        // `onPractice` is copied here, not moved.
        const std::function<void()> practice = mcqCount >= 1 ? onPractice : std::function<void()>();
        // The default QColor is invalid, so this card takes the accent. A count of 25 gives the
        // subtitle "25 questions · ~25 min", the same number serving as both questions and
        // minutes.
        col->addWidget(actionCard({"quickPractice", "check_box", QColor(), "Practice all bookmarked MCQs",
                                   QStringLiteral("%1 questions").arg(mcqCount) + QStringLiteral(" · ~") + m + QStringLiteral(" min"),
                                   "Start practice →"},
                                  practice, box));
        // Follows the same rule as the practice card: at least one MCQ, or the card is off.
        col->addWidget(actionCard({"quickModule", "checklist", QColor(0xFF1E88E5), "Create custom module",
                                   "Reusable test from filtered bookmarks", "Create →"},
                                  mcqCount >= 1 ? onCreateModule : std::function<void()>(), box));
    }
    // Doesn't look at `mcqCount`, so this card stays on with no MCQ bookmarked; only an empty
    // `onSmartRevision` turns it off.
    col->addWidget(actionCard({"quickRevise", "auto_awesome", QColor(0xFFE52A2A), "Smart Revision Session", smartRevisionSubtitle(tab),
                               "Start revision →"},
                              std::move(onSmartRevision), box));
    return box;
}

}  // namespace hub_quick_actions
