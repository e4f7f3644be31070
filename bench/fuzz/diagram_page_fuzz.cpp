// Fuzz target of the tutor's diagram page: the input is a diagram's source (as UTF-8, and as
// UTF-16 with lone surrogates possible). Its embedding must never end the string literal or the
// script: the page is exactly the empty source's page with the literal in its place, the
// literal holds no character that could close anything, and it reads back as the source.
#include <QString>
#include <cstddef>
#include <cstdint>

#include "app/models/json_kit.h"
#include "app/modules/tutor/store/duzeri_mermaid_page.h"
#include "bench/fuzz/fuzz_check.h"

namespace {

void checkEmbedding(const QString& source, bool exact) {
    const QString literal = duzeri_mermaid_page::scriptLiteral(source);
    fuzzCheck(literal.size() >= 2 && literal.front() == QLatin1Char('"') && literal.back() == QLatin1Char('"'), "literal not quoted");
    const QStringView inside = QStringView(literal).mid(1, literal.size() - 2);
    for (const QChar c : inside) {
        const ushort u = c.unicode();
        fuzzCheck(u != '"' && u != '<' && u != '>' && u != '\'' && u != '&' && u >= 0x20 && u != 0x2028 && u != 0x2029 && u != 0x7f,
                  "a character that can end the literal or the script is left in it");
    }
    for (bool dark : {false, true}) {
        QString expected = duzeri_mermaid_page::build(QString(), dark);
        const QString empty = duzeri_mermaid_page::scriptLiteral(QString());
        expected.replace(expected.indexOf(QStringLiteral("var src=") + empty), 8 + empty.size(), QStringLiteral("var src=") + literal);
        fuzzCheck(duzeri_mermaid_page::build(source, dark) == expected, "the source changed the page around it");
    }
    if (exact) {
        const Json back = json_kit::parse(literal.toUtf8());
        fuzzCheck(back.is_string() && json_kit::toQString(back.get<std::string>()) == source, "the literal does not read back as the source");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    checkEmbedding(QString::fromUtf8(bytes), true);
    checkEmbedding(QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()), bytes.size() / 2), false);
    return 0;
}
