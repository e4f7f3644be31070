// The sprint screen before a run: the day and its plays, the Quiz / History tabs, and the intro
// card with the rules, the marking scheme, the nickname and the start button.
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/modules/sprint/view/sprint_parts.h"
#include "app/modules/sprint/view/vadozavo_dorezu_screen.h"
#include "app/widgets/chip_flow_layout.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text_field.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/sheet_parts.h"

using sheet_parts::CtaButton;
using namespace sprint_parts;

namespace {

// One pill of the meta bar: an optional lead (a dot, a figure) and a muted word.
QWidget* introMetaPill(const QString& lead, bool dot, const QString& word, QWidget* parent, const QString& name) {
    // The parts go in as dot, lead and word, and the first two may be absent. The row's spacing is
    // 0, so the gap after the dot is added by hand and a pill without a dot has no empty space in
    // its place.
    auto* box = new RoundedBox([](const QObject* c) { return AppTokens::surface(c); }, [](const QObject* c) { return AppTokens::border(c); }, 999, parent);
    box->setObjectName(name);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(10, 4, 10, 4);
    row->setSpacing(0);
    if (dot) {
        // A radius of 4 on an 8 × 8 box makes the dot a full circle.
        auto* d = new RoundedBox(role(SprintTone::success), ColorRole(), 4, box);
        d->setFixedSize(8, 8);
        row->addWidget(d);
        row->addSpacing(6);
    }
    if (!lead.isEmpty()) row->addWidget(text(lead, inkStyle(12, 900), box, name + QStringLiteral("Count")));
    row->addWidget(text(word, sized(12, 500, SprintTone::muted), box, name + QStringLiteral("Word")));
    box->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return box;
}

// One rule of the rules card: the icon on its tinted tile, then "title — description".
QWidget* introRuleRow(const QString& icon, const QString& title, const QString& description, SprintTone t, QWidget* parent, const QString& name) {
    // The title and the description are two texts because they differ in weight. The row carries
    // the joined sentence as its accessible name, so the rule can be read out as one.
    auto* row = new QWidget(parent);
    row->setObjectName(name);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(10);
    auto* badge = new sheet_parts::IconBadge(icon, role(t), tint(t, 0.15), 28, 16, 8, row);
    line->addWidget(badge, 0, Qt::AlignTop);
    auto* words = new QHBoxLayout;
    words->setSpacing(0);
    const QString all = title + QStringLiteral(" — ") + description;
    auto* t1 = text(title, inkStyle(13, 800), row, name + QStringLiteral("Title"));
    // Keeps the title at the width of its own text, so that the stretch given to the description
    // takes the rest of the line and the dash follows the title directly.
    t1->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    words->addWidget(t1, 0, Qt::AlignTop);
    words->addWidget(text(QStringLiteral(" — ") + description, inkStyle(13, 400), row, name + QStringLiteral("Text")), 1, Qt::AlignTop);
    line->addLayout(words, 1);
    row->setAccessibleName(all);
    return row;
}

// A mark pill: a large heavy figure over a tiny caption in capitals.
QWidget* introMarkPill(const QString& figure, const QString& caption, SprintTone t, QWidget* parent, const QString& name) {
    // Fill, outline and both texts come from the one tone, at 12 % and 40 % for the box and in
    // full for the words.
    auto* box = new RoundedBox(tint(t, 0.12), tint(t, 0.40), 12, parent);
    box->setObjectName(name);
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(8, 8, 8, 8);
    col->setSpacing(2);
    col->addWidget(text(figure, sized(20, 900, t), box, name + QStringLiteral("Figure"), Qt::AlignCenter));
    // text() also uses its value as the accessible name, so the caption is in capitals there too.
    col->addWidget(text(caption.toUpper(), sized(10, 700, t, 1.2), box, name + QStringLiteral("Caption"), Qt::AlignCenter));
    return box;
}

}  // namespace

// Can run before the day or its figures are there: an unset `today_` passes an empty date to
// humanDate(), and unset `stats_` show as 0 plays.
void VadozavoDorezuScreen::addMetaBar() {
    auto* bar = new QWidget(holder_);
    bar->setObjectName(QStringLiteral("metaBar"));
    auto* flow = new ChipFlowLayout(bar, 8);
    flow->setContentsMargins(0, 0, 0, 0);
    const QString day = SprintRules::humanDate(today_ ? today_->date : QString());
    const qint64 todayCount = stats_ ? stats_->todayAttempts : 0;
    const qint64 totalCount = stats_ ? stats_->totalAttempts : 0;
    flow->addWidget(introMetaPill(QString(), true, day, bar, QStringLiteral("metaDay")));
    flow->addWidget(introMetaPill(QStringLiteral(" %1 ").arg(todayCount), false, QStringLiteral("today"), bar, QStringLiteral("metaToday")));
    flow->addWidget(introMetaPill(QStringLiteral(" %1 ").arg(totalCount), false, QStringLiteral("total"), bar, QStringLiteral("metaTotal")));
    body_->addWidget(bar);
    markTourTarget(TourStep::metaBar, bar);
}

void VadozavoDorezuScreen::addTabBar() {
    auto* bar = new RoundedBox([](const QObject* c) { return AppTokens::surface(c); }, [](const QObject* c) { return AppTokens::border(c); }, 12, holder_);
    bar->setObjectName(QStringLiteral("tabBar"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(4, 4, 4, 4);
    row->setSpacing(4);
    // An id serves twice: it is compared with `selectedTab_` and passed to selectTab(), and it
    // begins the object names, such as "quizTab" and "quizTabLabel". Renaming one therefore
    // changes both the selection and the lookups by name.
    const struct {
        const char* id;
        const char* label;
        const char* icon;
    } tabs[] = {{"quiz", "Today's Quiz", "bolt"}, {"history", "My History", "history"}};
    for (const auto& t : tabs) {
        const QString id = QString::fromLatin1(t.id);
        // Read once while the bar is built. The fill, icon colour, label style and "selected"
        // property all follow from it, and nothing in this method updates them later, so another
        // selection shows after the bar is built anew.
        const bool on = selectedTab_ == id;
        auto* tab = new TapBox(on ? role(SprintTone::accent) : ColorRole([](const QObject*) { return QColor(Qt::transparent); }), ColorRole(), 0, 9,
                               [this, id] { selectTab(id); }, bar);
        tab->setObjectName(id + QStringLiteral("Tab"));
        tab->setAccessibleName(QString::fromUtf8(t.label));
        tab->setProperty("selected", on);
        tab->setMinimumHeight(40);
        auto* inner = new QHBoxLayout(tab);
        inner->setContentsMargins(10, 6, 10, 6);
        inner->setSpacing(6);
        // This stretch and its twin after the label hold the icon and the label together in the
        // middle of the tab.
        inner->addStretch(1);
        // On the accent fill the skin's text-on-accent colour (white in light skins, as the kit's
        // accent buttons are), so the dark skin's light accent keeps its contrast.
        auto* icon = new KitIconView(QString::fromLatin1(t.icon), 18, on ? &AppTokens::onAccent : &AppTokens::muted, tab);
        inner->addWidget(icon);
        inner->addWidget(text(QString::fromUtf8(t.label),
                              on ? KitText::StyleFor([](const QObject* c) { return AppTokens::base(c, 700, 13.5, AppTokens::onAccent(c)); }) : sized(13.5, 600, SprintTone::muted),
                              tab, id + QStringLiteral("TabLabel")));
        inner->addStretch(1);
        // Equal stretch gives both tabs the same share of the bar, whatever the length of their
        // labels.
        row->addWidget(tab, 1);
    }
    body_->addWidget(bar);
    markTourTarget(TourStep::tabBar, bar);
}

// The card becomes a child of `parent` and is appended to `column`, so `column` should be a layout
// that belongs to `parent`, as it is in addIntro().
void VadozavoDorezuScreen::addRulesCard(QVBoxLayout* column, QWidget* parent) {
    QVBoxLayout* c = nullptr;
    // card() sets `c` to the new card's inner column, so nothing may be added through `c` before
    // this call.
    QWidget* rules = card(parent, &c, QStringLiteral("rulesCard"), [](const QObject* o) { return AppTokens::accentSoft(o); }, tint(SprintTone::accent, 0.25), 14);
    c->setSpacing(10);
    c->addWidget(text(QStringLiteral("📋  How it works"), inkStyle(13, 800), rules, QStringLiteral("rulesTitle")));
    const struct {
        const char* icon;
        const char* title;
        const char* description;
        SprintTone tone;
    } rows[] = {
        {"quiz", "5 MCQs", "New questions every day at midnight IST", SprintTone::accent},
        {"timer", "Timed", "Your time is tracked. Faster = higher rank", SprintTone::warning},
        {"lock", "One attempt", "You can only submit once per day", SprintTone::muted},
        {"lightbulb", "Solutions", "Full explanations revealed after submission", SprintTone::success},
    };
    // Numbers the rows for their object names, rule0 to rule3. The names depend on the position in
    // the table, so reordering the rows moves them to other rules.
    int i = 0;
    for (const auto& r : rows)
        c->addWidget(introRuleRow(QString::fromLatin1(r.icon), QString::fromUtf8(r.title), QString::fromUtf8(r.description), r.tone, rules,
                                  QStringLiteral("rule%1").arg(i++)));
    c->addSpacing(4);
    c->addWidget(text(QStringLiteral("📊  Marking Scheme"), inkStyle(13, 800), rules, QStringLiteral("markingTitle"), Qt::AlignCenter));
    auto* marks = new QHBoxLayout;
    marks->setSpacing(8);
    // The three pills have equal stretch and so the same width. Their figures are fixed texts, as
    // is the range below, and the two must be changed together: with 5 questions, 5 × 4 gives the
    // maximum of +20 and 5 × -1 the minimum of −5.
    marks->addWidget(introMarkPill(QStringLiteral("+4"), QStringLiteral("Correct"), SprintTone::success, rules, QStringLiteral("markCorrect")), 1);
    marks->addWidget(introMarkPill(QStringLiteral("-1"), QStringLiteral("Wrong"), SprintTone::danger, rules, QStringLiteral("markWrong")), 1);
    marks->addWidget(introMarkPill(QStringLiteral("0"), QStringLiteral("Skipped"), SprintTone::muted, rules, QStringLiteral("markSkipped")), 1);
    c->addLayout(marks);
    auto* range = new QHBoxLayout;
    range->setSpacing(4);  // stands for the blanks at the texts' edges, which are not drawn
    // With the stretch at the end of the row, this centres the four texts, which are separate
    // because labels and figures differ in weight and colour.
    range->addStretch(1);
    range->addWidget(text(QStringLiteral("Maximum: "), sized(12.5, 500, SprintTone::muted), rules, QStringLiteral("rangeMaxLabel")));
    range->addWidget(text(QStringLiteral("+20"), sized(12.5, 800, SprintTone::success), rules, QStringLiteral("rangeMax")));
    range->addWidget(text(QStringLiteral("  ·  Minimum: "), sized(12.5, 500, SprintTone::muted), rules, QStringLiteral("rangeMinLabel")));
    range->addWidget(text(QStringLiteral("−5"), sized(12.5, 800, SprintTone::danger), rules, QStringLiteral("rangeMin")));
    range->addStretch(1);
    c->addLayout(range);
    column->addWidget(rules);
    markTourTarget(TourStep::rulesCard, rules);
}

// Widgets appear in the order they are added: the meta bar, the tabs, then the card with its
// greeting, rules, nickname and button. The typed name lives in `nickname_` and not just in the
// field, so it survives when the intro is built again.
void VadozavoDorezuScreen::addIntro() {
    addMetaBar();
    addTabBar();
    QVBoxLayout* c = nullptr;
    QWidget* intro = card(holder_, &c, QStringLiteral("introCard"));
    c->setSpacing(12);
    c->addWidget(text(QStringLiteral("🧠"), [](const QObject* o) { return AppTokens::base(o, 400, 40); }, intro, QStringLiteral("introEmoji"), Qt::AlignCenter));
    c->addWidget(text(QStringLiteral("Vadozavo Dorezu"), inkStyle(20, 900), intro, QStringLiteral("introTitle"), Qt::AlignCenter));
    c->addWidget(text(QStringLiteral("5 new surgery MCQs every day. Compete on the leaderboard!"), sized(13.5, 400, SprintTone::muted), intro,
                      QStringLiteral("introLine"), Qt::AlignCenter));
    addRulesCard(c, intro);

    auto* field = new KitTextField(QStringLiteral("Your name (shown on leaderboard)"), intro);
    field->setObjectName(QStringLiteral("nicknameField"));
    field->setFillSurface2(true);
    QLineEdit* edit = field->lineEdit();
    edit->setAccessibleName(QStringLiteral("Your name (shown on leaderboard)"));
    edit->setMaxLength(30);
    // Filled in before textChanged is connected, so restoring the name does not run the handler
    // below. A name that was not set yet shows as an empty field.
    edit->setText(nickname_.value_or(QString()));
    edit->setCursorPosition(int(edit->text().size()));
    c->addWidget(field);

    // Decided once for this build of the intro; the button's label and the check below both use
    // this value. Questions that arrive later take effect when the intro is rebuilt.
    const bool hasQuestions = today_ && !today_->questions.isEmpty();
    startButton_ = new CtaButton(CtaButton::Kind::accent, hasQuestions ? QStringLiteral("Start Sprint") : QStringLiteral("No quiz today"),
                                 QStringLiteral("play_arrow"), [this] { startQuiz(); }, 48, intro);
    startButton_->setObjectName(QStringLiteral("startButton"));
    // Taken from the button's own label, so it fits both the start text and the "No quiz today"
    // text.
    startButton_->setAccessibleName(startButton_->label());
    // The button needs both questions and a name with more than blanks in it: "  " trims to
    // nothing and leaves it inactive, while " abc " makes it active. The lambda keeps its own copy
    // of `hasQuestions`, since it outlives this call inside the connection.
    const auto evaluate = [this, hasQuestions] {
        if (startButton_) startButton_->setActive(hasQuestions && !nickname_.value_or(QString()).trimmed().isEmpty());
    };
    // Sets the first state from the restored name, because no textChanged has reached the handler
    // at this point.
    evaluate();
    connect(edit, &QLineEdit::textChanged, this, [this, evaluate](const QString& typed) {
        // Must come before evaluate(), which reads `nickname_` and not the field. The text is
        // stored as typed, blanks included; trimming is done just for the check.
        nickname_ = typed;
        evaluate();
    });
    // Queued: the field's Return also reaches this screen, and must find the intro still on.
    connect(edit, &QLineEdit::returnPressed, this, [this] {
        // Return follows the same condition as the button, so it cannot start a run without a name
        // or questions. The test is made when the queued call arrives, by which time the button
        // may have changed or gone, hence the null check first.
        if (startButton_ && startButton_->active()) startQuiz();
    }, Qt::QueuedConnection);
    c->addWidget(startButton_);
    markTourTarget(TourStep::startButton, startButton_);
    body_->addWidget(intro);
}
