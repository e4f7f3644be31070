/*
 * Asks why a practice question was missed and hands the chosen reason to the question actions API.
 * A tapped row closes the sheet with its reason's code, Skip closes it with an empty variant, and
 * show() awaits that result and starts the tagging request. The code travels unchanged from the
 * table in reasons() to tagReason(), while the label serves display and accessibility. An empty
 * string means no reason was given all along that path.
 */
#include "app/modules/shared_attempt/view/why_wrong_sheet.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/modules/shared_attempt/store/question_actions_api.h"
#include "app/widgets/keyboard_focus.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/tappable.h"

namespace {
namespace why_wrong_sheet_detail {

// One reason: its icon on a soft accent tile, the label, and a chevron.
class ReasonRow : public Tappable {
public:
    // The sheet is both the row's parent and the widget it closes, so sheet_ stays valid for as
    // long as the row lives. The body reads reason_, since the parameter has already been moved
    // from.
    ReasonRow(WhyWrongSheet::Reason reason, QWidget* sheet) : Tappable(sheet), reason_(std::move(reason)), sheet_(sheet) {
        setObjectName(QStringLiteral("WhyWrongReason"));
        setAccessibleName(reason_.label);
        setCursor(Qt::PointingHandCursor);
        setFixedHeight(56);
    }

protected:
    // The code becomes the sheet's result, which show() reads back as a string.
    void tap() override { kit_host::close(sheet_, reason_.code); }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(QPen(kit_color::at(AppTokens::border(this), hovered() ? 1.0 : 0.7), 1));
        p.setBrush(hovered() ? AppTokens::surface3(this) : AppTokens::surface2(this));
        p.drawRoundedRect(box, 14, 14);
        // Centred vertically: in the fixed height of 56 the tile of 36 leaves 10 above and below,
        // matching its left inset.
        const QRectF tile(10, (height() - 36) / 2.0, 36, 36);
        p.setPen(Qt::NoPen);
        p.setBrush(AppTokens::accentSoft(this));
        p.drawRoundedRect(tile, 10, 10);
        KitIcon::paint(p, tile, reason_.icon, AppTokens::accent(this), 20);
        // Sets a pen again after the tile was drawn without one; with no pen, drawText would draw
        // nothing.
        p.setPen(AppTokens::ink(this));
        p.setFont(AppTokens::base(this, 700, 14).font);
        // The text starts 12 past the tile (10 + 36 + 12 = 58) and leaves 40 free on the right for
        // the chevron. In a row 480 wide it spans 58 to 440, and the chevron's box 444 to 468.
        p.drawText(QRectF(58, 0, width() - 58 - 40, height()), Qt::AlignLeft | Qt::AlignVCenter, reason_.label);
        KitIcon::paint(p, QRectF(width() - 36, 0, 24, height()), QStringLiteral("chevron_right"), AppTokens::muted(this), 20);
        paintFocusRing(p, box, 14);
    }

private:
    WhyWrongSheet::Reason reason_;
    QWidget* sheet_;
};

}  // namespace why_wrong_sheet_detail
}  // namespace

using namespace why_wrong_sheet_detail;

// Built on the first call and kept until the program ends, so the returned reference stays valid.
// The order is the order on screen. The codes are what is sent to the API, so rewording a label is
// harmless but changing a code changes the tag. The list must not be empty, because the
// constructor takes the first row.
const QList<WhyWrongSheet::Reason>& WhyWrongSheet::reasons() {
    static const QList<Reason> all{{"didnt_know", "Didn't know the fact", "help_outline"},
                                   {"forgot", "Knew but forgot", "psychology"},
                                   {"misread", "Misread the question", "visibility_off"},
                                   {"confused", "Confused between options", "shuffle"},
                                   {"rushed", "Silly mistake / rushed", "bolt"},
                                   {"guessed", "Guessed wrong", "casino"}};
    return all;
}

WhyWrongSheet::WhyWrongSheet(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("WhyWrongSheet"));
    setAccessibleName(QStringLiteral("Why did you miss this?"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(20, 12, 20, 16);
    col->setSpacing(8);
    col->addWidget(new sheet_parts::GrabHandle(40, this), 0, Qt::AlignHCenter);
    col->addSpacing(6);
    auto* title = new QHBoxLayout;
    title->setSpacing(8);
    title->addWidget(new KitIconView(QStringLiteral("lightbulb"), 22, &AppTokens::accent, this));
    title->addWidget(new KitText(QStringLiteral("Why did you miss this?"), [](const QObject* c) { return AppTokens::base(c, 800, 17, AppTokens::ink(c)); },
                                 this),
                     1);
    col->addLayout(title);
    col->addWidget(new KitText(QStringLiteral("Helps us personalise your revision. Optional."),
                               [](const QObject* c) { return AppTokens::base(c, 500, 13, AppTokens::muted(c)); }, this));
    col->addSpacing(4);
    for (const Reason& r : reasons()) {
        auto* row = new ReasonRow(r, this);
        // Keeps the rows in the order of reasons(), so an index into rows() matches the same index
        // there.
        rows_ << row;
        col->addWidget(row);
    }
    // Opened by the key that gave the wrong answer, the sheet puts the keys on its first reason.
    KeyboardFocus::markMainControl(rows_.first());
    // The empty variant reads as an empty string in show(), which then returns no code and sends
    // nothing.
    auto* skip = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::link, QStringLiteral("Skip"), QString(),
                                            [this] { kit_host::close(this, QVariant()); }, 40, this);
    skip->setObjectName(QStringLiteral("WhyWrongSkip"));
    skip_ = skip;
    col->addWidget(skip, 0, Qt::AlignHCenter);
    sheet_parts::keepCentred(this, 520);
}

QCoro::Task<std::optional<QString>> WhyWrongSheet::show(QWidget* context, QString questionId, QuestionActionsApi* api) {
    if (questionId.isEmpty()) co_return std::nullopt;
    // The API object may be destroyed while the sheet is open, and this pointer then turns null.
    // In that case, as when no api was passed, the chosen code is still returned but no tag is
    // sent.
    QPointer<QuestionActionsApi> sender(api);
    auto shown = kit_host::showSheet(context, new WhyWrongSheet);
    const QString code = (co_await std::move(shown)).toString();
    if (code.isEmpty()) co_return std::nullopt;
    // The caller gets the code whether or not the request later succeeds, so a returned code does
    // not prove that the tag was stored.
    if (sender) startTask(QStringLiteral("why-wrong tag"), sender->tagReason(questionId, code));
    co_return code;
}
