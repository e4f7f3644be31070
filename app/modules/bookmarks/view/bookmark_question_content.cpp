/*
 * Builds the widgets for one bookmarked question from its row: the stem, an option row and the
 * explanation. Each builder returns a new box under the given parent and keeps no state, so a
 * change of row, form or text scale means building again. Absent optional fields are read as empty
 * strings or lists, which lets the builders leave out the matching part. Colours are passed as
 * functions of a widget and looked up later, while sizes are fixed when the widget is built.
 */
#include "app/modules/bookmarks/view/bookmark_question_content.h"

#include <QHBoxLayout>
#include <QLoggingCategory>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <QVBoxLayout>

#include "app/helpers/dimensions.h"
#include "app/modules/bookmarks/view/bookmark_view_parts.h"
#include "app/modules/solutions/solutions.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/explanation/common_explanation_widget.h"
#include "app/widgets/explanation/explanation_controller.h"
#include "app/widgets/explanation/preprocess_document.h"
#include "app/widgets/image_loader.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/smart_content/appended_table_view.h"
#include "app/widgets/smart_content/zoomable_exam_image.h"

Q_LOGGING_CATEGORY(lcBookmarkContent, "pelskora.bookmarks.content")

namespace bookmark_content {

using bookmark_rules::OptionTone;

namespace {

// The option's colours follow the theme at every paint: the row's own colours, the theme's
// border and surface for a plain option.
ColorRole contentToneInk(OptionTone tone) {
    return [tone](const QObject* c) { return QColor::fromRgba(bookmark_rules::optionColours(tone, AppTokens::isDark(c)).text); };
}

ColorRole contentToneFrame(OptionTone tone) {
    return [tone](const QObject* c) {
        const quint32 frame = bookmark_rules::optionColours(tone, AppTokens::isDark(c)).frame;
        // A frame value of 0 means the tone has no frame colour of its own, so the theme's border
        // is used.
        return frame ? QColor::fromRgba(frame) : AppTokens::border(c);
    };
}

KitText* contentText(const QString& value, double size, ColorRole colour, QWidget* parent) {
    return new KitText(value, [size, colour](const QObject* c) {
        TextStyle s = AppTokens::body(c).withColor(colour(c));
        // Pixel sizes must be whole and above zero, or Qt refuses them. A computed size of 13.2
        // becomes 13, and 0 becomes 1.
        s.font.setPixelSize(std::max(1, int(std::lround(size))));
        return s;
    }, parent);
}

QWidget* contentCentred(const QString& message, QWidget* parent) {
    auto* label = contentText(message, Dimensions::fontSizeDefaultLarge(), &AppTokens::ink, parent);
    label->setAlignment(Qt::AlignHCenter);
    label->setObjectName(QStringLiteral("noData"));
    return label;
}

// A box tinted by an option's tone: the fill at 10 %, a thin outline in the tone.
class ContentOptionBox : public QWidget {
public:
    ContentOptionBox(OptionTone tone, QWidget* parent) : QWidget(parent), tone_(tone) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor frame = contentToneFrame(tone_)(this);
        p.setPen(QPen(frame, 1));
        p.setBrush(tone_ == OptionTone::neutral ? AppTokens::surface(this) : kit_color::at(frame, 0.1));
        // A 1 pixel pen is centred on its path, so the half pixel inset puts the outline on whole
        // pixels and keeps it from being cut at the widget's edge.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    }

private:
    OptionTone tone_;
};

ContentEnv contentEnv(QWidget* parent) { return ContentEnv{ImageLoader::of(parent), nullptr}; }

// A picture that opens in the zooming viewer when tapped, up to `maxZoom` times the size at
// which it covers the window.
QWidget* contentZoomable(const QString& url, double height, double maxZoom, QWidget* parent) {
    auto* picture = new ZoomableExamImage(url, height, url, ImageLoader::of(parent), parent);
    picture->setObjectName(QStringLiteral("zoomableImage"));
    picture->setMaxCoverZoom(maxZoom);
    return picture;
}

}  // namespace

QWidget* stem(const Row* row, int textScale, QWidget* parent) {
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("stem"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    if (!row) {
        column->addWidget(contentCentred(QStringLiteral("No filtered data available"), box));
        return box;
    }
    // The window width is read once, here; resizing the window later does not change a stem that
    // is already built.
    const bool wide = parent && parent->window() && parent->window()->width() >= 1300;
    const QStringList images = row->questionImage.value_or(QStringList());
    const QStringList segments = bookmark_rules::stemSegments(bookmark_view::plainText(row->questionText.value_or(QString())));
    // Two segments and two images give this order: first segment, both images, the zoom hint,
    // second segment. An empty first segment adds no text, but the images still come at its place.
    for (int i = 0; i < segments.size(); ++i) {
        if (!segments[i].isEmpty()) {
            auto* text = contentText(segments[i], wide ? 20 : 16, &AppTokens::ink, box);
            text->setObjectName(QStringLiteral("stemText"));
            column->addWidget(text);
        }
        // The images are one list not tied to the markers: they follow the first segment.
        if (i != 0 || images.isEmpty()) continue;
        for (const QString& url : images) column->addWidget(contentZoomable(url, 200, 2, box));
        // Only the hint follows `textScale`: at 150 percent in a narrow window it grows from 12 to
        // 18, while the stem text stays at 16.
        auto* hint = contentText(QStringLiteral("Tap the image to zoom In/Out"), (wide ? 16.0 : 12.0) * textScale / 100.0, &AppTokens::muted, box);
        hint->setObjectName(QStringLiteral("imageHint"));
        column->addWidget(hint, 0, Qt::AlignHCenter);
    }
    const QList<Json> tables = row->questionTables.value_or(QList<Json>());
    if (!tables.isEmpty()) column->addWidget(new QuestionTablesBlock(tables, contentEnv(parent), box));
    return box;
}

QWidget* optionRow(const Row& row, int position, QWidget* parent) {
    const auto options = row.options.value_or(QList<solution_reports_model::Options>());
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("option"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    // A position outside the options gives an empty box rather than null, so the caller can add
    // the result to a layout without a check.
    if (position < 0 || position >= options.size()) return box;
    const auto& o = options[position];
    const QString value = o.value.value_or(QString());
    const QString correct = row.correctOption.value_or(QString());
    const QString selected = row.selectedOption.value_or(QString());
    // The tone is worked out once and then drives the box's fill, its outline and the text colour,
    // so the three agree.
    const OptionTone tone = bookmark_rules::optionTone(value, correct, selected, row.guess.value_or(QString()));
    auto* card = new ContentOptionBox(tone, box);
    card->setObjectName(QStringLiteral("optionCard"));
    // The tone is also set as a plain integer property, which can be read from the widget without
    // knowing its class.
    card->setProperty("tone", int(tone));
    auto* inner = new QVBoxLayout(card);
    inner->setContentsMargins(12, 10, 12, 10);
    // An option with value "B" and title "Liver" reads "B.  Liver"; without a title only the value
    // and the dot remain.
    auto* label = contentText(value + QStringLiteral(".  ") + o.answerTitle.value_or(QString()), Dimensions::fontSizeLarge(),
                              contentToneInk(tone), card);
    label->setObjectName(QStringLiteral("optionText"));
    inner->addWidget(label);
    // A non-empty result here also means the optional is set, which the dereference below relies
    // on.
    if (!o.answerImage.value_or(QString()).isEmpty())
        inner->addWidget(contentZoomable(*o.answerImage, 160, 3, card));
    column->addWidget(card);
    const bookmark_rules::ShareLine share = bookmark_rules::shareLine(value, correct, selected, o.percentage);
    auto* line = contentText(share.text, Dimensions::fontSizeSmall(), kit_color::fixed(QColor::fromRgba(bookmark_rules::shareColour(share.tone))), box);
    line->setObjectName(QStringLiteral("optionShare"));
    line->setAlignment(Qt::AlignRight);
    column->addWidget(line);
    return box;
}

// Picks the text to show, offers it together with any saved document to `documentFor`, and returns
// what that gives. The log lines afterwards only report which of the two was used.
QList<Json> explanationDocument(const Row& row, bool concise) {
    const QString k = row.conciseExplanation.value_or(QString()).trimmed();
    // The concise form needs both the flag and some text left after trimming. A concise
    // explanation of blanks alone falls back to the long form even when `concise` is true.
    const QString shown = !k.isEmpty() && concise ? k : row.explanation.value_or(QString());
    std::optional<Json> saved;
    // An absent list and an empty one are treated alike: `saved` stays unset and only the text
    // counts.
    if (row.annotationData && !row.annotationData->isEmpty()) {
        // The array is created explicitly, so `saved` is an array of operations even when it holds
        // just one.
        Json ops = Json::array();
        for (const Json& op : *row.annotationData) ops.push_back(op);
        saved = ops;
    }
    const QList<Json> ops = explanation_text::documentFor(saved, shown);
    // A saved document other than one empty map is what the student last highlighted; when it
    // does not read, the text stands in for it.
    const bool savedCandidate = saved && saved->dump() != "[{}]";
    // The branches choose a log line and leave `ops` alone. The sizes are compared before the
    // elements because `std::equal` reads as many saved elements as `ops` has. If three saved
    // operations come back as one text operation, the sizes differ and the warning is logged.
    if (!savedCandidate) {
        qCDebug(lcBookmarkContent).noquote() << QStringLiteral("⚪ Loaded ORIGINAL content");
    } else if (ops.size() == qsizetype(saved->size()) && std::equal(ops.begin(), ops.end(), saved->begin())) {
        qCDebug(lcBookmarkContent).noquote() << QStringLiteral("✅ Loaded SAVED annotation");
    } else {
        qCWarning(lcBookmarkContent).noquote() << QStringLiteral("❌ Error loading annotation: ") + QStringLiteral("the saved document holds an element that is not an operation");
    }
    return ops;
}

// Stacks the insights, the form switch, the document, the images and the tables in that order. The
// form shown is decided by the caller through `concise`, and the widget never flips it itself.
QWidget* explanation(const Row* row, bool concise, int textScale, std::function<void()> onToggleConcise,
                     ExplanationController** controller, QWidget* parent, const QString& inkCollection) {
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("explanation"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    if (!row) {
        column->addWidget(contentCentred(QStringLiteral("No data available"), box));
        // The caller gets a controller even without a row, so its pointer is set on both paths. It
        // belongs to this box and must not be used after the box is gone.
        if (controller) *controller = new ExplanationController({}, box);
        return box;
    }
    solutions::AiInsightsPanelInputs insights;
    insights.enrichment = row->solutionEnrichment;
    insights.correctOptionKey = row->correctOption.value_or(QString());
    insights.selectedOptionKey = row->selectedOption;
    insights.questionId = row->questionId.value_or(QString());
    insights.sourceLabel = inkCollection;
    // The panel can be null, in which case nothing is added and the column starts with the next
    // part.
    if (QWidget* panel = solutions::createAiInsightsPanel(insights, contentEnv(parent), box)) {
        panel->setObjectName(QStringLiteral("aiInsights"));
        column->addWidget(panel);
    }
    if (!row->conciseExplanation.value_or(QString()).trimmed().isEmpty()) {
        auto* toggle = new QHBoxLayout;
        // The pill names the form on screen and the button names the other one: with `concise`
        // true they read "Concise (AI)" and "Show original".
        auto* pill = new RoundedBox(&AppTokens::accent, nullptr, 14, box);
        auto* pillRow = new QHBoxLayout(pill);
        pillRow->setContentsMargins(10, 4, 12, 4);
        pillRow->addWidget(new KitIconView(concise ? QStringLiteral("compress") : QStringLiteral("notes"), 16, &AppTokens::onAccent, pill));
        auto* form = new KitText(concise ? QStringLiteral("Concise (AI)") : QStringLiteral("Original (long form)"),
                                 [](const QObject* c) { return AppTokens::caption(c).withColor(AppTokens::onAccent(c)); }, pill);
        form->setObjectName(QStringLiteral("conciseLabel"));
        pillRow->addWidget(form);
        toggle->addWidget(pill);
        toggle->addStretch(1);
        CustomButton::Props props;
        props.text = concise ? QStringLiteral("Show original") : QStringLiteral("Show concise");
        props.icon = QStringLiteral("swap_horiz");
        props.outlined = true;
        props.height = 34;
        props.textColor = &AppTokens::accent;
        // A tap only runs the caller's callback. To show the other form the caller has to build
        // the explanation again with `concise` reversed.
        props.onTap = std::move(onToggleConcise);
        auto* flip = new CustomButton(props, box);
        flip->setObjectName(QStringLiteral("conciseToggle"));
        flip->setAccessibleName(props.text);
        toggle->addWidget(flip);
        column->addLayout(toggle);
    }
    auto* doc = new ExplanationController(explanationDocument(*row, concise), box);
    if (controller) *controller = doc;
    auto* view = new CommonExplanationWidget(textScale, doc, box);
    view->setObjectName(QStringLiteral("explanationText"));
    bookmark_view::fitHeight(view);
    // The column gets the widget that `inkOver` returns, not the view itself. The collection, the
    // question id and the part name are passed along as its key; with the default collection they
    // are the same strings the revision screen uses for its explanation panel.
    column->addWidget(bookmark_view::inkOver(view, inkCollection, row->questionId.value_or(QString()), QStringLiteral("explanation"), box));
    for (const QString& url : row->explanationImage.value_or(QStringList()))
        column->addWidget(contentZoomable(url, 240, 4, box));
    const QList<Json> tables = row->explanationTables.value_or(QList<Json>());
    if (!tables.isEmpty()) column->addWidget(new ExplanationTablesBlock(tables, contentEnv(parent), box));
    return box;
}

}  // namespace bookmark_content
