/*
 * Maps a question's state flags to ARGB fills and the window's width to a column count. The
 * question cells and the legend share the same constants and defaultFill, so changing a colour
 * here changes both. colourQuestions looks up each question's palette entry by id and writes the
 * colours into the caller's list in place.
 */
#include "app/modules/custom_tests/store/custom_pallet_rules.h"

namespace custom_pallet_rules {

namespace {
constexpr quint32 kPalletGreen = 0xFF4CAF50u;
constexpr quint32 kPalletBlue = 0xFF2196F3u;
constexpr quint32 kPalletOrangeAccent = 0xFFFFAB40u;
constexpr quint32 kPalletRed = 0xFFF44336u;
constexpr quint32 kPalletBrown = 0xFF795548u;
constexpr quint32 kPalletWhite = 0xFFFFFFFFu;
constexpr quint32 kPalletLavender = 0xFFE6E6FAu;
constexpr quint32 kPalletViolet = 0xFF5E35B1u;
constexpr quint32 kPalletGrey = 0xFF9E9E9Eu;

// The order of the tests is the precedence: an entry with both attempted and
// attemptedMarkedForReview true comes out green, because attempted is asked first. An absent flag
// counts as false.
std::optional<quint32> palletFillOf(const CustomTestQuestionPalleteModel& e) {
    if (e.attempted.value_or(false)) return kPalletGreen;
    if (e.markedForReview.value_or(false)) return kPalletBlue;
    if (e.attemptedMarkedForReview.value_or(false)) return kPalletOrangeAccent;
    if (e.skipped.value_or(false)) return kPalletRed;
    if (e.guess.value_or(false)) return kPalletBrown;
    return std::nullopt;
}
}  // namespace

// The bounds must stay in falling order, as the first match returns: 999 fails 1000 and gets 7.
int columnsFor(int windowWidth) {
    if (windowWidth >= 1400) return 10;
    if (windowWidth >= 1000) return 8;
    if (windowWidth >= 768) return 7;
    if (windowWidth >= 600) return 6;
    return 5;
}

quint32 defaultFill(bool dark) { return dark ? kPalletViolet : kPalletLavender; }
quint32 defaultText() { return kPalletGrey; }

QList<LegendEntry> legend(bool dark) {
    return {{QStringLiteral("Answered"), kPalletGreen},     {QStringLiteral("Marked"), kPalletBlue},
            {QStringLiteral("Answered + Marked"), kPalletOrangeAccent}, {QStringLiteral("Skipped"), kPalletRed},
            {QStringLiteral("Guess"), kPalletBrown},        {QStringLiteral("Not visited"), defaultFill(dark)}};
}

void colourQuestions(QList<my_custom_test_list_model::TestData>& questions, const QList<CustomTestQuestionPalleteModel>& palette, bool dark) {
    for (auto& q : questions) {
        const CustomTestQuestionPalleteModel* found = nullptr;
        // An absent id on either side matches nothing, so such a question takes the default
        // colours.
        for (const auto& e : palette)
            if (e.questionId && q.sId && *e.questionId == *q.sId) {
                found = &e;
                break;
            }
        if (!found) {
            q.statusColor = qint64(defaultFill(dark));
            q.txtColor = qint64(defaultText());
            continue;
        }
        if (const auto fill = palletFillOf(*found)) {
            q.statusColor = qint64(*fill);
            q.txtColor = qint64(kPalletWhite);
        }
    }
}

}  // namespace custom_pallet_rules
