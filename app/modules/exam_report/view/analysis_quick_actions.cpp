/*
 * Lays out two equal chips that open the error book for one exam attempt. A tap runs the chip's
 * callback, which calls one of two private methods on the row, and both go through the same picker
 * helper with the ids and title stored at construction. They differ only in the flag that asks for
 * the quiz.
 */
#include "app/modules/exam_report/view/analysis_quick_actions.h"

#include <QHBoxLayout>
#include <QPainter>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/exam_report/view/error_book_links.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/tappable.h"

namespace {

// A rounded accent chip: a small icon and a bold one-line label on the accent's soft fill.
class QuickActionChip : public Tappable {
public:
    QuickActionChip(const QString& icon, const QString& label, std::function<void()> onTap, QWidget* parent)
        : Tappable(parent), onTap_(std::move(onTap)) {
        setAccessibleName(label);
        setCursor(Qt::PointingHandCursor);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(Space::s12, Space::s8, Space::s12, Space::s8);
        row->setSpacing(Space::s6);
        // This stretch and the one after the label take equal shares of the spare width, which
        // keeps the icon and label centred together as the chip grows.
        row->addStretch(1);
        row->addWidget(new KitIconView(icon, 16, &AppTokens::accent, this));
        auto* text = new KitText(label, [](const QObject* c) { return AppTokens::base(c, 700, 13, AppTokens::accent(c)); }, this);
        text->setSingleLine();
        row->addWidget(text);
        row->addStretch(1);
        // Lets presses on the icon and label fall through to the chip. It has to follow the last
        // child added, since findChildren returns only those present now.
        for (QWidget* w : findChildren<QWidget*>()) w->setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void tap() override {
        // An empty callback would throw when called, so it is skipped.
        if (onTap_) onTap_();
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Insets the box by half the pen's width. For a 40 px high chip it spans 0.5 to 39.5, so
        // the 1 px border stays whole inside the widget.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(QPen(kit_color::at(AppTokens::accent(this), 0.30), 1));
        // Hovering swaps the soft fill for the accent at 0.14, still lighter than the border's
        // 0.30, so the outline stays visible.
        p.setBrush(hovered() ? kit_color::at(AppTokens::accent(this), 0.14) : AppTokens::accentSoft(this));
        p.drawRoundedRect(box, 12, 12);
        paintFocusRing(p, box, 12);
    }

private:
    std::function<void()> onTap_;
};

}  // namespace

AnalysisQuickActions::AnalysisQuickActions(QString userExamId, QString title, QString categoryId, QWidget* parent)
    : QWidget(parent), userExamId_(std::move(userExamId)), title_(std::move(title)), categoryId_(std::move(categoryId)) {
    setObjectName(QStringLiteral("analysisQuickActions"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(Space::s8);
    // Capturing this is sound because the chip is a child of the row and is destroyed with it.
    auto* book = new QuickActionChip(QStringLiteral("menu_book"), QStringLiteral("Error Book"), [this] { openErrorBook(); }, this);
    book->setObjectName(QStringLiteral("quickErrorBook"));
    auto* quiz = new QuickActionChip(QStringLiteral("replay"), QStringLiteral("Quiz me on errors"), [this] { openQuizMe(); }, this);
    quiz->setObjectName(QStringLiteral("quickQuizMe"));
    // Both chips get stretch 1, so the spare width is split evenly between them.
    row->addWidget(book, 1);
    row->addWidget(quiz, 1);
}

// The false flag opens the book itself. The title goes in twice because the helper takes two
// names, and the exam has just this one.
void AnalysisQuickActions::openErrorBook() {
    error_book_links::openWithPicker(this, false, categoryId_, title_, title_, userExamId_);
}

// Same call with the flag set to true, which asks for the quiz; keep the other arguments in step
// with openErrorBook.
void AnalysisQuickActions::openQuizMe() { error_book_links::openWithPicker(this, true, categoryId_, title_, title_, userExamId_); }
