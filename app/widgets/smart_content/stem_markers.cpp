/*
 * Turns text carrying inline stem markers into runs a view can draw. One test decides whether a
 * text counts as marker syntax at all. Parsing then walks the marker matches from left to right,
 * emitting the text between them as plain runs and each match as a styled, badge or plain run
 * depending on the formatting level. Stripping is a separate route that yields a bare string and
 * uses its own patterns, so a new marker has to be added to both.
 */
#include "app/widgets/smart_content/stem_markers.h"

#include <QRegularExpression>

#include "app/widgets/smart_content/ecma_regex.h"

namespace stem_markers {
namespace {

// One marker category: its colours and weight, and the levels that show it styled.
struct Category {
    // Packed as 0xAARRGGBB and read with the alpha kept, so an entry needs the leading FF to be
    // opaque.
    quint32 light;
    quint32 dark;
    int weight;
    bool italic;
    bool atSimplified;
};

// Groups 1 … 6 of the pattern, in order.
constexpr Category kCategories[] = {
    {0xFF007AFF, 0xFF5AC8FA, 600, false, false},  // patient
    {0xFF1C1C1E, 0xFFFFFFFF, 700, false, true},   // key finding
    {0xFF7B61B8, 0xFFBF8FFF, 600, false, false},  // investigation
    {0xFFB85C3A, 0xFFFF9F6A, 600, false, false},  // treatment
    {0xFF248F5B, 0xFF30D158, 500, true, false},   // time
    {0xFFC26A00, 0xFFFFB340, 600, true, false},   // number
};

// The order of alternatives matters: with the single star first, "**x**" would match as "*" + "*x"
// + "*". The group numbers index kCategories, shifted by one; group 7 is the badge and has no
// entry there.
const QRegularExpression& markerPattern() {
    static const QRegularExpression re = ecma::regex(
        QStringLiteral("@@(.+?)@@|\\*\\*(.+?)\\*\\*|##(.+?)##|%%(.+?)%%|~(.+?)~|\\*(.+?)\\*|\u2298(\\w+)"));
    return re;
}

bool shownStyled(int group, StemFormattingLevel level) {
    if (level == StemFormattingLevel::full) return true;
    return level == StemFormattingLevel::simplified && kCategories[group - 1].atSimplified;
}

// Joins neighbouring plain stretches, so "a **b** c" at level off becomes the single run "a b c".
void appendPlain(QList<InlineRun>& runs, const QString& text) {
    if (text.isEmpty()) return;
    if (!runs.isEmpty() && runs.last().style == RunStyle{}) {
        runs.last().text += text;
        return;
    }
    runs.append(InlineRun{text, {}});
}

}  // namespace

// Stars alone do not count, since Markdown uses them too. A tilde needs a closing partner with 2
// to 81 characters between, so "~5 mg" does not qualify.
bool isMcqStemV3Format(const QString& text) {
    if (text.isEmpty()) return false;
    static const QRegularExpression timeRun = ecma::regex(QStringLiteral("~[A-Za-z0-9][^~]{1,80}~"));
    return text.contains(QChar(0x2298)) || text.contains(QStringView(u"@@")) || text.contains(QStringView(u"##")) ||
           text.contains(QStringView(u"%%")) || (text.contains(QLatin1Char('~')) && timeRun.match(text).hasMatch());
}

QList<InlineRun> parse(const QString& text, StemFormattingLevel level, bool dark) {
    QList<InlineRun> runs;
    qsizetype last = 0;
    auto it = markerPattern().globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        appendPlain(runs, text.mid(last, m.capturedStart() - last));
        last = m.capturedEnd();
        if (m.capturedStart(7) >= 0) {
            if (level == StemFormattingLevel::off) {
                appendPlain(runs, m.captured(7));
            } else {
                RunStyle badge;
                badge.badge = true;
                runs.append(InlineRun{m.captured(7), badge});
            }
            continue;
        }
        // The pattern is an alternation, so just one group took part; the others report a start of
        // -1.
        for (int group = 1; group <= 6; ++group) {
            if (m.capturedStart(group) < 0) continue;
            if (!shownStyled(group, level)) {
                appendPlain(runs, m.captured(group));
                break;
            }
            const Category& category = kCategories[group - 1];
            RunStyle style;
            style.color = QColor::fromRgba(dark ? category.dark : category.light);
            style.weight = category.weight;
            style.italic = category.italic;
            runs.append(InlineRun{m.captured(group), style});
            break;
        }
    }
    // Also covers text without a match, and keeps an unpaired marker as written.
    appendPlain(runs, text.mid(last));
    return runs;
}

// Each pattern runs over the previous one's result, so nested markers go too: "@@**a**@@" becomes
// "**a**", then "a". Double stars must precede single ones, or "**a**" would end as "*a*".
QString stripMarkers(const QString& text) {
    static const QList<QRegularExpression> patterns{
        ecma::regex(QStringLiteral("@@([^@]+)@@")),       ecma::regex(QStringLiteral("##([^#]+)##")),
        ecma::regex(QStringLiteral("%%([^%]+)%%")),       ecma::regex(QStringLiteral("~([^~]+)~")),
        ecma::regex(QStringLiteral("\u2298(\\w+)")),      ecma::regex(QStringLiteral("\\*\\*([^*]+)\\*\\*")),
        ecma::regex(QStringLiteral("\\*([^*]+)\\*")),
    };
    QString s = text;
    for (const QRegularExpression& re : patterns) s.replace(re, QStringLiteral("\\1"));
    return s;
}

QString previewSample() {
    return QStringLiteral(
        "@@55-year-old male chronic alcoholic@@ presents with **hematemesis and melena** ~since 2 days~. "
        "Hemoglobin *6.2 g/dL*. ##Upper GI endoscopy## shows **grade III esophageal varices**. "
        "What is the \u2298MOST appropriate initial management?");
}

}  // namespace stem_markers
