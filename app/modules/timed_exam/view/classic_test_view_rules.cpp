/*
 * Turns the state of a timed attempt into the texts, statuses and colours its screen shows, using
 * only its arguments and no stored state. A question is first matched to its palette entry by id,
 * the entry's flags are then reduced to one status, and the status picks the colours. Several
 * flags can be set on one entry, so the order in which they are tested decides what is shown, and
 * that order differs between the palette sheet and the side palette. Missing optional values fall
 * back to empty text, false or a default status.
 */
#include "app/modules/timed_exam/view/classic_test_view_rules.h"

#include "app/modules/timed_exam/store/hms_text.h"

namespace classic_test_view {

// Both limits are exclusive: 1161 by 691 is the smallest wide window, and 1160 by 900 is not wide.
bool isWide(QSize window) { return window.width() > 1160 && window.height() > 690; }

// Width limits are inclusive, so 768 gives 7 columns and 767 gives 6. The tier can only lower the
// result: at width 1000, a tier value of 4 gives 4, while 12 still gives 8.
int drawerColumns(int w, std::optional<int> tierColumns) {
    const int columns = w >= 1400 ? 10 : w >= 1000 ? 8 : w >= 768 ? 7 : w >= 600 ? 6 : 5;
    return tierColumns ? qBound(0, columns, *tierColumns) : columns;
}

// A null question, or one without a number, leaves the left side empty, as in " / 05". The width
// of two is a minimum, so a total of 120 is shown in full.
QString counterText(const test_data::TestData* question, int total) {
    const QString number = question && question->questionNumber ? QString::number(*question->questionNumber) : QString();
    return QStringLiteral("%1 / %2").arg(number).arg(total, 2, 10, QLatin1Char('0'));
}

QString countdownText(qint64 seconds) { return QLatin1Char(' ') + hms_text::format(seconds); }

QList<exam_screen_content::SummaryRow> sheetRows(const std::optional<QuestionPalleteCountModel>& counts) {
    // Labels and dots as every submission summary draws them; only the numbers differ. The
    // time-up sheet uses the same labels: its second row reads "Marked for Review" too, not a
    // misspelt variant, so the two sheets never name one count differently.
    QList<exam_screen_content::SummaryRow> rows = exam_screen_content::summaryRows(QuestionStatusCounts{});
    // Taking the field as a member pointer lets one lambda serve all six counts. A count of 7
    // becomes "07" and a loaded zero "00", while a missing count stays "0".
    const auto text = [&](const std::optional<qint64> QuestionPalleteCountModel::*field) {
        if (!counts || !((*counts).*field)) return QStringLiteral("0");
        return QStringLiteral("%1").arg(*((*counts).*field), 2, 10, QLatin1Char('0'));
    };
    using M = QuestionPalleteCountModel;
    // Counts are paired with rows by index alone, so this order must match the row order of
    // summaryRows(); a change in one needs the same change in the other.
    const std::optional<qint64> M::*fields[6] = {&M::attempted, &M::markedForReview, &M::attemptedMarkedForReview,
                                                 &M::skipped,   &M::guess,           &M::notVisited};
    for (int i = 0; i < rows.size() && i < 6; ++i) rows[i].count = text(fields[i]);
    return rows;
}

HelpTexts helpTexts(const test_data::TestData& q) {
    QStringList options;
    for (const auto& o : q.options.value_or(QList<test_data::Options>()))
        options << o.value.value_or(QString()) + QStringLiteral(") ") + o.answerTitle.value_or(QString());
    return {q.sId.value_or(QString()), q.questionText.value_or(QString()), options.join(QLatin1Char('\n'))};
}

std::optional<QuestionPalleteModel> entryOf(const QList<QuestionPalleteModel>& palette, const test_data::TestData& question) {
    const QString id = question.sId.value_or(QString());
    for (const auto& e : palette)
        if (e.questionId.value_or(QString()) == id) return e;
    return std::nullopt;
}

// Tests run from the most specific combination to the least. An entry that is both attempted and a
// guess must be caught before the plain attempted test, or it would show as answered.
PalletStatus sheetStatus(const std::optional<QuestionPalleteModel>& e, const test_data::TestData& question) {
    const auto flag = [&](std::optional<bool> QuestionPalleteModel::*f) { return e && ((*e).*f).value_or(false); };
    // A skipped flag present on the entry wins even when it is false; the question's own flag
    // counts only when the entry is absent or leaves the flag out.
    const bool skipped = e && e->skipped ? *e->skipped : question.skipped.value_or(false);
    if (flag(&QuestionPalleteModel::attemptedMarkedForReview)) return PalletStatus::answeredFlagged;
    if (flag(&QuestionPalleteModel::attempted) && flag(&QuestionPalleteModel::guess)) return PalletStatus::guess;
    if (flag(&QuestionPalleteModel::attempted)) return PalletStatus::answered;
    if (flag(&QuestionPalleteModel::markedForReview)) return PalletStatus::markedForReview;
    if (flag(&QuestionPalleteModel::guess)) return PalletStatus::guess;
    if (skipped) return PalletStatus::skipped;
    return PalletStatus::unseen;
}

// Attempted is tested first here, unlike in sheetStatus: an entry with both attempted and
// attemptedMarkedForReview set is answered here but answeredFlagged there. The question's own
// skipped flag is not consulted.
PalletStatus drawerStatus(const std::optional<QuestionPalleteModel>& e) {
    if (!e) return PalletStatus::unseen;
    if (e->attempted.value_or(false)) return PalletStatus::answered;
    if (e->markedForReview.value_or(false)) return PalletStatus::markedForReview;
    if (e->attemptedMarkedForReview.value_or(false)) return PalletStatus::answeredFlagged;
    if (e->skipped.value_or(false)) return PalletStatus::skipped;
    if (e->guess.value_or(false)) return PalletStatus::guess;
    return PalletStatus::unseen;
}

DrawerColors drawerColors(PalletStatus status, bool dark) {
    constexpr quint32 white = 0xFFFFFFFFu;
    switch (status) {
    case PalletStatus::answered: return {0xFF32A545u, white};
    case PalletStatus::markedForReview: return {0xFF2196F3u, white};   // blue
    case PalletStatus::answeredFlagged: return {0xFFFFAB40u, white};   // orange accent
    case PalletStatus::skipped: return {0xFFF44336u, white};           // red
    case PalletStatus::guess: return {0xFF795548u, white};             // brown
    // Both states leave the switch for the shared colours below, the only ones that depend on
    // `dark`, and there only in the fill.
    case PalletStatus::unseen:
    case PalletStatus::current: break;
    }
    return {dark ? 0xFF6C3FFFu : 0xFFE5E4FAu, 0xFFB3B3B3u};
}

// Fills are taken from drawerColors rather than repeated, so a colour changed there changes the
// sheets' dots too.
quint32 sheetDotColor(AnswerCountState state, bool dark) {
    switch (state) {
    case AnswerCountState::answered: return drawerColors(PalletStatus::answered, dark).fill;
    case AnswerCountState::marked: return drawerColors(PalletStatus::markedForReview, dark).fill;
    case AnswerCountState::answeredMarked: return drawerColors(PalletStatus::answeredFlagged, dark).fill;
    case AnswerCountState::skipped: return drawerColors(PalletStatus::skipped, dark).fill;
    case AnswerCountState::guessed: return drawerColors(PalletStatus::guess, dark).fill;
    case AnswerCountState::notVisited: break;
    }
    return dark ? 0xFFD3D3D3u : 0xFF000000u;
}

void paintDrawerStates(QList<test_data::TestData>& questions, const QList<QuestionPalleteModel>& palette, bool dark) {
    for (test_data::TestData& q : questions) {
        // Each lookup scans the palette from its start, so the work grows with questions times
        // entries. An empty palette skips the lookup and gives the same unseen status.
        const PalletStatus status = palette.isEmpty() ? PalletStatus::unseen : drawerStatus(entryOf(palette, q));
        const DrawerColors colors = drawerColors(status, dark);
        // With full alpha the ARGB value is above the range of a signed 32-bit integer, so the
        // 64-bit type keeps it positive.
        q.statusColor = qint64(colors.fill);
        q.txtColor = qint64(colors.number);
    }
}

QPaletteItem palletItem(int position, const test_data::TestData& question, const std::optional<QuestionPalleteModel>& e) {
    QPaletteItem item;
    item.number = position + 1;
    item.questionId = question.sId.value_or(QString());
    // entryOf treats missing ids as empty strings, so a question without an id can match an entry
    // without one; the id check stops such an entry's flags from being applied.
    if (!e || item.questionId.isEmpty()) return item;
    const bool attempted = e->attempted.value_or(false);
    const bool marked = e->markedForReview.value_or(false);
    const bool answeredMarked = e->attemptedMarkedForReview.value_or(false);
    item.guessed = e->guess.value_or(false);
    // The flag is kept apart from the status: an entry that is attempted and marked has status
    // answered with `marked` true, and one that is skipped and marked has status markedForReview.
    item.marked = marked || answeredMarked;
    item.status = attempted ? QPrimaryStatus::answered
                : (marked || answeredMarked) ? QPrimaryStatus::markedForReview
                : e->skipped.value_or(false) ? QPrimaryStatus::skipped
                : item.guessed ? QPrimaryStatus::guessed
                               : QPrimaryStatus::unattempted;
    return item;
}

}  // namespace classic_test_view
