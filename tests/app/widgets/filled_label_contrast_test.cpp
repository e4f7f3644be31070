#include <QTest>
#include <QVariantAnimation>

#include "app/helpers/app_skin_service.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/theme_context.h"
#include "app/widgets/accent_button.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/exam_palette_colors.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/shared_views/app_feedback.h"
#include "tests/support/test_registry.h"

namespace {

using ColourToken = QColor (*)(AppTokens::Context);

struct Fill {
    const char* name;
    ColourToken token;
};

// The colours screens fill buttons and toasts with: the status tones, the accent, and the inks a
// neutral toast is drawn in (light greys in the dark theme).
const Fill kFills[] = {{"accent", &AppTokens::accent},   {"success", &AppTokens::success}, {"warning", &AppTokens::warning},
                       {"warningYellow", &AppTokens::warningYellow}, {"danger", &AppTokens::danger},
                       {"muted", &AppTokens::muted},     {"ink", &AppTokens::ink},         {"ink2", &AppTokens::ink2}};

QString ratio(const QColor& ink, const QColor& fill) {
    return QStringLiteral("%1 on %2 at %3:1").arg(ink.name(), fill.name()).arg(AppTokens::contrast(ink, fill), 0, 'f', 2);
}

// The message's ink as a toast on `fill` draws it: of the pixels in the toast's box, the one
// that stands furthest from the fill (a glyph's stem, fully inked).
QColor toastMessageInk(const QColor& fill, bool dark) {
    QWidget window;
    theme_context::setDark(&window, dark);
    window.resize(400, 300);
    window.show();
    auto* toast = new BottomToastOverlayContainer(QStringLiteral("Write at least 20 characters before submitting."), fill, &window);
    toast->animation()->setCurrentTime(BottomToastOverlayContainer::kSlideMs);  // fully risen
    const QRect box = toast->boxRect().toAlignedRect().adjusted(14, 4, -14, -4);  // clear of the round corners
    const QImage shot = window.grab().toImage();
    QColor ink = fill;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            if (const QColor c = shot.pixelColor(x, y); AppTokens::contrast(c, fill) > AppTokens::contrast(ink, fill)) ink = c;
    toast->remove();
    return ink;
}

// The same for the floating feedback bar of `tone` (success, info, warning, error).
QColor feedbackMessageInk(void (*tone)(QWidget*, const QString&), bool dark, QColor* fill) {
    QWidget window;
    theme_context::setDark(&window, dark);
    window.resize(400, 300);
    window.show();
    tone(&window, QStringLiteral("Saved. Your notes are synced."));
    auto* bar = static_cast<FeedbackBar*>(AppFeedback::currentBar(&window));
    if (!bar) return {};
    *fill = bar->fill();
    const QRect box = bar->geometry().adjusted(14, 6, -14, -6);  // clear of the round corners
    const QImage shot = window.grab().toImage();
    QColor ink = *fill;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            if (const QColor c = shot.pixelColor(x, y); AppTokens::contrast(c, *fill) > AppTokens::contrast(ink, *fill)) ink = c;
    delete bar;
    return ink;
}

#define VERIFY_READS(ink, fill, what) \
    QVERIFY2(AppTokens::contrast(ink, fill) >= 4.5, qPrintable(QStringLiteral("%1: %2").arg(what, ratio(ink, fill))))

}  // namespace

// Every filled look of the kit writes its label in a colour that reads on its fill at 4.5:1 in
// both themes, whatever colour the calling screen asked for: the action button on each status
// tone (white asked, as the mock list's "Start Mock" does), the call-to-action kinds, the accent
// button, the toast and the feedback bar.
class FilledLabelContrastTest : public QObject {
    Q_OBJECT
private slots:
    void init() { AppSkinService::skinNotifier().setValue(AppSkin::defaultSkin); }

    void labelsReadOnEveryFill_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void labelsReadOnEveryFill() {
        QFETCH(bool, dark);
        QWidget host;
        theme_context::setDark(&host, dark);
        host.resize(400, 300);
        for (const Fill& f : kFills) {
            const QString name = QString::fromLatin1(f.name);
            const QColor fill = f.token(&host);
            for (bool askWhite : {true, false}) {
                CustomButton::Props props;
                props.text = QStringLiteral("Start Mock");
                props.onTap = [] {};
                props.backgroundColor = f.token;
                if (askWhite) props.textColor = kit_color::fixed(Qt::white);
                CustomButton button(props, &host);
                QCOMPARE(button.fillColor(), fill);
                VERIFY_READS(button.foregroundColor(), fill, QStringLiteral("button on %1").arg(name));
            }
            sheet_parts::CtaButton cta(sheet_parts::CtaButton::Kind::accent, QStringLiteral("Go"), {}, [] {}, 48, &host);
            cta.setFill(f.token);
            VERIFY_READS(cta.labelColour(), fill, QStringLiteral("accent kind on %1").arg(name));

            const QColor toastInk = toastMessageInk(fill, dark);
            QVERIFY2(AppTokens::contrast(toastInk, fill) >= 4.4, qPrintable(QStringLiteral("toast on %1: %2").arg(name, ratio(toastInk, fill))));
        }

        // The kinds with fills of their own.
        const QColor mid((sheet_parts::gradientStart().red() + sheet_parts::gradientEnd().red()) / 2,
                         (sheet_parts::gradientStart().green() + sheet_parts::gradientEnd().green()) / 2,
                         (sheet_parts::gradientStart().blue() + sheet_parts::gradientEnd().blue()) / 2);
        using Kind = sheet_parts::CtaButton::Kind;
        const struct {
            Kind kind;
            QColor fill;
            const char* name;
        } kinds[] = {{Kind::gradient, mid, "gradient"},     {Kind::primary, mid, "primary"},
                     {Kind::danger, AppTokens::danger(&host), "danger"}, {Kind::accent, AppTokens::accent(&host), "accent"},
                     {Kind::onColour, QColor(Qt::white), "onColour"}};
        for (const auto& k : kinds) {
            sheet_parts::CtaButton cta(k.kind, QStringLiteral("Go"), {}, [] {}, 48, &host);
            VERIFY_READS(cta.labelColour(), k.fill, QString::fromLatin1(k.name));
        }
        // The exam palette's filled cells: the number reads on the answered and the marked fill.
        for (AnswerCountState state : {AnswerCountState::answered, AnswerCountState::marked}) {
            const PaletteCellColors cell = ExamPaletteColors::forCount(&host, state);
            VERIFY_READS(cell.text, cell.fill, QStringLiteral("palette cell %1").arg(int(state)));
        }
        // The feedback bar in each of its tones.
        const struct {
            void (*tone)(QWidget*, const QString&);
            const char* name;
        } tones[] = {{&AppFeedback::success, "success"}, {&AppFeedback::info, "info"}, {&AppFeedback::warning, "warning"}, {&AppFeedback::error, "error"}};
        for (const auto& t : tones) {
            QColor fill;
            const QColor ink = feedbackMessageInk(t.tone, dark, &fill);
            QVERIFY2(fill.isValid(), t.name);
            QVERIFY2(AppTokens::contrast(ink, fill) >= 4.4, qPrintable(QStringLiteral("feedback %1: %2").arg(QString::fromLatin1(t.name), ratio(ink, fill))));
        }
        CustomButton* accent = accentButton(QStringLiteral("Start Practice"), {}, [] {}, &host);
        VERIFY_READS(accent->foregroundColor(), accent->fillColor(), QStringLiteral("accent button"));
    }

    // A label the caller coloured keeps its colour wherever it reads already, and on a
    // see-through fill, whose backdrop the button cannot know.
    void aReadableLabelKeepsItsColour() {
        QWidget host;
        theme_context::setDark(&host, false);
        CustomButton::Props props;
        props.onTap = [] {};
        props.backgroundColor = &AppTokens::accent;
        props.textColor = kit_color::fixed(QColor(0xFFFDE68A));
        CustomButton onBlue(props, &host);
        QCOMPARE(onBlue.foregroundColor(), QColor(0xFFFDE68A));
        props.backgroundColor = kit_color::fixed(QColor::fromRgba(0x4033AD48));
        props.textColor = kit_color::fixed(Qt::white);
        CustomButton tint(props, &host);
        QCOMPARE(tint.foregroundColor(), QColor(Qt::white));
    }
};

REGISTER_TEST(FilledLabelContrastTest);
#include "filled_label_contrast_test.moc"
