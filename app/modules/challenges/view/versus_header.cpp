/*
 * Shows a race between the student and a ghost as two labelled bars under a line with the question
 * number, the standing and the seconds left. VersusHeader::update is the one entry for new
 * numbers: it stores the tone and the low-time flag, writes the texts and passes a clamped share
 * to both bars. The colours are not pushed to the labels; their style functions look up the stored
 * state when they are asked, so a change of state has to be followed by a repaint. VersusBar hands
 * its fraction on to an inner track widget that does the drawing.
 */
#include "app/modules/challenges/view/versus_header.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>

#include "app/helpers/app_tokens.h"
#include "app/modules/challenges/store/challenge_header_texts.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/rounded_box.h"

namespace {
namespace versus_header_detail {

constexpr int kLabelSlot = 78;
// The seconds' red when the question is nearly out of time (the same in both themes).
const QColor kLowSeconds(0xFFF44336);

// Used for both the filled part of the bar and the count beside it, so the two keep the same
// colour.
QColor racerColour(VersusBar::Racer racer, const QObject* c) { return racer == VersusBar::Racer::you ? AppTokens::accent(c) : AppTokens::muted(c); }

// A pill around one text: fill and outline by role, the text's colour by its own style.
RoundedBox* pill(KitText* text, ColorRole fill, ColorRole outline, QWidget* parent) {
    // The box draws the fill and outline and the layout gives the text its margins. The text is
    // created under another parent and ends up as a child of the box, so it is deleted with it.
    auto* box = new RoundedBox(std::move(fill), std::move(outline), 12, parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(10, 3, 10, 3);
    row->addWidget(text);
    text->setParent(box);
    return box;
}

}  // namespace versus_header_detail
}  // namespace

// [================------]  an 8-unit fully rounded bar on a border-coloured track.
class VersusBar::Track : public QWidget {
public:
    Track(Racer racer, QWidget* parent) : QWidget(parent), racer_(racer) {
        setFixedHeight(8);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    // Stores the value as given. The upper limit comes from VersusHeader::share; a caller passing
    // more than 1 would get a fill wider than the track, cut at the widget's edge.
    void setFraction(double f) {
        fraction_ = f;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        const QRectF box(rect());
        p.setBrush(AppTokens::border(this));
        p.drawRoundedRect(box, 4, 4);
        // Leave before the minimum width below applies, or a racer with no correct answer would
        // still show a dot.
        if (fraction_ <= 0) return;
        p.setBrush(versus_header_detail::racerColour(racer_, this));
        // The fill is at least as wide as it is high, so its round ends stay whole: 1 of 20 on a
        // 100-wide track would be 5 wide and is drawn 8 wide.
        p.drawRoundedRect(QRectF(0, 0, std::max(box.height(), box.width() * fraction_), box.height()), 4, 4);
    }

private:
    Racer racer_;
    double fraction_ = 0;
};

VersusBar::VersusBar(Racer racer, QWidget* parent) : QWidget(parent), racer_(racer) {
    using namespace versus_header_detail;
    setObjectName(racer == Racer::you ? QStringLiteral("versusYou") : QStringLiteral("versusGhost"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(new KitText(racer == Racer::you ? QStringLiteral("🧑") : QStringLiteral("👻"), &AppTokens::body, this));
    label_ = new KitText(QString(), [](const QObject* c) { return AppTokens::base(c, 600, 13, AppTokens::ink(c)); }, this);
    label_->setSingleLine();
    label_->setFixedWidth(kLabelSlot);
    row->addWidget(label_);
    track_ = new Track(racer, this);
    // The track is the one stretching item, so it takes the width that the emoji, the label slot
    // and the count leave.
    row->addWidget(track_, 1);
    // The racer is captured by value because the style function outlives this constructor's
    // parameter.
    count_ = new KitText(QString(), [racer](const QObject* c) {
        TextStyle s = AppTokens::numeric(c, 13);
        s.font.setWeight(QFont::Bold);
        s.color = racerColour(racer, c);
        return s;
    }, this);
    count_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Reserved room keeps the bar's right end still while the count gains digits, as from 9 to 10,
    // for as long as the text fits in 24.
    count_->setMinimumWidth(24);
    row->addWidget(count_);
}

// The fraction is kept twice, here for fraction() and in the track for painting, so it should
// change through this method only. The accessible name carries the count, since the bar itself has
// no text.
void VersusBar::set(const QString& label, double fraction, qint64 count) {
    fraction_ = fraction;
    label_->setText(label);
    count_->setText(QString::number(count));
    track_->setFraction(fraction);
    setAccessibleName(label + QStringLiteral(": ") + QString::number(count));
}

QString VersusBar::label() const { return label_->text(); }

// The difference is yours minus the ghost's: 7 against 5 gives 2, ahead; 5 against 7 gives -2,
// behind.
VersusHeader::Tone VersusHeader::toneOf(qint64 difference) { return difference == 0 ? Tone::tied : difference > 0 ? Tone::ahead : Tone::behind; }

// The early return avoids dividing by zero before the questions are known. 3 of 20 gives 0.15; a
// count above the total is held at 1.
double VersusHeader::share(qint64 correct, qint64 questionCount) {
    if (questionCount <= 0) return 0;
    return std::clamp(double(correct) / double(questionCount), 0.0, 1.0);
}

VersusHeader::VersusHeader(QWidget* parent) : QWidget(parent) {
    using namespace versus_header_detail;
    setObjectName(QStringLiteral("versusHeader"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(16, 10, 16, 12);
    col->setSpacing(8);
    auto* top = new QHBoxLayout;
    top->setSpacing(8);
    question_ = new KitText(QString(), [](const QObject* c) { return AppTokens::base(c, 700, 14, AppTokens::ink(c)); }, this);
    question_->setObjectName(QStringLiteral("versusQuestion"));
    top->addWidget(question_);
    top->addStretch(1);
    // Captures the header, not a tone, so one label can change colour between questions. The
    // pill's fill below reads the same field, which keeps text and background matched.
    standing_ = new KitText(QString(), [this](const QObject* c) {
        const QColor ink = tone_ == Tone::ahead ? AppTokens::success(c) : tone_ == Tone::behind ? AppTokens::danger(c) : AppTokens::ink(c);
        return AppTokens::base(c, 700, 12, ink);
    }, this);
    standing_->setObjectName(QStringLiteral("versusStanding"));
    top->addWidget(pill(standing_, [this](const QObject* c) {
        return tone_ == Tone::ahead ? AppTokens::successSoft(c) : tone_ == Tone::behind ? AppTokens::dangerSoft(c) : AppTokens::surface2(c);
    }, [](const QObject*) { return QColor(Qt::transparent); }, this));
    seconds_ = new KitText(QString(), [this](const QObject* c) {
        TextStyle s = AppTokens::numeric(c, 12);
        s.font.setWeight(QFont::Bold);
        s.color = low_ ? kLowSeconds : AppTokens::ink(c);
        return s;
    }, this);
    seconds_->setObjectName(QStringLiteral("versusSeconds"));
    top->addWidget(pill(seconds_, [](const QObject* c) { return AppTokens::surface2(c); }, [](const QObject* c) { return AppTokens::border(c); }, this));
    col->addLayout(top);
    you_ = new VersusBar(VersusBar::Racer::you, this);
    ghost_ = new VersusBar(VersusBar::Racer::ghost, this);
    col->addWidget(you_);
    col->addWidget(ghost_);
}

void VersusHeader::update(qint64 yourCorrect, qint64 questionNumber, qint64 questionCount, qint64 ghostCorrect,
                          const std::optional<QString>& ghostName, qint64 secondsLeft) {
    // The tone and the standing text are taken from the same difference, so the colour and the
    // words agree.
    tone_ = toneOf(yourCorrect - ghostCorrect);
    low_ = secondsLow(secondsLeft);
    question_->setText(QStringLiteral("Q %1 / %2").arg(questionNumber).arg(questionCount));
    standing_->setText(challenge_header_texts::versusStanding(yourCorrect - ghostCorrect));
    seconds_->setText(QStringLiteral("%1s").arg(secondsLeft));
    // Their styles read the tone and the time at paint.
    standing_->update();
    seconds_->update();
    you_->set(QStringLiteral("You"), share(yourCorrect, questionCount), yourCorrect);
    // The fallback is for an absent name only; a name that is present but empty is shown empty.
    ghost_->set(ghostName.value_or(QStringLiteral("Best you")), share(ghostCorrect, questionCount), ghostCorrect);
    // The pill boxes are not kept in fields, yet the standing pill's fill follows the tone;
    // repainting the header repaints its children too. The class name is needed because the update
    // above hides QWidget's own.
    QWidget::update();
}
