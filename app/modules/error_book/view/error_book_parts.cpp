/*
 * Supplies the text styles, pills, page header, section frame, streak marks and toast that the
 * error-book screens are put together from. Nothing here keeps state between calls: the widget
 * builders create their result under the parent they are given, and the style helpers wrap one
 * style function in another. pill() is the base of typePill(), which first asks glyphsShown()
 * whether the emoji can be drawn; setTrailing() is meant for a pill that is otherwise finished.
 */
#include "app/modules/error_book/view/error_book_parts.h"

#include <algorithm>
#include <QGlyphRun>
#include <QRawFont>
#include <QHBoxLayout>
#include <QLayout>
#include <QPointer>
#include <QTextDocumentFragment>
#include <QTextLayout>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/spacing.h"
#include "app/shell/overlays.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/status_strip.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/styled_text.h"

namespace error_book_parts {

StyleFor muted(StyleFor base) {
    // `base` is captured by value because the returned function outlives this call. It is
    // evaluated each time a style is asked for, and just the colour is replaced; the rest comes
    // from `base`.
    return [base](const QObject* o) { return base(o).withColor(AppTokens::muted(o)); };
}

StyleFor bold(StyleFor base) {
    return [base](const QObject* o) { return sheet_parts::weighted(base(o), 700); };
}

QWidget* headerBar(const QString& title, const QString& subtitle, std::function<void()> onBack, const QList<QWidget*>& trailing,
                   QWidget* parent, HeaderLeading leading) {
    auto* bar = new QWidget(parent);
    bar->setObjectName(QStringLiteral("headerBar"));
    bar->setMinimumHeight(56);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(Space::s8, Space::s8, Space::s16, Space::s8);
    row->setSpacing(Space::s8);
    const bool close = leading == HeaderLeading::close;
    auto* back = new IconButton(close ? QStringLiteral("close") : QStringLiteral("arrow_back"), &AppTokens::ink,
                                close ? QStringLiteral("Close") : QStringLiteral("Back"), bar);
    back->setObjectName(QStringLiteral("backButton"));
    // `bar` is the connection's context, so the callback is dropped with the header. `onBack` has
    // to hold a function: calling an empty std::function throws.
    QObject::connect(back, &IconButton::clicked, bar, [onBack] { onBack(); });
    row->addWidget(back, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(Space::s2);
    KitText* heading = namedText(title, bold(&AppTokens::appBarTitle), bar, QStringLiteral("pageTitle"));
    heading->setSingleLine();
    texts->addWidget(heading);
    // An empty subtitle gets no label at all, so the title isn't pushed up by a blank line.
    if (!subtitle.isEmpty()) {
        KitText* sub = namedText(subtitle, muted(&AppTokens::caption), bar, QStringLiteral("pageSubtitle"));
        sub->setSingleLine();
        texts->addWidget(sub);
    }
    row->addLayout(texts, 1);
    for (QWidget* w : trailing) {
        // The controls may have been made under another parent. From here the header owns them, so
        // whoever drops the header drops them as well.
        w->setParent(bar);
        row->addWidget(w, 0, Qt::AlignVCenter);
    }
    return bar;
}

sheet_parts::CtaButton* pill(const QString& label, bool on, std::function<void()> onTap, QWidget* parent, const QString& name) {
    auto* b = new sheet_parts::CtaButton(on ? sheet_parts::CtaButton::Kind::accent : sheet_parts::CtaButton::Kind::outline, label, {}, std::move(onTap), 32, parent);
    b->setAccessibleName(label);
    b->setCheckable(true);
    // The checked state carries `on` beyond the colours.
    b->setChecked(on);
    if (!name.isEmpty()) b->setObjectName(name);
    return b;
}

bool glyphsShown(const QString& text, const QFont& font) {
    QTextLayout layout(text, font);
    // The text is laid out but not painted, because the fallback fonts are settled only while it
    // is shaped; the glyph runs then tell which fonts were really used.
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    // The fonts the text was shaped with (the font itself and the fallbacks picked for it);
    // a character none of them holds is drawn as a box.
    QList<QRawFont> used;
    for (const QGlyphRun& run : layout.glyphRuns()) used << run.rawFont();
    // Goes by code point, since many emoji take two QChars: 📕 is the single value U+1F4D5 here,
    // where a loop over QChars would test two surrogates.
    for (const uint c : text.toUcs4()) {
        // These draw no box of their own, so a font lacking them does no harm. Among them are the
        // zero-width joiner and the variation selector U+FE0F, which often follow an emoji.
        if (QChar::isSpace(c) || QChar::category(c) == QChar::Mark_NonSpacing || QChar::category(c) == QChar::Other_Format) continue;
        if (std::none_of(used.cbegin(), used.cend(), [c](const QRawFont& f) { return f.supportsCharacter(c); })) return false;
    }
    // Also reached for an empty text, which has nothing that could be missing.
    return true;
}

sheet_parts::CtaButton* typePill(ErrorType type, const QString& label, bool on, std::function<void()> onTap, QWidget* parent, const QString& name) {
    const QString emoji = error_type::emoji(type);
    // Decided once, while the pill is built, with the body font at weight 700; the pill doesn't
    // choose again later.
    const bool drawn = glyphsShown(emoji, sheet_parts::weighted(AppTokens::body(parent), 700).font);
    sheet_parts::CtaButton* b = pill(drawn ? emoji + QLatin1Char(' ') + label : label, on, std::move(onTap), parent, name);
    if (!drawn) b->setIcon(error_type::icon(type));
    // pill() has just taken the text with the emoji as the accessible name; this puts the bare
    // label back.
    b->setAccessibleName(label);
    return b;
}

// Call it after the label and the leading icon are set, because the width is computed once from
// them: a size hint of 90 gives a minimum width of 116.
void setTrailing(sheet_parts::CtaButton* button, const QString& icon) {
    button->setTrailingIcon(icon);
    // The trailing icon is drawn 18 wide after a gap of 8.
    button->setMinimumWidth(button->sizeHint().width() + 18 + 8);
}

// The row comes back without a parent; adding it to a layout is what gives it an owner.
QHBoxLayout* wrapRow() {
    auto* row = new QHBoxLayout;
    row->setSpacing(Space::s6);
    return row;
}

// simplified() also folds line breaks into single spaces: "<p>A</p><p>B</p>" becomes "A B".
QString plain(const QString& html) { return QTextDocumentFragment::fromHtml(html).toPlainText().simplified(); }

namespace {
// The parameters are taken by value so that they live in the coroutine's frame; references to the
// arguments of toast() would dangle once it has returned.
QCoro::Task<void> errorBookToast(QPointer<QWidget> context, QString message, int durationMs) {
    if (!context) co_return;
    auto shown = Overlays::showToast(context, std::move(message), durationMs);
    co_await std::move(shown);
}
}  // namespace

void toast(QWidget* context, const QString& message, int durationMs) {
    startTask(QStringLiteral("error book snack bar"), errorBookToast(context, message, durationMs));
}

QWidget* sectionFrame(const QString& title, const QString& subtitle, QWidget* action, QWidget* content, QWidget* parent) {
    auto* frame = new RoundedBox([](const QObject* o) { return AppTokens::surface(o); }, [](const QObject* o) { return AppTokens::border(o); }, 14, parent);
    frame->setObjectName(QStringLiteral("drillSectionFrame"));
    auto* col = new QVBoxLayout(frame);
    col->setContentsMargins(Space::s12, Space::s12, Space::s12, Space::s12);
    col->setSpacing(Space::s8);
    auto* head = new QHBoxLayout;
    head->setSpacing(Space::s6);
    head->addWidget(new KitIconView(QStringLiteral("auto_awesome"), 18, &AppTokens::accent, frame));
    head->addWidget(namedText(title, bold(&AppTokens::titleSm), frame, QStringLiteral("drillSectionTitle")), 1);
    // `action` may be null and then the title has the line to itself; `content` is used without a
    // check and must not be null.
    if (action) {
        action->setParent(frame);
        head->addWidget(action);
    }
    col->addLayout(head);
    if (!subtitle.isEmpty()) col->addWidget(namedText(subtitle, muted(&AppTokens::caption), frame, QStringLiteral("drillSectionSubtitle")));
    content->setParent(frame);
    col->addWidget(content);
    return frame;
}

QColor toneColor(error_drill_rules::Tone tone, const QObject* context) {
    switch (tone) {
    case error_drill_rules::Tone::danger: return AppTokens::danger(context);
    case error_drill_rules::Tone::success: return AppTokens::success(context);
    // Warning shares the return below, which also catches a value outside the enum, so a colour is
    // returned in any case.
    case error_drill_rules::Tone::warning: break;
    }
    return AppTokens::warning(context);
}

// Three 8 × 8 dots, the first `streak` of them in the success colour: three right retries in a
// row graduate a question, so a full row means it left the book.
QWidget* streakDotRow(qint64 streak, QWidget* parent) {
    auto* dots = new QWidget(parent);
    dots->setObjectName(QStringLiteral("errorContextStreak"));
    auto* row = new QHBoxLayout(dots);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(3);
    for (int k = 0; k < 3; ++k) {
        // A streak of 2 fills dots 0 and 1; 0 or less fills none, and 3 or more fills all three.
        const bool filled = k < streak;
        auto* dot = new RoundedBox(filled ? ColorRole(&AppTokens::success) : ColorRole(&AppTokens::surface2),
                                   filled ? ColorRole(&AppTokens::success) : ColorRole(&AppTokens::border), 4, dots);
        dot->setObjectName(filled ? QStringLiteral("streakDotFilled") : QStringLiteral("streakDotEmpty"));
        dot->setFixedSize(8, 8);
        row->addWidget(dot);
    }
    return dots;
}

QString streakDots(qint64 streak) {
    QString dots;
    // Uses the same test as the dot row, so both forms agree: 1 gives "●○○", and 5 still gives
    // "●●●".
    for (int k = 0; k < 3; ++k) dots += k < streak ? QStringLiteral("●") : QStringLiteral("○");
    return dots;
}

}  // namespace error_book_parts
