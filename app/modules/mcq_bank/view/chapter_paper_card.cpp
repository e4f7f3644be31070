/*
 * Lays out one paper as a row: the cover on the left, the name with its coloured dot over the
 * status line in the middle, the accuracy over its label on the right. The chapter rules work out
 * the wording, the accuracy and its tone from the paper; the constructor arranges the results and
 * hands the callback to the base card. Neither paper nor figures are kept, so changed results need
 * a new card.
 */
#include "app/modules/mcq_bank/view/chapter_paper_card.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/modules/mcq_bank/store/chapter_rules.h"
#include "app/modules/mcq_bank/view/chapter_paper_thumbnail.h"
#include "app/widgets/kit_icon.h"

using home_parts::textView;
using home_parts::tokenText;

namespace {

// The small dot of the source book a paper comes from (grey for none).
class PaperSourceDot : public QWidget {
public:
    // The book number is worked out once, from the paper's name; painting just maps it to a
    // colour.
    PaperSourceDot(const QString& name, QWidget* parent) : QWidget(parent), book_(chapter_rules::sourceBook(name)) {
        setFixedSize(8, 8);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    static QColor colorFor(int book) {
        switch (book) {
        case 0: return QColor(0x00, 0x7A, 0xFF);
        case 1: return QColor(0x34, 0xC7, 0x59);
        case 2: return QColor(0xFF, 0x95, 0x00);
        case 3: return QColor(0xAF, 0x52, 0xDE);
        // Every number outside 0 to 3 ends up here, so a further book stays grey until it has its
        // own case.
        default: return QColor(0x8E, 0x8E, 0x93);
        }
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(colorFor(book_));
        p.drawEllipse(QRectF(rect()));
    }

private:
    int book_;
};

}  // namespace

ChapterPaperCard::ChapterPaperCard(const TestExamPaperListModel& paper, const QString& coverUrl, std::function<void()> onTap, QWidget* parent)
    : home_parts::TapCard(12, std::move(onTap), parent) {
    setRaised(true);
    const chapter_rules::PaperFigures figures = chapter_rules::paperFigures(paper);
    const QString name = chapter_rules::paperName(paper);
    // Tests whether a figure is present, not its value: a measured 0 reads "0%", while a missing
    // one reads as a dash.
    const QString accuracy = figures.accuracy ? QStringLiteral("%1%").arg(*figures.accuracy) : QStringLiteral("—");
    setAccessibleName(name);
    // Puts in words what the card otherwise shows by position, since the bare percentage does not
    // say what it measures.
    setAccessibleDescription(figures.statusLine + QStringLiteral(", accuracy ") + accuracy);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(14, 10, 14, 14);
    row->setSpacing(12);
    // A paper without a question total gets a badge reading 0.
    row->addWidget(new ChapterPaperThumbnail(coverUrl, paper.totalQuestions.value_or(0), this));
    auto* middle = new QVBoxLayout;
    middle->setSpacing(2);
    auto* title = new QHBoxLayout;
    title->setSpacing(6);
    title->addWidget(new PaperSourceDot(name, this));
    // The stretch gives the name all the width beside the dot, and the limit of one line keeps a
    // long name from making the card taller.
    title->addWidget(textView(name, tokenText(&AppTokens::body, 700, &AppTokens::ink), this, 1), 1);
    middle->addLayout(title);
    middle->addWidget(textView(figures.statusLine, tokenText(&AppTokens::caption, 500, &AppTokens::muted), this, 1));
    // The middle column alone stretches, which pushes the accuracy to the right edge.
    row->addLayout(middle, 1);
    auto* right = new QVBoxLayout;
    right->setSpacing(0);
    auto* value = textView(accuracy, tokenText(&AppTokens::titleSm, 800, home_parts::toneColor(figures.tone)), this, 1);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* valueRow = new QHBoxLayout;
    valueRow->setSpacing(4);
    // Spare width goes in front, so the target and the figure stay together at the right, in line
    // with the label below.
    valueRow->addStretch();
    // The same test as for the text above, so a dash never carries a target while a measured 0%
    // does.
    if (figures.accuracy) {
        // A small target in the accuracy's tone marks a measured figure.
        auto* target = new KitIconView(QStringLiteral("track_changes"), 14, home_parts::toneColor(figures.tone), this);
        target->setObjectName(QStringLiteral("accuracyTarget"));
        target->setFixedSize(16, 16);
        // Without this a press on the icon would go to the icon first and not to the card.
        target->setAttribute(Qt::WA_TransparentForMouseEvents);
        valueRow->addWidget(target, 0, Qt::AlignVCenter);
    }
    valueRow->addWidget(value);
    right->addLayout(valueRow);
    auto* label = textView(figures.figureLabel,
                           tokenText(&AppTokens::overline, 700, &AppTokens::muted), this, 1);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    right->addWidget(label);
    row->addLayout(right);
}

