/*
 * Collects a student's doubt about one question and sends it through a function supplied by the
 * opener. The chips set the category, which has a value from the start, while the text and the
 * sending state decide whether a submit may go ahead. One submit runs at a time; its result is
 * emitted and then closes the sheet, and the host turns the closing values into a message on the
 * screen below.
 */
#include "app/modules/solutions/view/ask_faculty_sheet.h"

#include "app/modules/solutions/view/answer_sheet_host.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/tappable.h"

namespace {
namespace ask_faculty_sheet_detail {


// One category: accent fill and white bold text when chosen, second surface and ink otherwise.
class CategoryChip : public Tappable {
public:
    CategoryChip(DoubtCategory category, std::function<void(DoubtCategory)> onPick, QWidget* parent)
        : Tappable(parent), category_(category), onPick_(std::move(onPick)) {
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::PointingHandCursor);
        setAccessibleName(doubt_category::label(category));
        setFixedHeight(34);
    }
    // Changes only the look and the spoken description and does not call onPick_, so
    // selectCategory can set each chip without being called back.
    void setChosen(bool chosen) {
        chosen_ = chosen;
        setAccessibleDescription(chosen ? QStringLiteral("selected") : QString());
        update();
    }
    // The label's width plus 28, which leaves 14 on each side of the centred text.
    QSize sizeHint() const override { return {QFontMetrics(font()).horizontalAdvance(doubt_category::label(category_)) + 28, 34}; }

protected:
    // Hides QWidget::font(), so that sizeHint and paintEvent both use the font that depends on the
    // chosen state.
    QFont font() const { return AppTokens::base(this, chosen_ ? 700 : 500, 13).font; }
    void tap() override {
        if (onPick_) onPick_(category_);
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
        p.setPen(Qt::NoPen);
        p.setBrush(chosen_ ? AppTokens::accent(this) : AppTokens::surface2(this));
        p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
        p.setFont(font());
        p.setPen(chosen_ ? QColor(Qt::white) : AppTokens::ink(this));
        p.drawText(box, Qt::AlignCenter, doubt_category::label(category_));
        paintFocusRing(p, box, box.height() / 2);
    }

private:
    DoubtCategory category_;
    std::function<void(DoubtCategory)> onPick_;
    bool chosen_ = false;
};

// The stem under discussion: small italic text on the soft accent with an accent left edge.
class QuestionPreview : public QWidget {
public:
    QuestionPreview(const QString& text, QWidget* parent) : QWidget(parent) {
        auto* col = new QVBoxLayout(this);
        // The left margin is 3 wider than the right one to make up for the accent edge painted
        // over the first 3 pixels.
        col->setContentsMargins(13, 8, 10, 8);
        auto* line = new KitText(text, [](const QObject* c) {
            TextStyle s = AppTokens::base(c, 400, 12.5, AppTokens::ink(c));
            s.font.setItalic(true);
            return s;
        }, this);
        line->setMaxLines(3);
        col->addWidget(line);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(AppTokens::accentSoft(this));
        p.drawRoundedRect(QRectF(rect()), 8, 8);
        p.setBrush(AppTokens::accent(this));
        p.drawRoundedRect(QRectF(0, 0, 3, height()), 1.5, 1.5);
    }
};

}  // namespace ask_faculty_sheet_detail
}  // namespace

using namespace ask_faculty_sheet_detail;

AskFacultySheet::AskFacultySheet(QString mcqDisplayId, QString questionId, QString questionText, Submit submit, QWidget* parent)
    : QuestionRequestSheet({QStringLiteral("help"), &AppTokens::accent, QStringLiteral("Ask Faculty"),
                            QStringLiteral("AI will reply within minutes — faculty if AI is uncertain."), QStringLiteral("Send to faculty"),
                            QStringLiteral("ask faculty")},
                           parent),
      displayId_(std::move(mcqDisplayId)), questionId_(std::move(questionId)), submit_(std::move(submit)) {
    setObjectName(QStringLiteral("AskFacultySheet"));
    QVBoxLayout* col = column();
    // A stem of blanks only counts as none, and the preview is left out together with its spacing.
    if (!questionText.trimmed().isEmpty()) {
        col->addSpacing(14);
        col->addWidget(new QuestionPreview(questionText.trimmed(), this));
    }
    addSectionLabel(QStringLiteral("What's the doubt about?"));
    // Five chips on two lines: the sheet is never wider than 520.
    QHBoxLayout* line = nullptr;
    for (DoubtCategory category : doubt_category::all()) {
        // Starts a line for the first chip and after each third one, so five chips split into 3
        // and 2. count() counts every layout item, so the stretch may be added only once a line is
        // full; added earlier, it would be taken for a chip.
        if (!line || line->count() == 3) {
            if (line) {
                line->addStretch(1);
                col->addSpacing(8);
            }
            line = new QHBoxLayout;
            line->setSpacing(8);
            col->addLayout(line);
        }
        auto* chip = new CategoryChip(category, [this](DoubtCategory picked) { selectCategory(picked); }, this);
        // The order matters: selectCategory pairs chips with categories by their index.
        chips_.append(chip);
        line->addWidget(chip);
    }
    // Closes the last line, which the loop leaves open. It relies on there being at least one
    // category, since `line` would otherwise still be null.
    line->addStretch(1);
    addSectionLabel(QStringLiteral("Your question"));
    field_ = addNoteField(QStringLiteral("e.g. Why is option B not also acceptable here?"), 3, 5, QStringLiteral("Your question"));
    connect(field_->editor(), &QPlainTextEdit::textChanged, this, &AskFacultySheet::refreshSend);
    send_ = addSendButton(sheet_parts::CtaButton::Kind::accent, QStringLiteral("SendDoubt"));
    // Comes last because it ends in refreshSend, and whether sending is allowed depends on the
    // field created above.
    selectCategory(DoubtCategory::conceptDoubt);
}

void AskFacultySheet::selectCategory(DoubtCategory category) {
    category_ = category;
    // chips_ was filled in the order of doubt_category::all(), so the same index means the same
    // category. The cast holds because the constructor appends nothing but CategoryChip objects.
    for (int i = 0; i < chips_.size(); ++i)
        static_cast<CategoryChip*>(chips_[i])->setChosen(doubt_category::all().value(i) == category);
    refreshSend();
}

// Blanks at the ends do not count: "a " has one character left and is refused, while "ok" passes.
bool AskFacultySheet::canSubmit() const { return !sending() && field_->text().trimmed().size() > 1; }

QCoro::Task<void> AskFacultySheet::submitDoubt() {
    if (!canSubmit() || !submit_) co_return;
    // The sheet may be destroyed while the service is answering. After the wait no member may be
    // touched until this pointer has been checked.
    QPointer<AskFacultySheet> self(this);
    setSending(true);
    auto sent = submit_(category_, field_->text().trimmed(), displayId_, questionId_);
    const FacultyDoubtService::Result result = co_await std::move(sent);
    if (!self) co_return;
    setSending(false);
    // Emitted before closing, so that listeners hear the result while the sheet is still open.
    emit answered(result);
    // A doubt that was not taken closes the sheet too; result.ok only decides whether the message
    // appears as a success or an error.
    closeWith(result.message, result.ok);
}

QCoro::Task<void> AskFacultySheet::show(QWidget* context, QString mcqDisplayId, QString questionId, QString questionText, Submit submit) {
    auto* sheet = new AskFacultySheet(std::move(mcqDisplayId), std::move(questionId), std::move(questionText), std::move(submit));
    auto shown = answer_sheet_host::show(context, sheet);
    co_await std::move(shown);
}
