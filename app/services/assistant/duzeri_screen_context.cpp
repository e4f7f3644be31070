#include "app/services/assistant/duzeri_screen_context.h"

Json DuzeriScreenContext::toJson() const {
    Json out = Json::object();
    out["screen"] = screen.toStdString();
    if (restricted) out["restricted"] = true;
    if (!summary.isEmpty()) out["summary"] = summary.toStdString();
    // The extras come last and win: a screen that sets one of the keys above replaces that value
    // in its place, as a map literal spread over the fixed keys would.
    if (extras.is_object())
        for (auto it = extras.begin(); it != extras.end(); ++it) out[it.key()] = it.value();
    return out;
}

bool DuzeriScreenContext::operator==(const DuzeriScreenContext& other) const {
    return screen == other.screen && extras == other.extras && restricted == other.restricted && summary == other.summary;
}

void DuzeriContextBoard::publish(QObject* owner, const DuzeriScreenContext& context) {
    if (!owner) return;
    for (auto& entry : stack_) {
        if (entry.first != owner) continue;
        if (entry.second == context) return;
        entry.second = context;
        emit changed();
        return;
    }
    stack_.append({owner, context});
    connect(owner, &QObject::destroyed, this, [this, owner] { withdraw(owner); });
    emit changed();
}

void DuzeriContextBoard::withdraw(const QObject* owner) {
    const auto removed = stack_.removeIf([owner](const auto& entry) { return entry.first == owner; });
    if (removed > 0) emit changed();
}

std::optional<DuzeriScreenContext> DuzeriContextBoard::current() const {
    if (stack_.isEmpty()) return std::nullopt;
    return stack_.last().second;
}
