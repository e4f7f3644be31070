#include "app/modules/exam_report/view/report_view_parts.h"

#include <QHBoxLayout>
#include <QPointer>

#include "app/core/task_starter.h"
#include "app/shell/overlays.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"

namespace report_view_parts {

std::function<TextStyle(const QObject*)> textStyle(int weight, double size, ColorRole color) {
    return [weight, size, color](const QObject* c) { return AppTokens::base(c, weight, size, color(c)); };
}

std::function<TextStyle(const QObject*)> fixedStyle(int weight, double size, QColor color) {
    return textStyle(weight, size, kit_color::fixed(color));
}

KitText* line(const QString& text, std::function<TextStyle(const QObject*)> style, QWidget* parent) {
    auto* t = new KitText(text, std::move(style), parent);
    t->setSingleLine();
    return t;
}

Glyphed splitGlyph(const QString& text) {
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
    for (const auto& [emoji, icon] : glyphs)
        if (text.startsWith(emoji)) return {icon, text.mid(emoji.size()).trimmed()};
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
        icon->setFixedColor(iconColor(parent));
        h->addWidget(icon, 0, Qt::AlignTop);
    }
    auto* body = new KitText(g.text, std::move(style), row);
    if (!objectName.isEmpty()) body->setObjectName(objectName);
    row->setAccessibleName(g.text);
    h->addWidget(body, 1);
    return row;
}

namespace {
QCoro::Task<void> showToast(QPointer<QWidget> context, QString message) {
    if (!context) co_return;
    auto shown = Overlays::showToast(context, std::move(message), 2000);
    co_await std::move(shown);
}
}  // namespace

void toast(QWidget* context, const QString& message) {
    startTask(QStringLiteral("report toast"), showToast(context, message));
}

}  // namespace report_view_parts
