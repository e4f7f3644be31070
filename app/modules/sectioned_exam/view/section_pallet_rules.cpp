/*
 * Pure functions that turn section and answer records into what two palettes draw; they keep no
 * state and change none of their input. For the drawer, blocks fixes which sections appear and in
 * what order. A live section's cells then come from resolveStatus, while a submitted one goes
 * through sectionCounts, whose map feeds both synthesiseTiles and submittedChips. The second
 * namespace maps the server's flags and status texts to states, colours and labels for the
 * full-screen palette.
 */
#include "app/modules/sectioned_exam/view/section_pallet_rules.h"

#include <QSet>

#include "app/helpers/app_tokens.h"
#include "app/modules/sectioned_exam/store/section_screen_rules.h"

namespace section_pallet {

namespace {
// Wraps after 26 letters: index 0 gives A, 25 gives Z and 26 gives A again.
QString letterAt(int index) { return QString(QChar(u'A' + index % 26)); }
QColor markedViolet(const QObject*) { return QColor::fromRgba(0xFF8B5CF6u); }
}  // namespace

// Three passes share the set of keys, so the first pass to meet a section decides its status:
// submitted, then in progress, then locked. With s1 done, s2 current and s1, s2, s3 in the store,
// the result is s1 submitted, s2 in progress, s3 locked.
QList<Block> blocks(const QList<GetSectionListModel>& finished, const GetSectionListModel& current,
                    const QList<GetSectionListModel>& storeSections, const QList<ExamAnsModel>& answers) {
    const QList<GetSectionListModel> submitted = section_screen_rules::sectionsDone(finished, current, storeSections);
    QList<Block> out;
    QSet<QString> seen;
    for (int i = 0; i < submitted.size(); ++i) {
        // A record without an id gets a key from its position. The prefixes differ between the
        // passes, so such a key does not collide with one made in another pass.
        const QString key = submitted[i].sectionId.value_or(QStringLiteral("sub-%1").arg(i));
        if (seen.contains(key)) continue;
        seen.insert(key);
        out << Block{submitted[i].section.value_or(letterAt(i)), int(submitted[i].numberOfQuestions.value_or(0)), 0,
                     SectionDisplayStatus::submitted};
    }
    const QString currentKey = current.sectionId.value_or(QStringLiteral("cur"));
    // A current section that is already among the submitted ones keeps its submitted block and
    // gets no second one.
    if (!seen.contains(currentKey)) {
        seen.insert(currentKey);
        int answered = 0;
        // A guess is an answer too (its record is not "attempted"), as the summary strip counts it.
        for (const ExamAnsModel& a : answers)
            if (a.attempted || a.attemptedMarkedForReview || !a.guess.isEmpty()) ++answered;
        // The spare letter follows the place in the drawer: with two blocks already out, an
        // unnamed section becomes C.
        out << Block{current.section.value_or(letterAt(int(out.size()))), int(current.numberOfQuestions.value_or(0)), answered,
                     SectionDisplayStatus::inProgress};
    }
    for (int i = 0; i < storeSections.size(); ++i) {
        const QString key = storeSections[i].sectionId.value_or(QStringLiteral("master-%1").arg(i));
        if (seen.contains(key)) continue;
        seen.insert(key);
        out << Block{storeSections[i].section.value_or(letterAt(int(out.size()))), int(storeSections[i].numberOfQuestions.value_or(0)), 0,
                     SectionDisplayStatus::locked};
    }
    return out;
}

// The order of the tests is the rule: a review mark beats attempted, attempted beats skipped, and
// a guess decides the status only when none of these is set. The first record with the question's
// id is used; without one the cell stays not visited.
CellState resolveStatus(const QString& questionId, const QList<ExamAnsModel>& answers) {
    // Stops an empty id from matching a record whose own id is empty.
    if (questionId.isEmpty()) return {};
    const ExamAnsModel* a = nullptr;
    for (const ExamAnsModel& r : answers)
        if (r.questionId == questionId) {
            a = &r;
            break;
        }
    if (!a) return {};
    // The mark sets the status, but the answer and the guess are still reported beside it, so a
    // marked cell can show both.
    if (a->markedForReview || a->attemptedMarkedForReview)
        return {!a->selectedOption.isEmpty() || a->attempted || a->attemptedMarkedForReview, !a->guess.isEmpty(), QuestionStatus::marked};
    if (a->attempted) return {true, !a->guess.isEmpty(), QuestionStatus::answered};
    if (a->skipped) return {false, false, QuestionStatus::skipped};
    // A guess alone counts as answered: guess "B" with no selected option gives no answer, a
    // guess, and the answered status.
    if (!a->guess.isEmpty()) return {!a->selectedOption.isEmpty(), true, QuestionStatus::answered};
    return {};
}

// When neither list has a record with the block's name, the prepared map is returned: zero
// everywhere except notVisited, which is the block's whole total.
QMap<QString, int> sectionCounts(const Block& block, const QList<GetSectionListModel>& storeSections,
                                 const QList<GetSectionListModel>& submitted) {
    const GetSectionListModel* record = nullptr;
    for (const GetSectionListModel& s : storeSections)
        if (s.section == std::optional<QString>(block.name)) {
            record = &s;
            break;
        }
    if (!record)
        for (const GetSectionListModel& s : submitted)
            if (s.section == std::optional<QString>(block.name)) {
                record = &s;
                break;
            }
    QMap<QString, int> c{{QStringLiteral("answered"), 0}, {QStringLiteral("marked"), 0}, {QStringLiteral("answeredMarked"), 0},
                         {QStringLiteral("guess"), 0},    {QStringLiteral("skipped"), 0}, {QStringLiteral("notVisited"), block.total}};
    if (!record) return c;
    const int total = int(record->numberOfQuestions.value_or(block.total));
    c[QStringLiteral("answered")] = int(record->attempted);
    c[QStringLiteral("marked")] = int(record->markedForReview);
    c[QStringLiteral("answeredMarked")] = int(record->attemptedMarkedForReview);
    c[QStringLiteral("guess")] = int(record->guess);
    c[QStringLiteral("skipped")] = int(record->skipped);
    // The server's own number wins. Otherwise it is what remains of the total, kept between 0 and
    // the total: 20 questions with 10 attempted, 2 marked, 1 attempted and marked and 3 skipped
    // leave 4. Guesses are not subtracted.
    c[QStringLiteral("notVisited")] =
        record->notVisited ? int(*record->notVisited)
                           : qBound(0, total - int(record->attempted + record->markedForReview + record->attemptedMarkedForReview + record->skipped), total);
    return c;
}

// The counts don't say which question has which state, so the tiles are grouped by state and their
// positions mean nothing. With 3 answered, 1 guess, 2 marked, 2 skipped, 4 not visited and a total
// of 10, the groups need 11 tiles, so the last not visited one is dropped. Counts that add up to
// less than the total give fewer tiles.
QList<CellState> synthesiseTiles(const QMap<QString, int>& counts, int total) {
    QList<CellState> out;
    const auto add = [&](int n, CellState look, int guesses) {
        for (int i = 0; i < n && out.size() < total; ++i) {
            CellState c = look;
            // The guesses take the first tiles of their group: with 3 answered and 1 guess, only
            // the first tile carries the flag.
            c.isGuess = i < guesses;
            out << c;
        }
    };
    add(counts.value(QStringLiteral("answered")), {false, false, QuestionStatus::answered}, counts.value(QStringLiteral("guess")));
    add(counts.value(QStringLiteral("answeredMarked")) + counts.value(QStringLiteral("marked")), {false, false, QuestionStatus::marked}, 0);
    add(counts.value(QStringLiteral("skipped")), {false, false, QuestionStatus::skipped}, 0);
    add(counts.value(QStringLiteral("notVisited")), {false, false, QuestionStatus::notVisited}, 0);
    return out;
}

QList<SubmittedChip> submittedChips(const QMap<QString, int>& counts) {
    // Added to two chips, so the chips can add up to more than the section has: 5 answered, 2
    // marked and 3 with both flags show as 8 answered and 5 marked.
    const int bothFlags = counts.value(QStringLiteral("answeredMarked"));
    return {{counts.value(QStringLiteral("answered")) + bothFlags, QStringLiteral("answered"), &AppTokens::success},
            {counts.value(QStringLiteral("marked")) + bothFlags, QStringLiteral("marked"), &markedViolet},
            {counts.value(QStringLiteral("guess")), QStringLiteral("guessed"), &AppTokens::warning},
            {counts.value(QStringLiteral("skipped")), QStringLiteral("skipped"), &AppTokens::muted}};
}

// A locked block leaves the switch for the code below, where the name of the section before it is
// added when there is one.
QString subtitle(const Block& block, const std::optional<QString>& previousName) {
    switch (block.status) {
    case SectionDisplayStatus::submitted: return QStringLiteral("%1 questions  ·  read-only summary").arg(block.total);
    case SectionDisplayStatus::inProgress: return QStringLiteral("%1 of %2 answered  ·  ongoing").arg(block.answered).arg(block.total);
    case SectionDisplayStatus::locked: break;
    }
    const QString count = QStringLiteral("%1 questions").arg(block.total);
    if (!previousName) return count;
    return count + QStringLiteral("  ·  Starts after Section %1").arg(*previousName);
}

// The hold is tested before the unvisited count, so a held exam explains the wait even when
// questions are still unopened.
QString ctaCaption(bool enabled, bool held, int notVisited) {
    if (enabled) return {};
    if (held)
        return QStringLiteral("Mock exam in progress — final Submit unlocks automatically once the last section has been served. Earlier sections "
                              "auto-advance when their timer hits 00:00.");
    return QStringLiteral("%1 question%2 still to visit — submit unlocks once you have opened every question.")
        .arg(notVisited)
        .arg(notVisited == 1 ? QString() : QStringLiteral("s"));
}

// Flags are written out in a fixed order, so two texts can be compared instead of two lists: an
// attempted q1 without a guess gives "q1_true_false_false_false_". Reordering the answers changes
// the text too.
QString answersSignature(const QList<ExamAnsModel>& answers) {
    QStringList parts;
    const auto b = [](bool v) { return v ? QStringLiteral("true") : QStringLiteral("false"); };
    for (const ExamAnsModel& a : answers)
        parts << QStringList{a.questionId, b(a.attempted), b(a.skipped), b(a.markedForReview), b(a.attemptedMarkedForReview), a.guess}.join(QLatin1Char('_'));
    return parts.join(QLatin1Char(','));
}

}  // namespace section_pallet

namespace section_palette_screen {

AnswerCountState cellState(const question_pallete_model::Question& q) {
    // A flag the server left out counts as false.
    const auto on = [](const std::optional<bool>& flag) { return flag == std::optional<bool>(true); };
    if (on(q.attempted)) return AnswerCountState::answered;
    if (on(q.markedForReview)) return AnswerCountState::marked;
    if (on(q.attemptedMarkedForReview)) return AnswerCountState::answeredMarked;
    if (on(q.skipped)) return AnswerCountState::skipped;
    if (on(q.guess)) return AnswerCountState::guessed;
    return AnswerCountState::notVisited;
}

Badge badge(const std::optional<QString>& status, bool dark) {
    // A missing status becomes an empty text, matches neither pair of spellings and ends as
    // Locked.
    const QString s = status.value_or(QString());
    if (s == QLatin1String("Submitted") || s == QLatin1String("submitted")) return {QStringLiteral("Submitted"), 0xFF32A545u};
    if (s == QLatin1String("On Going") || s == QLatin1String("in_progress")) return {QStringLiteral("On Going"), dark ? 0xFF6C3FFFu : 0xFF0048D0u};
    return {QStringLiteral("Locked"), 0xFFFF0000u};
}

CellColours cellColours(AnswerCountState state, bool dark) {
    constexpr quint32 white = 0xFFFFFFFFu;
    switch (state) {
    case AnswerCountState::answered: return {0xFF32A545u, white};
    case AnswerCountState::marked: return {0xFF2196F3u, white};
    case AnswerCountState::answeredMarked: return {0xFFFFAB40u, white};
    case AnswerCountState::skipped: return {0xFFF44336u, white};
    case AnswerCountState::guessed: return {0xFF795548u, white};
    case AnswerCountState::notVisited: break;
    }
    // Not visited is the one state whose fill depends on the theme.
    return {dark ? 0xFF6C3FFFu : 0xFFE5E4FAu, 0xFFB3B3B3u};
}

quint32 legendColour(AnswerCountState state) {
    switch (state) {
    case AnswerCountState::answered: return 0xFF4CAF50u;
    case AnswerCountState::notVisited: return 0xFF000000u;
    // Passing false for dark is harmless: the states that reach this line have the same fill in
    // both themes.
    default: return cellColours(state, false).fill;
    }
}

QString countText(int count) { return QStringLiteral("%1 question%2").arg(count).arg(count == 1 ? QString() : QStringLiteral("s")); }

// Both sides must pass: 1200 × 700 is wide, 1200 × 690 and 1160 × 800 are not.
bool isWide(QSize window) { return window.width() > 1160 && window.height() > 690; }

}  // namespace section_palette_screen
