/*
 * Turns one SectionsInput into the widget trees of the analysis sections, and supplies the folding
 * card that can hold such a tree. The builders read the input once and keep no link to it, so a
 * new report, topic list or chosen topic shows only after the section is built again. Control
 * flows back through the two callbacks in the input: picking a topic calls chooseTopic, and
 * tapping a count calls openSolutions. The handlers keep copies of those callbacks, so the input
 * need not outlive the call that builds the section. Small helpers for cells, rows, pies and
 * panels give the sections a common look.
 */
#include "app/modules/report_lists/view/master_report_sections.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/report_lists/store/master_report_text.h"
#include "app/modules/report_lists/store/report_list_text.h"
#include "app/widgets/animated_circular_chart.h"
#include "app/widgets/hover_tap_area.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/report_cards/tint_box.h"
#include "app/widgets/styled_text.h"
#include "app/widgets/tappable.h"

namespace {
namespace master_report_sections_view {

// The status colours of the answer charts, the same in both themes.
const QColor kSuccess = QColor::fromRgba(0xFF32A545);
// The pies, their legends and the answer-change cells share this red for incorrect answers and the
// green above for correct ones. A pie and its legend are built from separate lists, so the shared
// constants are what keep them matching.
const QColor kDanger = QColor::fromRgba(0xFFFF5959);
const QColor kSkipped = QColor::fromRgba(0xFFFF9F59);

// These styles are functions of the widget, not constants, because the colours come from theme
// tokens looked up for the object passed in. Callers hand over the function's address instead of a
// finished style.
TextStyle sectionsMuted(const QObject* o) { return AppTokens::caption(o).withColor(AppTokens::muted(o)); }
TextStyle sectionsAccentBold(const QObject* o) { return AppTokens::base(o, 700, 16, AppTokens::accent(o)); }
TextStyle sectionsBold(const QObject* o) { return AppTokens::base(o, 700, 14); }

// Installing the layout here makes it the widget's one layout, so call this once per widget. The
// zero margins leave the inset to whatever surrounds the section, such as the content margins that
// MasterSectionCard sets.
QVBoxLayout* sectionsColumn(QWidget* w, int spacing = Space::s12) {
    auto* col = new QVBoxLayout(w);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(spacing);
    return col;
}

// A value over a label: the accent value bold, the label muted, centred. Bordered on the soft
// accent (highlighted) or the surface; the second surface for a mini stat. A cell with an action
// is a button (Tab reaches it; Enter opens it).
class SectionsCell : public Tappable {
public:
    enum class Look { mini, plain, highlighted };
    SectionsCell(Look look, const QString& value, const QString& label, std::function<void()> onTap, QWidget* parent)
        : Tappable(parent), look_(look), onTap_(std::move(onTap)) {
        setObjectName(QStringLiteral("reportCell"));
        // The two texts are read as one phrase, label first: the value 12 over the label Correct
        // becomes "Correct: 12".
        setAccessibleName(label + QStringLiteral(": ") + value);
        setProperty("cellLabel", label);
        setProperty("cellValue", value);
        // Tab must skip a cell that has nothing to open, so a cell without an action gives up
        // focus and keeps the ordinary cursor.
        if (!onTap_) setFocusPolicy(Qt::NoFocus);
        else setCursor(Qt::PointingHandCursor);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        auto* col = new QVBoxLayout(this);
        col->setContentsMargins(Space::s8, Space::s12, Space::s8, Space::s12);
        col->setSpacing(Space::s4);
        auto* v = namedText(value, &sectionsAccentBold, this, QStringLiteral("cellValue"));
        v->setAlignment(Qt::AlignCenter);
        col->addWidget(v);
        auto* l = namedText(label, &sectionsMuted, this, QStringLiteral("cellLabel"));
        l->setAlignment(Qt::AlignCenter);
        // The label may wrap to a second line in a narrow row, which is why the cell's height has
        // to depend on its width further down.
        l->setMaxLines(2);
        col->addWidget(l);
        // Presses on the value or label have to land on the cell itself, otherwise only the bare
        // area around the texts would react. The loop sees just the children that exist now, so it
        // must stay after both texts are created.
        for (QWidget* child : findChildren<QWidget*>()) child->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    // An empty std::function throws when called, and tap() calls onTap_ without a test of its own,
    // so this has to be false for a cell without an action.
    bool tappable() const override { return bool(onTap_); }
    QSize sizeHint() const override { return layout()->sizeHint(); }
    bool hasHeightForWidth() const override { return true; }
    // The layout's total height includes its margins and accounts for a label that wraps at this
    // width. With plain size hints alone, a wrapped label could be given too little height.
    int heightForWidth(int w) const override { return layout()->totalHeightForWidth(w); }

protected:
    void tap() override { onTap_(); }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Half a pixel of inset centres the 1 px pen inside the widget. For a cell 100 wide the
        // box runs from 0.5 to 99.5, so the outline covers 0 to 100 and is not clipped at the
        // edges.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(look_ == Look::mini ? Qt::NoPen : QPen(AppTokens::border(this), 1));
        p.setBrush(look_ == Look::mini ? AppTokens::surface2(this) : look_ == Look::highlighted ? AppTokens::accentSoft(this) : AppTokens::surface(this));
        p.drawRoundedRect(box, 12, 12);
        paintFocusRing(p, box, 12);
    }

private:
    Look look_;
    std::function<void()> onTap_;
};

// Equal stretch gives the cells equal shares of the width whatever their text, as far as their
// minimum sizes allow. With four cells in 400 px and gaps of 8, each gets (400 - 24) / 4 = 94.
// Adding a cell to the layout also moves it under the row, so callers may create the cells with
// any parent nearby.
QWidget* cellRow(const QList<QWidget*>& cells, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(Space::s8);
    for (QWidget* c : cells) line->addWidget(c, 1);
    return row;
}

// ■ label — a small rounded square of the colour, then the label.
QWidget* legend(const QString& label, QColor colour, QWidget* parent) {
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("legend"));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(Space::s8);
    // The box takes a colour function that may be called after this function has returned, so the
    // colour is captured by value. It ignores the widget it is given, since the chart colours do
    // not follow the theme.
    auto* dot = new TintBox([colour](const QObject*) { return colour; }, 1.0, 0.0, 3, row);
    dot->setFixedSize(12, 12);
    line->addWidget(dot, 0, Qt::AlignVCenter);
    line->addWidget(namedText(label, &AppTokens::body, row, QStringLiteral("legendText")), 1);
    return row;
}

// [pie 180×180]   ■ legend
//                 ■ legend
QWidget* pieWithLegend(const QList<CircularSegmentEntry>& segments, const QList<QPair<QString, QColor>>& legends, const char* name,
                       QWidget* parent) {
    // The segments and the legends are independent lists and nothing here pairs them up. Each
    // caller has to give a legend the colour of its segment; the order may differ, as it does in
    // zorOzezava. The name serves both as the stack's key in the chart and as the chart's object
    // name.
    auto* row = new QWidget(parent);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(Space::s24);
    auto* chart = new AnimatedCircularChart(QSizeF(180, 180), {CircularStackEntry{segments, QString::fromLatin1(name)}}, CircularChartType::Pie,
                                            std::nullopt, row);
    chart->setObjectName(QString::fromLatin1(name));
    line->addWidget(chart, 0, Qt::AlignVCenter);
    auto* keys = new QVBoxLayout;
    keys->setSpacing(Space::s8);
    for (const auto& [label, colour] : legends) keys->addWidget(legend(label, colour, row));
    line->addLayout(keys);
    // Takes up the spare width, so the legend stays beside the pie when the card is wide.
    line->addStretch(1);
    return row;
}

// A panel 180 high on the second surface with one centred accent line.
QWidget* notePanel(const QString& text, const char* name, QWidget* parent) {
    auto* panel = new TintBox(&AppTokens::surface2, 1.0, 0.0, 12, parent);
    panel->setObjectName(QString::fromLatin1(name));
    panel->setFixedHeight(180);
    auto* col = sectionsColumn(panel);
    auto* t = namedText(text, [](const QObject* o) { return AppTokens::base(o, 600, 14, AppTokens::accent(o)); }, panel,
                        QStringLiteral("panelText"));
    t->setAlignment(Qt::AlignCenter);
    col->addWidget(t, 0, Qt::AlignCenter);
    return panel;
}

// Gives back two things: the card as the result, and through col the layout the caller fills. The
// pointer is overwritten before it is read, so the caller may pass the address of a null one. The
// 0.0 and 1.0 ask for an outline without a fill, the reverse of the filled boxes in this code.
TintBox* borderedCard(QVBoxLayout** col, QWidget* parent) {
    auto* card = new TintBox(&AppTokens::border, 0.0, 1.0, 14, parent);
    *col = new QVBoxLayout(card);
    (*col)->setContentsMargins(Space::s12, Space::s12, Space::s12, Space::s12);
    (*col)->setSpacing(Space::s12);
    return card;
}

// value
// From (colour)
//   ↓
// To (colour)
QWidget* evolveCell(const QString& value, const QString& from, QColor fromColour, const QString& to, QColor toColour, QWidget* parent) {
    // The accessible name puts the whole change into one phrase, such as "Incorrect to Correct:
    // 4", because the arrow and the colours say nothing to a screen reader.
    auto* cell = new QWidget(parent);
    cell->setObjectName(QStringLiteral("evolveCell"));
    cell->setAccessibleName(from + QStringLiteral(" to ") + to + QStringLiteral(": ") + value);
    auto* col = sectionsColumn(cell, Space::s4);
    // Captures by reference are fine for this helper because it runs only inside this function.
    // The style functions passed to it stay with the texts, so they capture their colours by
    // value.
    const auto centred = [&](const QString& text, KitText::StyleFor style, const char* name) {
        auto* t = namedText(text, std::move(style), cell, QString::fromLatin1(name));
        t->setAlignment(Qt::AlignCenter);
        col->addWidget(t);
    };
    centred(value, [](const QObject* o) { return AppTokens::base(o, 700, 18); }, "evolveValue");
    centred(from, [fromColour](const QObject* o) { return AppTokens::base(o, 600, 13, fromColour); }, "evolveFrom");
    // The arrow goes without an object name: fromLatin1 turns the null pointer into a null string.
    centred(QStringLiteral("↓"), &sectionsMuted, nullptr);
    centred(to, [toColour](const QObject* o) { return AppTokens::base(o, 600, 13, toColour); }, "evolveTo");
    return cell;
}

QWidget* verticalRule(QWidget* parent) {
    auto* rule = new TintBox(&AppTokens::border, 1.0, 0.0, 0, parent);
    rule->setFixedSize(1, 80);
    return rule;
}

// MasterSectionCard sets its inset as contents margins on the content widget itself. A box that
// paints its own fill or outline would draw across those margins, so a plain widget goes around it
// and takes them instead. Adding the body to the layout also moves it under the new widget,
// whichever parent it was created with.
QWidget* wrapped(QWidget* body, QWidget* parent) {
    auto* w = new QWidget(parent);
    sectionsColumn(w)->addWidget(body);
    return w;
}

}  // namespace master_report_sections_view
}  // namespace

namespace master_report_sections {

using namespace master_report_sections_view;

QString noContentText() {
    return QStringLiteral(
        "We're sorry, there's no content available right now. Please check back later or explore other sections for more educational "
        "resources.");
}

// Rank | Name | Marks — the heading row on the soft accent, the rows in the server's order.
QWidget* meritTable(const SectionsInput& in, QWidget* parent) {
    auto* holder = new QWidget(parent);
    auto* scroll = new QScrollArea(holder);
    scroll->setObjectName(QStringLiteral("meritTable"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    // The table starts without a parent; setWidget below hands it to the scroll area, which then
    // owns it.
    auto* table = new QWidget;
    auto* grid = new QGridLayout(table);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(Space::s24);
    grid->setVerticalSpacing(Space::s8);
    // The tint is a widget behind the header texts, in the same grid row. It has to be created
    // before them, since later siblings are drawn on top; created after them it would cover the
    // words.
    auto* heading = new TintBox(&AppTokens::accentSoft, 1.0, 0.0, 8, table);
    grid->addWidget(heading, 0, 0, 1, 5);
    grid->setRowMinimumHeight(0, 36);
    // Columns 0 and 4 are the side padding inside the tinted heading.
    grid->setColumnMinimumWidth(0, 0);
    // A zero minimum still leaves a gap at each side, because the heading spans all five columns
    // and the grid's horizontal spacing then applies next to the empty ones too.
    grid->setColumnMinimumWidth(4, 0);
    const QStringList headers{QStringLiteral("Rank"), QStringLiteral("Name"), QStringLiteral("Marks")};
    for (int c = 0; c < 3; ++c) grid->addWidget(namedText(headers[c], &sectionsBold, table,
                                                          QStringLiteral("meritHeader")), 0, c + 1, Qt::AlignVCenter);
    // Data row r goes to grid row r + 1, as row 0 is the heading: the first student is in row 1.
    // With an empty list the loop adds nothing and the heading stands alone. A missing name
    // becomes an empty cell, so the columns keep their places.
    for (int r = 0; r < in.merit.size(); ++r) {
        const MeritListModel& m = in.merit[r];
        const QStringList cells{report_list_text::plain(m.rank), m.fullname.value_or(QString()), master_report_text::scoreText(m.score)};
        for (int c = 0; c < 3; ++c) {
            auto* t = namedText(cells[c], &AppTokens::body, table, QStringLiteral("meritCell"));
            t->setSingleLine();
            t->setProperty("textMayBeCut", true);
            grid->addWidget(t, r + 1, c + 1);
        }
    }
    // Spare width goes to the Name column, so Rank and Marks stay as narrow as their texts. Below
    // the table's minimum width the area scrolls sideways instead of squeezing names under 160 px.
    grid->setColumnStretch(2, 1);
    grid->setColumnMinimumWidth(2, 160);
    grid->setRowMinimumHeight(in.merit.size() + 1, 0);
    scroll->setWidget(table);
    // Set after setWidget, which turns it on: the card shows through.
    table->setAutoFillBackground(false);
    // The vertical scroll bar is off, so rows beyond the area's height would be out of sight with
    // no hint that they exist. Measuring the table after its rows are added makes the area tall
    // enough for them.
    scroll->setMinimumHeight(table->sizeHint().height() + 4);
    auto* col = sectionsColumn(holder);
    col->addWidget(scroll);
    return holder;
}

// The chooser (when the topic report has rows), then the chosen topic's figures, or "No Topic
// Found" while none is chosen or the chosen name is no longer in the report.
QWidget* topicInsights(const SectionsInput& in, QWidget* parent) {
    auto* body = new QWidget(parent);
    auto* col = sectionsColumn(body);
    if (!in.topics.isEmpty()) {
        col->addWidget(new KitText(QStringLiteral("Choose Topic Name"), &sectionsMuted, body));
        auto* chooser = new QComboBox(body);
        chooser->setObjectName(QStringLiteral("topicChooser"));
        chooser->setAccessibleName(QStringLiteral("Choose Topic Name"));
        chooser->setPlaceholderText(QStringLiteral("Choose Topic Name"));
        chooser->setMinimumHeight(44);
        chooser->setFont(AppTokens::body(chooser).font);
        for (const auto& row : in.topics) chooser->addItem(row.topicName.value_or(QString()));
        // Index -1 selects nothing and lets the placeholder show. It comes up when no topic is
        // chosen, and also from findText when the chosen name is not in the list.
        chooser->setCurrentIndex(in.chosenTopic.isEmpty() ? -1 : chooser->findText(in.chosenTopic));
        const auto choose = in.chooseTopic;
        // The activated signal comes from the user's choice, not from setCurrentIndex above, so
        // building the section does not report a choice back to the page. The callback is a copy
        // because the input may be gone by the time the user picks.
        QObject::connect(chooser, &QComboBox::activated, body, [chooser, choose](int index) {
            if (choose) choose(chooser->itemText(index));
        });
        col->addWidget(chooser);
    }
    // Points into in.topics and is used only while this function runs; the cells take copies of
    // the texts. The first row with the name wins, which agrees with the row findText selects if
    // two rows share a name.
    const ReportByTopicNameModel* chosen = nullptr;
    if (!in.chosenTopic.isEmpty())
        for (const auto& row : in.topics)
            if (row.topicName.value_or(QString()) == in.chosenTopic) {
                chosen = &row;
                break;
            }
    if (!chosen) {
        col->addWidget(notePanel(QStringLiteral("No Topic Found"), "noTopic", body));
        return body;
    }
    auto* figures = new QWidget(body);
    figures->setObjectName(QStringLiteral("topicFigures"));
    auto* grid = new QGridLayout(figures);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(Space::s8);
    // The figures fill the grid three to a row, left to right: figure 4, counted from 0, lands in
    // row 4 / 3 = 1 and column 4 % 3 = 1.
    const auto list = master_report_text::topicFigures(*chosen);
    for (int i = 0; i < list.size(); ++i)
        grid->addWidget(new SectionsCell(SectionsCell::Look::mini, list[i].value, list[i].label, {}, figures), i / 3, i % 3);
    col->addWidget(figures);
    return body;
}

QWidget* zorOzezava(const SectionsInput& in, QWidget* parent) {
    using master_report_text::percentValue;
    using master_report_text::roundedPercent;
    using report_list_text::plain;
    // A page without a report still gets the full section: an empty model stands in and its
    // missing fields go through the same conversions. The section's shape therefore never depends
    // on the data.
    const ReportByCategoryModel r = in.report.value_or(ReportByCategoryModel{});
    auto* body = new QWidget(parent);
    auto* col = sectionsColumn(body);
    col->addWidget(cellRow({new SectionsCell(SectionsCell::Look::mini, plain(r.Question), QStringLiteral("Question"), {}, body),
                            new SectionsCell(SectionsCell::Look::mini, r.Time.value_or(QString()), QStringLiteral("Total Time"), {}, body)},
                           body));
    QVBoxLayout* cardCol = nullptr;
    auto* card = borderedCard(&cardCol, body);
    // The pie takes the percentages through percentValue, while the cells below show them through
    // roundedPercent. The three rounded figures need not add up to 100: shares of 33.3, 33.3 and
    // 33.3 shown as whole numbers make 99.
    cardCol->addWidget(pieWithLegend({{percentValue(r.incorrectAnswersPercentage), kDanger, {}},
                                      {percentValue(r.correctAnswersPercentage), kSuccess, {}},
                                      {percentValue(r.skippedAnswersPercentage), kSkipped, {}}},
                                     {{QStringLiteral("Correct"), kSuccess}, {QStringLiteral("Incorrect"), kDanger}, {QStringLiteral("Skipped"), kSkipped}},
                                     "answersPie", card));
    const auto pct = [](const std::optional<QString>& v) { return QString::number(roundedPercent(v)) + QStringLiteral("%"); };
    using Look = SectionsCell::Look;
    cardCol->addWidget(cellRow({new SectionsCell(Look::plain, pct(r.correctAnswersPercentage), QStringLiteral("Correct answer"), {}, card),
                                new SectionsCell(Look::plain, pct(r.incorrectAnswersPercentage), QStringLiteral("Incorrect answer"), {}, card),
                                new SectionsCell(Look::plain, pct(r.skippedAnswersPercentage), QStringLiteral("Skipped answer"), {}, card)},
                               card));
    // The copy lets the tap handlers work after the input is gone. Both cells count as buttons
    // even when no callback was given, since they always receive a handler; the test inside it
    // turns such a tap into nothing.
    const auto open = in.openSolutions;
    auto* correct = new SectionsCell(Look::highlighted, plain(r.correctAnswers), QStringLiteral("Correct"), [open] {
        if (open) open(QStringLiteral("Correct"));
    }, card);
    // Replaces the general object name the cell's constructor sets, so the count can be found on
    // its own.
    correct->setObjectName(QStringLiteral("correctCount"));
    auto* incorrect = new SectionsCell(Look::highlighted, plain(r.incorrectAnswers), QStringLiteral("Incorrect"), [open] {
        if (open) open(QStringLiteral("Incorrect"));
    }, card);
    incorrect->setObjectName(QStringLiteral("incorrectCount"));
    auto* skipped = new SectionsCell(Look::plain, plain(r.skippedAnswers), QStringLiteral("Skipped"), {}, card);
    skipped->setObjectName(QStringLiteral("skippedCount"));
    cardCol->addWidget(cellRow({new SectionsCell(Look::plain, pct(r.accuracyPercentage), QStringLiteral("Accuracy"), {}, card), correct, incorrect, skipped},
                               card));
    col->addWidget(card);
    return body;
}

QWidget* guessAnalytics(const SectionsInput& in, QWidget* parent) {
    // Checked before anything else is built, so an attempt without guesses gets a note in place of
    // a pie with nothing to divide.
    if (master_report_text::noGuesses(in.report)) return wrapped(notePanel(QStringLiteral("No Answer is Guessed "), "noGuesses", parent), parent);
    using report_list_text::plain;
    const ReportByCategoryModel r = in.report.value_or(ReportByCategoryModel{});
    QVBoxLayout* col = nullptr;
    auto* card = borderedCard(&col, parent);
    // The segments are plain counts here, not percentages as in zorOzezava, and a missing count is
    // taken as 0.
    col->addWidget(pieWithLegend({{double(r.correctGuessCount.value_or(0)), kSuccess, {}}, {double(r.wrongGuessCount.value_or(0)), kDanger, {}}},
                                 {{QStringLiteral("Correct"), kSuccess}, {QStringLiteral("Incorrect"), kDanger}}, "guessPie", card));
    using Look = SectionsCell::Look;
    col->addWidget(cellRow({new SectionsCell(Look::plain, plain(r.guessedAnswersCount), QStringLiteral("Guessed answer"), {}, card),
                            new SectionsCell(Look::plain, plain(r.correctGuessCount), QStringLiteral("Correct answer"), {}, card),
                            new SectionsCell(Look::plain, plain(r.wrongGuessCount), QStringLiteral("Incorrect answer"), {}, card)},
                           card));
    return wrapped(card, parent);
}

// Shows three kinds of change side by side: wrong to right, right to wrong, and one wrong answer
// to another. The equal stretch keeps the cells the same width, with the thin rules between them
// taking only their own pixel.
QWidget* answerEvolve(const SectionsInput& in, QWidget* parent) {
    using report_list_text::plain;
    const ReportByCategoryModel r = in.report.value_or(ReportByCategoryModel{});
    QVBoxLayout* col = nullptr;
    auto* card = borderedCard(&col, parent);
    auto* row = new QHBoxLayout;
    row->setSpacing(Space::s8);
    row->addWidget(evolveCell(plain(r.incorrectCorrect), QStringLiteral("Incorrect"), kDanger, QStringLiteral("Correct"), kSuccess, card), 1);
    row->addWidget(verticalRule(card), 0, Qt::AlignVCenter);
    row->addWidget(evolveCell(plain(r.correctIncorrect), QStringLiteral("Correct"), kSuccess, QStringLiteral("Incorrect"), kDanger, card), 1);
    row->addWidget(verticalRule(card), 0, Qt::AlignVCenter);
    row->addWidget(evolveCell(plain(r.incorrectIncorres), QStringLiteral("Incorrect"), kDanger, QStringLiteral("Incorrect"), kDanger, card), 1);
    col->addLayout(row);
    return wrapped(card, parent);
}

QWidget* topicList(const SectionsInput& in, bool strong, QWidget* parent) {
    auto* body = new QWidget(parent);
    body->setObjectName(strong ? QStringLiteral("strengthList") : QStringLiteral("weaknessList"));
    auto* col = sectionsColumn(body, Space::s8);
    // The fallback text depends only on whether there are records at all. Records that hold no
    // topic names give an empty column instead of the text.
    if (in.strength.isEmpty()) {
        auto* t = namedText(noContentText(), &sectionsMuted, body, QStringLiteral("noContent"));
        t->setAlignment(Qt::AlignCenter);
        col->addWidget(t);
        return body;
    }
    // A missing topic name still makes a row, with the mark and an empty text. Rows are appended
    // in the order of the calls.
    const auto bullet = [&](const std::optional<QString>& name) {
        auto* row = new QWidget(body);
        row->setObjectName(QStringLiteral("topicBullet"));
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(Space::s8);
        auto* mark = new TintBox(&AppTokens::accent, 1.0, 0.0, 2, row);
        mark->setFixedSize(8, 8);
        line->addWidget(mark, 0, Qt::AlignVCenter);
        line->addWidget(namedText(name.value_or(QString()), &AppTokens::body, row, QStringLiteral("topicBulletText")), 1);
        col->addWidget(row);
    };
    // The names of all records run together into one list, in record order. Two records with three
    // names each give six bullets, and a name found in both appears twice.
    for (const auto& record : in.strength) {
        if (strong) {
            for (const auto& e : record.topThreeCorrect.value_or(QList<TopThreeCorrect>{})) bullet(e.topicName);
        } else {
            for (const auto& e : record.lastThreeIncorrect.value_or(QList<LastThreeIncorrect>{})) bullet(e.topicName);
        }
    }
    return body;
}

}  // namespace master_report_sections

// Takes the content over: setParent makes the card its owner, so the caller must not delete it or
// place it elsewhere. The header and the content have to exist before the closing apply(), which
// uses both.
MasterSectionCard::MasterSectionCard(const QString& title, QWidget* content, QWidget* parent)
    : QWidget(parent), title_(title), content_(content) {
    setObjectName(QStringLiteral("masterSectionCard"));
    auto* col = new QVBoxLayout(this);
    // One pixel on each side keeps the header and the content off the outline that paintEvent
    // draws along the edge.
    col->setContentsMargins(1, 1, 1, 1);
    col->setSpacing(0);
    header_ = new HoverTapArea([this] { toggle(); }, 14, 0.03, this);
    header_->setObjectName(QStringLiteral("sectionHeader"));
    header_->setAccessibleName(title);
    auto* line = new QHBoxLayout(header_);
    line->setContentsMargins(Space::s16, Space::s12, Space::s12, Space::s12);
    line->setSpacing(Space::s8);
    line->addWidget(new KitText(title, [](const QObject* o) { return AppTokens::base(o, 700, 15); }, header_), 1);
    auto* chevron = new KitIconView(QStringLiteral("expand_more"), 22, &AppTokens::accent, header_);
    chevron->setObjectName(QStringLiteral("sectionChevron"));
    line->addWidget(chevron, 0, Qt::AlignVCenter);
    // Lets a press on the title or the chevron reach the header, which does the toggling. It has
    // to follow the creation of both, as only existing children are found.
    for (QWidget* child : header_->findChildren<QWidget*>()) child->setAttribute(Qt::WA_TransparentForMouseEvents);
    col->addWidget(header_);
    content_->setParent(this);
    content_->setContentsMargins(Space::s12, 0, Space::s12, Space::s12);
    col->addWidget(content_);
    apply();
}

void MasterSectionCard::toggle() {
    expanded_ = !expanded_;
    apply();
}

// The one place where expanded_ reaches the screen: content visibility, spoken state and chevron
// are set together so they cannot disagree. Code that changes expanded_ has to call this
// afterwards. Hidden content takes no room in the layout, so the card shrinks to its header.
void MasterSectionCard::apply() {
    content_->setVisible(expanded_);
    header_->setAccessibleDescription(expanded_ ? QStringLiteral("expanded") : QStringLiteral("collapsed"));
    if (auto* chevron = header_->findChild<KitIconView*>(QStringLiteral("sectionChevron")))
        chevron->setName(expanded_ ? QStringLiteral("expand_less") : QStringLiteral("expand_more"));
}

// A 14-px rounded surface with a thin border.
void MasterSectionCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(AppTokens::border(this), 1));
    p.setBrush(AppTokens::surface(this));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
}
