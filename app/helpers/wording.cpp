/*
 * Builds short English texts from counts, server identifiers and names, with no state beyond
 * constant word sets and patterns. count puts a number before what noun returns, and sentences
 * runs each part through sentence before joining. label and initials split their input into words
 * and rebuild it from them.
 */
#include "app/helpers/wording.h"

#include <QRegularExpression>
#include <QSet>

#include "app/services/device/format_bytes.h"

namespace {
namespace wording_detail {

bool endsWithStop(const QString& s) {
    if (s.isEmpty()) return false;
    const QChar last = s.back();
    return last == QLatin1Char('.') || last == QLatin1Char('!') || last == QLatin1Char('?') || last == QChar(0x2026);
}

// Words of identifiers that read as letters, not as a word.
bool isAcronym(const QString& word) {
    // Entries are lower case and matched exactly; label gets here only with text that is already
    // lower case.
    static const QSet<QString> kAcronyms{QStringLiteral("mcq"), QStringLiteral("mcqs"), QStringLiteral("ai"), QStringLiteral("id"),
                                         QStringLiteral("pdf"), QStringLiteral("neet"), QStringLiteral("pg"), QStringLiteral("ss"),
                                         QStringLiteral("ecg"), QStringLiteral("url"), QStringLiteral("qotd"), QStringLiteral("fmge"),
                                         QStringLiteral("inicet"), QStringLiteral("usmle")};
    return kAcronyms.contains(word);
}

}  // namespace wording_detail
}  // namespace

QString Wording::noun(qint64 n, const QString& singular, const QString& plural) {
    if (n == 1 || n == -1) return singular;
    return plural.isEmpty() ? singular + QLatin1Char('s') : plural;
}

QString Wording::count(qint64 n, const QString& singular, const QString& plural) {
    return QString::number(n) + QLatin1Char(' ') + noun(n, singular, plural);
}

// A negative count is raised to 0 first, so -5 reads the same as 0.
QString Wording::size(qint64 bytes) { return formatBytes(std::max<qint64>(0, bytes)); }

QString Wording::sentence(const QString& text) {
    using namespace wording_detail;
    QString s = text.trimmed();
    if (s.isEmpty()) return s;
    // "..." is an ellipsis and stays; two stops, or a stop after "!" / "?", are one too many.
    static const QRegularExpression doubled(QStringLiteral("(?<!\\.)([.!?])\\.$"));
    // The lookbehind needs a character other than a full stop before the pair. "Done?." becomes
    // "Done?" and "Wait.." becomes "Wait.", while in "Wait..." the last two stops follow another
    // one, so nothing matches.
    s.replace(doubled, QStringLiteral("\\1"));
    if (!endsWithStop(s)) s += QLatin1Char('.');
    return s;
}

// {"Saved", " ", "Try again!"} gives "Saved. Try again!": the blank part adds no extra space.
QString Wording::sentences(const QStringList& parts) {
    QStringList finished;
    for (const QString& part : parts)
        if (const QString s = sentence(part); !s.isEmpty()) finished << s;
    return finished.join(QLatin1Char(' '));
}

QString Wording::label(const QString& identifier) {
    using namespace wording_detail;
    const QString trimmed = identifier.trimmed();
    // Already words (a server name, not a key): leave it alone.
    if (trimmed.contains(QLatin1Char(' ')) || trimmed != trimmed.toLower()) return trimmed;
    static const QRegularExpression separators(QStringLiteral("[_\\-]+"));
    // Skipping empty parts means every word has at least one character, which the w[0] access
    // below relies on; "_my--notes" gives "my" and "notes", hence "My notes".
    QStringList words = trimmed.split(separators, Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < words.size(); ++i) {
        QString& w = words[i];
        // Acronyms are raised at any position, other words only when first: "daily_mcqs" becomes
        // "Daily MCQs". Plain upper-casing would turn that plural into "MCQS".
        if (isAcronym(w)) w = w == QLatin1String("mcqs") ? QStringLiteral("MCQs") : w.toUpper();
        else if (i == 0) w[0] = w[0].toUpper();
    }
    return words.join(QLatin1Char(' '));
}

QString Wording::initials(const QString& name) {
    // Stored in lower case without a stop, the form isTitle reduces each word to, so "Dr." and
    // "DR" both match "dr".
    static const QSet<QString> titles{QStringLiteral("dr"), QStringLiteral("prof"), QStringLiteral("mr"), QStringLiteral("mrs"),
                                      QStringLiteral("ms"), QStringLiteral("miss")};
    QStringList words = name.trimmed().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    // A title is dropped only when a name follows it: "Dr" alone is all the name there is.
    const auto isTitle = [](const QString& w) {
        QString bare = w.toLower();
        if (bare.endsWith(QLatin1Char('.'))) bare.chop(1);
        return titles.contains(bare);
    };
    while (words.size() > 1 && isTitle(words.first())) words.removeFirst();
    QString letters;
    // mid returns what there is when fewer than two words remain, so a blank name gives an empty
    // text.
    for (const QString& w : words.mid(0, 2)) letters += w.left(1);
    return letters.toUpper();
}
