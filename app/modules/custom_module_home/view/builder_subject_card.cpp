/*
 * Draws a subject as a card that folds open to a list of its chapters with check boxes. Taps do
 * not change the card: the header and the rows only call back, and the owner answers with
 * setState, which refreshes the count, the body, the ticks and the folding in that order. Three
 * kinds of animation smooth the result: the chevron's turn, the body's maximum height and each
 * row's check box. Each restarts from the value now on screen, so a quick second tap does not make
 * it jump.
 */
#include "app/modules/custom_module_home/view/builder_subject_card.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVariantAnimation>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/custom_module_home/view/module_view_parts.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/styled_text.h"

namespace {

// t runs from 0 (all a) to 1 (all b) and must stay in that range, as fromRgbF takes channels from
// 0 to 1. A channel going from 0.2 to 0.6 is 0.4 at t = 0.5.
QColor builderCardBlend(const QColor& a, const QColor& b, double t) {
    const auto lerp = [t](double x, double y) { return x + (y - x) * t; };
    return QColor::fromRgbF(float(lerp(a.redF(), b.redF())), float(lerp(a.greenF(), b.greenF())), float(lerp(a.blueF(), b.blueF())),
                            float(lerp(a.alphaF(), b.alphaF())));
}

// The header: one button over the whole row.
class BuilderSubjectHeader : public Tappable {
public:
    BuilderSubjectHeader(const QString& name, std::function<void()> onTap, QWidget* parent) : Tappable(parent), onTap_(std::move(onTap)) {
        setAccessibleName(name);
        setCursor(Qt::PointingHandCursor);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    }
    // The card installs the layout after construction; until then the fixed sizes stand in.
    QSize sizeHint() const override { return layout() ? layout()->sizeHint() : QSize(240, 48); }
    QSize minimumSizeHint() const override { return layout() ? layout()->minimumSize() : QSize(120, 48); }

protected:
    void tap() override {
        if (onTap_) onTap_();
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
        if (hovered()) {
            p.setPen(Qt::NoPen);
            p.setBrush(AppTokens::surface2(this));
            p.drawRoundedRect(box, 12, 12);
        }
        // Drawn last so the hover fill does not cover it.
        paintFocusRing(p, box, 12);
    }

private:
    std::function<void()> onTap_;
};

}  // namespace

TurningChevron::TurningChevron(QWidget* parent) : QWidget(parent) {
    setFixedSize(24, 24);
    // Clicks pass through to the header under the icon, so the whole row works as one button.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TurningChevron::setAngle(double degrees) {
    angle_ = degrees;
    update();
}

void TurningChevron::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Moving the origin to the centre makes the icon turn on the spot; its rectangle from -12 to
    // 12 is centred on that origin.
    p.translate(width() / 2.0, height() / 2.0);
    p.rotate(angle_);
    KitIcon::paint(p, QRectF(-12, -12, 24, 24), QStringLiteral("expand_more"), AppTokens::muted(this), 20);
}

// progress_ starts at its end value, so a row made for a chosen chapter shows its tick at once
// instead of fading it in.
BuilderChapterRow::BuilderChapterRow(const CustomTestSubByCategoryModel& chapter, bool chosen, std::function<void()> onTap, QWidget* parent)
    : Tappable(parent),
      name_(chapter.subcategoryName.value_or(QStringLiteral("Chapter"))),
      count_(QStringLiteral("%1 Qs").arg(chapter.questionCount.value_or(0))),
      chosen_(chosen),
      progress_(chosen ? 1.0 : 0.0),
      onTap_(std::move(onTap)) {
    setObjectName(QStringLiteral("chapterRow"));
    setAccessibleName(name_);
    setCheckable(true);
    setChecked(chosen);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(40);
    check_ = new QVariantAnimation(this);
    check_->setDuration(kCheckMs);
    check_->setEasingCurve(QEasingCurve::OutCubic);
    connect(check_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        progress_ = v.toDouble();
        update();
    });
}

void BuilderChapterRow::setChosen(bool chosen) {
    // setState calls this on every row each time, so an unchanged row must return here or it would
    // restart its animation.
    if (chosen == chosen_) return;
    chosen_ = chosen;
    setChecked(chosen);
    check_->stop();
    // Starts from the current progress: a row unticked when its tick is 0.4 faded in goes from 0.4
    // down to 0.
    check_->setStartValue(progress_);
    check_->setEndValue(chosen ? 1.0 : 0.0);
    check_->start();
}

// [■✓] Chapter name ..................... 42 Qs
void BuilderChapterRow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF row = QRectF(rect()).adjusted(1, 1, -1, -1);
    if (hovered()) {
        p.setPen(Qt::NoPen);
        p.setBrush(AppTokens::surface2(this));
        p.drawRoundedRect(row, 10, 10);
    }
    // A 20 pixel box, centred vertically on the row by starting 10 above its middle.
    const QRectF box(row.left() + Space::s8, row.center().y() - 10, 20, 20);
    p.setPen(QPen(builderCardBlend(AppTokens::borderStrong(this), AppTokens::accent(this), progress_), 1.6));
    // One number drives the whole check box: the border moves toward the accent while the fill and
    // the tick gain opacity.
    QColor fill = AppTokens::accent(this);
    fill.setAlphaF(progress_);
    p.setBrush(fill);
    // The inset is half of the 1.6 wide pen, so the stroke stays inside the 20 pixel box.
    p.drawRoundedRect(box.adjusted(0.8, 0.8, -0.8, -0.8), 5, 5);
    if (progress_ > 0.01) {
        QColor tick = AppTokens::onAccent(this);
        tick.setAlphaF(progress_);
        KitIcon::paint(p, box, QStringLiteral("check"), tick, 16);
    }
    const TextStyle body = AppTokens::body(this);
    const TextStyle caption = AppTokens::caption(this);
    // The count is measured first and keeps its full width; the name gets what is left and is
    // shortened with an ellipsis.
    const double countWidth = QFontMetrics(caption.font).horizontalAdvance(count_) + 4;
    p.setFont(caption.font);
    p.setPen(AppTokens::muted(this));
    p.drawText(QRectF(row.right() - Space::s12 - countWidth, row.top(), countWidth, row.height()), Qt::AlignRight | Qt::AlignVCenter, count_);
    // The name ends at row.right() - countWidth - Space::s20 and the count starts at row.right() -
    // countWidth - Space::s12, so the gap between them is the difference of the two spacings.
    const QRectF nameBox(box.right() + Space::s12, row.top(), row.right() - Space::s12 - countWidth - box.right() - Space::s20, row.height());
    p.setFont(body.font);
    p.setPen(body.color);
    p.drawText(nameBox, Qt::AlignLeft | Qt::AlignVCenter, QFontMetrics(body.font).elidedText(name_, Qt::ElideRight, int(nameBox.width())));
    paintFocusRing(p, row, 10);
}

BuilderSubjectCard::BuilderSubjectCard(TestCategoryModel subject, std::function<void()> onHeader,
                                       std::function<void(const CustomTestSubByCategoryModel&)> onChapter, QWidget* parent)
    : QWidget(parent), subject_(std::move(subject)), onChapter_(std::move(onChapter)) {
    setObjectName(QStringLiteral("subjectCard"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(Space::s8, Space::s8, Space::s8, Space::s8);
    column->setSpacing(0);
    // Read from the member, because the parameter has already been moved from.
    const QString name = subject_.categoryName.value_or(QStringLiteral("Subject"));
    auto* head = new BuilderSubjectHeader(name, std::move(onHeader), this);
    head->setObjectName(QStringLiteral("subjectHeader"));
    auto* hr = new QHBoxLayout(head);
    hr->setContentsMargins(Space::s8, Space::s8, Space::s8, Space::s8);
    hr->setSpacing(Space::s12);
    hr->addWidget(new sheet_parts::IconBadge(QStringLiteral("menu_book"), &AppTokens::accent, &AppTokens::accentSoft, 32, 18, 8, head));
    auto* names = new QVBoxLayout;
    names->setSpacing(Space::s2);
    auto* title = styledText(name, &AppTokens::body, head, 800);
    title->setMaxLines(2);
    names->addWidget(title);
    selected_ = styledText(QString(), &AppTokens::caption, head, 700, &AppTokens::success);
    selected_->hide();
    names->addWidget(selected_);
    hr->addLayout(names, 1);
    chevron_ = new TurningChevron(head);
    hr->addWidget(chevron_);
    column->addWidget(head);

    body_ = new QWidget(this);
    body_->setObjectName(QStringLiteral("subjectBody"));
    bodyColumn_ = new QVBoxLayout(body_);
    bodyColumn_->setContentsMargins(0, Space::s4, 0, Space::s4);
    bodyColumn_->setSpacing(Space::s2);
    // The body starts closed, hidden and with a height limit of 0; the first setState puts it in
    // its real position.
    body_->setMaximumHeight(0);
    body_->hide();
    column->addWidget(body_);

    turn_ = new QVariantAnimation(this);
    turn_->setDuration(kChevronMs);
    turn_->setEasingCurve(QEasingCurve::InOutCubic);
    connect(turn_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        angle_ = v.toDouble();
        chevron_->setAngle(angle_);
    });
    grow_ = new QVariantAnimation(this);
    grow_->setDuration(kBodyMs);
    grow_->setEasingCurve(QEasingCurve::OutCubic);
    // The body is unfolded by raising its maximum height, so the layout moves whatever is below
    // along with it.
    connect(grow_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) { body_->setMaximumHeight(v.toInt()); });
    connect(grow_, &QVariantAnimation::finished, this, [this] {
        // Once open, the limit is lifted so the body can grow with later content; once closed, the
        // body is hidden so it takes no room and no focus. The stored state decides which, as
        // grow_ runs in both directions.
        if (state_.expanded) {
            body_->setMaximumHeight(QWIDGETSIZE_MAX);
        } else {
            body_->hide();
        }
    });
}

// Counts only this subject's chapters, as the chosen set may hold others: chapters a, b, c with b,
// c, x chosen give 2. A list that is not loaded gives 0.
int BuilderSubjectCard::selectedCountFor(const std::optional<QList<CustomTestSubByCategoryModel>>& chapters, const QSet<QString>& chosen) {
    int n = 0;
    for (const auto& c : chapters.value_or(QList<CustomTestSubByCategoryModel>()))
        if (chosen.contains(c.sId.value_or(QString()))) ++n;
    return n;
}

// isHidden tells whether the label itself was hidden; isVisible would also be false while the
// window is not on screen.
QString BuilderSubjectCard::selectedText() const { return selected_->isHidden() ? QString() : selected_->text(); }

void BuilderSubjectCard::setState(const State& state) {
    // Read before state_ is replaced, since the change between the two decides whether to animate.
    const bool wasOpen = state_.expanded;
    state_ = state;
    const int n = selectedCountFor(state_.chapters, state_.chosen);
    selected_->setText(QStringLiteral("%1 subtopic%2 selected").arg(n).arg(n == 1 ? "" : "s"));
    selected_->setVisible(n > 0);
    // Must come before the ticks and the animation: it may replace the rows, and animateBody
    // measures the finished content.
    rebuildBody();
    // Kept rows fade to their new state here, while rows just built for chosen chapters already
    // match and return early.
    for (BuilderChapterRow* row : rows_) row->setChosen(state_.chosen.contains(row->property("chapterId").toString()));
    if (!built_) {
        // The first state is shown as it is, without animating.
        built_ = true;
        angle_ = state_.expanded ? 180 : 0;
        chevron_->setAngle(angle_);
        body_->setVisible(state_.expanded);
        body_->setMaximumHeight(state_.expanded ? QWIDGETSIZE_MAX : 0);
        return;
    }
    if (wasOpen != state_.expanded) {
        turn_->stop();
        // angle_ holds the last angle drawn, so a fold reversed at 70 degrees turns on from 70.
        turn_->setStartValue(angle_);
        turn_->setEndValue(state_.expanded ? 180.0 : 0.0);
        turn_->start();
        animateBody(state_.expanded);
    }
}

// Rows are made again only when what the body shows changed (loading, the chapter list); a
// chosen chapter only changes its row's check box.
void BuilderSubjectCard::rebuildBody() {
    // The shape is a text of what the body shows: "loading", or the JSON of the chapters joined
    // together. A change in any field toJson writes, such as a name or a question count, therefore
    // rebuilds the rows.
    QString shape = state_.loading ? QStringLiteral("loading") : QString();
    if (!state_.loading)
        for (const auto& c : state_.chapters.value_or(QList<CustomTestSubByCategoryModel>())) shape += QString::fromStdString(c.toJson().dump());
    // An empty or absent list also gives an empty shape, so the layout is checked too; otherwise
    // the first call could return before the divider and the notice exist.
    if (shape == bodyShape_ && !bodyColumn_->isEmpty()) return;
    bodyShape_ = shape;
    // rows_ holds plain pointers to widgets in this layout, so it is emptied together with it and
    // setState does not reach a removed row.
    rows_.clear();
    clearLayout(bodyColumn_);
    auto* divider = new QWidget(body_);
    divider->setFixedHeight(1);
    // A plain QWidget paints its palette's Window colour only with this on; without it the divider
    // line would not show.
    divider->setAutoFillBackground(true);
    QPalette pal = divider->palette();
    pal.setColor(QPalette::Window, AppTokens::border(this));
    divider->setPalette(pal);
    bodyColumn_->addWidget(divider);
    if (state_.loading) {
        bodyColumn_->addWidget(new KitSpinner(18, 2, &AppTokens::accent, body_), 0, Qt::AlignHCenter);
        return;
    }
    const QList<CustomTestSubByCategoryModel> chapters = state_.chapters.value_or(QList<CustomTestSubByCategoryModel>());
    if (chapters.isEmpty()) {
        bodyColumn_->addWidget(styledText(QStringLiteral("No chapters yet for this subject."), &AppTokens::caption, body_, 0,
                                          &AppTokens::muted));
        return;
    }
    for (const auto& c : chapters) {
        const QString id = c.sId.value_or(QString());
        // The callback keeps its own copy of the chapter, as the local list is gone by the time of
        // a tap. A chapter without an id starts unticked.
        auto* row = new BuilderChapterRow(c, !id.isEmpty() && state_.chosen.contains(id), [this, c] {
            if (onChapter_) onChapter_(c);
        }, body_);
        row->setProperty("chapterId", id);
        bodyColumn_->addWidget(row);
        rows_ << row;
    }
    // While grow_ runs the limit belongs to it, and lifting it here would make the body jump to
    // full height. A closed body keeps its limit.
    if (state_.expanded && grow_->state() != QAbstractAnimation::Running) body_->setMaximumHeight(QWIDGETSIZE_MAX);
}

void BuilderSubjectCard::animateBody(bool open) {
    // Read before show(), which would make a closed body look as if it had been open.
    const bool shown = body_->isVisible();
    grow_->stop();
    body_->show();
    // The smaller of the two is the height on screen. An open body 180 high with no limit starts
    // closing at 180; one caught halfway at 90 goes on from 90.
    const int from = shown ? qMin(body_->height(), body_->maximumHeight()) : 0;
    grow_->setStartValue(from);
    // The target is the height the content asks for now, and at least 1 when opening.
    grow_->setEndValue(open ? qMax(body_->sizeHint().height(), 1) : 0);
    body_->setMaximumHeight(from);
    grow_->start();
}

// The card box: surface with the border, radius 16.
void BuilderSubjectCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(AppTokens::border(this), 1));
    p.setBrush(AppTokens::surface(this));
    // Inset by half the 1 pixel pen, so the border is not cut off at the widget's edge.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
}
