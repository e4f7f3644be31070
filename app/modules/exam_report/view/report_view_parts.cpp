/*
 * Builds the small texts, cards and sheet frames that the report's views share, and shows its
 * short messages. Styles and colours travel as functions of a widget, so a colour is looked up
 * when a text asks for its style, not when the style is made. Widgets built here belong to the
 * parent passed in, through Qt's parent rule, and the caller places them in its own layout. The
 * message functions all end in timedToast, which starts a coroutine and returns without waiting
 * for the toast to finish.
 */
#include "app/modules/exam_report/view/report_view_parts.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/spacing.h"
#include "app/shell/overlays.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/status_strip.h"

namespace report_view_parts {

std::function<TextStyle(const QObject*)> textStyle(int weight, double size, ColorRole color) {
    // The role is kept and called with the widget on every request, so the same style gives the
    // colour that is current for that widget at that moment.
    return [weight, size, color](const QObject* c) { return AppTokens::base(c, weight, size, color(c)); };
}

std::function<TextStyle(const QObject*)> fixedStyle(int weight, double size, QColor color) {
    // The fixed colour is wrapped as a role, so a meaning colour takes the same path as a themed
    // one.
    return textStyle(weight, size, kit_color::fixed(color));
}

KitText* line(const QString& text, std::function<TextStyle(const QObject*)> style, QWidget* parent) {
    auto* t = new KitText(text, std::move(style), parent);
    t->setSingleLine();
    return t;
}

Glyphed splitGlyph(const QString& text) {
    // Built once, on the first call. To support another pictograph in a text, add its pair here;
    // the second string is the icon name handed to KitIconView.
    static const QList<QPair<QString, QString>> glyphs{
        {QStringLiteral("🚨"), QStringLiteral("report")},      {QStringLiteral("🎉"), QStringLiteral("celebration")},
        {QStringLiteral("💡"), QStringLiteral("lightbulb")},   {QStringLiteral("⏱"), QStringLiteral("timer")},
        {QStringLiteral("📝"), QStringLiteral("edit_note")},   {QStringLiteral("🎲"), QStringLiteral("casino")},
        {QStringLiteral("🔄"), QStringLiteral("sync")},        {QStringLiteral("🏃"), QStringLiteral("directions_run")},
        {QStringLiteral("📈"), QStringLiteral("trending_up")}, {QStringLiteral("⏵"), QStringLiteral("play_arrow")},
        {QStringLiteral("⚠️"), QStringLiteral("warning_amber")}, {QStringLiteral("🏆"), QStringLiteral("emoji_events")},
        {QStringLiteral("🔴"), QStringLiteral("error")},       {QStringLiteral("💸"), QStringLiteral("money_off")},
        {QStringLiteral("🟢"), QStringLiteral("circle")},      {QStringLiteral("💪"), QStringLiteral("fitness_center")},      {QStringLiteral("🟡"), QStringLiteral("circle")},
    };
    // size() counts UTF-16 units, not characters: "💡" is two units, so "💡 Rank 1" is cut at 2 to "
    // Rank 1" and trimmed to "Rank 1". A pictograph further inside the text is left alone.
    for (const auto& [emoji, icon] : glyphs)
        if (text.startsWith(emoji)) return {icon, text.mid(emoji.size()).trimmed()};
    // Without a match the text goes back untouched, outer spaces included, and the empty icon
    // tells glyphText to leave the glyph out.
    return {QString(), text};
}

QWidget* glyphText(const QString& text, std::function<TextStyle(const QObject*)> style, ColorRole iconColor, QWidget* parent,
                   const QString& objectName) {
    const Glyphed g = splitGlyph(text);
    auto* row = new QWidget(parent);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(6);
    if (!g.icon.isEmpty()) {
        auto* icon = new KitIconView(g.icon, 16, nullptr, row);
        // The colour is resolved once, against the parent, and stays as it is; the text beside it
        // keeps its style as a function.
        icon->setFixedColor(iconColor(parent));
        // Aligned to the top so that the glyph stays beside the first line when the text wraps.
        h->addWidget(icon, 0, Qt::AlignTop);
    }
    auto* body = new KitText(g.text, std::move(style), row);
    if (!objectName.isEmpty()) body->setObjectName(objectName);
    // The name leaves the pictograph out, so a screen reader gets the words alone.
    row->setAccessibleName(g.text);
    h->addWidget(body, 1);
    return row;
}

QWidget* comingNextCard(const QString& title, const QString& body, QWidget* parent) {
    auto* card = new RoundedBox(&AppTokens::surface, &AppTokens::border, 16, parent);
    card->setObjectName(QStringLiteral("comingNextCard"));
    card->setAccessibleName(title);
    card->setAccessibleDescription(body);
    auto* col = new QVBoxLayout(card);
    col->setContentsMargins(Space::s16, Space::s16, Space::s16, Space::s16);
    col->setSpacing(Space::s8);
    auto* pill = new RoundedBox(&AppTokens::accentSoft, {}, 999, card);
    auto* pillRow = new QHBoxLayout(pill);
    pillRow->setContentsMargins(Space::s8, Space::s2, Space::s8, Space::s2);
    auto* pillText = line(QStringLiteral("COMING NEXT"), textStyle(800, 10, &AppTokens::accent), pill);
    pillText->setObjectName(QStringLiteral("comingNextPill"));
    pillRow->addWidget(pillText);
    // The alignment keeps the pill at its own width; without it the column would stretch it across
    // the card.
    col->addWidget(pill, 0, Qt::AlignLeft);
    auto* heading = new KitText(title, textStyle(700, 14, &AppTokens::ink), card);
    heading->setObjectName(QStringLiteral("comingNextTitle"));
    col->addWidget(heading);
    auto* text = new KitText(body, [](const QObject* c) { return AppTokens::caption(c).withColor(AppTokens::muted(c)); }, card);
    text->setObjectName(QStringLiteral("comingNextBody"));
    col->addWidget(text);
    return card;
}

namespace {
// The parameters are taken by value because the coroutine may outlive the call that started it;
// references to the caller's strings would then dangle. QPointer turns null when the widget is
// destroyed.
QCoro::Task<void> showToast(QPointer<QWidget> context, QString message, int durationMs) {
    // A null or already destroyed widget ends the task quietly, with no toast.
    if (!context) co_return;
    auto shown = Overlays::showToast(context, std::move(message), durationMs);
    co_await std::move(shown);
}
}  // namespace

QString soonText(const QString& label) { return label + QStringLiteral(" — coming in a follow-up wave"); }

void soonToast(QWidget* context, const QString& label) { timedToast(context, soonText(label), 2000); }

void toast(QWidget* context, const QString& message) { timedToast(context, message, 2000); }

void timedToast(QWidget* context, const QString& message, int durationMs) {
    startTask(QStringLiteral("report toast"), showToast(context, message, durationMs));
}

QVBoxLayout* aiSheetFrame(QWidget* sheet, const QString& icon, const QString& title, const QString& closeName) {
    // The column becomes the sheet's layout, so the sheet must not have one yet.
    auto* col = new QVBoxLayout(sheet);
    col->setContentsMargins(Space::s20, Space::s8, Space::s20, Space::s20);
    col->setSpacing(Space::s12);
    col->addWidget(new sheet_parts::GrabHandle(44, sheet), 0, Qt::AlignHCenter);
    auto* header = new QHBoxLayout;
    header->setSpacing(Space::s12);
    header->addWidget(new sheet_parts::IconBadge(icon, &AppTokens::accent, [](const QObject* c) { return kit_color::at(AppTokens::accent(c), 0.12); }, 32,
                                    18, 8, sheet));
    header->addWidget(sheet_parts::text(title, [](const QObject* c) { return sheet_parts::weighted(AppTokens::titleSm(c), 800); }, sheet), 1);
    auto* close = new IconButton(QStringLiteral("close"), &AppTokens::muted, QStringLiteral("Close"), sheet);
    close->setObjectName(closeName);
    close->setAccessibleName(QStringLiteral("Close"));
    // The sheet is also the connection's context, so the connection ends with the sheet and the
    // lambda can't run on a destroyed one.
    QObject::connect(close, &IconButton::clicked, sheet, [sheet] { kit_host::close(sheet); });
    header->addWidget(close);
    col->addLayout(header);
    return col;
}

}  // namespace report_view_parts
