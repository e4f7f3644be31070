/*
 * Builds one framed row for each option of a question and marks at most one of them as the wrong
 * answer that drew many students. The card works out that index and whether the question was
 * answered, and hands both to the rows, which choose their wording from them. Layouts place the
 * texts and icons as child widgets, while frames, letter badges and share bars are painted by the
 * parent underneath, at positions that must agree with those layouts. The content is fixed at
 * construction, so another question needs a new card.
 */
#include "app/modules/solutions/view/options_card.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "app/helpers/app_tokens.h"
#include "app/modules/solutions/store/review_card_rules.h"
#include "app/modules/solutions/view/review_tone_colors.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/smart_content/smart_content.h"
#include "app/widgets/smart_content/smart_image.h"

namespace {
namespace options_card_detail {

using review_card_rules::Tone;

// A colour at `opacity` painted over an opaque one.
QColor laidOver(const QColor& top, double opacity, const QColor& under) {
    // Mixes each channel and returns an opaque colour. For example, 200 at 0.12 over 40 gives 24 +
    // 35.2 = 59.2, rounded to 59.
    auto mix = [&](double a, double b) { return int(std::lround(a * opacity + b * (1 - opacity))); };
    return QColor(mix(top.red(), under.red()), mix(top.green(), under.green()), mix(top.blue(), under.blue()));
}

// Returns a function that captures its settings by value, because it is called after this one has
// returned. The tone is turned into a colour only then, from the widget passed in.
KitText::StyleFor textStyle(int weight, double size, Tone tone, double letterSpacing = 0) {
    return [=](const QObject* c) {
        TextStyle s = AppTokens::base(c, weight, size, review_tone_colors::strong(c, tone), 1.4);
        s.font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
        return s;
    };
}

QWidget* iconLine(const QString& icon, const QString& text, Tone tone, double size, QWidget* parent) {
    auto* line = new QWidget(parent);
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    // Aligned to the top so that the icon stays level with the start of the text if the label
    // grows taller.
    row->addWidget(new KitIconView(icon, 12, review_tone_colors::strongToken(tone), line), 0, Qt::AlignTop);
    auto* label = new KitText(text, textStyle(700, size, tone, 0.2), line);
    row->addWidget(label, 1);
    return line;
}

// The share of students who chose an option: a thin track filled to the share, the percentage
// beside it, and under it the sentence that reads the student's choice against the share.
class DistributionBar : public QWidget {
public:
    // The share is held between 0 and 100 so that the fill cannot leave its track: 130 becomes
    // 100, and a missing share counts as 0. trapAnswered has three states: empty adds no warning,
    // while true and false each select a wording.
    DistributionBar(const SolutionOption& option, std::optional<bool> trapAnswered, QWidget* parent)
        : QWidget(parent), share_(std::clamp(option.percentage.value_or(0), 0.0, 100.0)) {
        // Correctness is tested first, so a correct option that the student chose takes the
        // success tone; danger is left for a wrong choice.
        tone_ = option.isCorrect ? Tone::success : option.isSelected ? Tone::danger : Tone::muted;
        auto* col = new QVBoxLayout(this);
        col->setContentsMargins(0, 0, 0, 0);
        col->setSpacing(4);
        auto* track = new QWidget(this);
        track->setFixedHeight(16);
        auto* trackRow = new QHBoxLayout(track);
        trackRow->setContentsMargins(0, 0, 0, 0);
        // The stretch keeps the left part of this row empty, because paintEvent() draws the bar
        // there, behind the child widgets.
        trackRow->addStretch(1);
        percent_ = new KitText(review_card_rules::sharePercent(share_) + QStringLiteral("%"), textStyle(800, 11, tone_), track);
        percent_->setFixedWidth(40);
        percent_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        trackRow->addWidget(percent_);
        col->addWidget(track);
        if (const auto caption = review_card_rules::distributionCaption(option))
            col->addWidget(iconLine(caption->icon, caption->text, caption->tone, 10.5, this));
        if (trapAnswered) col->addWidget(iconLine(QStringLiteral("warning_amber"), review_card_rules::trapText(*trapAnswered), Tone::warning, 10.5, this));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor tone = review_tone_colors::strong(this, tone_);
        // These numbers follow the layout above: 5 centres a 6-pixel bar in the 16-pixel row, and
        // 48 leaves room for the 40-pixel percentage and a gap of 8. At a width of 300 the track
        // is 252 long. Change them together with the layout.
        const QRectF track(0, 5, std::max(0, width() - 48), 6);
        p.setPen(Qt::NoPen);
        p.setBrush(kit_color::at(tone, 0.15));
        p.drawRoundedRect(track, 3, 3);
        QRectF fill = track;
        // A share of 25 on a track of 252 fills 63 pixels; a share of 0 has no width and is not
        // drawn below.
        fill.setWidth(track.width() * share_ / 100.0);
        p.setBrush(tone);
        if (fill.width() > 0) p.drawRoundedRect(fill, 3, 3);
    }

private:
    double share_;
    Tone tone_;
    KitText* percent_ = nullptr;
};

// One option: a framed row with its letter badge, text, the tick or cross of the correct answer
// or the student's choice, its image, the AI's verdict and the share bar.
class OptionRow : public QWidget {
public:
    OptionRow(const SolutionOption& option, bool dominantWrong, bool answered, ContentEnv env, QWidget* parent)
        : QWidget(parent), correct_(option.isCorrect), chosen_(option.isSelected) {
        auto* col = new QVBoxLayout(this);
        col->setContentsMargins(0, 0, 0, 0);
        col->setSpacing(0);
        auto* content = new QWidget(this);
        auto* contentCol = new QVBoxLayout(content);
        contentCol->setContentsMargins(12, 10, 12, 10);
        contentCol->setSpacing(6);
        auto* top = new QHBoxLayout;
        top->setSpacing(10);
        auto* badge = new QWidget(content);
        badge->setFixedSize(22, 22);
        // An empty widget that only reserves 22 by 22 pixels in the layout; paintEvent() reads its
        // position and draws the coloured square and the letter there.
        badge_ = badge;
        top->addWidget(badge, 0, Qt::AlignTop);
        SmartContent::Props props;
        props.text = option.text;
        props.fontSize = 15;
        props.primaryInk = true;
        top->addWidget(new SmartContent(props, env, content), 1);
        // A correct option gets the tick whether or not it was chosen; the cross appears only on a
        // wrong choice.
        if (correct_ || chosen_) {
            auto* mark = new KitIconView(correct_ ? QStringLiteral("check_circle") : QStringLiteral("cancel"), 18,
                                         correct_ ? &AppTokens::success : &AppTokens::danger, content);
            top->addWidget(mark, 0, Qt::AlignTop);
        }
        contentCol->addLayout(top);
        if (option.image) contentCol->addWidget(new SmartImage(*option.image, 280, QStringLiteral("Option %1 image").arg(option.key), env, content));
        // A verdict made only of spaces is treated like a missing one, so no empty box appears.
        if (const QString verdict = option.verdict.value_or(QString()).trimmed(); !verdict.isEmpty()) {
            auto* note = new RoundedBox(&AppTokens::surface2, [](const QObject*) { return QColor(Qt::transparent); }, 6, content);
            auto* noteRow = new QHBoxLayout(note);
            noteRow->setContentsMargins(8, 4, 8, 4);
            noteRow->setSpacing(6);
            noteRow->addWidget(new KitIconView(QStringLiteral("lightbulb"), 12, &AppTokens::muted, note), 0, Qt::AlignTop);
            noteRow->addWidget(new KitText(verdict, [](const QObject* c) { return AppTokens::base(c, 600, 11, AppTokens::ink2(c), 1.4); }, note), 1);
            contentCol->addWidget(note);
        }
        col->addWidget(content);
        if (option.percentage) {
            auto* barWrap = new QWidget(this);
            auto* barCol = new QVBoxLayout(barWrap);
            barCol->setContentsMargins(12, 0, 12, 8);
            // The optional separates "no warning" from "warning for an unanswered question": a
            // trap row with answered false gives an optional that holds false, not an empty one.
            // The row the student chose gets no warning, even if it is the trap.
            const std::optional<bool> trap = dominantWrong && !chosen_ ? std::optional<bool>(answered) : std::nullopt;
            barCol->addWidget(new DistributionBar(option, trap, barWrap));
            col->addWidget(barWrap);
        } else if (dominantWrong && !chosen_) {
            // Without a share there is no bar to carry the warning, so it gets a line of its own
            // with the same side margins.
            auto* trapWrap = new QWidget(this);
            auto* trapCol = new QVBoxLayout(trapWrap);
            trapCol->setContentsMargins(12, 0, 12, 8);
            trapCol->addWidget(iconLine(QStringLiteral("warning_amber"), review_card_rules::trapText(answered), Tone::warning, 10.5, trapWrap));
            col->addWidget(trapWrap);
        }
        letter_ = option.key;
        // Badge, colours, tick and cross are visual only, so the name repeats their meaning in
        // words. arg() with two strings fills both places in one pass, so a "%2" inside the key is
        // not taken for a placeholder.
        QString name = QStringLiteral("Option %1: %2").arg(option.key, option.text);
        if (correct_) name += QStringLiteral(", correct answer");
        if (chosen_) name += correct_ ? QStringLiteral(", your answer") : QStringLiteral(", your answer, wrong");
        if (option.percentage) name += QStringLiteral(", chosen by %1%").arg(review_card_rules::sharePercent(*option.percentage));
        setAccessibleName(name);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor success = AppTokens::success(this), danger = AppTokens::danger(this);
        QColor fill = AppTokens::surface(this);
        // Correct comes before chosen here and in the edge and badge colours below, so a correct
        // choice looks the same as any correct option. In the dark theme a wrong choice gets 12
        // percent of the danger colour mixed into the surface.
        if (correct_) fill = AppTokens::successSoft(this);
        else if (chosen_) fill = AppTokens::isDark(this) ? laidOver(danger, 0.12, AppTokens::surface(this))
                                                         : AppTokens::dangerSoft(this);
        const QColor edge = correct_ ? success : chosen_ ? danger : AppTokens::border(this);
        // The inset is half of the 1.2 pen, which keeps the whole stroke inside the widget.
        const QRectF box = QRectF(rect()).adjusted(0.6, 0.6, -0.6, -0.6);
        p.setPen(QPen(edge, 1.2));
        p.setBrush(fill);
        p.drawRoundedRect(box, 12, 12);
        if (correct_ || chosen_) {  // the 4-pixel stripe along the left edge
            QPainterPath clip;
            clip.addRoundedRect(box, 12, 12);
            // Without this clip the square corners of the stripe would stick out past the rounded
            // frame.
            p.setClipPath(clip);
            p.fillRect(QRectF(box.left(), box.top(), 4, box.height()), edge);
            p.setClipping(false);
        }
        // The badge's geometry is relative to the content widget, so that widget's position is
        // added to reach the row's coordinates. This works while the content is a direct child of
        // the row; another level in between would need its offset too.
        const QRectF badge = QRectF(badge_->geometry()).translated(badge_->parentWidget()->pos());
        p.setPen(Qt::NoPen);
        p.setBrush(correct_ ? success : chosen_ ? danger : AppTokens::surface2(this));
        p.drawRoundedRect(badge, 6, 6);
        QFont f = AppTokens::base(this, 800, 11).font;
        p.setFont(f);
        p.setPen(correct_ || chosen_ ? QColor(Qt::white) : AppTokens::muted(this));
        p.drawText(badge, Qt::AlignCenter, letter_);
    }

private:
    bool correct_, chosen_;
    QString letter_;
    QWidget* badge_ = nullptr;
};

}  // namespace options_card_detail
}  // namespace

using namespace options_card_detail;

OptionsCard::OptionsCard(const SolutionQuestion& question, double trapThreshold, ContentEnv env, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("OptionsCard"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(8);
    // Empty when no option counts as a trap. Comparing an empty optional with an index gives
    // false, so then no row is singled out.
    const std::optional<int> trap = review_card_rules::dominantWrong(question.options, trapThreshold);
    // Belongs to the question, not to an option, so each row receives the same value.
    const bool answered = question.selectedOption.has_value();
    for (int i = 0; i < question.options.size(); ++i) {
        auto* row = new OptionRow(question.options[i], trap == i, answered, env, this);
        // The list holds plain pointers in option order; the card owns the rows as their parent.
        rows_ << row;
        col->addWidget(row);
    }
}
