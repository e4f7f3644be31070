/*
 * Turns an attempt kind into its wire name or label, and a wire name back into a kind, all from
 * one constant table. Lookups by kind and by text scan the same rows, and the list of kinds is
 * built from them, so a new kind needs an enum value, a row and a larger array size. The mapping
 * from a timed exam's type stands apart and holds its own texts.
 */
#include "app/models/mcq_session_type.h"

#include <array>

namespace {
namespace mcq_session_type_detail {

struct TypeName {
    McqSessionType type;
    const char* wire;
    const char* value;
};

// Row order is the order all() returns, and the first row is what entry() falls back to.
constexpr std::array<TypeName, 9> kTypes{{
    {McqSessionType::practice, "practice", "practice"},
    {McqSessionType::test, "test", "test"},
    {McqSessionType::mock, "mock", "mock"},
    {McqSessionType::customPractice, "custom_practice", "customPractice"},
    {McqSessionType::customTest, "custom_test", "customTest"},
    {McqSessionType::bookmarkPractice, "bookmark_practice", "bookmarkPractice"},
    {McqSessionType::errorBook, "error_book", "errorBook"},
    {McqSessionType::challenge, "challenge", "challenge"},
    {McqSessionType::vozaza, "vozaza", "vozaza"},
}};

const TypeName& entry(McqSessionType type) {
    for (const TypeName& t : kTypes)
        if (t.type == type) return t;
    // A kind with no row comes out as practice, so a forgotten row would be sent as "practice".
    return kTypes.front();
}

}  // namespace mcq_session_type_detail
}  // namespace

QString McqSessionTypeX::apiValue(McqSessionType type) { return QString::fromLatin1(mcq_session_type_detail::entry(type).wire); }

std::optional<McqSessionType> McqSessionTypeX::tryFromApi(const std::optional<QString>& text) {
    if (!text) return std::nullopt;
    for (const mcq_session_type_detail::TypeName& t : mcq_session_type_detail::kTypes)
        if (*text == QLatin1String(t.wire)) return t.type;
    return std::nullopt;
}

QString McqSessionTypeX::describe(McqSessionType type) {
    return QStringLiteral("McqSessionType.") + QString::fromLatin1(mcq_session_type_detail::entry(type).value);
}

const QList<McqSessionType>& McqSessionTypeX::all() {
    static const QList<McqSessionType> list = [] {
        QList<McqSessionType> out;
        for (const mcq_session_type_detail::TypeName& t : mcq_session_type_detail::kTypes) out.append(t.type);
        return out;
    }();
    return list;
}

McqSessionType McqSessionTypeX::shownAsForTestType(const QString& examType) {
    if (examType == QLatin1String("Custom")) return McqSessionType::customTest;
    if (examType == QLatin1String("McqBookmark") || examType == QLatin1String("MockBookmark")) return McqSessionType::bookmarkPractice;
    return McqSessionType::test;
}
