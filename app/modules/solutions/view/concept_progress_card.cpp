/*
 * Shows how a student has lately done on each concept and opens a drill for the one tapped. The
 * first show event starts a single fetch, and a spinner row holds the place until the result
 * replaces it with chips or hides the card. The drill sheet asks the same service for question ids
 * while it is already open, and its button closes it with a value that leads on to the practice
 * route. Widgets and the service can go away during a wait, so they are followed through guarded
 * pointers.
 */
#include "app/modules/solutions/view/concept_progress_card.h"

#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>
#include <cmath>
#include <memory>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/modules/solutions/store/related_targets.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/mcq_question_pallet.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/tappable.h"

namespace {
namespace concept_progress_card_detail {

// The colours of the weak and strong sections, with a lighter shade of each on a dark theme so
// that the text stands out from the background.
QColor weakInk(const QObject* c) { return AppTokens::isDark(c) ? QColor(0xFF, 0x6E, 0x6E) : QColor(0xE2, 0x3B, 0x3B); }
QColor strongInk(const QObject* c) { return AppTokens::isDark(c) ? QColor(0x5F, 0xD4, 0x76) : QColor(0x33, 0xAD, 0x48); }

// Returns a pointer to a token function, not a colour, so the caller can resolve it for its own
// widget. The bounds belong to the better band: 0.7 is success, 0.69 and 0.5 are warning, 0.49 is
// danger.
QColor (*accuracyInk(double accuracy))(const QObject*) {
    if (accuracy >= 0.7) return &AppTokens::success;
    if (accuracy >= 0.5) return &AppTokens::warning;
    return &AppTokens::danger;
}

// Rounds to the nearest whole number, so 0.666 gives "67". accuracyInk works on the unrounded
// fraction: 0.696 reads 70 but takes the warning colour.
QString percent(double fraction) { return QString::number(std::lround(fraction * 100)); }

QWidget* pill(const QString& text, QColor (*ink)(const QObject*), QWidget* parent) {
    auto* box = new RoundedBox([ink](const QObject* c) { return kit_color::at(ink(c), 0.12); }, [](const QObject*) { return QColor(Qt::transparent); },
                               10, parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(8, 2, 8, 2);
    row->addWidget(new KitText(text, [ink](const QObject* c) { return AppTokens::base(c, 800, 11, ink(c)); }, box));
    // Keeps the pill no wider than its text when the row has room to spare.
    box->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return box;
}

// One concept: its name and accuracy in the section's colour; a tap opens its drill sheet.
class ProgressChip : public Tappable {
public:
    ProgressChip(ConceptStat stat, QColor (*ink)(const QObject*), std::function<void()> onTap, QWidget* parent)
        : Tappable(parent), stat_(std::move(stat)), ink_(ink), onTap_(std::move(onTap)) {
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::PointingHandCursor);
        const QString accuracy = percent(stat_.accuracy) + QStringLiteral("%");
        setToolTip(QStringLiteral("%1 attempted · %2 correct · %3\nTap to drill").arg(stat_.attempted).arg(stat_.correct).arg(accuracy));
        setAccessibleName(QStringLiteral("%1, %2").arg(stat_.name, accuracy));
        // The 28 is made up of 12 before the name, 4 between the two texts and 12 after the
        // percentage. paintEvent draws with the same offsets, so change them together.
        setFixedSize(QFontMetrics(nameFont()).horizontalAdvance(stat_.name) + QFontMetrics(pctFont()).horizontalAdvance(accuracy) + 28, 28);
    }

protected:
    QFont nameFont() const { return AppTokens::base(this, 700, 11.5).font; }
    QFont pctFont() const { return AppTokens::numeric(this, 10).font; }
    void tap() override {
        if (onTap_) onTap_();
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor ink = ink_(this);
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(QPen(kit_color::at(ink, 0.35), 1));
        // Hovering only deepens the fill, from 10 % to 16 % of the ink; the size stays the same.
        p.setBrush(kit_color::at(ink, hovered() ? 0.16 : 0.10));
        p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
        p.setFont(nameFont());
        p.setPen(ink);
        const int nameW = QFontMetrics(nameFont()).horizontalAdvance(stat_.name);
        p.drawText(QRectF(12, 0, nameW + 2, height()), Qt::AlignVCenter | Qt::AlignLeft, stat_.name);
        QFont f = pctFont();
        f.setWeight(QFont::ExtraBold);
        p.setFont(f);
        p.setPen(kit_color::at(ink, 0.75));
        // Starts 4 after the name, at 12 + nameW + 4, and so has width() - nameW - 16 left up to
        // the right edge.
        p.drawText(QRectF(12 + nameW + 4, 0, width() - nameW - 16, height()), Qt::AlignVCenter | Qt::AlignLeft,
                   percent(stat_.accuracy) + QStringLiteral("%"));
        paintFocusRing(p, box, box.height() / 2);
    }

private:
    ConceptStat stat_;
    QColor (*ink_)(const QObject*);
    std::function<void()> onTap_;
};


// A free coroutine that holds guarded pointers by value, so the card may be destroyed during the
// fetch and the result is then dropped. The service is used without a check because load starts
// this only when it has one.
QCoro::Task<void> fetchProgress(QPointer<ConceptProgressCard> card, QPointer<ConceptProgressService> service) {
    auto asked = service->fetch();
    const std::optional<ConceptProgressResult> result = co_await std::move(asked);
    if (card) card->showResult(result);
}

}  // namespace concept_progress_card_detail
}  // namespace

using namespace concept_progress_card_detail;

ConceptProgressCard::ConceptProgressCard(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ConceptProgressCard"));
    setAccessibleName(QStringLiteral("Your concepts"));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(16, 14, 16, 14);
    column_->setSpacing(0);
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    row->addWidget(new KitSpinner(16, 2, &AppTokens::muted, this));
    row->addWidget(new KitText(QStringLiteral("Loading your concept progress…"), [](const QObject* c) { return AppTokens::base(c, 500, 12.5, AppTokens::muted(c)); }, this), 1);
    content_ = new QWidget(this);
    // Moves the spinner and the text, created as children of the card, into content_, so that
    // showResult can remove the loading row as one widget.
    content_->setLayout(row);
    column_->addWidget(content_);
}

// The fetch waits until the card is first shown, unless load is called directly before that. Later
// show events reach load too, which returns at once.
void ConceptProgressCard::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    load();
}

void ConceptProgressCard::load(ConceptProgressService* service) {
    if (started_) return;
    // A service passed in by the caller goes before the one found in the scope.
    if (!service) service = AppScope::find<ConceptProgressService>(this);
    // Set before anything is asked, so a show event during the fetch does not start a second one.
    // It is not reset when the fetch brings nothing, so each card makes one attempt.
    started_ = true;
    service_ = service;
    if (!service) {
        // Without a service the card takes the same way out as an empty result and hides itself.
        showResult(std::nullopt);
        return;
    }
    // Signed out, the service sends nothing and answers none.
    startTask(QStringLiteral("concept progress"), fetchProgress(this, service));
}

void ConceptProgressCard::showResult(const std::optional<ConceptProgressResult>& result) {
    loading_ = false;
    // deleteLater acts only when control is back in the event loop; hiding the old row first keeps
    // it from appearing next to the new content until then.
    content_->hide();
    content_->deleteLater();
    content_ = nullptr;
    hasData_ = result && result->hasData();
    if (!hasData_) {
        // The whole card goes, frame included. started_ stays set, so showing it again does not
        // ask the service once more.
        setVisible(false);
        return;
    }
    auto* box = new QWidget(this);
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    auto* head = new QHBoxLayout;
    head->setSpacing(8);
    head->addWidget(new KitIconView(QStringLiteral("hub"), 18, &AppTokens::accent, box));
    head->addWidget(new KitText(QStringLiteral("Your concepts"), [](const QObject* c) { return AppTokens::base(c, 800, 15, AppTokens::ink(c)); }, box), 1);
    head->addWidget(pill(percent(result->averageAccuracy) + QStringLiteral("% avg"), accuracyInk(result->averageAccuracy), box));
    col->addLayout(head);
    col->addSpacing(4);
    col->addWidget(new KitText(QStringLiteral("Based on your last 30 days of attempts"), [](const QObject* c) { return AppTokens::base(c, 500, 11.5, AppTokens::muted(c)); }, box));
    // The chips' callbacks run long after this method has returned, so they capture this guarded
    // pointer and a copy of the stat. The section lambda may capture by reference, as it is called
    // only below.
    QPointer<ConceptProgressCard> self(this);
    // `shown` limits the chips but not the number in the label: twelve strong concepts read
    // "STRONG · 12" above eight chips. An empty list adds neither a label nor spacing.
    auto section = [&](const QString& icon, QColor (*ink)(const QObject*), const QString& label, const QList<ConceptStat>& stats, int shown) {
        if (stats.isEmpty()) return;
        col->addSpacing(12);
        auto* labelRow = new QHBoxLayout;
        labelRow->setSpacing(6);
        labelRow->addWidget(new KitIconView(icon, 14, ink, box));
        labelRow->addWidget(new KitText(QStringLiteral("%1 · %2").arg(label.toUpper()).arg(stats.size()), [ink](const QObject* c) {
            TextStyle s = AppTokens::base(c, 800, 10.5, ink(c));
            s.font.setLetterSpacing(QFont::AbsoluteSpacing, 0.5);
            return s;
        }, box), 1);
        col->addLayout(labelRow);
        col->addSpacing(6);
        auto* flow = new mcq_pallet::FlowBox(6, 6, box);
        for (const ConceptStat& stat : stats.mid(0, shown)) {
            flow->add(new ProgressChip(stat, ink, [self, stat] {
                if (self) startTask(QStringLiteral("concept drill"), ConceptProgressCard::showDrill(self, stat, self->service_));
            }, flow));
            chipNames_ << stat.name;
        }
        col->addWidget(flow);
    };
    // Passing the list's own size lifts the limit, so each weak concept gets a chip, while the
    // strong ones stop at eight.
    section(QStringLiteral("error_outline"), &weakInk, QStringLiteral("Needs work"), result->weak, int(result->weak.size()));
    section(QStringLiteral("verified"), &strongInk, QStringLiteral("Strong"), result->strong, 8);
    content_ = box;
    column_->addWidget(box);
    setVisible(true);
    // loading_ has changed the background from a flat fill to a gradient, so the card itself needs
    // a repaint and not just its new child.
    update();
}

// Static, with its arguments taken by value, because it runs on after waits during which the card
// that started it may be destroyed. The opener and the service are guarded for the same reason.
QCoro::Task<void> ConceptProgressCard::showDrill(QWidget* context, ConceptStat stat, QPointer<ConceptProgressService> service) {
    const QPointer<QWidget> opener(context);
    auto* sheet = new QWidget;
    sheet->setObjectName(QStringLiteral("ConceptDrillSheet"));
    sheet->setAccessibleName(stat.name);
    auto* col = new QVBoxLayout(sheet);
    col->setContentsMargins(20, 16, 20, 24);
    col->setSpacing(0);
    col->addWidget(new sheet_parts::GrabHandle(36, sheet), 0, Qt::AlignHCenter);
    col->addSpacing(14);
    auto* head = new QHBoxLayout;
    head->setSpacing(10);
    head->addWidget(pill(percent(stat.accuracy) + QStringLiteral("%"), accuracyInk(stat.accuracy), sheet));
    head->addWidget(new KitText(stat.name, [](const QObject* c) { return sheet_parts::weighted(AppTokens::titleMd(c), 800); }, sheet), 1);
    col->addLayout(head);
    col->addSpacing(4);
    col->addWidget(new KitText(QStringLiteral("%1 of %2 correct in the last 30 days").arg(stat.correct).arg(stat.attempted),
                               [](const QObject* c) { return AppTokens::base(c, 500, 12.5, AppTokens::muted(c)); }, sheet));
    col->addSpacing(16);
    // The answer's box: plain while the set is built, soft accent once questions are queued,
    // soft warning when there are none.
    auto tone = std::make_shared<int>(0);
    // The colour function reads the shared number on each call, so changing the number and
    // repainting is enough to recolour the box. The closure holds a share of it, which keeps it
    // alive as long as the box needs it.
    auto* statusBox = new RoundedBox(
        [tone](const QObject* c) { return *tone == 1 ? AppTokens::accentSoft(c) : *tone == 2 ? AppTokens::warningSoft(c) : QColor(Qt::transparent); },
        [](const QObject*) { return QColor(Qt::transparent); }, 12, sheet);
    auto* status = new QHBoxLayout(statusBox);
    status->setContentsMargins(12, 10, 12, 10);
    status->setSpacing(10);
    auto* spinner = new KitSpinner(16, 2, &AppTokens::muted, statusBox);
    status->addWidget(spinner, 0, Qt::AlignTop);
    auto* glyph = new KitIconView(QStringLiteral("quiz"), 20, &AppTokens::accent, statusBox);
    // Waits hidden in the same row and takes the spinner's place once the answer is in.
    glyph->hide();
    status->addWidget(glyph, 0, Qt::AlignTop);
    auto* line = new KitText(QStringLiteral("Building drill set…"), [](const QObject* c) { return AppTokens::base(c, 600, 13, AppTokens::ink2(c)); }, statusBox);
    line->setObjectName(QStringLiteral("DrillStatus"));
    line->setMinimumHeight(52);  // the sheet is sized when it opens: room for the answer's lines
    status->addWidget(line, 1);
    col->addWidget(statusBox);
    // The drill starts from here once the set is known; the sheet closes first.
    auto* drill = new CustomButton({}, sheet);
    drill->setObjectName(QStringLiteral("DrillButton"));
    // The sheet is sized when it opens: the button keeps its room while it waits for the set.
    QSizePolicy keepRoom = drill->sizePolicy();
    keepRoom.setRetainSizeWhenHidden(true);
    drill->setSizePolicy(keepRoom);
    drill->hide();
    col->addSpacing(14);
    col->addWidget(drill);
    // The student may close the sheet while the ids are on their way. The spinner, glyph, line and
    // button are plain pointers into the sheet, so they may be used after the wait only while this
    // guard is not null.
    QPointer<QWidget> guard(sheet);
    // Opened before the ids are asked for, so the spinner is on screen during that wait. The task
    // is kept and awaited at the end for the value the sheet closes with.
    auto shown = kit_host::showSheet(context, sheet);
    QStringList ids;
    // Without a service `ids` stays empty and goes on through the same path as an empty answer.
    if (service) {
        auto asked = service->drillQuestionIds({stat.conceptId});
        ids = co_await std::move(asked);
    }
    // Worked out even if the sheet is gone, because `target` also decides at the end whether a
    // route is opened. It is empty when there is no set to practise.
    const std::optional<related_targets::RouteTarget> target = related_targets::practiceSet(ids);
    if (guard) {
        spinner->hide();
        *tone = target ? 1 : 2;
        glyph->setName(target ? QStringLiteral("quiz") : QStringLiteral("info_outline"));
        glyph->setColor(target ? &AppTokens::accent : &AppTokens::warning);
        glyph->show();
        statusBox->update();
        line->setText(!target ? QStringLiteral("No unseen questions for this concept yet — every Q tagged with it has already been answered. "
                                               "Try again after more content is indexed by the admin.")
                              : QStringLiteral("%1 unseen questions queued\nIncludes cross-topic matches via super-concept").arg(ids.size()));
        if (target) {
            CustomButton::Props props;
            props.text = QStringLiteral("Drill %1 questions").arg(ids.size());
            props.icon = QStringLiteral("play_arrow");
            props.backgroundColor = &AppTokens::accent;
            props.textColor = [](const QObject*) { return QColor(Qt::white); };
            // The button opens no route itself. It closes the sheet with "drill", the value the
            // last line of this coroutine looks for.
            props.onTap = [sheet] { kit_host::close(sheet, QStringLiteral("drill")); };
            drill->setProps(props);
            drill->setAccessibleName(props.text);
            drill->show();
        }
    }
    // If the sheet was closed while the ids were loading, its task has already finished and this
    // wait returns its value straight away.
    const QVariant closedWith = co_await std::move(shown);
    // Closing the sheet in another way gives a different value and opens nothing. The route starts
    // from the opener, since the sheet is already closed, and only if that widget still exists.
    if (target && closedWith.toString() == QLatin1String("drill") && opener) kit_host::openRoute(opener, target->route, target->arguments);
}

void ConceptProgressCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(AppTokens::border(this), 1));
    // A flat fill marks the loading state; the gradient comes with the result.
    if (loading_) {
        p.setBrush(AppTokens::surface2(this));
    } else {
        QLinearGradient fill(box.topLeft(), box.bottomRight());
        fill.setColorAt(0, AppTokens::surface(this));
        fill.setColorAt(1, AppTokens::surface2(this));
        p.setBrush(fill);
    }
    p.drawRoundedRect(box, 16, 16);
}
