/*
 * Turns the facts about a question into a row of coloured chips. chips() settles which chips there
 * are, their order and their kind, and the constructor then asks fillOf() and textOf() for the
 * colours of each kind. Tags pass through a small table that gives the known ones a rank, a label
 * and colours of their own. The finished strip either wraps its chips over several lines or keeps
 * them on one line that is dragged sideways.
 */
#include "app/widgets/insight_cards/question_metadata_strip.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QScroller>
#include <QVBoxLayout>
#include <algorithm>

#include "app/helpers/app_tokens.h"
#include "app/widgets/insight_cards/insight_chip.h"
#include "app/widgets/insight_cards/insight_flow_layout.h"

namespace {
namespace question_metadata_strip_detail {

using Kind = QuestionMetadataStrip::ChipEmphasis;

// One row of the tag table: the tag as the data spells it, its place among the tags (lower comes
// first), its UTF-8 label and the kind that picks its colours.
struct KnownTag {
    const char* tag;
    int rank;
    const char* label;
    Kind kind;
};

// A new rank must stay below 9, the rank that rankOf() gives to unknown tags, or the tag will not
// sort ahead of them.
constexpr KnownTag kKnownTags[] = {
    {"high_yield", 0, "🔥 High Yield", Kind::tagHighYield},
    {"exam_repeated", 1, "🎯 Exam Repeated", Kind::tagExamRepeated},
    {"clinical", 2, "🩺 Clinical", Kind::tagClinical},
    {"image_based", 3, "🖼 Image-based", Kind::tagImage},
};

// The match is exact, so "Clinical" or a tag with a space around it counts as unknown. The result
// points into the constant table and stays valid for the life of the program; it is null for an
// unknown tag.
const KnownTag* known(const QString& tag) {
    for (const KnownTag& k : kKnownTags)
        if (tag == QLatin1String(k.tag)) return &k;
    return nullptr;
}

int rankOf(const QString& tag) {
    const KnownTag* k = known(tag);
    return k ? k->rank : 9;
}

// An absent text and one of spaces only are treated alike and give no chip; any other is shown
// without its outer spaces.
void addText(QList<QuestionMetadataStrip::Chip>& out, const std::optional<QString>& text, Kind kind) {
    const QString trimmed = text.value_or(QString()).trimmed();
    if (!trimmed.isEmpty()) out.append({trimmed, kind});
}

}  // namespace question_metadata_strip_detail
}  // namespace

QString QuestionMetadataStrip::tagDisplayLabel(const QString& tag) {
    // The labels hold emoji, so they must be read as UTF-8; Latin-1, which is enough for the tag
    // names, would garble them.
    if (const auto* k = question_metadata_strip_detail::known(tag)) return QString::fromUtf8(k->label);
    QStringList pieces = tag.split(QLatin1Char('_'));
    // Only the first letter of each piece changes and the rest keeps its case. Two underscores in
    // a row give an empty piece, which has no first character to read, hence the test; "a__b"
    // becomes "A  B" with both spaces.
    for (QString& piece : pieces)
        if (!piece.isEmpty()) piece[0] = piece[0].toUpper();
    return pieces.join(QLatin1Char(' '));
}

QList<QuestionMetadataStrip::Chip> QuestionMetadataStrip::chips(const Inputs& in) {
    using namespace question_metadata_strip_detail;
    QList<Chip> out;
    addText(out, in.displayId, Kind::id);
    addText(out, in.topicName, Kind::topic);
    addText(out, in.subtopicName, Kind::subtopic);
    addText(out, in.source, Kind::source);
    addText(out, in.difficulty, Kind::difficulty);
    // The type is shown as the record carries it ("single_correct"), like the other texts.
    addText(out, in.questionType, Kind::tagOther);
    // Zero and negative values are dropped like absent ones. The id kind is borrowed here for its
    // quiet colours; 90 seconds reads "90s".
    if (in.estimatedSeconds && *in.estimatedSeconds > 0) out.append({QString::number(*in.estimatedSeconds) + QLatin1Char('s'), Kind::id});
    if (in.wordCount && *in.wordCount > 0) out.append({QStringLiteral("%1 words").arg(*in.wordCount), Kind::id});
    if (in.imageBased) out.append({QStringLiteral("🖼 Image"), Kind::tagImage});
    QStringList tags;
    for (const QString& t : in.tags)
        if (!t.trimmed().isEmpty()) tags.append(t);
    // The sort must be stable because all unknown tags share rank 9 and should keep the order they
    // came in: "beta", "clinical", "alpha", "high_yield" becomes "high_yield", "clinical", "beta",
    // "alpha".
    std::stable_sort(tags.begin(), tags.end(), [](const QString& a, const QString& b) { return rankOf(a) < rankOf(b); });
    for (const QString& t : tags) {
        const KnownTag* k = known(t);
        out.append({tagDisplayLabel(t), k ? k->kind : Kind::tagOther});
    }
    return out;
}

// The switch has no default, so a compiler that checks enum switches can point out a kind added
// later. Such a kind, like tagOther, would get the neutral colours after the switch.
ColorRole QuestionMetadataStrip::fillOf(ChipEmphasis kind) {
    switch (kind) {
    case ChipEmphasis::id: return [](const QObject* c) { return AppTokens::surface(c); };
    case ChipEmphasis::topic: return [](const QObject* c) { return AppTokens::accentSoft(c); };
    case ChipEmphasis::subtopic: return [](const QObject* c) { return AppTokens::successSoft(c); };
    case ChipEmphasis::source: return [](const QObject* c) { return AppTokens::warningSoft(c); };
    case ChipEmphasis::difficulty: return [](const QObject* c) { return AppTokens::dangerSoft(c); };
    // The tag colours are the editors' and stay the same in both themes.
    case ChipEmphasis::tagHighYield: return kit_color::fixed(QColor(0xFF, 0xE0, 0xB2));
    case ChipEmphasis::tagExamRepeated: return kit_color::fixed(QColor(0xE1, 0xBE, 0xE7));
    case ChipEmphasis::tagClinical: return kit_color::fixed(QColor(0xB2, 0xDF, 0xDB));
    case ChipEmphasis::tagImage: return kit_color::fixed(QColor(0xCF, 0xD8, 0xDC));
    case ChipEmphasis::tagOther: break;
    }
    return [](const QObject* c) { return AppTokens::surface2(c); };
}

ColorRole QuestionMetadataStrip::textOf(ChipEmphasis kind) {
    switch (kind) {
    case ChipEmphasis::id: return [](const QObject* c) { return AppTokens::muted(c); };
    case ChipEmphasis::topic: return [](const QObject* c) { return AppTokens::accent(c); };
    case ChipEmphasis::subtopic: return [](const QObject* c) { return AppTokens::success(c); };
    case ChipEmphasis::source: return [](const QObject* c) { return AppTokens::warning(c); };
    case ChipEmphasis::difficulty: return [](const QObject* c) { return AppTokens::danger(c); };
    // These dark text colours are fixed because the light fills in fillOf() are fixed too; a text
    // colour that followed the theme could become unreadable on them. Change the two together.
    case ChipEmphasis::tagHighYield: return kit_color::fixed(QColor(0x8B, 0x4A, 0x00));
    case ChipEmphasis::tagExamRepeated: return kit_color::fixed(QColor(0x6A, 0x1B, 0x9A));
    case ChipEmphasis::tagClinical: return kit_color::fixed(QColor(0x00, 0x4D, 0x40));
    case ChipEmphasis::tagImage: return kit_color::fixed(QColor(0x26, 0x32, 0x38));
    case ChipEmphasis::tagOther: break;
    }
    return [](const QObject* c) { return AppTokens::ink2(c); };
}

// The chips are worked out once and handed to the constructor, which therefore has at least one to
// show.
QuestionMetadataStrip* QuestionMetadataStrip::make(const Inputs& inputs, QWidget* parent) {
    const QList<Chip> list = chips(inputs);
    if (list.isEmpty()) return nullptr;
    return new QuestionMetadataStrip(list, inputs.singleLine, parent);
}

QuestionMetadataStrip::QuestionMetadataStrip(const QList<Chip>& chips, bool singleLine, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("QuestionMetadataStrip"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(16, 4, 16, 4);
    // The holder starts without a parent and gets one at the end, from the outer layout or from
    // the scroll area. Both ways out of the constructor must hand it over, or it would leak.
    auto* holder = new QWidget;
    holder->setObjectName(QStringLiteral("MetadataChips"));
    QLayout* layout = nullptr;
    if (singleLine) {
        auto* row = new QHBoxLayout(holder);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(6);
        layout = row;
    } else {
        layout = new InsightFlowLayout(6, 6, holder);
    }
    QStringList names;
    for (const Chip& chip : chips) {
        layout->addWidget(new InsightChip(chip.text, {fillOf(chip.kind), textOf(chip.kind), nullptr, 11, 600, 6, 7, 3}, holder));
        names << chip.text;
    }
    setAccessibleName(names.join(QStringLiteral(", ")));
    if (!singleLine) {
        outer->addWidget(holder);
        return;
    }
    // The cast holds because the wrapping case has already returned, so the layout is the row made
    // above. The stretch takes up spare width and keeps the chips together at the left.
    static_cast<QHBoxLayout*>(layout)->addStretch(1);
    // One line that scrolls sideways when the chips do not fit.
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("MetadataScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    // The holder widens to fill the viewport, but it does not shrink below what its chips need,
    // and that excess is what can be scrolled.
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    holder->setAutoFillBackground(false);
    scroll->setWidget(holder);
    // The height is read from the holder, so this must come after all the chips are in. No room is
    // needed for a scroll bar, as both are switched off.
    scroll->setFixedHeight(holder->sizeHint().height());
    // With the bars hidden, this is what lets the user drag the line, by holding the left mouse
    // button.
    QScroller::grabGesture(scroll->viewport(), QScroller::LeftMouseButtonGesture);
    outer->addWidget(scroll);
}
