/*
 * Builds the small panels of the quiz cards: recall times against the cohort, the trap warning,
 * the question badge and the counter row. Each is filled in its constructor from the values given
 * and has no setter here, so a change means building it again. Most texts are worded by
 * quiz_me_cards, while this code picks colours and layout. RecallTrack is the exception in
 * painting itself, from the same Recall that InstantRecallCard labels.
 */
#include "app/modules/error_book/view/quiz_me_cards_view.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "app/helpers/spacing.h"
#include "app/modules/error_book/view/error_book_parts.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/styled_text.h"

namespace {
using QuizCardTone = QColor (*)(const QObject*);

// The colour is looked up when the style is asked for, with the object it is asked for, and not
// when the label is built. Both captures are plain values, so the returned function depends on
// nothing that could go out of scope.
error_book_parts::StyleFor quizCardStyle(QuizCardTone tone, int weight) {
    return [tone, weight](const QObject* o) { return sheet_parts::weighted(AppTokens::caption(o), weight).withColor(tone(o)); };
}

QWidget* quizCardLabel(const QString& name, const QString& value, QuizCardTone tone, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    col->addWidget(new KitText(name, quizCardStyle(tone, 700), box), 0, Qt::AlignHCenter);
    // The value's object name is built from the visible label: "R1" gives "recallR1" and "You"
    // gives "recallYou". Rewording a label therefore changes the name the widget is found by.
    col->addWidget(namedText(value, quizCardStyle(tone, 400), box, QStringLiteral("recall") + name), 0, Qt::AlignHCenter);
    return box;
}
}  // namespace

InstantRecallCard::InstantRecallCard(quiz_me_cards::Recall recall, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("instantRecallCard"));
    // A correct answer colours the frame, icon and header in the success tone, any other in the
    // warning tone. The four labels below keep their own colours either way.
    const QuizCardTone tone = recall.correct ? &AppTokens::success : &AppTokens::warning;
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* box = new RoundedBox([tone](const QObject* o) { return kit_color::at(tone(o), 0.08); },
                               [tone](const QObject* o) { return kit_color::at(tone(o), 0.30); }, 12, this);
    outer->addWidget(box);
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(Space::s12, Space::s8, Space::s12, Space::s8);
    col->setSpacing(Space::s6);
    auto* header = new QHBoxLayout;
    header->addWidget(new KitIconView(QStringLiteral("bolt"), 16, tone, box));
    header->addWidget(new KitText(QStringLiteral("Instant recall"), quizCardStyle(tone, 700), box), 1);
    header->addWidget(namedText(quiz_me_cards::duration(recall.you), quizCardStyle(tone, 700), box, QStringLiteral("recallYouHeader")));
    col->addLayout(header);
    col->addWidget(new RecallTrack(recall, box));
    auto* labels = new QHBoxLayout;
    // The labels stand in a fixed order with equal stretches between them, so they do not sit
    // under their marks in the track. Colour makes the link: R1, You and Ideal use the tones of
    // their marks, and Avg has a label but no mark.
    labels->addWidget(quizCardLabel(QStringLiteral("R1"), quiz_me_cards::duration(recall.firstTry), &AppTokens::success, box));
    labels->addStretch(1);
    labels->addWidget(quizCardLabel(QStringLiteral("You"), quiz_me_cards::duration(recall.you), &AppTokens::accent, box));
    labels->addStretch(1);
    labels->addWidget(quizCardLabel(QStringLiteral("Avg"), quiz_me_cards::duration(recall.average), &AppTokens::ink2, box));
    labels->addStretch(1);
    labels->addWidget(quizCardLabel(QStringLiteral("Ideal"), quiz_me_cards::duration(recall.ideal), &AppTokens::warning, box));
    col->addLayout(labels);
    col->addWidget(namedText(recall.sentence(), &AppTokens::body, box, QStringLiteral("recallSentence")));
    // The footer is optional, and without one no label is added, so no gap is left under the
    // sentence.
    if (const std::optional<QString> footer = recall.footer())
        col->addWidget(namedText(*footer, error_book_parts::muted(&AppTokens::caption), box, QStringLiteral("recallFooter")));
}

RecallTrack::RecallTrack(quiz_me_cards::Recall recall, QWidget* parent) : QWidget(parent), recall_(recall) {
    setMinimumHeight(14);
    // The track is painted and has no text of its own, so this name is what a screen reader can
    // announce.
    setAccessibleName(QStringLiteral("Your time against the cohort's"));
}

// Sketch: a thin rounded rail across the width; R1 a narrow green block, Ideal a wider amber
// block, You a thin accent line, each at its time over the widest of the four.
void RecallTrack::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The rail is centred vertically: at a height of 14 it runs from 5 to 9, while the marks below
    // run from 1 to 13 and stand out on both sides.
    const QRectF rail(0, height() / 2.0 - 2, width(), 4);
    p.setPen(Qt::NoPen);
    p.setBrush(AppTokens::surface2(this));
    p.drawRoundedRect(rail, 2, 2);
    const auto mark = [&](qint64 seconds, double w, const QColor& color) {
        // A time of zero or less gets no mark; otherwise it would appear at the far left as if it
        // were a very fast answer.
        if (seconds <= 0) return;
        // Centres the mark on its time and keeps it inside the track. On a width of 200 a mark 10
        // wide at 0.5 starts at 95; at 1.0 it would start at 195 and is held at 190, and near 0 it
        // is held at 0.
        const double x = std::clamp(recall_.at(seconds) * width() - w / 2, 0.0, width() - w);
        p.setBrush(color);
        p.drawRoundedRect(QRectF(x, 1, w, height() - 2), 1.5, 1.5);
    };
    // Painted from the widest to the narrowest, so equal times stay visible: You (2) lies over R1
    // (5), which lies over Ideal (10). In another order the wide block would cover the thin ones.
    mark(recall_.ideal, 10, AppTokens::warning(this));
    mark(recall_.firstTry, 5, AppTokens::success(this));
    mark(recall_.you, 2, AppTokens::accent(this));
}

// The banner has one look, in the warning tone whatever the percentage, and both the trap line and
// the hint are always added. Whether there is a trap worth showing is for the caller to decide.
AiReadBanner::AiReadBanner(const QString& trapOption, qint64 percent, const QString& hint, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("aiReadBanner"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* box = new RoundedBox([](const QObject* o) { return kit_color::at(AppTokens::warning(o), 0.10); },
                               [](const QObject* o) { return kit_color::at(AppTokens::warning(o), 0.30); }, 12, this);
    outer->addWidget(box);
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(Space::s12, Space::s8, Space::s12, Space::s8);
    col->setSpacing(Space::s4);
    auto* header = new QHBoxLayout;
    header->addWidget(new KitIconView(QStringLiteral("warning_amber"), 16, &AppTokens::warning, box));
    header->addWidget(new KitText(QStringLiteral("AI read"), quizCardStyle(&AppTokens::warning, 700), box), 1);
    col->addLayout(header);
    col->addWidget(namedText(quiz_me_cards::trapLine(trapOption, percent), error_book_parts::bold(&AppTokens::body), box,
                             QStringLiteral("aiReadLine")));
    col->addWidget(namedText(hint, &AppTokens::body, box, QStringLiteral("aiReadHint")));
}

QuizIdBadge::QuizIdBadge(int position, int total, const QString& mcqDisplayId, const QString& topicName, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("quizIdBadge"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(Space::s8);
    auto* pill = new RoundedBox(&AppTokens::accentSoft, &AppTokens::accentSoft, 999, this);
    auto* inPill = new QHBoxLayout(pill);
    inPill->setContentsMargins(Space::s8, Space::s2, Space::s8, Space::s2);
    // position counts from zero, so 0 is shown as "Q1". total is handed to badgeLine() unchanged.
    inPill->addWidget(namedText(QStringLiteral("Q%1").arg(position + 1), quizCardStyle(&AppTokens::accent, 800), pill,
                                QStringLiteral("quizPosition")));
    row->addWidget(pill);
    KitText* line = namedText(quiz_me_cards::badgeLine(total, mcqDisplayId, topicName), quizCardStyle(&AppTokens::ink2, 600), this,
                              QStringLiteral("idBadge"));
    // The topic name can be long, so the line is held to one row and takes the width left beside
    // the pill.
    line->setMaxLines(1);
    line->setProperty("textMayBeCut", true);
    row->addWidget(line, 1);
}

QuizCounterRow::QuizCounterRow(int answered, int pending, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("counterRow"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(Space::s16);
    struct Count {
        const char* icon;
        int value;
        const char* word;
        QuizCardTone tone;
        const char* name;
    };
    // The table fixes the order of the items from left to right. The strings are read as Latin-1
    // below, so a word with characters outside that set would come out garbled.
    const Count counts[] = {{"check_circle", answered, "Answered", &AppTokens::success, "counterAnswered"},
                            {"flag", 0, "Marked", &AppTokens::warning, "counterMarked"},
                            {"radio_button_unchecked", pending, "Pending", &AppTokens::ink2, "counterPending"}};
    for (const Count& c : counts) {
        auto* item = new QHBoxLayout;
        item->setSpacing(Space::s4);
        // The tone is a plain function pointer, so the icon and the style keep a copy of it and do
        // not depend on this local table after the constructor ends.
        item->addWidget(new KitIconView(QString::fromLatin1(c.icon), 14, c.tone, this));
        // The number goes in first and the word second, so 3 answered reads "3 Answered".
        item->addWidget(namedText(QStringLiteral("%1 %2").arg(c.value).arg(QString::fromLatin1(c.word)), quizCardStyle(c.tone, 600), this,
                                  QString::fromLatin1(c.name)));
        row->addLayout(item);
    }
    row->addStretch(1);
}
