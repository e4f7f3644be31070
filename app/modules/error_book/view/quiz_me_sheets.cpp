/*
 * Builds the two bottom sheets of the question player: one picks which questions are shown, the
 * other changes the text size. They return results differently. The filter sheet reads its counts
 * once while it is built, closes itself with the chosen value, and its awaitable show() turns that
 * into an optional. The text size sheet stays open, keeps the current scale itself and reports
 * each real change through a callback, with its three buttons going through one setter.
 */
#include "app/modules/error_book/view/quiz_me_sheets.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include "app/helpers/spacing.h"
#include "app/helpers/wording.h"
#include "app/modules/error_book/store/quiz_me_text_scale.h"
#include "app/modules/error_book/view/error_book_parts.h"
#include "app/shell/overlays.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/styled_text.h"

// Lets the enum travel inside the QVariant that closes the sheet; both fromValue in the rows and
// the type check in show() rely on it.
Q_DECLARE_METATYPE(QuizMeFilter)

QString QuizMeFilterSheet::labelOf(QuizMeFilter filter) {
    switch (filter) {
    case QuizMeFilter::all: return QStringLiteral("All questions");
    case QuizMeFilter::correct: return QStringLiteral("Correct only");
    case QuizMeFilter::incorrect: return QStringLiteral("Wrong only");
    case QuizMeFilter::bookmarked: return QStringLiteral("Bookmarked only");
    }
    // Reached only by a value outside the four enumerators. The switch has no default, so a
    // compiler can warn when a new filter is added without a label.
    return {};
}

QuizMeFilterSheet::QuizMeFilterSheet(const QuizMePlay& play, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("quizMeFilterSheet"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(Space::s16, Space::s16, Space::s16, Space::s16);
    col->setSpacing(Space::s8);
    col->addWidget(new KitText(QStringLiteral("Filter questions"), error_book_parts::bold(&AppTokens::titleSm), this));
    for (QuizMeFilter f : {QuizMeFilter::all, QuizMeFilter::correct, QuizMeFilter::incorrect, QuizMeFilter::bookmarked}) {
        // Counts and the current mark are taken here once; the sheet keeps no reference to the
        // play and does not follow later changes.
        const int count = play.countFor(f);
        const bool current = play.filter() == f;
        auto* row = new sheet_parts::CtaButton(current ? sheet_parts::CtaButton::Kind::accent : sheet_parts::CtaButton::Kind::outline,
                                               QStringLiteral("%1  ·  %2").arg(labelOf(f)).arg(count), current ? QStringLiteral("check") : QString(),
                                               [this, f] { Overlays::close(this, QVariant::fromValue(f)); }, 44, this);
        // The name ends in the enumerator's integer value, so reordering the enum renames the
        // rows.
        row->setObjectName(QStringLiteral("quizFilter%1").arg(int(f)));
        row->setAccessibleName(QStringLiteral("%1, %2%3").arg(labelOf(f), Wording::count(count, QStringLiteral("question")), current ? QStringLiteral(", current") : QString()));
        // "All questions" stays pressable even at 0, so there is always a way back from a narrower
        // filter.
        row->setActive(f == QuizMeFilter::all || count > 0);
        col->addWidget(row);
    }
}

// The play is read only while the sheet is built, before the first suspension, so it need not
// outlive the wait. The context may be destroyed while the sheet is open, hence the guard.
QCoro::Task<std::optional<QuizMeFilter>> QuizMeFilterSheet::show(QWidget* context, const QuizMePlay& play) {
    QPointer<QWidget> guard(context);
    auto shown = Overlays::showSheet(context, new QuizMeFilterSheet(play));
    const QVariant picked = co_await std::move(shown);
    // The type is checked before the value is read: value() on an empty variant would give a
    // default enumerator, and a dismissal would then look like a pick.
    if (!guard || picked.metaType() != QMetaType::fromType<QuizMeFilter>()) co_return std::nullopt;
    co_return picked.value<QuizMeFilter>();
}

QuizMeTextSizeSheet::QuizMeTextSizeSheet(double scale, std::function<void(double)> onChange, QWidget* parent)
    : QWidget(parent), scale_(scale), onChange_(std::move(onChange)) {
    setObjectName(QStringLiteral("quizMeTextSizeSheet"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(Space::s16, Space::s16, Space::s16, Space::s16);
    col->setSpacing(Space::s12);
    col->addWidget(new KitText(QStringLiteral("Text size"), error_book_parts::bold(&AppTokens::titleSm), this));
    col->addWidget(new KitText(QStringLiteral("Affects the question stem, options, and the solution panel while this screen is open."), error_book_parts::muted(&AppTokens::caption), this));
    auto* row = new QHBoxLayout;
    row->setSpacing(Space::s12);
    auto* smaller = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::outline, QStringLiteral("Smaller"), QStringLiteral("remove"),
                                               [this] { set(quiz_me_text_scale::bumped(scale_, -quiz_me_text_scale::kStep)); }, 40, this);
    smaller->setObjectName(QStringLiteral("textSmaller"));
    smaller->setAccessibleName(QStringLiteral("Smaller text"));
    value_ = namedText(quiz_me_text_scale::percent(scale_), error_book_parts::bold(&AppTokens::titleMd), this,
                       QStringLiteral("textSizeValue"));
    auto* larger = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::outline, QStringLiteral("Larger"), QStringLiteral("add"),
                                              [this] { set(quiz_me_text_scale::bumped(scale_, quiz_me_text_scale::kStep)); }, 40, this);
    larger->setObjectName(QStringLiteral("textLarger"));
    larger->setAccessibleName(QStringLiteral("Larger text"));
    row->addWidget(smaller);
    row->addStretch(1);
    row->addWidget(value_);
    row->addStretch(1);
    row->addWidget(larger);
    col->addLayout(row);
    auto* reset = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::ghost, QStringLiteral("Reset to 100%"), QStringLiteral("restart_alt"),
                                             [this] { set(1.0); }, 40, this);
    reset->setObjectName(QStringLiteral("textReset"));
    reset->setAccessibleName(QStringLiteral("Reset to 100%"));
    col->addWidget(reset);
}

// At a bound a step changes nothing and stores nothing.
void QuizMeTextSizeSheet::set(double scale) {
    // Pressing Reset while already at 100% ends here too, without calling the callback. The
    // comparison is tolerant, so tiny rounding differences left by repeated steps do not count as
    // a change.
    if (qFuzzyCompare(scale, scale_)) return;
    scale_ = scale;
    value_->setText(quiz_me_text_scale::percent(scale_));
    // The callback comes last, when the sheet's own scale and label already agree; it may be
    // empty.
    if (onChange_) onChange_(scale_);
}
