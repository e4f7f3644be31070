/*
 * Draws a list of question samples twice, once in a light and once in a dark panel, so the two
 * renderings can be compared side by side. The constructor stores the samples and the environment,
 * then runs the same panel builder for both themes, so the two columns differ only in the flag
 * they are given. Each sample becomes a card with its title, stem, tables, pictures and lettered
 * options, in that order, and a last card previews the marker levels. Two static functions supply
 * samples: one reads question JSON, the other returns fixed difficult cases. Neither touches a
 * page, so their lists can be joined before one is built.
 */
#include "app/widgets/smart_content/renderer_gallery_page.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/smart_content/appended_table_view.h"
#include "app/widgets/smart_content/mcq_stem_renderer.h"
#include "app/widgets/smart_content/smart_image.h"
#include "app/widgets/smart_content/smart_question_content.h"
#include "app/widgets/themed_panel.h"

namespace {

// A rounded card on the surface holding one sample.
QWidget* sampleCard(QWidget* parent) {
    // The colours are handed over as functions of an object, not as fixed values, so they are
    // looked up when the box asks for them. The box comes back without a layout; each caller
    // installs its own.
    return new RoundedBox([](const QObject* c) { return AppTokens::surface(c); }, [](const QObject* c) { return AppTokens::border(c); }, 14,
                          parent);
}

// Reads a text field leniently: a missing key, or a value that is not a string (a number, null),
// gives an empty string instead of an exception. Callers can therefore test isEmpty() for both
// cases.
QString galleryText(const Json& j, const char* key) {
    const auto it = j.find(key);
    return it != j.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

}  // namespace

// The samples are moved into the member, so the body must read samples_ and not the emptied
// parameter. Both panels are built from samples_ and env_, which the initialiser list has set by
// then.
RendererGalleryPage::RendererGalleryPage(QList<RendererSample> samples, ContentEnv env, std::function<void()> onBack, QWidget* parent)
    : QWidget(parent), samples_(std::move(samples)), env_(env) {
    setAccessibleName(QStringLiteral("Renderer gallery"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(Space::s16, 10, Space::s16, 10);
    // Without a callback there is no Back button, and the heading becomes the first item of the
    // bar.
    if (onBack) {
        auto* back = new QPushButton(QStringLiteral("\u2190  Back"), this);
        back->setAccessibleName(QStringLiteral("Back"));
        // The callback is captured by value because the parameter is gone once the constructor
        // returns, while the button can be clicked much later.
        connect(back, &QPushButton::clicked, this, [onBack] { onBack(); });
        bar->addWidget(back);
    }
    bar->addWidget(new KitText(QStringLiteral("Renderer gallery \u00B7 %1 samples").arg(samples_.size()),
                               [](const QObject* c) { return AppTokens::appBarTitle(c); }, this), 1);
    outer->addLayout(bar);
    // The panels are created after the Back button, which puts them behind it in Qt's default tab
    // order, light before dark.
    light_ = buildPanel(false);
    dark_ = buildPanel(true);
    // The stretch of 1 gives the panels all the height the bar leaves over.
    outer->addWidget(sideBySide(light_, dark_, this), 1);
}

// Builds one full column and returns its panel. It runs once per theme and creates every widget
// anew, since a widget can have only one parent and so cannot appear in both panels.
QWidget* RendererGalleryPage::buildPanel(bool dark) {
    auto* panel = new ThemedPanel(dark, this);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(Space::s20, Space::s20, Space::s20, Space::s20);
    column->setSpacing(14);
    column->addWidget(new KitText(dark ? QStringLiteral("DARK") : QStringLiteral("LIGHT"),
                                  [](const QObject* c) { return AppTokens::overline(c); }, panel));
    for (const RendererSample& sample : samples_) {
        auto* card = sampleCard(panel);
        auto* col = new QVBoxLayout(card);
        col->setContentsMargins(Space::s16, 14, Space::s16, Space::s16);
        col->setSpacing(Space::s8);
        auto* title = new KitText(sample.title, [](const QObject* c) { return AppTokens::caption(c); }, card);
        col->addWidget(title);
        col->addWidget(new SmartQuestionContent(sample.stem, 15, env_, card));
        // The block is added only when there are tables, so other samples get no extra item or
        // spacing in their card.
        if (!sample.questionTables.isEmpty()) col->addWidget(new QuestionTablesBlock(sample.questionTables, env_, card));
        for (const QString& url : sample.images) col->addWidget(new SmartImage(url, 220, sample.title, env_, card));
        // The letter comes from the option's position: index 0 gives "A." and index 2 gives "C.".
        // Indexes 0 to 25 cover A to Z.
        for (int i = 0; i < sample.options.size(); ++i) {
            auto* row = new QHBoxLayout;
            row->setSpacing(10);
            auto* letter = new KitText(QString(QChar(char16_t(u'A' + i))) + QLatin1Char('.'),
                                       [](const QObject* c) { return AppTokens::base(c, 700, 14, AppTokens::accent(c)); }, card);
            // A fixed width makes the option texts start at the same x in every row, although
            // letters such as "I" and "M" differ in width.
            letter->setFixedWidth(22);
            letter->setContentsMargins(0, Space::s2, 0, 0);  // on the option's first line
            // Top alignment keeps the letter beside the start of an option that wraps or holds a
            // picture; by default it would be given the row's full height.
            row->addWidget(letter, 0, Qt::AlignTop);
            row->addWidget(new SmartQuestionContent(sample.options[i], 14, env_, card), 1);
            col->addLayout(row);
        }
        column->addWidget(card);
    }
    auto* previews = sampleCard(panel);
    auto* previewColumn = new QVBoxLayout(previews);
    previewColumn->setContentsMargins(Space::s16, 14, Space::s16, Space::s16);
    // These previews do not depend on the samples, so they appear even when the list is empty.
    for (StemFormattingLevel level : {StemFormattingLevel::full, StemFormattingLevel::simplified, StemFormattingLevel::minimal,
                                      StemFormattingLevel::off}) {
        previewColumn->addWidget(new KitText(QStringLiteral("Marker level: ") + stemFormattingLevelName(level),
                                             [](const QObject* c) { return AppTokens::caption(c); }, previews));
        previewColumn->addWidget(new McqStemPreview(level, previews));
    }
    column->addWidget(previews);
    // The stretch takes up spare height, so a short column keeps its cards at the top instead of
    // spreading them out.
    column->addStretch();
    return panel;
}

void RendererGalleryPage::paintEvent(QPaintEvent*) { QPainter(this).fillRect(rect(), AppTokens::scaffold(this)); }

// Turns question JSON into samples, one for each list entry and in the same order. Missing fields
// stay empty and do not drop the entry.
QList<RendererSample> RendererGalleryPage::fromQuestions(const Json& questions, const QString& origin) {
    QList<RendererSample> samples;
    // Accepts either an object with a "questions" key or the bare list. Both branches are existing
    // values, so the reference binds without copying the JSON.
    const Json& list = questions.is_object() && questions.contains("questions") ? questions["questions"] : questions;
    // Any other shape, such as an object without "questions", ends here with an empty list.
    if (!list.is_array()) return samples;
    for (const Json& q : list) {
        RendererSample s;
        s.title = galleryText(q, "mcq_display_id");
        if (s.title.isEmpty()) s.title = galleryText(q, "_id");
        // Every occurrence is replaced: with origin "X", "{{origin}}/a.png" becomes "X/a.png".
        s.stem = galleryText(q, "question_text").replace(QStringLiteral("{{origin}}"), origin);
        // An option without a title text still adds an empty string, so the options after it keep
        // their letters.
        if (q.contains("options") && q["options"].is_array())
            for (const Json& o : q["options"]) s.options.append(galleryText(o, "answer_title").replace(QStringLiteral("{{origin}}"), origin));
        // Tables are kept as whole JSON objects, with their other keys and without the origin
        // replacement. Entries lacking "markdown" are skipped.
        if (q.contains("question_tables") && q["question_tables"].is_array())
            for (const Json& t : q["question_tables"])
                if (t.is_object() && t.contains("markdown")) s.questionTables.append(t);
        // Entries that are not strings are skipped, so the sample can hold fewer images than the
        // JSON array.
        if (q.contains("question_image") && q["question_image"].is_array())
            for (const Json& url : q["question_image"])
                if (url.is_string()) s.images.append(QString::fromStdString(url.get<std::string>()).replace(QStringLiteral("{{origin}}"), origin));
        samples.append(s);
    }
    return samples;
}

QList<RendererSample> RendererGalleryPage::hardCases() {
    // The picture is embedded as a data URI, so the image options need no network or file. The
    // pieces must stay in this order, as together they form one base64 text.
    const QString pixel = QStringLiteral("data:image/png;base64,")
        + QStringLiteral("iVBORw0KGgoAAAANSUhEUgAAAGAAAAAoCAIAAACO8WhuAAABg0lEQVR42u2a6w3CMAyEPQ5DsL8YphP0D6iooqUPx49zKNJJkZCC")
        + QStringLiteral("ucSfm9RxkOcwsClNpo9xPGjsfzcCIiACIiACIqA/B5Rrj9v90+BpyFq8Wr8kD9o4MA0DjWRDPKffnnxyie0HOBgGrY8CZJo8BNC6")
        + QStringLiteral("HwhoK1WvDwZ06IDSfylAZzr7/hQg5ckqcgAVAGWpYgDpkdwvPaAD+QDoe9nmW6lw4MsA7UA+AM234Q5QKHfI2yi/hdhkJp/Kg4z5")
        + QStringLiteral("yGzm1DfmO+En6Fj8XP+KgIz2Af1T+gog+4S8DszGNQ4sxk59VwbvBuRyIGZvd9gLKGYvrjNOKaDYE1G3JGdA9j0lsGTsm271nrVM")
        + QStringLiteral("wxkAseQdGQeMAYg5EHgrBetBl0o94HlTJikT4yEwHOE+mbc9M46XXJuAig6fnc9WKUBnQvnDpxIA1Olc0YcV7fvXd6oB5etHYqkQ")
        + QStringLiteral("QgD1r0BCSrTSLML/S425SF9+e0tRDajkXqz0HqrnPRr/H8SrZwIiIAIiIAIiCK3/BSBD5NyIVkMLAAAAAElFTkSuQmCC");
    // Each entry fills RendererSample by position: title, stem, options, tables. Images are left
    // out and stay empty, so changing the order of the struct's fields means changing these
    // entries too.
    return {
        {QStringLiteral("Hard case · nested tables"),
         QStringLiteral("<p>Compare the findings:</p><table><tr><th>Test</th><th>Result</th></tr><tr><td>ABG<table><tr><td>pH</td><td>7.21</td></tr>"
                        "</table></td><td>Acidaemia</td></tr></table>"),
         {QStringLiteral("Metabolic acidosis"), QStringLiteral("Respiratory acidosis")}, {}},
        {QStringLiteral("Hard case · wide table"),
         QStringLiteral("| Drug | Class | Dose | Route | Half-life | Renal adjust | Key toxicity |\n|---|---|---|---|---|---|---|\n"
                        "| Vancomycin | Glycopeptide | 15 mg/kg | IV | 6 h | Yes | Red man syndrome |\n"
                        "| Gentamicin | Aminoglycoside | 5 mg/kg | IV | 2 h | Yes | Ototoxicity |"),
         {QStringLiteral("Vancomycin"), QStringLiteral("Gentamicin")}, {}},
        {QStringLiteral("Hard case · images in options"), QStringLiteral("<p>Which tracing shows atrial flutter?</p>"),
         {QStringLiteral("<img src=\"%1\" alt=\"Tracing A\">").arg(pixel), QStringLiteral("![Tracing B](%1)").arg(pixel),
          QStringLiteral("<img src=\"file:///etc/passwd\">Neither (a local file never loads)")}, {}},
        {QStringLiteral("Hard case · marker syntax"),
         QStringLiteral("@@A 62-year-old smoker@@ has **haemoptysis** for ~3 weeks~. Calcium is *13.2 mg/dL*. ##CT chest## shows a hilar mass. "
                        "Which is \u2298NOT a paraneoplastic feature?"),
         {QStringLiteral("%%Hypercalcaemia%%"), QStringLiteral("Clubbing")}, {}},
        {QStringLiteral("Hard case · clinical values with < and >"),
         QStringLiteral("Platelets <50 \u00D7 10\u2079/L with INR > 1.5; a < b > c. Give vitamin K if INR >10."),
         {QStringLiteral("<5 mg daily"), QStringLiteral("a < b > c")}, {}},
        {QStringLiteral("Hard case · right-to-left and emoji"),
         QStringLiteral("<p>\u0627\u0644\u0645\u0631\u064A\u0636 \u064A\u0639\u0627\u0646\u064A \u0645\u0646 \u062D\u0645\u0649 "
                        "(fever 39 \u00B0C) \U0001F321\uFE0F and rash \U0001F534 \u2014 \u05D7\u05D5\u05DD \u05D2\u05D1\u05D5\u05D4</p>"),
         {QStringLiteral("\u062D\u0645\u0649 \u0627\u0644\u0636\u0646\u0643"), QStringLiteral("Measles \U0001F9EA")}, {}},
        {QStringLiteral("Hard case · inline marks in Markdown"),
         QStringLiteral("A <mark>**highlighted** finding</mark>, an <u>underlined</u> word, <span style=\"color: red\">red text</span> and "
                        "<font color=\"#1a2\">green</font>; <span style=\"text-decoration: line-through\">struck</span>.\n\n- first\n- second"),
         {QStringLiteral("<mark style=\"background-color:#00E5FF\">cyan mark</mark>")}, {}},
        {QStringLiteral("Hard case · hostile markup"),
         QStringLiteral("<p onclick=\"x()\">Safe text<script>alert(1)</script><iframe src=\"http://evil\"></iframe> "
                        "<a href=\"javascript:alert(1)\">a javascript link</a> and <a href=\"https://example.org\">a web link</a>.</p>"),
         {QStringLiteral("<style>p{display:none}</style>Still visible")}, {}},
        {QStringLiteral("Hard case · tables attached to the question"), QStringLiteral("<p>Read the table below.</p>"), {},
         {Json{{"markdown", "| Parameter | Value |\n|---|---|\n| Na | 128 mmol/L |\n| K | 6.1 mmol/L |"}, {"title", "Electrolytes"},
               {"ai_completed", true}}}},
    };
}
