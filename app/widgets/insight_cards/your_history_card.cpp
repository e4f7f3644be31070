/*
 * Lists a student's attempts at one question as a small table, with an optional note underneath.
 * The factory returns no card when there is no history or its count is zero. The constructor adds
 * the header, then one row per attempt with dividers between them, and finally the note that
 * callout picks. Rows are separate widgets with separate layouts, so their columns line up through
 * shared fixed widths rather than through a grid.
 */
#include "app/widgets/insight_cards/your_history_card.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/widgets/insight_cards/insight_chip.h"
#include "app/widgets/insight_cards/insight_format.h"
#include "app/widgets/kit_text.h"

namespace {
namespace your_history_card_detail {

// A width above 0 fixes the column, which is what aligns it from row to row. A width of 0 leaves
// the size to the layout, as the source column needs.
KitText* cell(const QString& text, int width, KitText::StyleFor style, QWidget* parent) {
    auto* t = new KitText(text, std::move(style), parent);
    if (width > 0) t->setFixedWidth(width);
    return t;
}

}  // namespace your_history_card_detail
}  // namespace

// The match is exact and case-sensitive. An unknown source is shown unchanged, so a new kind still
// appears before it has a label here.
QString YourHistoryCard::sourceLabel(const QString& source) {
    if (source == QLatin1String("mock")) return QStringLiteral("Mock");
    if (source == QLatin1String("practice")) return QStringLiteral("Practice");
    if (source == QLatin1String("bookmark")) return QStringLiteral("Bookmark drill");
    if (source == QLatin1String("daily-quiz")) return QStringLiteral("Daily quiz");
    return source;
}

// Zero and negative times read as a dash, the same as a missing one, so duration only receives
// positive values.
QString YourHistoryCard::timeText(const std::optional<qint64>& ms) {
    if (!ms || *ms <= 0) return QStringLiteral("—");
    return insight_format::duration(*ms);
}

QString YourHistoryCard::countText(qint64 n) { return QLatin1Char('(') + insight_format::counted(n, QStringLiteral("attempt")) + QLatin1Char(')'); }

// Improvement is tested first and returns at once, so a history that also has a repeated wrong
// option shows just the encouraging note.
std::optional<YourHistoryCard::Callout> YourHistoryCard::callout(const question_insights::MyQuestionHistory& h) {
    if (h.improving) {
        // Counts the unbroken run of correct answers from the front of the list, which holds the
        // newest attempt. Right, right, wrong, right gives 2; the later correct answer does not
        // count.
        int k = 0;
        while (k < h.attempts.size() && h.attempts[k].isCorrect) ++k;
        // The improving flag comes with the history and is not derived from the run, so the run
        // may be 0 or 1. Those cases get a sentence without a number.
        const QString text = k < 2 ? QStringLiteral("Improving! Last attempt was correct.")
                                   : QStringLiteral("Improving! You got it right %1 times in a row.").arg(k);
        return Callout{QStringLiteral("✅"), text, InsightCallout::Tone::success};
    }
    if (!h.repeatWrongOption || h.repeatWrongOption->isEmpty()) return std::nullopt;
    const QString x = *h.repeatWrongOption;
    // Only wrong attempts with exactly this option count, and attempts without a selection are
    // skipped. With wrong picks B, C, B and a repeated option of B, the note says 2 times.
    int c = 0;
    for (const auto& a : h.attempts)
        if (!a.isCorrect && a.selectedOption && *a.selectedOption == x) ++c;
    return Callout{QStringLiteral("⚠️"),
                   QStringLiteral("You've picked option %1 incorrectly %2 times. The trap is working — re-read the explanation carefully.").arg(x).arg(c),
                   InsightCallout::Tone::warning};
}

// Callers must handle null. The test looks at attemptCount, which also feeds the header, while the
// rows come from the attempts list.
YourHistoryCard* YourHistoryCard::make(const std::optional<question_insights::MyQuestionHistory>& history, QWidget* parent) {
    if (!history || history->attemptCount == 0) return nullptr;
    return new YourHistoryCard(*history, parent);
}

YourHistoryCard::YourHistoryCard(const question_insights::MyQuestionHistory& h, QWidget* parent) : InsightCardFrame(parent) {
    setObjectName(QStringLiteral("YourHistoryCard"));
    QWidget* box = body()->parentWidget();
    // Created before the header exists, but with the body's widget as its parent, so it is owned
    // from the start and only has to be placed later.
    auto* count = new KitText(countText(h.attemptCount), [](const QObject* c) { return AppTokens::caption(c); }, box);
    count->setObjectName(QStringLiteral("HistoryCount"));
    QHBoxLayout* header = addHeader(QStringLiteral("history"), QStringLiteral("Your History"));
    // The count stands right after the title, before the stretch.
    header->insertWidget(2, count);
    body()->addSpacing(6);
    for (int i = 0; i < h.attempts.size(); ++i) {
        // The divider goes before every row but the first, so none hangs under the header or after
        // the last row.
        if (i > 0) addDivider();
        addAttempt(i + 1, h.attempts[i]);
    }
    // An empty optional skips the spacing along with the note, so the card ends right after its
    // last row.
    if (const auto note = callout(h)) {
        body()->addSpacing(8);
        body()->addWidget(new InsightCallout(note->emoji, note->text, note->tone, box));
    }
}

// 1  TODAY  ✓  B  42s  Practice ........ [GUESS]
void YourHistoryCard::addAttempt(int number, const question_insights::HistoryAttempt& a) {
    using your_history_card_detail::cell;
    QWidget* box = body()->parentWidget();
    auto* row = new QWidget(box);
    row->setObjectName(QStringLiteral("HistoryRow"));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 2, 0, 2);
    line->setSpacing(8);
    // Numbers start at 1 for the newest attempt and rise towards older ones. The fixed width keeps
    // the dates aligned when the number reaches two digits.
    line->addWidget(cell(QString::number(number), 16, [](const QObject* c) { return insight_style::caption(c, 800, AppTokens::muted(c)); }, row));
    const bool first = number == 1;
    const QString date = first ? QStringLiteral("TODAY") : a.createdAt ? insight_format::shortDate(*a.createdAt) : QStringLiteral("—");
    line->addWidget(cell(date, 48, [first](const QObject* c) {
        return first ? insight_style::caption(c, 700, AppTokens::accent(c)) : insight_style::caption(c, 500, AppTokens::ink2(c));
    }, row));
    // Copied into a local so that the style functions capture a plain bool. They can run after
    // this method returns, when a reference to the attempt might no longer be valid.
    const bool ok = a.isCorrect;
    auto tone = [ok](const QObject* c) { return ok ? AppTokens::success(c) : AppTokens::danger(c); };
    line->addWidget(cell(ok ? QStringLiteral("✓") : QStringLiteral("✗"), 14, [tone](const QObject* c) { return insight_style::caption(c, 800, tone(c)); }, row));
    // An attempt without a chosen option shows a dash in the same tone as the mark before it, so
    // the column is never blank.
    line->addWidget(cell(a.selectedOption.value_or(QStringLiteral("—")), 18,
                         [tone](const QObject* c) { return insight_style::caption(c, 700, tone(c)); }, row));
    line->addWidget(cell(timeText(a.timeSpentMs), 44, [](const QObject* c) { return AppTokens::caption(c); }, row));
    // The one column without a fixed width. It takes the space left over, which pushes the guess
    // chip to the right edge, and it stays on a single line so that a long source does not make
    // the row taller.
    auto* source = cell(sourceLabel(a.source), 0, [](const QObject* c) { return AppTokens::caption(c); }, row);
    source->setSingleLine();
    line->addWidget(source, 1);
    if (a.wasGuessed)
        line->addWidget(new InsightChip(QStringLiteral("GUESS"), {[](const QObject* c) { return AppTokens::warningSoft(c); },
                                                                   [](const QObject* c) { return AppTokens::warning(c); }, nullptr, 11, 700, 4, 5, 1, 0.8},
                                        row));
    // Gives assistive technology a name for the row as a whole, such as "Attempt 2", because its
    // cells are separate short texts.
    row->setAccessibleName(QStringLiteral("Attempt %1").arg(number));
    body()->addWidget(row);
}
