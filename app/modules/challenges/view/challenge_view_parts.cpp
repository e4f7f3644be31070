/*
 * Builds themed widgets for the challenge screens from free functions that keep no state between
 * calls. Each builder takes a parent, which owns the result in the usual Qt way. Styles and
 * colours are handed over as functions of a QObject, not as ready values. The larger pieces are
 * put together from text() and button(), so their labels also get object names and accessible
 * names.
 */
#include "app/modules/challenges/view/challenge_view_parts.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/rounded_box.h"

namespace challenge_view {

KitText* text(const QString& text, KitText::StyleFor style, QWidget* parent, const QString& name, Qt::Alignment align) {
    auto* t = new KitText(text, std::move(style), parent);
    t->setAlignment(align);
    if (!name.isEmpty()) t->setObjectName(name);
    t->setAccessibleName(text);
    return t;
}

// Replaces only the weight of the base style; bold(c, &AppTokens::body, 800) is the body style at
// weight 800.
TextStyle bold(const QObject* c, TextStyle (*base)(const QObject*), int weight) { return sheet_parts::weighted(base(c), weight); }

TextStyle tinted(const QObject* c, TextStyle (*base)(const QObject*), QColor (*color)(const QObject*)) {
    TextStyle s = base(c);
    s.color = color(c);
    return s;
}

sheet_parts::CtaButton* button(sheet_parts::CtaButton::Kind kind, const QString& label, const QString& icon, std::function<void()> onTap,
                               QWidget* parent, const QString& name, double height) {
    auto* b = new sheet_parts::CtaButton(kind, label, icon, std::move(onTap), height, parent);
    b->setObjectName(name);
    // An icon-only button has no label to read out, so the object name stands in; appBar() then
    // replaces it with a readable word.
    b->setAccessibleName(label.isEmpty() ? name : label);
    return b;
}

// The icon name also decides the identity of the leading button: "close" gives closeButton, any
// other icon gives backButton.
QWidget* appBar(QWidget* screen, const QString& title, const QString& leadingIcon, std::function<void()> onLeading, QList<QWidget*> trailing) {
    auto* bar = new QWidget(screen);
    bar->setObjectName(QStringLiteral("challengeAppBar"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(8, 8, 12, 8);
    auto* lead = button(sheet_parts::CtaButton::Kind::ghost, QString(), leadingIcon, std::move(onLeading), bar,
                        leadingIcon == QLatin1String("close") ? QStringLiteral("closeButton") : QStringLiteral("backButton"), 36);
    lead->setAccessibleName(leadingIcon == QLatin1String("close") ? QStringLiteral("Close") : QStringLiteral("Back"));
    lead->setFixedWidth(40);
    row->addWidget(lead);
    row->addWidget(text(title, [](const QObject* c) { return bold(c, &AppTokens::titleSm); }, bar, QStringLiteral("screenTitle")), 1);
    for (QWidget* w : trailing) {
        // The bar takes over ownership of the trailing widgets, so callers may create them without
        // a parent, but none may be null.
        w->setParent(bar);
        row->addWidget(w);
    }
    return bar;
}

// Equal stretches above and below the spinner keep it vertically centred whatever height the box
// is given.
QWidget* loadingState(QWidget* parent) {
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("loadingState"));
    auto* col = new QVBoxLayout(box);
    col->addStretch(1);
    col->addWidget(new KitSpinner(32, 3, &AppTokens::accent, box), 0, Qt::AlignHCenter);
    col->addStretch(1);
    return box;
}

QWidget* errorState(QWidget* parent, const QString& message, std::function<void()> retry) {
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("errorState"));
    auto* col = new QVBoxLayout(box);
    col->setSpacing(12);
    col->addStretch(1);
    col->addWidget(text(message, [](const QObject* c) { return tinted(c, &AppTokens::body, &AppTokens::ink2); }, box, QStringLiteral("errorText"),
                        Qt::AlignCenter));
    auto* again = button(sheet_parts::CtaButton::Kind::outline, QStringLiteral("Retry"), QStringLiteral("refresh"), std::move(retry), box,
                         QStringLiteral("retryButton"));
    again->setFixedWidth(160);
    col->addWidget(again, 0, Qt::AlignHCenter);
    col->addStretch(1);
    return box;
}

// Returns the text widget itself with no box around it, so the caller's layout has to give it the
// room to centre in.
QWidget* emptyState(QWidget* parent, const QString& message, const QString& name) {
    return text(message, [](const QObject* c) { return tinted(c, &AppTokens::body, &AppTokens::muted); }, parent,
                name.isEmpty() ? QStringLiteral("emptyText") : name, Qt::AlignCenter);
}

// The caller fills the card through *inner, which must be a valid pointer; the layout belongs to
// the returned box.
QWidget* card(QWidget* parent, QVBoxLayout** inner, const QString& name) {
    auto* box = new RoundedBox([](const QObject* c) { return AppTokens::surface(c); }, [](const QObject* c) { return AppTokens::border(c); }, 14, parent);
    if (!name.isEmpty()) box->setObjectName(name);
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(16, 14, 16, 14);
    col->setSpacing(8);
    *inner = col;
    return box;
}

// Works on the typed text: "c" becomes "C" and gives 2, "4" gives 3, while "F", "6" and an empty
// string give -1. The size is checked after upper-casing because that can lengthen a string ("ß"
// becomes "SS"). The result is not matched against the number of options a question has, so
// callers must check that.
int optionForKey(const QString& typed) {
    const QString t = typed.toUpper();
    if (t.size() != 1) return -1;
    const QChar c = t.at(0);
    if (c >= QLatin1Char('A') && c <= QLatin1Char('E')) return c.unicode() - 'A';
    if (c >= QLatin1Char('1') && c <= QLatin1Char('5')) return c.unicode() - '1';
    return -1;
}

}  // namespace challenge_view
