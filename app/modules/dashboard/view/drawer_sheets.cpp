/*
 * Builds the sheets opened from the drawer and the links used by the help sheet. HelpSheet reads
 * the support contacts from AppSettingsCache once, in its constructor, and turns them into tiles,
 * each holding a ready link. A tap on a tile runs the closure made in addTile(), which closes the
 * sheet and hands the link to content_links. The text size sheet is only constructed here, around
 * the preference object it is given.
 */
#include "app/modules/dashboard/view/drawer_sheets.h"
#include "app/modules/dashboard/view/text_scale_settings_sheet.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/decoration_painter.h"
#include "app/helpers/haptics.h"
#include "app/helpers/spacing.h"
#include "app/services/engagement/app_text_scale_pref.h"
#include "app/services/settings/app_settings_cache.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/smart_content/content_links.h"

namespace drawer_sheets {

namespace {

// A tile of the help sheet: icon badge, title and subtitle; pressing it runs `onTap`.
class HelpTile : public Tappable {
public:
    // The title and subtitle also serve as accessible name and description, so a screen reader
    // gets the tile as one button. `onTap` must not be empty because tap() calls it unchecked.
    HelpTile(QString icon, QString title, QString subtitle, std::function<void()> onTap, QWidget* parent)
        : Tappable(parent), onTap_(std::move(onTap)) {
        setAccessibleName(title);
        setAccessibleDescription(subtitle);
        setCursor(Qt::PointingHandCursor);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(Space::s12, Space::s12, Space::s12, Space::s12);
        row->setSpacing(Space::s12);
        auto* badge = new sheet_parts::IconBadge(icon, &AppTokens::accent, &AppTokens::accentSoft, 40, 22, 12, this);
        row->addWidget(badge);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(Space::s2);
        auto* t = sheet_parts::text(title, [](const QObject* c) { return sheet_parts::weighted(AppTokens::body(c), 700); }, this);
        auto* s = sheet_parts::text(subtitle, [](const QObject* c) { return AppTokens::caption(c).withColor(AppTokens::muted(c)); }, this);
        // Lets clicks on the texts fall through to the tile, which would otherwise miss them.
        t->setAttribute(Qt::WA_TransparentForMouseEvents);
        s->setAttribute(Qt::WA_TransparentForMouseEvents);
        texts->addWidget(t);
        texts->addWidget(s);
        row->addLayout(texts, 1);
    }

protected:
    void tap() override { onTap_(); }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        BoxDecoration d;
        d.fill = hovered() ? AppTokens::surface2(this) : AppTokens::surface(this);
        d.borderColor = AppTokens::border(this);
        d.borderWidth = 0.5;
        d.radius = 14;
        // The inset of half a pixel keeps the hairline border inside the widget, where it isn't
        // clipped.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        DecorationPainter::paintBox(p, box, d);
        if (focusRingShown(this)) paintFocusRing(p, box, 14);
    }

private:
    std::function<void()> onTap_;
};

class HelpSheet : public QWidget {
public:
    explicit HelpSheet(QWidget* parent) : QWidget(parent) {
        setAccessibleName(QStringLiteral("Need help?"));
        const AppSettingsCache& settings = AppSettingsCache::instance();
        // These are copies taken while the sheet is built: a settings change while it is open
        // shows up the next time it is opened.
        const QString phone = settings.supportPhone();
        const QString whatsApp = settings.supportWhatsApp();
        auto* col = new QVBoxLayout(this);
        col->setContentsMargins(Space::s20, Space::s8, Space::s20, Space::s24);
        col->setSpacing(Space::s12);
        col->addWidget(new sheet_parts::GrabHandle(44, this), 0, Qt::AlignHCenter);
        col->addWidget(sheet_parts::text(QStringLiteral("Need help?"), &AppTokens::titleMd, this));
        col->addWidget(sheet_parts::text(phone, [](const QObject* c) { return AppTokens::body(c).withColor(AppTokens::muted(c)); }, this));
        addTile(col, QStringLiteral("chat"), QStringLiteral("WhatsApp"), QStringLiteral("Fastest — typical reply within a few hours"), whatsApp);
        // The subtitle shows the number as it is stored, while the link carries the form cleaned
        // by telLink().
        addTile(col, QStringLiteral("call"), QStringLiteral("Call"), phone, telLink(phone));
        addTile(col, QStringLiteral("mail"), QStringLiteral("Email"), supportEmail(), QStringLiteral("mailto:") + supportEmail());
        sheet_parts::keepCentred(this, 520);
    }

private:
    void addTile(QVBoxLayout* col, const QString& icon, const QString& title, const QString& subtitle, const QString& link) {
        // `link` is captured by value because the tap comes long after addTile() has returned and
        // its reference arguments are gone.
        col->addWidget(new HelpTile(icon, title, subtitle, [this, link] {
            kit_host::close(this);
            // Only http(s), mailto and tel links leave the app; anything else is dropped quietly.
            content_links::open(link);
        }, this));
    }
};

}  // namespace

// Both the tile's subtitle and its mailto link are made from this, so the address shown and the
// address written to can't differ.
QString supportEmail() { return QStringLiteral("support@morventa.app"); }

// Keeps digits in order and a plus only while nothing has been kept yet. "+1 (555) 010-22" becomes
// "tel:+155501022", and "12+3" becomes "tel:123" because its plus comes too late.
QString telLink(const QString& phone) {
    QString digits;
    for (const QChar c : phone.trimmed())
        if (c.isDigit() || (c == QLatin1Char('+') && digits.isEmpty())) digits += c;
    // A lone plus is no number, so it counts as empty too and no bare "tel:" link is made.
    if (digits.isEmpty() || digits == QLatin1String("+")) return {};
    return QStringLiteral("tel:") + digits;
}

// With a null parent the new sheet belongs to the caller, as does the one from textScale().
QWidget* helpSupport(QWidget* parent) { return new HelpSheet(parent); }
QWidget* textScale(AppTextScalePref* pref, QWidget* parent) { return new TextScaleSettingsSheet(pref, parent); }

}  // namespace drawer_sheets
