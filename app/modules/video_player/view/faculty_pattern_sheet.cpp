/*
 * Fetches a summary of how one teacher lectures and lays it out as figure pills, a style note,
 * recurring concepts and mnemonics. The sheet opens in a loading state, and its first show event
 * starts the fetch. The reply either fills the sheet from the top down or leaves one line saying
 * there is no data. A free coroutine at the end creates the sheet, presents it and waits for the
 * overlay's task to finish.
 */
#include "app/modules/video_player/view/faculty_pattern_sheet.h"

#include "app/shell/overlays.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/video_catalogue/video_catalogue.h"
#include "app/helpers/haptics.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/mcq_question_pallet.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/sheet_parts.h"

namespace {
namespace fpv = video_view_parts;

// A figure pill: the value in weight 900 in its colour, 4 px, the label muted at 700, on the
// colour at 14 %, fully rounded.
QWidget* facultyFigure(const QString& value, const QString& label, VideoTone tone, QWidget* parent) {
    // The tone is a function that yields a colour for a given widget, and it is captured as such.
    // The pill's fill and the number's text both derive from it, so they stay in the same hue.
    auto* pill = new RoundedBox([tone](const QObject* o) { return kit_color::at(tone(o), 0.14); }, {}, 14, parent);
    pill->setObjectName(QStringLiteral("facultyFigure"));
    // The figure and its label are separate texts, so the pill carries them joined, such as "12
    // videos", as one spoken name.
    pill->setAccessibleName(value + QLatin1Char(' ') + label);
    auto* row = new QHBoxLayout(pill);
    row->setContentsMargins(Space::s12, Space::s4, Space::s12, Space::s4);
    row->setSpacing(Space::s4);
    auto* number = fpv::text(value, [tone](const QObject* o) { return sheet_parts::weighted(AppTokens::body(o), 900).withColor(tone(o)); }, pill);
    number->setObjectName(QStringLiteral("facultyFigureValue"));
    row->addWidget(number);
    row->addWidget(fpv::text(label, [](const QObject* o) { return sheet_parts::weighted(AppTokens::caption(o), 700).withColor(AppTokens::muted(o)); }, pill));
    return pill;
}

}  // namespace

// The title is composed in the base initialiser, which runs before faculty is moved into the
// member; the member is needed later for the request and the empty message. The stretch added last
// stays below the content, which is inserted by index.
FacultyPatternSheet::FacultyPatternSheet(QString faculty, Fetch fetch, QWidget* parent)
    : VideoAiSheetFrame(QStringLiteral("facultySheet"), QStringLiteral("school"), faculty + QStringLiteral(" — teaching pattern"), 0.7, parent),
      faculty_(std::move(faculty)), fetch_(std::move(fetch)) {
    column()->setSpacing(Space::s8);
    setLoading(true);
    column()->addStretch(1);
}

void FacultyPatternSheet::showEvent(QShowEvent* event) {
    VideoAiSheetFrame::showEvent(event);
    // The content is inserted without clearing what is there, so a second fetch on a later show
    // event would double it.
    if (started_) return;
    started_ = true;
    startTask(QStringLiteral("faculty pattern"), load());
}

QCoro::Task<void> FacultyPatternSheet::load() {
    QPointer<FacultyPatternSheet> self(this);
    std::optional<FacultyTeachingPattern> pattern;
    // Without a fetch function the pattern stays unset, which leads to the same message as a reply
    // without data.
    if (fetch_) {
        auto call = fetch_(faculty_);
        pattern = co_await std::move(call);
    }
    // The guarded pointer is tested before any member is used, since the sheet may have been
    // closed and destroyed during the fetch.
    if (!self) co_return;
    showPattern(pattern);
}

void FacultyPatternSheet::showPattern(const std::optional<FacultyTeachingPattern>& pattern) {
    loading_ = false;
    setLoading(false);
    QWidget* body = this->body();
    int at = 0;
    // Each call inserts at the next index, counting from 0, so widgets appear in call order above
    // the stretch. Sections that are skipped use up no index and leave no gap.
    auto add = [&](QWidget* w) { column()->insertWidget(at++, w); };
    // A pattern over no videos says nothing, whatever else it holds.
    if (!pattern || pattern->videoCount == 0) {
        auto* none = fpv::text(QStringLiteral("No teaching-pattern data yet for ") + faculty_ + QStringLiteral("."), fpv::muted(&AppTokens::body), body);
        none->setObjectName(QStringLiteral("facultyEmpty"));
        none->setAlignment(Qt::AlignHCenter);
        add(none);
        return;
    }
    auto* pills = new mcq_pallet::FlowBox(Space::s6, Space::s6, body);
    // The speaking rate is rounded to the nearest whole number, halves away from zero, so 142.5
    // reads 143. The other two figures are printed as they come.
    const QList<std::tuple<QString, QString, VideoTone>> figures{
        {QString::number(pattern->videoCount), QStringLiteral("videos"), &AppTokens::accent},
        {QString::number(std::lround(pattern->avgWordsPerMinute)), QStringLiteral("words/min"), &AppTokens::warning},
        {QString::number(pattern->avgConceptsPerVideo), QStringLiteral("avg concepts/video"), &AppTokens::success}};
    for (const auto& [value, label, tone] : figures) pills->add(facultyFigure(value, label, tone, pills));
    add(pills);
    if (!pattern->teachingStyle.isEmpty()) {
        auto* box = new RoundedBox(&AppTokens::accentSoft, {}, 12, body);
        box->setObjectName(QStringLiteral("teachingStyle"));
        auto* line = new QHBoxLayout(box);
        line->setContentsMargins(Space::s12, Space::s8, Space::s12, Space::s8);
        line->addWidget(new KitIconView(QStringLiteral("bolt"), 18, &AppTokens::accent, box), 0, Qt::AlignTop);
        line->addWidget(fpv::text(pattern->teachingStyle, &AppTokens::body, box), 1);
        add(box);
    }
    // The heading is added inside the test, so an empty list shows neither the chips nor a title
    // with nothing under it. The mnemonics below follow the same rule.
    if (!pattern->topConcepts.isEmpty()) {
        add(fpv::text(QStringLiteral("Recurring concepts"), [](const QObject* o) { return sheet_parts::weighted(AppTokens::titleSm(o), 800); }, body));
        // The chips share one wrapping box and so take a single place in the column, whatever
        // their number.
        auto* chips = new mcq_pallet::FlowBox(Space::s6, Space::s6, body);
        for (const QString& c : pattern->topConcepts) {
            auto* chip = new RoundedBox(&AppTokens::surface2, &AppTokens::border, 12, chips);
            chip->setObjectName(QStringLiteral("recurringConcept"));
            auto* line = new QHBoxLayout(chip);
            line->setContentsMargins(Space::s12, Space::s4, Space::s12, Space::s4);
            line->addWidget(fpv::text(c, [](const QObject* o) { return sheet_parts::weighted(AppTokens::caption(o), 700); }, chip));
            chips->add(chip);
        }
        add(chips);
    }
    if (!pattern->signatureMnemonics.isEmpty()) {
        add(fpv::text(QStringLiteral("Signature mnemonics"), [](const QObject* o) { return sheet_parts::weighted(AppTokens::titleSm(o), 800); }, body));
        // Mnemonics can be whole sentences, so each gets a full-width box and its own place in the
        // column instead of a chip.
        for (const QString& m : pattern->signatureMnemonics) {
            auto* box = new RoundedBox(&AppTokens::warningSoft, {}, 12, body);
            box->setObjectName(QStringLiteral("signatureMnemonic"));
            auto* line = new QHBoxLayout(box);
            line->setContentsMargins(Space::s12, Space::s8, Space::s12, Space::s8);
            line->addWidget(new KitIconView(QStringLiteral("psychology"), 18, &AppTokens::warning, box), 0, Qt::AlignTop);
            line->addWidget(fpv::text(m, &AppTokens::body, box), 1);
            add(box);
        }
    }
}

// The name and the fetch function are taken by value and moved into the sheet, so the caller's
// copies need not outlive the call. The sheet is created without a parent and handed to the
// overlays, with context telling them where to show it.
QCoro::Task<void> showFacultyPatternSheet(QWidget* context, QString faculty, FacultyPatternSheet::Fetch fetch) {
    Haptics::selection();
    auto* sheet = new FacultyPatternSheet(std::move(faculty), std::move(fetch));
    auto shown = Overlays::showSheet(context, sheet);
    co_await std::move(shown);
}
