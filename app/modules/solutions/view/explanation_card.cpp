/*
 * Shows one question's explanation as a rounded card, with its images, tables, linked textbook
 * chapters, source and discuss button. The constructor, setMode() and setQuestion() all go through
 * rebuild(), which drops the old body widget and builds a new one from question_ and mode_. The
 * text is wrapped in a highlight view and then in an ink layer, unless the question has no id or
 * collection to keep them under. Ink settings live in the card and not in the layer, so applyInk()
 * can hand them to the layer of a new body. Resizing only moves the version toggle between two
 * header rows.
 */
#include "app/modules/solutions/view/explanation_card.h"
#include "app/modules/solutions/view/explanation_image_or_table.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/modules/solutions/store/bundle_builder.h"
#include "app/modules/solutions/store/review_card_rules.h"
#include "app/services/enrichment/textbook_ref.h"
#include "app/modules/solutions/view/lookup_sheet.h"
#include "app/modules/solutions/view/sectioned_explanation.h"
#include "app/services/annotations/solution_annotation_service.h"
#include "app/services/enrichment/textbook_refs_service.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/highlighted_smart_content.h"
#include "app/widgets/ink_annotation_layer.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/discuss_button.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/smart_content/appended_table_view.h"
#include "app/widgets/smart_content/smart_image.h"
#include "app/widgets/tappable.h"

namespace {
namespace explanation_card_detail {

// Returns a function, not a finished style: weight, size and line height are captured by value,
// while the colour is looked up on the widget passed in each time the style is asked for. Color
// functions given here must therefore outlive the widget, which plain functions such as
// AppTokens::ink do.
KitText::StyleFor inkStyle(int weight, double size, QColor (*color)(const QObject*), double height = 1.35) {
    return [=](const QObject* c) { return AppTokens::base(c, weight, size, color(c), height); };
}

QWidget* iconTitle(const QString& icon, const QString& title, QWidget* parent) {
    auto* w = new QWidget(parent);
    auto* row = new QHBoxLayout(w);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    row->addWidget(new KitIconView(icon, 18, &AppTokens::accent, w));
    auto* text = new KitText(title, inkStyle(800, 15, &AppTokens::ink), w);
    text->setSingleLine();
    row->addWidget(text);
    return w;
}

// One half of the Original / Concise pill: accent fill and white text while chosen.
class ModeSegment : public Tappable {
public:
    // The selected state is fixed for the life of the segment. A mode change does not flip it;
    // ExplanationCard::rebuild() creates a new pair with the other one selected.
    ModeSegment(QString label, bool selected, std::function<void()> onTap, QWidget* parent)
        : Tappable(parent), label_(std::move(label)), selected_(selected), onTap_(std::move(onTap)) {
        setAccessibleName(label_);
        setCheckable(true);
        setChecked(selected_);
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::PointingHandCursor);
    }
    // The 28 extra pixels leave room for the round ends: a label 40 wide asks for 68 by 30, and
    // paintEvent() insets that by 2 on each side to a 64 by 26 box with corner radius 13.
    QSize sizeHint() const override { return {QFontMetrics(font()).horizontalAdvance(label_) + 28, 30}; }

protected:
    // Hides QWidget::font() on purpose of measuring: sizeHint() and paintEvent() both call this
    // one, so the width is computed with the same font the label is drawn in.
    QFont font() const { return AppTokens::base(this, 700, 12.5).font; }
    void tap() override {
        if (onTap_) onTap_();
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(2, 2, -2, -2);
        if (selected_) {
            p.setPen(Qt::NoPen);
            p.setBrush(AppTokens::accent(this));
            p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
        }
        p.setFont(font());
        p.setPen(selected_ ? QColor(Qt::white) : AppTokens::ink2(this));
        p.drawText(box, Qt::AlignCenter, label_);
        paintFocusRing(p, box, box.height() / 2);
    }

private:
    QString label_;
    bool selected_;
    std::function<void()> onTap_;
};

// The confidence of a matched passage as a small coloured dot with its tooltip.
class ConfidenceDot : public QWidget {
public:
    ConfidenceDot(double confidence, QWidget* parent) : QWidget(parent), confidence_(confidence) {
        // The circle is 8 wide from 1.5, and its 1.5 pen reaches 0.75 further on each side, so the
        // paint spans 0.75 to 10.25 and fits in 11 pixels. A larger circle or pen needs a larger
        // fixed size.
        setFixedSize(11, 11);
        setToolTip(textbook_ref_text::confidenceTooltip(confidence));
        setAccessibleName(toolTip());
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Both limits are inclusive and tested from the top: 0.85 gives the success colour, 0.84
        // and 0.70 the warning colour, 0.69 the muted one.
        const QColor c = confidence_ >= 0.85 ? AppTokens::success(this) : confidence_ >= 0.70 ? AppTokens::warning(this) : AppTokens::muted(this);
        p.setPen(QPen(kit_color::at(c, 0.4), 1.5));
        p.setBrush(c);
        p.drawEllipse(QRectF(1.5, 1.5, 8, 8));
    }

private:
    double confidence_;
};

// The one colour for figure matches, lighter on a dark theme and darker on a light one. The tile
// and the figure box derive their fills and border from it by opacity, so a change here carries
// through to them.
QColor figureInk(const QObject* c) { return AppTokens::isDark(c) ? QColor(0xC4, 0xB5, 0xFD) : QColor(0x6D, 0x28, 0xD9); }

// One linked chapter: a tile, the book and chapter, the page and section, the matched passage or
// figure, and a forward arrow. Tapping opens the chapter reader at the page, or says that the
// chapter's PDF is not uploaded yet.
class TextbookRefRow : public Tappable {
public:
    TextbookRefRow(TextbookRef ref, QWidget* parent) : Tappable(parent), ref_(std::move(ref)) {
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::PointingHandCursor);
        setAccessibleName(QStringLiteral("Open %1 in the textbook").arg(ref_.titleLine()));
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(10, 10, 10, 10);
        row->setSpacing(10);
        // The two branches are a lambda and a function pointer, which share no type, so each is
        // wrapped in ColorRole for the conditional to compile.
        auto* tile = new RoundedBox(ref_.isFigureMatch() ? ColorRole([](const QObject* c) { return kit_color::at(figureInk(c), 0.12); })
                                                          : ColorRole(&AppTokens::accentSoft),
                                    [](const QObject*) { return QColor(Qt::transparent); }, 8, this);
        tile->setFixedSize(36, 44);
        auto* tileCol = new QVBoxLayout(tile);
        tileCol->setContentsMargins(0, 0, 0, 0);
        auto* glyph = new KitIconView(ref_.isFigureMatch() ? textbook_ref_text::figureTypeIcon(ref_.figureType) : QStringLiteral("menu_book"),
                                      18, ref_.isFigureMatch() ? &figureInk : &AppTokens::accent, tile);
        tileCol->addWidget(glyph, 0, Qt::AlignCenter);
        row->addWidget(tile, 0, Qt::AlignTop);
        auto* col = new QVBoxLayout;
        col->setSpacing(3);
        auto* titleRow = new QHBoxLayout;
        titleRow->setSpacing(6);
        auto* title = new KitText(ref_.titleLine(), inkStyle(800, 13, &AppTokens::ink), this);
        title->setSingleLine();
        titleRow->addWidget(title);
        // Confidence is optional: a reference without one gets no dot at all, rather than a muted
        // dot that would read as a low score.
        if (ref_.confidence) titleRow->addWidget(new ConfidenceDot(*ref_.confidence, this));
        titleRow->addStretch(1);
        col->addLayout(titleRow);
        if (!ref_.chapterTitle.isEmpty()) {
            auto* chapter = new KitText(ref_.chapterTitle, inkStyle(600, 12, &AppTokens::ink2), this);
            chapter->setSingleLine();
            col->addWidget(chapter);
        }
        if (!ref_.pageLabel().isEmpty() || !ref_.sectionHint.isEmpty()) {
            auto* pageRow = new QHBoxLayout;
            pageRow->setSpacing(8);
            if (!ref_.pageLabel().isEmpty()) pageRow->addWidget(new KitText(ref_.pageLabel(), inkStyle(800, 11.5, &AppTokens::accent), this));
            if (!ref_.sectionHint.isEmpty()) {
                auto* hint = new KitText(ref_.sectionHint, inkStyle(500, 11.5, &AppTokens::muted), this);
                hint->setSingleLine();
                pageRow->addWidget(hint, 1);
            }
            pageRow->addStretch(0);
            col->addLayout(pageRow);
        }
        // The highlighted part wins over the full paragraph. The quote appears only for a
        // paragraph match with some text; a figure match gets the figure box instead.
        const QString passage = ref_.highlightText.isEmpty() ? ref_.paragraphText : ref_.highlightText;
        if (ref_.isParagraphMatch() && !passage.isEmpty()) col->addWidget(quote(passage));
        if (ref_.isFigureMatch()) col->addWidget(figure());
        row->addLayout(col, 1);
        row->addWidget(new KitIconView(QStringLiteral("chevron_right"), 20, &AppTokens::muted, this), 0, Qt::AlignVCenter);
    }

protected:
    void tap() override {
        // A URL of nothing but spaces counts as missing too. The return keeps the reader from
        // opening without a document.
        if (ref_.pdfUrl.trimmed().isEmpty()) {
            startTask(QStringLiteral("textbook pdf missing"),
                      BottomToast::showSnackBar(this, ref_.missingPdfText(), AppTokens::ink2(this), 2500));
            return;
        }
        kit_host::openRoute(this, QStringLiteral("textbookReader"), ref_.readerArguments());
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(QPen(AppTokens::border(this), 1));
        p.setBrush(hovered() ? AppTokens::surface2(this) : AppTokens::surface(this));
        p.drawRoundedRect(box, 10, 10);
        paintFocusRing(p, box, 10);
    }

private:
    QWidget* quote(const QString& passage) {
        auto* box = new RoundedBox(&AppTokens::accentSoft, [](const QObject* c) { return kit_color::at(AppTokens::accent(c), 0.25); }, 8, this);
        auto* row = new QHBoxLayout(box);
        row->setContentsMargins(8, 6, 8, 6);
        row->setSpacing(6);
        row->addWidget(new KitIconView(QStringLiteral("format_quote"), 14, &AppTokens::accent, box), 0, Qt::AlignTop);
        auto* text = new KitText(passage, [](const QObject* c) {
            TextStyle s = AppTokens::base(c, 500, 12, AppTokens::ink2(c), 1.4);
            s.font.setItalic(true);
            return s;
        }, box);
        text->setMaxLines(2);
        text->setObjectName(QStringLiteral("textbookQuote"));
        // Two lines keep the row short; a longer passage is cut, so the whole of it shows on hover.
        text->setToolTip(passage);
        row->addWidget(text, 1);
        return box;
    }
    QWidget* figure() {
        auto* box = new RoundedBox([](const QObject* c) { return kit_color::at(figureInk(c), 0.08); },
                                   [](const QObject* c) { return kit_color::at(figureInk(c), 0.25); }, 8, this);
        auto* col = new QVBoxLayout(box);
        col->setContentsMargins(8, 6, 8, 6);
        col->setSpacing(3);
        auto* head = new QHBoxLayout;
        head->setSpacing(6);
        head->addWidget(new KitIconView(textbook_ref_text::figureTypeIcon(ref_.figureType), 14, &figureInk, box));
        // The label falls back to the name of the figure type, and the page is added only when
        // known: the label "Fig. 3" with page 41 becomes "Fig. 3 · p.41".
        QString label = ref_.figureLabel.isEmpty() ? textbook_ref_text::figureTypeLabel(ref_.figureType) : ref_.figureLabel;
        if (ref_.figurePage) label += QStringLiteral(" · p.%1").arg(*ref_.figurePage);
        head->addWidget(new KitText(label, inkStyle(700, 12, &figureInk), box), 1);
        col->addLayout(head);
        // The caption is preferred and the description stands in for it. When both are empty the
        // box keeps just its heading line.
        const QString caption = ref_.figureCaption.isEmpty() ? ref_.figureDescription : ref_.figureCaption;
        if (!caption.isEmpty()) {
            auto* text = new KitText(caption, inkStyle(500, 11.5, &AppTokens::ink2), box);
            text->setMaxLines(2);
            col->addWidget(text);
        }
        return box;
    }

    TextbookRef ref_;
};

// "Read in textbook": the chapters linked to the question, loaded when first shown; nothing at
// all until they arrive.
class TextbookRefsCard : public QWidget {
public:
    TextbookRefsCard(QString questionId, QString kind, QWidget* parent)
        : QWidget(parent), questionId_(std::move(questionId)), kind_(std::move(kind)) {
        setObjectName(QStringLiteral("TextbookRefsCard"));
        column_ = new QVBoxLayout(this);
        column_->setContentsMargins(0, 0, 0, 0);
        column_->setSpacing(8);
        // Hidden explicitly, so showing the parent does not bring the card up with it; it stays
        // out of the layout until show() makes it visible.
        setVisible(false);
    }
    // Starts the load once (the card's host calls it when it places the card).
    void load() {
        // Guards against a second request. It also keeps show() to one run, which matters because
        // show() appends to the column and clears nothing: a second run would repeat the heading
        // and the rows.
        if (started_) return;
        started_ = true;
        startTask(QStringLiteral("textbook refs"), fetch(this, questionId_, kind_));
    }
    // Takes the finished list and hides QWidget::show() in this class, so the card is made visible
    // through setVisible() at the end. An empty list still shows the heading, with a line saying
    // that no chapter is linked.
    void show(const QList<TextbookRef>& refs) {
        column_->addWidget(iconTitle(QStringLiteral("auto_stories"), QStringLiteral("Read in textbook"), this));
        if (refs.isEmpty()) {
            auto* none = new RoundedBox(&AppTokens::surface2, &AppTokens::border, 10, this);
            auto* row = new QHBoxLayout(none);
            row->setContentsMargins(12, 10, 12, 10);
            row->setSpacing(8);
            row->addWidget(new KitIconView(QStringLiteral("bookmark_border"), 16, &AppTokens::muted, none));
            row->addWidget(new KitText(QStringLiteral("No chapter linked yet for this MCQ."), inkStyle(500, 12.5, &AppTokens::muted), none), 1);
            column_->addWidget(none);
        }
        for (const TextbookRef& ref : refs) column_->addWidget(new TextbookRefRow(ref, this));
        setVisible(true);
    }

private:
    static QCoro::Task<void> fetch(QPointer<TextbookRefsCard> card, QString questionId, QString kind) {
        // The coroutine is static and takes its arguments by value, so the strings live in its own
        // frame while it waits. The card may be deleted meanwhile, for instance after a mode
        // switch, so it is held by QPointer and tested once the answer is in.
        auto asked = TextbookRefsService::instance().getForQuestion(questionId, kind);
        const QList<TextbookRef> refs = co_await std::move(asked);
        if (card) card->show(refs);
    }

    QString questionId_, kind_;
    QVBoxLayout* column_;
    bool started_ = false;
};

QWidget* sourceCard(const QString& source, const QString& reference, QWidget* parent) {
    auto* box = new RoundedBox(&AppTokens::surface2, &AppTokens::border, 8, parent);
    box->setObjectName(QStringLiteral("SourceReferenceCard"));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(10);
    row->addWidget(new KitIconView(QStringLiteral("menu_book"), 18, &AppTokens::muted, box), 0, Qt::AlignTop);
    auto* col = new QVBoxLayout;
    col->setSpacing(2);
    col->addWidget(new KitText(QStringLiteral("Source"), inkStyle(700, 10.5, &AppTokens::muted), box));
    // Without a reference the source stands alone, so no dangling separator is drawn.
    col->addWidget(new KitText(reference.isEmpty() ? source : source + QStringLiteral(" · ") + reference, inkStyle(600, 13, &AppTokens::ink), box));
    row->addLayout(col, 1);
    row->addWidget(new KitIconView(QStringLiteral("chevron_right"), 18, &AppTokens::muted, box), 0, Qt::AlignVCenter);
    box->setAccessibleName(QStringLiteral("Source: ") + source);
    return box;
}

}  // namespace explanation_card_detail
}  // namespace

using namespace explanation_card_detail;

// The start mode is honoured only if the question has a concise text; otherwise the card starts on
// the original. That test reads the member question_, as the parameter has already been moved
// from, so question_ must be declared before mode_ in the class.
ExplanationCard::ExplanationCard(SolutionQuestion question, QString collection, ExplanationMode startMode, ModeCallback onModeChanged,
                                 ContentEnv env, double fontScale, QWidget* parent)
    : QWidget(parent), question_(std::move(question)), collection_(std::move(collection)),
      mode_(question_.hasConciseExplanation() ? startMode : ExplanationMode::original), onModeChanged_(std::move(onModeChanged)),
      env_(env), fontScale_(fontScale) {
    setObjectName(QStringLiteral("ExplanationCard"));
    setAccessibleName(QStringLiteral("Explanation"));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    rebuild();
}

// The comparison is exact and case-sensitive: "masterquestion" gives "MasterQuestion", and any
// other collection, an empty one included, gives "Question".
QString ExplanationCard::referenceKind(const QString& collection) {
    return collection == QLatin1String("masterquestion") ? QStringLiteral("MasterQuestion") : QStringLiteral("Question");
}

// True only for a source that is set, not empty and not an internal tag. rebuild() relies on this
// when it dereferences the optional.
bool ExplanationCard::showsSource(const std::optional<QString>& source) {
    return source && !source->isEmpty() && !review_card_rules::isInternalSourceTag(*source);
}

// Both conditions are needed: setMode() accepts concise for a question that has no concise text,
// and the original is then shown. rebuild() and buildExplanationText() repeat the same test, so
// the pill, the highlight surface and the text agree; change them together.
QString ExplanationCard::displayText() const {
    if (mode_ == ExplanationMode::concise && question_.hasConciseExplanation()) return question_.conciseExplanation;
    return question_.explanation;
}

// Choosing the current mode does nothing, so tapping the selected segment neither rebuilds the
// card nor calls back. The callback runs last, when the card already shows the new version.
void ExplanationCard::setMode(ExplanationMode mode) {
    if (mode == mode_) return;
    mode_ = mode;
    rebuild();
    if (onModeChanged_) onModeChanged_(mode);
}

// Keeps the chosen mode if the new question supports it. The fall back to the original happens
// without calling onModeChanged_, so an owner that tracks the mode is not told of it.
void ExplanationCard::setQuestion(SolutionQuestion question) {
    question_ = std::move(question);
    if (mode_ == ExplanationMode::concise && !question_.hasConciseExplanation()) mode_ = ExplanationMode::original;
    rebuild();
}

bool ExplanationCard::toggleInHeader() const { return toggle_ && headerRow_ && headerRow_->indexOf(toggle_) >= 0; }

QWidget* ExplanationCard::buildToggle(QWidget* parent) {
    auto* pill = new RoundedBox(&AppTokens::surface2, &AppTokens::border, 17, parent);
    pill->setObjectName(QStringLiteral("ExplanationModeToggle"));
    pill->setAccessibleName(QStringLiteral("Explanation version"));
    auto* row = new QHBoxLayout(pill);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(0);
    // The queued call uses the card as its context, so Qt drops it if the card is destroyed first.
    QPointer<ExplanationCard> self(this);
    for (const auto& [label, mode] : {std::pair{QStringLiteral("Original"), ExplanationMode::original},
                                      std::pair{QStringLiteral("Concise"), ExplanationMode::concise}}) {
        // A plain copy, because structured bindings cannot be captured by a lambda before C++20.
        const ExplanationMode m = mode;
        // The switch rebuilds the card (and this segment): it runs after the click has returned.
        row->addWidget(new ModeSegment(label, mode_ == mode, [self, m] {
            QMetaObject::invokeMethod(self, [self, m] { if (self) self->setMode(m); }, Qt::QueuedConnection);
        }, pill));
    }
    // As big as its labels at the text size it is shown at (read when shown, not when built).
    pill->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return pill;
}

QWidget* ExplanationCard::buildHeader(QWidget* parent) {
    auto* header = new QWidget(parent);
    auto* col = new QVBoxLayout(header);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(8);
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    row->addWidget(iconTitle(QStringLiteral("menu_book"), QStringLiteral("Explanation"), header));
    if (!question_.mcqDisplayId.isEmpty()) {
        auto* pill = new RoundedBox(&AppTokens::surface2, &AppTokens::border, 9, header);
        auto* pillRow = new QHBoxLayout(pill);
        pillRow->setContentsMargins(8, 2, 8, 2);
        auto* id = new KitText(question_.mcqDisplayId, inkStyle(700, 10.5, &AppTokens::ink2), pill);
        id->setSingleLine();
        pillRow->addWidget(id);
        row->addWidget(pill, 0, Qt::AlignVCenter);
    }
    // The stretch comes before the toggle: placeToggle() appends to this row, so the toggle ends
    // up at the right edge with the title and id on the left.
    row->addStretch(1);
    headerRow_ = row;
    col->addLayout(row);
    auto* second = new QHBoxLayout;
    second->setContentsMargins(0, 0, 0, 0);
    toggleRow_ = second;
    col->addLayout(second);
    if (question_.hasConciseExplanation()) {
        toggle_ = buildToggle(header);
        placeToggle();
    }
    return header;
}

// Puts the toggle at the end of the title row when the card is at least kToggleRowWidth wide, and
// on the row below otherwise. It runs when the header is built and on each resize, and does
// nothing while there is no toggle.
void ExplanationCard::placeToggle() {
    if (!toggle_ || !headerRow_ || !toggleRow_) return;
    const bool wide = width() >= kToggleRowWidth;
    QBoxLayout* target = wide ? headerRow_ : toggleRow_;
    // Already in the right row, so most resizes leave the layouts alone. On the first placing the
    // toggle is in neither row, and removing it from the other one has no effect.
    if (target->indexOf(toggle_) >= 0) return;
    (wide ? toggleRow_ : headerRow_)->removeWidget(toggle_);
    target->addWidget(toggle_, 0, wide ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft);
}

void ExplanationCard::rebuild() {
    // Deletion waits for the event loop, so a caller still running inside a child of the old body
    // does not lose it midway. Hiding it at once keeps the old body from sharing the column with
    // the new one until then.
    if (body_) {
        body_->hide();
        body_->deleteLater();
    }
    // These belong to the old body. They are cleared before anything new is built, and stay null
    // when there is no explanation, so placeToggle() from a resize cannot touch a header on its
    // way out.
    toggle_ = nullptr;
    headerRow_ = toggleRow_ = nullptr;
    auto* body = new QWidget(this);
    body_ = body;
    auto* col = new QVBoxLayout(body);
    col->setContentsMargins(16, 14, 16, 16);
    col->setSpacing(12);
    const QString text = displayText();
    // Text of only spaces counts as empty, but a question with images and no text still gets the
    // full card. The early return leaves out the header, toggle, textbook chapters, source and
    // discuss button.
    if (text.trimmed().isEmpty() && question_.explanationImages.isEmpty()) {
        auto* row = new QHBoxLayout;
        row->setSpacing(8);
        row->addWidget(new KitIconView(QStringLiteral("menu_book"), 18, &AppTokens::muted, body));
        row->addWidget(new KitText(QStringLiteral("No explanation available for this question yet."), [](const QObject* c) {
            TextStyle s = AppTokens::base(c, 500, 13, AppTokens::muted(c));
            s.font.setItalic(true);
            return s;
        }, body), 1);
        col->addLayout(row);
        column_->addWidget(body);
        return;
    }
    col->addWidget(buildHeader(body));
    if (mode_ == ExplanationMode::concise && question_.hasConciseExplanation()) {
        auto* pill = new RoundedBox(&AppTokens::accentSoft, [](const QObject*) { return QColor(Qt::transparent); }, 10, body);
        pill->setObjectName(QStringLiteral("ConcisePill"));
        auto* row = new QHBoxLayout(pill);
        row->setContentsMargins(8, 3, 10, 3);
        row->setSpacing(4);
        row->addWidget(new KitIconView(QStringLiteral("bolt"), 13, &AppTokens::accent, pill));
        row->addWidget(new KitText(QStringLiteral("AI-curated · 4-6 bullets · ~60 sec read"), inkStyle(700, 11, &AppTokens::accent), pill));
        col->addWidget(pill, 0, Qt::AlignLeft);
    }
    col->addWidget(buildExplanationText(text, body));
    for (const QString& image : question_.explanationImages) col->addWidget(new ExplanationImageOrTable(image, nullptr, env_, body));
    if (!question_.explanationTables.isEmpty()) {
        QList<Json> records;
        for (const SolutionExplanationTable& table : question_.explanationTables) records << BundleBuilder::tableRecord(table);
        col->addWidget(new ExplanationTablesBlock(records, env_, body));
    }
    // Each rebuild creates a new one with its own started_ flag, so switching the version asks the
    // service for the chapters again.
    auto* refs = new TextbookRefsCard(question_.questionId, referenceKind(collection_), body);
    col->addWidget(refs);
    refs->load();
    if (showsSource(question_.sourceTextbook))
        col->addWidget(sourceCard(*question_.sourceTextbook, question_.sourceReference.value_or(QString()), body));
    if (!question_.questionId.isEmpty()) {
        col->addWidget(DiscussButton::pill(question_.questionId, question_.mcqDisplayId, body), 0, Qt::AlignLeft);
    }
    column_->addWidget(body);
}

// The explanation with the student's highlights: the full text keeps them under "explanation"
// (where the question's older highlights are moved in), the concise one under its own surface.
QWidget* ExplanationCard::buildExplanationText(const QString& text, QWidget* parent) {
    // The base size is 15, so a font scale of 1.2 gives 18.
    const double size = 15 * fontScale_;
    // Highlights and ink are stored by collection and question id. Without either of them the
    // plain view is returned, and no highlight view or ink layer is created.
    if (question_.questionId.isEmpty() || collection_.isEmpty()) return new SectionedExplanation(text, size, env_, parent);
    const bool concise = mode_ == ExplanationMode::concise && question_.hasConciseExplanation();
    HighlightedSmartContent::Props props;
    props.text = text;
    props.collection = collection_;
    props.questionId = question_.questionId;
    props.surface = concise ? QStringLiteral("concise_explanation") : QStringLiteral("explanation");
    props.fontSize = size;
    // Older highlights were made on the full text, so they are passed on for the original version
    // only; the concise text has different wording to place them in.
    if (!concise && question_.annotationData && question_.annotationData->is_array()) {
        QList<Json> ops;
        for (const Json& op : *question_.annotationData) ops.append(op);
        props.legacyOps = ops;
    }
    props.hasLegacyHighlights = !concise && question_.isHighlight;
    // The view factory captures this copy instead of the card, so it does not depend on the card
    // when it is called.
    const ContentEnv env = env_;
    auto makeView = [env](const QString& rendered, double fontSize, QWidget* host) -> QWidget* {
        return new SectionedExplanation(rendered, fontSize, env, host);
    };
    auto lookup = [](QWidget* context, QString title, QString prompt, QString excerpt) {
        startTask(QStringLiteral("explanation lookup"), LookupSheet::show(context, prompt, excerpt, title, LookupSheet::coachAsk(context)));
    };
    auto* annotations = AppScope::find<solution_annotation::AnnotationService>(this);
    auto* view = new HighlightedSmartContent(annotations, props, makeView, lookup, parent);
    view->setObjectName(QStringLiteral("HighlightedExplanation"));
    highlighted_ = view;
    // Ink is kept per version of the text, so strokes over one never land on the other.
    const QString inkSurface = concise ? QStringLiteral("explanation:concise") : QStringLiteral("explanation:original");
    // The layer is built around the highlight view and returned in its place, so the caller adds
    // one widget to the column.
    auto* ink = new InkAnnotationLayer(annotations, {collection_, question_.questionId, inkSurface}, view, false, parent);
    ink->setObjectName(QStringLiteral("ExplanationInk"));
    ink_ = ink;
    // A new layer knows nothing of an earlier setInk(), so drawing would stop after a version
    // switch without this.
    applyInk();
    return ink;
}

HighlightedSmartContent* ExplanationCard::highlightedText() const { return highlighted_.data(); }

InkAnnotationLayer* ExplanationCard::inkLayer() const { return ink_.data(); }

// Stores the settings first, then applies them, so the call also works while there is no ink
// layer: the next rebuild that creates one picks them up. Null layers are left out.
void ExplanationCard::setInk(bool drawing, QList<InkAnnotationLayer*> extras, std::function<void(QWidget*)> manageHighlights) {
    inkDrawing_ = drawing;
    inkExtras_.clear();
    for (InkAnnotationLayer* l : extras)
        if (l) inkExtras_.append(l);
    manageHighlights_ = std::move(manageHighlights);
    applyInk();
}

void ExplanationCard::applyInk() {
    if (!ink_) return;
    QList<InkAnnotationLayer*> extras;
    // The list may be applied long after setInk(), at a later rebuild, so the entries are tested
    // again.
    for (const auto& l : inkExtras_)
        if (l) extras.append(l);
    ink_->setExtraLayers(extras);
    ink_->setOnManageHighlights(manageHighlights_);
    ink_->setHideFloatingDock(false);
    // Drawing is switched last, once the layer has its extra layers and its callback.
    ink_->setDrawingEnabled(inkDrawing_);
}

void ExplanationCard::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The service was first looked up while the card was being built, perhaps before it had its
    // final parent. The lookup is repeated on each show, and both the highlight view and the ink
    // layer get the result.
    if (highlighted_) highlighted_->setService(AppScope::find<solution_annotation::AnnotationService>(this));
    if (ink_) ink_->setService(AppScope::find<solution_annotation::AnnotationService>(this));
}

void ExplanationCard::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // During construction the width is not yet the one the layout will give, so the first choice
    // of row may be wrong; the resize that follows corrects it.
    placeToggle();
}

void ExplanationCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(AppTokens::border(this), 1));
    p.setBrush(AppTokens::surface(this));
    // Inset by half a pixel so the one-pixel border is centred on whole pixels and is not clipped
    // at the edges.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
}
