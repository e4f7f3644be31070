/*
 * Turns raw bookmark fields into the texts, tones, positions and filtered lists that screens show.
 * The functions keep no state between calls apart from a few static compiled patterns, and missing
 * optional fields are replaced by defaults. Some build on others: attemptLine() on counted(),
 * listPreview() on stripMarkers(), and the colour functions on the OptionTone that optionTone() or
 * shareLine() picked.
 */
#include "app/modules/bookmarks/store/bookmark_rules.h"

#include <QLocale>
#include <QRegularExpression>

namespace bookmark_rules {

// Length is measured after trimming: " a " counts as one character and leaves the list whole, "ab"
// narrows it.
bool narrows(const QString& query) { return query.trimmed().size() >= 2; }

bool nameMatches(const std::optional<QString>& name, const QString& query) {
    // A short query lets unnamed entries through as well; once the query narrows, a missing name
    // matches nothing.
    if (!narrows(query)) return true;
    return name.value_or(QString()).toLower().contains(query.trimmed().toLower());
}

QString counted(qint64 n, const QString& word) {
    return QString::number(n) + QLatin1Char(' ') + word + (n == 1 ? QString() : QStringLiteral("s"));
}

QString attemptLine(std::optional<qint64> bookmarks, const std::optional<Json>& attempts) {
    // The conversion cuts off fractions: 2.9 attempts become 2, and 0.5 becomes 0, which drops the
    // attempts part. With 3 bookmarks and 2 attempts the line is "3 bookmarks · 2 attempts".
    const qint64 tries = attempts && attempts->is_number() ? qint64(attempts->get<double>()) : 0;
    QString line = counted(bookmarks.value_or(0), QStringLiteral("bookmark"));
    if (tries > 0) line += QStringLiteral(" · ") + counted(tries, QStringLiteral("attempt"));
    return line;
}

QString examQuestionsLine(std::optional<qint64> count) {
    const QString n = QString::number(count.value_or(0));
    return n + QStringLiteral(" question") + (n == QLatin1String("1") ? QString() : QStringLiteral("s"));
}

QString createdDate(const QString& createdAt) {
    if (createdAt.isEmpty()) return {};
    const QDateTime at = QDateTime::fromString(createdAt, Qt::ISODateWithMs);
    if (!at.isValid()) return createdAt;
    // The C locale keeps month names in English whatever the system language.
    return QLocale::c().toString(at.date(), QStringLiteral("d MMM yyyy"));
}

QString questionLabel(std::optional<qint64> number, int position) {
    const QString label = QStringLiteral("Q ") + QString::number(number.value_or(position + 1));
    // "Q 7" gains two leading spaces and "Q 123" none; "Q 1234" is longer than 5 and stays uncut.
    return label.rightJustified(5, QLatin1Char(' '));
}

QString pagerHeader(int index, int count) {
    return QStringLiteral("Q - ") + QString::number(index + 1).rightJustified(2, QLatin1Char('0')) + QLatin1Char('/') +
           QString::number(count);
}

QString ago(const QDateTime& openedAt, const QDateTime& now) {
    // Divisions below round down: 3599 seconds is "59m ago", 86399 is "23h ago" and 13 days is "1w
    // ago". A future time gives a negative difference, which the first test catches.
    const qint64 seconds = openedAt.secsTo(now);
    if (seconds < 60) return QStringLiteral("just now");
    if (seconds < 3600) return QString::number(seconds / 60) + QStringLiteral("m ago");
    if (seconds < 86400) return QString::number(seconds / 3600) + QStringLiteral("h ago");
    const qint64 days = seconds / 86400;
    if (days > 6) return QString::number(days / 7) + QStringLiteral("w ago");
    return QString::number(days) + QStringLiteral("d ago");
}

QString stripMarkers(const QString& text) {
    // With the multiline option ^ and $ match at each line, so a marker goes only when it fills
    // its whole line.
    static const QRegularExpression marker(QStringLiteral("^----(.*?)----$"), QRegularExpression::MultilineOption);
    static const QRegularExpression blankRuns(QStringLiteral("\n{2,}"));
    QString out = text;
    out.replace(marker, QString());
    // Must follow the marker step, since an emptied line leaves its line break behind:
    // "A\n----x----\nB" becomes "A\n\nB" and is folded here to "A\nB".
    out.replace(blankRuns, QStringLiteral("\n"));
    return out.trimmed();
}

QString listPreview(const QString& text) {
    // Markers go first; once "--" has become a bullet, "----" would read "••" and the marker
    // pattern could no longer match.
    QString out = stripMarkers(text);
    out.replace(QStringLiteral("--"), QStringLiteral("•"));
    return out;
}

QStringList stemSegments(const QString& text) {
    // Not tied to line ends, unlike the pattern in stripMarkers(), so a marker inside a sentence
    // cuts too. The dot does not match a line break, so a marker has to close on the line it
    // opened.
    static const QRegularExpression marker(QStringLiteral("----(.*?)----"), QRegularExpression::MultilineOption);
    QString marked = text;
    marked.replace(marker, QStringLiteral("splittedImage"));
    QStringList out;
    // Empty pieces are kept, so n markers give n + 1 segments: "A----x----B" gives "A" and "B",
    // and a text that starts with a marker gives an empty first segment.
    for (QString segment : marked.split(QStringLiteral("splittedImage"))) {
        segment = segment.trimmed();
        // Deepest indent first: "\t--" is also the tail of "\t\t\t--", so replacing it earlier
        // would leave stray tabs. Three, two and one tabs become 17, 11 and 5 spaces.
        segment.replace(QStringLiteral("\t\t\t--"), QString(17, QLatin1Char(' ')) + QStringLiteral("•"));
        segment.replace(QStringLiteral("\t\t--"), QString(11, QLatin1Char(' ')) + QStringLiteral("•"));
        segment.replace(QStringLiteral("\t--"), QString(5, QLatin1Char(' ')) + QStringLiteral("•"));
        segment.replace(QStringLiteral("--"), QStringLiteral("•"));
        out << segment;
    }
    return out;
}

OptionTone optionTone(const QString& value, const QString& correct, const QString& selected, const QString& guess) {
    // The order of the tests settles overlaps: a picked right option is correct, and an option
    // both picked and guessed but not right is wrong rather than guess.
    if (value == correct) return OptionTone::correct;
    if (value == selected) return OptionTone::wrong;
    if (value == guess) return OptionTone::guess;
    return OptionTone::neutral;
}

ShareLine shareLine(const QString& value, const QString& correct, const QString& selected, const std::optional<QString>& percentage) {
    // The percentage is inserted as the text it came in, without rounding; a missing one reads
    // "0%".
    const QString p = percentage.value_or(QStringLiteral("0"));
    if (value == correct) return {p + QStringLiteral("% Got this answer correct"), OptionTone::correct};
    if (value == selected) return {p + QStringLiteral("% Marked this incorrect"), OptionTone::wrong};
    return {p + QStringLiteral("% Marked this"), OptionTone::neutral};
}

// At index 4 of 5 the result is min(5, 4) = 4. An empty list answers 0, where count - 1 would give
// -1. Any step forward reports previousLocked as false.
PagerStep next(int index, int count) { return {count <= 0 ? 0 : std::min(index + 1, count - 1), false}; }

PagerStep previous(int index, int count) {
    if (count == 1) return {0, true};
    return {index > 0 ? index - 1 : index, false};
}

// The empty case is handled apart because std::clamp is undefined when its upper bound, here -1,
// lies below the lower one. Index 4 in a list cut to 3 rows becomes 2.
int clampedIndex(int index, int count) { return count <= 0 ? 0 : std::clamp(index, 0, count - 1); }

QString aiPrompt(const Row& row) {
    const QString correct = row.correctOption.value_or(QString());
    QString answer;
    QStringList rest;
    bool found = false;
    for (const auto& o : row.options.value_or(QList<solution_reports_model::Options>())) {
        // The last condition keeps an option without a value from matching a row without a correct
        // option, since both read as empty text here. The first match wins.
        if (!found && o.value.value_or(QString()) == correct && o.value) {
            answer = o.answerTitle.value_or(QString());
            found = true;
        }
    }
    for (const auto& o : row.options.value_or(QList<solution_reports_model::Options>())) {
        if (!o.answerTitle) continue;
        // Compares titles, so another option with the same title as the answer is left out too.
        // When no option matched, all titled options are listed.
        if (found && *o.answerTitle == answer) continue;
        rest << *o.answerTitle;
    }
    return QStringLiteral("Explain why ") + answer + QStringLiteral(" is the answer to the Question ") +
           row.questionText.value_or(QString()) + QStringLiteral(" and why the remaining ") + rest.join(QStringLiteral(", ")) +
           QStringLiteral(" are not correct answer");
}

QString optionsText(const Row& row) {
    const auto options = row.options.value_or(QList<solution_reports_model::Options>());
    // The bounds test comes before the access, so a row with fewer than four options yields empty
    // titles.
    const auto title = [&](int i) { return i < options.size() ? options[i].answerTitle.value_or(QString()) : QString(); };
    return QStringLiteral("a) ") + title(0) + QStringLiteral("\nb) ") + title(1) + QStringLiteral("\nc) ") + title(2) +
           QStringLiteral("\nd) ") + title(3);
}

// Each unit of font size is worth 10 points around 100: 16 against 14 gives 120, 12.5 against 14
// gives 85. Rounding, unlike a plain cast, absorbs small floating-point errors.
int textScaleFor(double fontSize, double defaultSize) { return int(std::lround((fontSize - defaultSize) * 10 + 100)); }

RevisionMode revisionModeFrom(const QString& text) {
    if (text == QLatin1String("read")) return RevisionMode::read;
    if (text == QLatin1String("review")) return RevisionMode::review;
    return RevisionMode::errorBook;
}

BookmarkKind bookmarkKindFrom(const QString& text) {
    return text == QLatin1String("master") ? BookmarkKind::master : BookmarkKind::regular;
}

QString modeLabel(RevisionMode mode) {
    switch (mode) {
    case RevisionMode::errorBook: return QStringLiteral("Error book");
    case RevisionMode::read: return QStringLiteral("Read mode");
    case RevisionMode::review: break;
    }
    return QStringLiteral("Review");
}

QString kindLabel(BookmarkKind kind) { return kind == BookmarkKind::master ? QStringLiteral("Mock Exams") : QStringLiteral("MCQ Bank"); }

QList<Row> forMode(const QList<Row>& rows, RevisionMode mode) {
    if (mode != RevisionMode::errorBook) return rows;
    QList<Row> out;
    // A question with no isCorrect value was not judged wrong, so it stays out of the error book.
    for (const Row& r : rows)
        if (r.isCorrect.has_value() && !*r.isCorrect) out << r;
    return out;
}

void addUnseen(QList<Row>& into, QStringList& seenTexts, const QList<Row>& rows) {
    for (const Row& r : rows) {
        const QString key = r.questionText.value_or(QString());
        // Texts are compared exactly, so a difference in case or spacing makes two questions.
        // Since seenTexts grows inside the loop, repeats within the same rows are dropped as well.
        if (key.isEmpty() || seenTexts.contains(key)) continue;
        seenTexts << key;
        into << r;
    }
}

}  // namespace bookmark_rules

namespace bookmark_rules {

// Correct and wrong look the same in both themes; for guess and neutral the text colour follows
// the theme.
OptionColours optionColours(OptionTone tone, bool dark) {
    switch (tone) {
    case OptionTone::correct: return {0xFF32A545, 0xFF329B62};
    case OptionTone::wrong: return {0xFFFF5959, 0xFFFF0000};
    case OptionTone::guess: return {dark ? 0xFFF5F6FAu : 0xFF795548u, 0xFF795548};
    case OptionTone::neutral: break;
    }
    return {dark ? 0xFFF5F6FAu : 0xFF000000u, 0};
}

// The other options' line is orange in both themes: the navy the dark theme would take
// (0xFF152848) does not read on the dark page.
quint32 shareColour(OptionTone tone) {
    // The default takes neutral and guess together; shareLine() does not return guess.
    switch (tone) {
    case OptionTone::correct: return 0xFF32A545;
    case OptionTone::wrong: return 0xFFFF5959;
    default: return 0xFFFF9F59;
    }
}

}  // namespace bookmark_rules
