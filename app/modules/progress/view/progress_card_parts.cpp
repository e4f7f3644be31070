/*
 * Builds the shared pieces of a dashboard card, the larger ones out of the smaller: a header sets
 * a badge beside texts, and a live row sets a bar under a line of them. The placeholder and
 * failure cards fill a Card through body(), and the Card paints its own box beneath those
 * children. Widgets belong to the parent passed in or are adopted by the widget that lays them
 * out, so Qt's parent chain frees them. Texts get their colour through a token function, while
 * badges and bars keep the QColor given at construction, so a theme change means building those
 * again.
 */
#include "app/modules/progress/view/progress_card_parts.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <algorithm>

#include "app/helpers/app_tokens.h"
#include "app/helpers/decoration_painter.h"
#include "app/helpers/spacing.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/report_cards/tint_pill.h"
#include "app/widgets/rounded_box.h"

namespace progress_parts {

namespace {

// A rounded square tinted with a colour, holding one icon in it.
class ProgressBadge : public QWidget {
public:
    ProgressBadge(QString icon, QColor tone, int size, QWidget* parent) : QWidget(parent), icon_(std::move(icon)), tone_(tone) {
        setFixedSize(size, size);
        setProperty("icon", icon_);  // which glyph a painted badge carries, for the checks that read it
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(alpha(tone_, 0.14));
        // Corner and glyph scale with the width: the 36 px badge of header() gets a radius of
        // about 10 and a glyph of about 21.
        p.drawRoundedRect(QRectF(rect()), width() * 0.28, width() * 0.28);
        KitIcon::paint(p, QRectF(rect()), icon_, tone_, width() * 0.58);
    }

private:
    QString icon_;
    QColor tone_;
};

// A track in the tone's faint tint, filled from the left to the fraction.
class ProgressBar : public QWidget {
public:
    // The fraction is clamped before it is stored, so the fill can't outgrow the track and the
    // "fraction" property reports what is drawn: 1.3 becomes 1.0.
    ProgressBar(double fraction, QColor tone, int height, QWidget* parent)
        : QWidget(parent), fraction_(std::clamp(fraction, 0.0, 1.0)), tone_(tone) {
        setFixedHeight(height);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setProperty("fraction", fraction_);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        const double r = height() / 2.0;
        p.setBrush(alpha(tone_, 0.15));
        p.drawRoundedRect(QRectF(rect()), r, r);
        // Zero has to stop here, because the minimum width below would still draw a dot.
        if (fraction_ <= 0) return;
        p.setBrush(tone_);
        // The fill is at least as wide as it is tall, which keeps its ends round: on a 200 × 6
        // bar, 0.01 would give 2 px and draws 6.
        p.drawRoundedRect(QRectF(0, 0, std::max<double>(height(), width() * fraction_), height()), r, r);
    }

private:
    double fraction_;
    QColor tone_;
};

}  // namespace

Card::Card(QWidget* parent) : QWidget(parent) {
    // Made with the card as its parent, the layout is installed on it, so widgets added through
    // body() become the card's children.
    body_ = new QVBoxLayout(this);
    body_->setContentsMargins(Space::s16, Space::s16, Space::s16, Space::s16);
    body_->setSpacing(Space::s12);
}

void Card::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Moved in by half a pixel, a one-pixel stroke centred on this edge fills the widget's
    // outermost pixels instead of being cut in half.
    DecorationPainter::paintBox(p, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), AppTokens::cardDecoration(this));
}

KitText* text(const QString& value, int weight, double size, Tone color, QWidget* parent) {
    // The captures are by value because the function outlives this call; the colour role is
    // resolved from the object handed in, not fixed here.
    auto* t = new KitText(value, [weight, size, color](const QObject* c) { return AppTokens::base(c, weight, size, color(c)); }, parent);
    t->setAccessibleName(value);
    return t;
}

QWidget* badge(const QString& icon, const QColor& tone, int size, QWidget* parent) { return new ProgressBadge(icon, tone, size, parent); }

QWidget* header(const QString& icon, const QColor& tone, const QString& title, const QString& subtitle, QWidget* trailing,
                QWidget* parent) {
    auto* w = new QWidget(parent);
    auto* r = row(w, Space::s12);
    r->addWidget(badge(icon, tone, 36, w), 0, Qt::AlignTop);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(Space::s2);
    titles->addWidget(text(title, 700, 15, &AppTokens::ink, w));
    if (!subtitle.isEmpty()) titles->addWidget(text(subtitle, 500, 12, &AppTokens::muted, w));
    // The stretch gives the titles the spare width, which pushes the trailing widget to the right
    // end.
    r->addLayout(titles, 1);
    if (trailing) {
        // The header takes ownership, so callers may build the trailing widget with a null parent,
        // as the two status cards do with their pills.
        trailing->setParent(w);
        r->addWidget(trailing, 0, Qt::AlignTop);
    }
    return w;
}

QWidget* pill(const QString& value, const QColor& tone, QWidget* parent, const QString& icon) {
    TintPill::Style style;
    style.icon = icon;
    auto* p = new TintPill(value, tone, style, parent);
    p->setAccessibleName(value);
    return p;
}

QWidget* bar(double fraction, const QColor& tone, int height, QWidget* parent) { return new ProgressBar(fraction, tone, height, parent); }

QWidget* liveRow(const QString& label, const QColor& tone, const QString& value, double fraction, QWidget* parent) {
    auto* w = new QWidget(parent);
    auto* col = new QVBoxLayout(w);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(Space::s6);
    auto* line = new QHBoxLayout;
    line->addWidget(text(label, 500, 13, &AppTokens::muted, w), 1);
    line->addWidget(text(value, 700, 13, &AppTokens::ink, w));
    col->addLayout(line);
    col->addWidget(bar(fraction, tone, 6, w));
    return w;
}

// `column` is written unconditionally and must not be null. The layout it receives belongs to the
// box, so the caller fills it but doesn't delete it.
QWidget* raisedBox(QWidget* parent, QVBoxLayout** column) {
    auto* box = new RoundedBox(&AppTokens::surface2, &AppTokens::border, 12, parent);
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(Space::s12, Space::s12, Space::s12, Space::s12);
    col->setSpacing(Space::s8);
    *column = col;
    return box;
}

QWidget* phase2Strip(const QString& value, QWidget* parent) {
    QVBoxLayout* col = nullptr;
    auto* box = raisedBox(parent, &col);
    auto* r = new QHBoxLayout;
    r->setSpacing(Space::s8);
    // The pill's colour is read from `parent` once, here; the muted text beside it gets a token
    // function instead.
    r->addWidget(pill(QStringLiteral("Awaiting data"), AppTokens::accent(parent), box), 0, Qt::AlignTop);
    r->addWidget(text(value, 500, 12, &AppTokens::muted, box), 1);
    col->addLayout(r);
    box->setObjectName(QStringLiteral("phase2Strip"));
    return box;
}

QWidget* comingSoon(const QString& icon, const QColor& tone, const QString& title, const QString& body, QWidget* preview,
                    QWidget* parent) {
    auto* card = new Card(parent);
    card->setObjectName(QStringLiteral("comingSoonCard"));
    card->setAccessibleName(title);
    card->body()->addWidget(header(icon, tone, title, {}, pill(QStringLiteral("No data yet"), AppTokens::accent(parent), nullptr), card));
    card->body()->addWidget(text(body, 500, 13, &AppTokens::muted, card));
    if (preview) {
        preview->setParent(card);
        // setGraphicsEffect hands the effect to the preview and deletes one that was set on it
        // before, so a preview can't bring its own effect along.
        auto* faded = new QGraphicsOpacityEffect(preview);
        faded->setOpacity(0.45);
        preview->setGraphicsEffect(faded);
        card->body()->addWidget(preview);
    }
    return card;
}

QWidget* notSentCard(const QString& objectName, const QString& title, QWidget* parent) {
    auto* card = new Card(parent);
    card->setObjectName(objectName);
    card->setAccessibleName(title);
    // Lets code that finds the card by its usual object name tell it from one holding real
    // figures.
    card->setProperty("notSent", true);
    card->body()->addWidget(header(QStringLiteral("cloud_off"), AppTokens::danger(parent), title, {},
                                   pill(QStringLiteral("Couldn't load"), AppTokens::danger(parent), nullptr), card));
    card->body()->addWidget(text(QStringLiteral("These figures didn't come through. Press F5 to try again."), 500, 13, &AppTokens::muted, card));
    return card;
}

// Wraps a finished card, which must not be null, and moves it into the holder. The card keeps its
// object name as well, so two nested widgets share it: findChild from above meets the holder
// first, while findChildren returns both.
QWidget* markedStale(QWidget* card, QWidget* parent) {
    auto* holder = new QWidget(parent);
    holder->setObjectName(card->objectName());
    holder->setProperty("stale", true);
    auto* col = new QVBoxLayout(holder);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(Space::s6);
    auto* note = text(QStringLiteral("Couldn't refresh · showing your last figures"), 600, 12, &AppTokens::danger, holder);
    note->setObjectName(QStringLiteral("staleNote"));
    col->addWidget(note);
    card->setParent(holder);
    col->addWidget(card);
    return holder;
}

// With an owner, the layout is installed on it at once. The owner must not have a layout yet, as
// Qt would warn and leave the new one uninstalled.
QHBoxLayout* row(QWidget* owner, int spacing) {
    auto* r = new QHBoxLayout(owner);
    r->setContentsMargins(0, 0, 0, 0);
    r->setSpacing(spacing);
    return r;
}

QString minutesText(int m) {
    if (m < 1) return QStringLiteral("0m");
    if (m < 60) return QStringLiteral("%1m").arg(m);
    // 125 gives 2 and 5, so "2h 5m". Hours are the largest unit: 1500 minutes read "25h".
    const int h = m / 60, r = m % 60;
    return r == 0 ? QStringLiteral("%1h").arg(h) : QStringLiteral("%1h %2m").arg(h).arg(r);
}

// Multiplies the opacity the colour already has rather than replacing it: a colour at 0.5 asked
// for 0.14 ends at 0.07. The colour is a copy, so the caller's stays as it was. `opacity` should
// lie in 0 … 1, the range setAlphaF accepts.
QColor alpha(QColor color, double opacity) {
    color.setAlphaF(float(color.alphaF() * opacity));
    return color;
}

}  // namespace progress_parts
