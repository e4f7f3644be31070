/*
 * Builds one editable candidate card and keeps its tick box, its look and its signals in step. The
 * tick box itself holds the selected state, while the chosen type is kept in type_ and mirrored on
 * the chips. Edits go out as signals; the row never writes back to the draft it was built from.
 * The constructor creates the children first and applies the draft's selection and type last,
 * because those setters reach into the tick box, the fade effect and the chips.
 */
#include "app/modules/recall/view/extract_candidate_row.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/modules/recall/view/recall_parts.h"
#include "app/widgets/chip_flow_layout.h"
#include "app/widgets/query_controls.h"
#include "app/widgets/report_cards/choice_chip.h"
#include "app/widgets/sheet_parts.h"

namespace {
constexpr double kCandidateRadius = 14;

// "clinical_pearl" reads "clinical pearl" on its chip; the chip's key keeps the underscore.
QString typeLabel(QString type) { return type.replace(QLatin1Char('_'), QLatin1Char(' ')); }
}  // namespace

const QStringList& ExtractCandidateRow::types() {
    static const QStringList all{QStringLiteral("classic"), QStringLiteral("one_liner"), QStringLiteral("clinical_pearl"), QStringLiteral("mnemonic")};
    return all;
}

ExtractCandidateRow::ExtractCandidateRow(const Draft& draft, QWidget* parent) : QWidget(parent), type_(draft.type) {
    setObjectName(QStringLiteral("extractCandidate"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(12, 10, 12, 12);
    col->setSpacing(6);
    col->addWidget(firstLine());
    col->addWidget(recall_parts::overline(QStringLiteral("Front").toUpper(), this));
    front_ = new sheet_parts::NoteField(QString(), 1, 3, this);
    front_->setObjectName(QStringLiteral("extractFront"));
    front_->setText(draft.front);
    front_->editor()->setAccessibleName(QStringLiteral("Front"));
    col->addWidget(front_);
    col->addWidget(recall_parts::overline(QStringLiteral("Back").toUpper(), this));
    back_ = new sheet_parts::NoteField(QString(), 1, 5, this);
    back_->setObjectName(QStringLiteral("extractBack"));
    back_->setText(draft.back);
    back_->editor()->setAccessibleName(QStringLiteral("Back"));
    col->addWidget(back_);
    if (!draft.tags.isEmpty()) col->addWidget(tagRow(draft.tags));
    // Connected after the fields are filled, so the draft's own text does not come back as an
    // edit.
    connect(front_->editor(), &QPlainTextEdit::textChanged, this, [this] { emit frontEdited(front_->text()); });
    connect(back_->editor(), &QPlainTextEdit::textChanged, this, [this] { emit backEdited(back_->text()); });
    // Must exist before setSelected runs, which sets its opacity without a null check.
    fade_ = new QGraphicsOpacityEffect(this);
    setGraphicsEffect(fade_);
    setSelected(draft.selected);
    setType(draft.type);
}

QWidget* ExtractCandidateRow::firstLine() {
    auto* line = new QWidget(this);
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    tick_ = new query_controls::FlagCheck(QString(), line);
    tick_->setObjectName(QStringLiteral("extractTick"));
    tick_->setAccessibleName(QStringLiteral("Keep this card"));
    tick_->setFixedWidth(36);
    connect(tick_, &QAbstractButton::toggled, this, [this](bool on) {
        setSelected(on);
        emit toggled(on);
    });
    row->addWidget(tick_);
    auto* chips = new QWidget(line);
    auto* flow = new ChipFlowLayout(chips, 6);
    for (const QString& type : types()) {
        auto* chip = new ChoiceChip(ChoiceChip::Kind::filter, typeLabel(type), type, chips);
        chip->setObjectName(QStringLiteral("extractType_") + type);
        // The screen sets the draft's type on every chip press, the chip already chosen too.
        chip->setRepicks(true);
        // The type is stored before the signal goes out, so a listener that reads type() sees the
        // new one.
        connect(chip, &ChoiceChip::picked, this, [this](const QString& key) {
            setType(key);
            emit typePicked(key);
        });
        flow->addWidget(chip);
        chips_.append(chip);
    }
    row->addWidget(chips, 1);
    return line;
}

QWidget* ExtractCandidateRow::tagRow(const QStringList& tags) {
    auto* holder = new QWidget(this);
    auto* flow = new ChipFlowLayout(holder, 6);
    for (const QString& tag : tags) flow->addWidget(recall_parts::pill(QStringLiteral("sell"), tag, holder, QStringLiteral("extractTag")));
    return holder;
}

bool ExtractCandidateRow::selected() const { return tick_->isChecked(); }

void ExtractCandidateRow::setSelected(bool selected) {
    // setChecked emits the tick box's toggled, whose handler calls this method again; by then the
    // two states agree and the comparison stops the loop. A change made from code therefore emits
    // the row's toggled signal too.
    if (tick_->isChecked() != selected) tick_->setChecked(selected);
    fade_->setOpacity(selected ? 1.0 : 0.5);
    update();
}

void ExtractCandidateRow::setType(const QString& type) {
    type_ = type;
    // A type outside types() leaves every chip unselected, though type() still returns it.
    for (ChoiceChip* chip : chips_) chip->setSelected(chip->key() == type);
}

void ExtractCandidateRow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor border = selected() ? kit_color::at(AppTokens::accent(this), 0.35) : AppTokens::border(this);
    p.setPen(QPen(border, 1));
    p.setBrush(AppTokens::surface(this));
    // The half-pixel inset keeps the 1-pixel border inside the widget: a row 100 wide is outlined
    // from 0.5 to 99.5.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kCandidateRadius, kCandidateRadius);
}
