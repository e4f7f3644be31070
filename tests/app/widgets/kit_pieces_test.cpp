#include <QImage>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <utility>
#include "app/widgets/tappable.h"
#include <QPainter>

#include <QFontMetrics>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/theme_context.h"
#include "app/services/platform/remote_config_service.h"
#include "app/shell/overlays.h"
#include "app/widgets/accent_button.h"
#include "app/widgets/card_frame.h"
#include "app/widgets/cdn_assets.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/emoji_button.h"
#include "app/widgets/filter_sheets.h"
#include "app/widgets/hover_tap_area.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_text_field.h"
#include "app/widgets/morventa_image.h"
#include "app/widgets/priority_badge.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/smart_asset_image.h"
#include "app/widgets/smart_lottie_asset.h"
#include "app/widgets/styled_text.h"
#include "app/widgets/status_strip.h"
#include "app/widgets/themed_panel.h"
#include "app/shell/update_manager.h"
#include "tests/support/shell_kit_scope.h"
#include "tests/support/test_registry.h"

namespace {
QCoro::Task<void> keep(QCoro::Task<std::optional<QString>> task, std::optional<QString>* out, bool* done) {
    *out = co_await std::move(task);
    *done = true;
}
}  // namespace

// Buttons, badges, asset addresses, decode sizes and the filter sheets.
// A card that fills the whole of its rect and asks for the ring around it (as a full-bleed card
// on the home does).
class FullBleedCard : public Tappable {
public:
    using Tappable::Tappable;

protected:
    void tap() override {}
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), QColor(0xFF111111));
        paintFocusRing(p, QRectF(rect()), 12);
    }
};

// A choice card that marks its choice with an accent border on its edge over a soft accent fill,
// the way the theme, text-size and background choices do, and asks for the ring around its box.
class ChoiceCard : public Tappable {
public:
    using Tappable::Tappable;
    bool chosen = false;

protected:
    void tap() override {}
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
        p.setPen(QPen(chosen ? AppTokens::accent(this) : AppTokens::border(this), chosen ? 1.6 : 1.0));
        p.setBrush(chosen ? AppTokens::accentSoft(this) : AppTokens::surface(this));
        p.drawRoundedRect(box, 14, 14);
        paintFocusRing(p, box, 14);
    }
};

class KitPiecesTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { RemoteConfigService::instance().setValues({}); }

    // The brand-filled buttons run their gradient left to right: a column of the fill is one
    // colour from top to bottom, and the left end is the deep blue, the right the light one.
    void brandButtonsRunLeftToRight() {
        for (auto kind : {sheet_parts::CtaButton::Kind::primary, sheet_parts::CtaButton::Kind::gradient}) {
            QWidget window;
            window.resize(320, 120);
            // Square, so a corner-to-corner run would show between top and bottom.
            auto* button = new sheet_parts::CtaButton(kind, QString(), QString(), [] {}, 96, &window);
            button->setGeometry(0, 10, 96, 96);
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            const QImage shot = button->grab().toImage();
            const QRect box = button->rect().adjusted(0, 0, -1, -1);
            const int x = box.left() + box.width() / 4;
            const QColor top = shot.pixelColor(x, box.center().y() - 24);
            const QColor bottom = shot.pixelColor(x, box.center().y() + 24);
            QVERIFY2(std::abs(top.blue() - bottom.blue()) <= 3 && std::abs(top.green() - bottom.green()) <= 3,
                     qPrintable(QStringLiteral("%1 vs %2").arg(top.name(), bottom.name())));
            const QColor left = shot.pixelColor(box.left() + 16, box.center().y());
            const QColor right = shot.pixelColor(box.right() - 16, box.center().y());
            QVERIFY(right.green() - left.green() > 30);
        }
    }

    // A leading icon sits inside the box before the text, leaves the text its place and the
    // focus, can be changed, and goes again on an empty name.
    void textFieldLeadingIcon() {
        QWidget window;
        window.resize(320, 80);
        auto* field = new KitTextField(QStringLiteral("Search"), &window);
        field->setGeometry(0, 0, 320, 48);
        QCOMPARE(field->leadingIcon(), nullptr);
        field->setLeadingIcon(QStringLiteral("search"));
        field->setLeadingIcon(QStringLiteral("manage_search"));
        QCOMPARE(field->findChildren<KitIconView*>().size(), 1);
        QCOMPARE(field->leadingIcon()->name(), QStringLiteral("manage_search"));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QRect icon = field->leadingIcon()->geometry();
        const QRect edit = field->lineEdit()->geometry();
        QVERIFY(field->rect().contains(icon));
        QVERIFY(icon.right() < edit.left());
        QVERIFY(edit.width() > 200);
        QTest::mouseClick(field->lineEdit(), Qt::LeftButton);
        QTest::keyClicks(field->lineEdit(), QStringLiteral("ecg"));
        QCOMPARE(field->text(), QStringLiteral("ecg"));
        field->setLeadingIcon(QString());
        QCOMPARE(field->leadingIcon(), nullptr);
        QVERIFY(field->findChildren<KitIconView*>().isEmpty());
    }

    void buttonTapsOnlyWhenEnabled_data() {
        QTest::addColumn<bool>("hasTap");
        QTest::addColumn<bool>("loading");
        QTest::addColumn<int>("taps");
        QTest::newRow("enabled") << true << false << 2;
        QTest::newRow("no onTap, even with a fill") << false << false << 0;
        QTest::newRow("loading") << true << true << 0;
    }
    void buttonTapsOnlyWhenEnabled() {
        QFETCH(bool, hasTap);
        QFETCH(bool, loading);
        QFETCH(int, taps);
        int count = 0;
        CustomButton::Props p;
        p.text = QStringLiteral("Verify");
        p.backgroundColor = kit_color::fixed(Qt::red);
        p.isLoading = loading;
        p.height = 52;
        if (hasTap) p.onTap = [&count] { ++count; };
        CustomButton button(p);
        button.resize(300, 52);
        button.show();
        QTest::mouseClick(&button, Qt::LeftButton);
        QTest::keyClick(&button, Qt::Key_Return);
        QCOMPARE(count, taps);
        QCOMPARE(button.height(), 52);
        if (!hasTap) QCOMPARE(button.fillColor(), AppTokens::muted(&button));
        QCOMPARE(button.focusPolicy() == Qt::NoFocus, taps == 0);
    }

    void buttonColoursAndWidth() {
        CustomButton::Props p;
        p.onTap = [] {};
        p.outlined = true;
        p.width = 120;
        CustomButton outlined(p);
        outlined.resize(400, 48);
        QCOMPARE(outlined.foregroundColor(), AppTokens::ink(&outlined));
        QCOMPARE(outlined.boxRect(), QRectF(140, 0, 120, 48));
        QCOMPARE(outlined.fillColor().alpha(), 0);  // no fill given: none
        p.onTap = nullptr;
        CustomButton idleOutline(p);
        QCOMPARE(idleOutline.fillColor().alpha(), 0);  // an outline with nothing to do stays unfilled
        p.onTap = [] {};
        p.outlined = false;
        CustomButton filled(p);
        QCOMPARE(filled.foregroundColor(), QColor(Qt::white));
        // A filled button with nothing to do greys its fill, unless it names a quiet fill of its
        // own; either way its label keeps the asked colour.
        p.onTap = nullptr;
        p.textColor = &AppTokens::muted;
        CustomButton greyed(p);
        QCOMPARE(greyed.fillColor(), AppTokens::muted(&greyed));
        p.inactiveFill = &AppTokens::surface2;
        CustomButton quiet(p);
        QCOMPARE(quiet.fillColor(), AppTokens::surface2(&quiet));
        QCOMPARE(quiet.foregroundColor(), AppTokens::muted(&quiet));
        p.onTap = [] {};
        p.backgroundColor = kit_color::fixed(QColor(0xFF0048D0));
        CustomButton live(p);
        QCOMPARE(live.fillColor(), QColor(0xFF0048D0));  // the quiet fill is only for the inactive look
    }

    // At a large text size the kit's buttons keep their whole labels: a given width or height
    // is the least the box takes, and it grows to the label's line ("Skip" did not become "S…",
    // the masked number of a chip kept its digits, a 28 px link its whole height).
    void buttonsHoldTheirLabelsAtLargeText_data() {
        QTest::addColumn<double>("scale");
        QTest::newRow("100 %") << 1.0;
        QTest::newRow("175 %") << 1.75;
        QTest::newRow("200 %") << 2.0;
    }
    void buttonsHoldTheirLabelsAtLargeText() {
        QFETCH(double, scale);
        QWidget window;
        theme_context::setTextScale(&window, scale);
        auto* row = new QHBoxLayout(&window);
        CustomButton::Props skip;
        skip.text = QStringLiteral("Skip");
        skip.onTap = [] {};
        skip.width = 64;
        skip.height = 36;
        auto* custom = new CustomButton(skip, &window);
        auto* chip = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::outline, QStringLiteral("+91 ***** **100"), QString(), [] {}, 36, &window);
        chip->setTrailingIcon(QStringLiteral("edit"));
        auto* link = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::link, QStringLiteral("Privacy Policy"), QString(), [] {}, 28, &window);
        row->addWidget(custom);
        row->addWidget(chip, 0, Qt::AlignLeft);
        row->addWidget(link, 0, Qt::AlignLeft);
        row->addStretch(1);
        window.resize(1400, 120);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(custom->shownLabel(), QStringLiteral("Skip"));
        QVERIFY(custom->boxRect().width() >= 64);
        QCOMPARE(chip->shownLabel(), chip->label());
        QCOMPARE(link->shownLabel(), link->label());
        const QFontMetrics bold(sheet_parts::weighted(AppTokens::body(&window), 700).font);
        QVERIFY2(custom->boxRect().height() >= bold.height(), qPrintable(QString::number(custom->boxRect().height())));
        for (QWidget* b : {static_cast<QWidget*>(chip), static_cast<QWidget*>(link)})
            QVERIFY2(b->height() >= bold.height(), qPrintable(QStringLiteral("%1 of %2 px").arg(b->height()).arg(bold.height())));
    }

    // A button given a label size of its own (a card's small "Ask Duzeri" link) grows with the
    // text size as the tokens do, and its box with it: its whole label still shows.
    void aButtonsOwnLabelSizeFollowsTheTextSize_data() {
        QTest::addColumn<double>("scale");
        QTest::newRow("175 %") << 1.75;
        QTest::newRow("50 %") << 0.5;
    }
    void aButtonsOwnLabelSizeFollowsTheTextSize() {
        QFETCH(double, scale);
        const auto measured = [](double at) {
            QWidget window;
            theme_context::setTextScale(&window, at);
            auto* row = new QHBoxLayout(&window);
            CustomButton::Props ask;
            ask.text = QStringLiteral("Ask Duzeri");
            ask.icon = QStringLiteral("auto_awesome");
            ask.height = 26;
            ask.fontSize = 12;
            ask.onTap = [] {};
            auto* button = new CustomButton(ask, &window);
            row->addWidget(button, 0, Qt::AlignLeft);
            window.resize(600, 200);
            window.show();
            (void)QTest::qWaitForWindowExposed(&window);
            return std::make_pair(button->sizeHint(), button->shownLabel());
        };
        const auto [normal, normalLabel] = measured(1.0);
        const auto [scaled, scaledLabel] = measured(scale);
        QCOMPARE(scaledLabel, QStringLiteral("Ask Duzeri"));
        // The label's width is all that grows: the icon and the sides keep theirs.
        const int labelAtNormal = normal.width() - 26 - 40, labelScaled = scaled.width() - 26 - 40;
        QVERIFY2(std::abs(labelScaled - labelAtNormal * scale) <= 3 + 0.1 * labelAtNormal,
                 qPrintable(QStringLiteral("%1 against %2 at 100 %").arg(labelScaled).arg(labelAtNormal)));
    }

    // Typed text follows the text size like the texts around it: a field built before it was
    // placed takes its window's size, and a change of the size while it shows reaches it, its
    // box growing with its lines.
    void fieldsFollowTheTextSize_data() {
        QTest::addColumn<double>("scale");
        QTest::addColumn<bool>("whileShown");
        QTest::addColumn<bool>("inAForm");  // polished inside a form (the sign-in's) the window takes later
        QTest::newRow("175 % from the start") << 1.75 << false << false;
        QTest::newRow("175 % while shown") << 1.75 << true << false;
        QTest::newRow("50 % while shown") << 0.5 << true << false;
        QTest::newRow("175 %, polished in its form before the form is placed") << 1.75 << false << true;
    }
    void fieldsFollowTheTextSize() {
        QFETCH(double, scale);
        QFETCH(bool, whileShown);
        QFETCH(bool, inAForm);
        auto* field = new KitTextField(QStringLiteral("Full Name"));
        auto* note = new sheet_parts::NoteField(QStringLiteral("Your note"), 3, 6);
        const int noteAtNormal = note->height();
        auto* form = new QWidget;
        auto* formColumn = new QVBoxLayout(form);
        formColumn->addWidget(field);
        formColumn->addWidget(note);
        if (inAForm) (void)form->sizeHint();  // its layout measures (and so polishes) the field
        QWidget window;
        if (!whileShown) theme_context::setTextScale(&window, scale);
        auto* col = new QVBoxLayout(&window);
        col->addWidget(form);
        col->addStretch(1);
        window.resize(600, 600);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        if (whileShown) {
            theme_context::setTextScale(&window, scale);
            window.setStyleSheet(QStringLiteral("QWidget {}"));  // the root re-polishes its pages so
        }
        QTest::qWait(20);
        QCOMPARE(field->lineEdit()->font().pixelSize(), AppTokens::bodyLg(&window).font.pixelSize());
        QCOMPARE(note->editor()->font().pixelSize(), AppTokens::body(&window).font.pixelSize());
        QVERIFY(field->height() >= field->lineEdit()->sizeHint().height());
        QVERIFY(scale > 1 ? note->height() > noteAtNormal : note->height() < noteAtNormal);
    }

    // A restyled text changes only the weight and the colour it is given, and reads the colour
    // at every measure and paint (a theme switch repaints it without a rebuild).
    void styledTextChangesOnlyWhatItIsGiven_data() {
        QTest::addColumn<int>("weight");
        QTest::addColumn<bool>("coloured");
        QTest::newRow("as the token") << 0 << false;
        QTest::newRow("bold") << 700 << false;
        QTest::newRow("in another colour") << 0 << true;
        QTest::newRow("bold in another colour") << 800 << true;
    }
    void styledTextChangesOnlyWhatItIsGiven() {
        QFETCH(int, weight);
        QFETCH(bool, coloured);
        QColor ink(Qt::red);
        const ColorRole colour = coloured ? ColorRole([&ink](const QObject*) { return ink; }) : ColorRole();
        QWidget host;
        KitText* text = styledText(QStringLiteral("Score"), &AppTokens::caption, &host, weight, colour);
        const TextStyle token = AppTokens::caption(text);
        QCOMPARE(text->parent(), &host);
        QCOMPARE(text->textStyle().font.weight(), weight > 0 ? QFont::Weight(weight) : token.font.weight());
        QCOMPARE(text->textStyle().size(), token.size());
        QCOMPARE(text->textStyle().color, coloured ? ink : token.color);
        ink = Qt::blue;
        QCOMPARE(text->textStyle().color, coloured ? QColor(Qt::blue) : token.color);
    }

    // The three texts every screen writes, and a named one that lookups find.
    void textRolesUseTheirTokens() {
        QWidget host;
        QCOMPARE(mutedCaption(QStringLiteral("a"), &host)->textStyle().color, AppTokens::muted(&host));
        QCOMPARE(mutedCaption(QStringLiteral("a"), &host)->textStyle().size(), AppTokens::caption(&host).size());
        QCOMPARE(boldBody(QStringLiteral("b"), &host)->textStyle().font.weight(), QFont::Bold);
        QCOMPARE(boldBody(QStringLiteral("b"), &host)->textStyle().size(), AppTokens::body(&host).size());
        QCOMPARE(smallTitle(QStringLiteral("c"), &host)->textStyle().size(), AppTokens::titleSm(&host).size());
        namedText(QStringLiteral("d"), &AppTokens::body, &host, QStringLiteral("rowTitle"));
        namedText(QStringLiteral("e"), &AppTokens::body, &host, {});
        QCOMPARE(host.findChild<KitText*>(QStringLiteral("rowTitle"))->text(), QStringLiteral("d"));
    }

    // The accent action button, filled or outlined: read out by its label, drawn in the accent,
    // and deaf without an action.
    void accentButtonLooks_data() {
        QTest::addColumn<bool>("outlined");
        QTest::addColumn<bool>("hasTap");
        QTest::newRow("filled") << false << true;
        QTest::newRow("outlined") << true << true;
        QTest::newRow("filled, nothing to do") << false << false;
    }
    void accentButtonLooks() {
        QFETCH(bool, outlined);
        QFETCH(bool, hasTap);
        int taps = 0;
        QWidget host;
        CustomButton* b = accentButton(QStringLiteral("Retry"), QStringLiteral("refresh"), hasTap ? std::function<void()>([&taps] { ++taps; }) : nullptr,
                                       &host, outlined, 44);
        b->resize(200, 44);
        host.show();
        QCOMPARE(b->accessibleName(), QStringLiteral("Retry"));
        QCOMPARE(b->props().height, 44.0);
        QTest::mouseClick(b, Qt::LeftButton);
        QCOMPARE(taps, hasTap ? 1 : 0);
        if (!hasTap) return;
        QCOMPARE(b->foregroundColor(), outlined ? AppTokens::accent(b) : AppTokens::onAccent(b));
        if (outlined) QCOMPARE(b->fillColor().alpha(), 0);
        else QCOMPARE(b->fillColor(), AppTokens::accent(b));
    }

    // The keyboard's focus ring shows on a solid accent fill too ("Start Practice"): the pixels
    // just inside the button's edge stand apart from its fill.
    void theFocusRingShowsOnAnAccentFill() {
        QWidget host;
        host.resize(260, 80);
        CustomButton* b = accentButton(QStringLiteral("Start Practice"), QStringLiteral("play_arrow"), [] {}, &host, false, 44);
        b->setGeometry(20, 18, 220, 44);
        host.show();
        host.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&host));
        b->clearFocus();  // the window's activation gave it the focus, not the keys
        b->setFocus(Qt::TabFocusReason);
        QVERIFY(Tappable::focusRingShown(b));
        const QImage shot = b->grab().toImage();
        const int y = shot.height() / 2;
        const QColor fill = shot.pixelColor(16, y);
        const auto apart = [](const QColor& a, const QColor& b) {
            return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
        };
        int most = 0;
        for (int x = 2; x <= 5; ++x) most = std::max(most, apart(shot.pixelColor(x, y), fill));
        QVERIFY2(most > 150, qPrintable(QStringLiteral("the ring differs from the fill by %1").arg(most)));
    }

    void theRingStandsApartFromTheChoice_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<bool>("chosen");
        for (const char* kind : {"choice card", "card area"})
            for (const bool dark : {false, true})
                for (const bool chosen : {false, true}) {
                    if (QLatin1String(kind) == QLatin1String("card area") && chosen) continue;  // it has no choice
                    QTest::addRow("%s, %s, %s", kind, dark ? "dark" : "light", chosen ? "chosen" : "not chosen") << kind << dark << chosen;
                }
    }
    // Focused by the keys, a control shows the kit's ring where neither its unfocused look nor
    // the chosen look has it: a focused choice never passes for the chosen one, and a tap area
    // whose card child fills it still shows its ring above the card.
    void theRingStandsApartFromTheChoice() {
        QFETCH(QString, kind);
        QFETCH(bool, dark);
        QFETCH(bool, chosen);
        ThemedPanel panel(dark, nullptr);
        panel.resize(300, 100);
        auto* other = new QLineEdit(&panel);
        other->setGeometry(10, 70, 50, 24);
        Tappable* control = nullptr;
        ChoiceCard* card = nullptr;
        if (kind == QLatin1String("choice card")) {
            control = card = new ChoiceCard(&panel);
        } else {
            auto* area = new HoverTapArea([] {}, 14, 0.05, &panel);
            auto* layout = new QVBoxLayout(area);
            layout->setContentsMargins(0, 0, 0, 0);
            auto* box = new RoundedBox(&AppTokens::surface, &AppTokens::border, 14, area);
            box->setAttribute(Qt::WA_TransparentForMouseEvents);
            layout->addWidget(box);
            control = area;
        }
        control->setGeometry(10, 6, 240, 60);
        panel.show();
        panel.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&panel));
        other->setFocus(Qt::OtherFocusReason);
        if (card) card->chosen = true;
        const QImage chosenLook = control->grab().toImage();
        if (card) card->chosen = chosen;
        const QImage plain = control->grab().toImage();
        control->setFocus(Qt::TabFocusReason);
        QVERIFY(Tappable::focusRingShown(control));
        const QImage focused = control->grab().toImage();
        const auto apart = [](const QColor& a, const QColor& b) {
            return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
        };
        int ringPixels = 0;
        for (int y = 0; y < focused.height(); ++y)
            for (int x = 0; x < focused.width(); ++x) {
                const QColor f = focused.pixelColor(x, y);
                if (apart(f, plain.pixelColor(x, y)) > 150 && apart(f, chosenLook.pixelColor(x, y)) > 150) ++ringPixels;
            }
        // The ring's accent line runs all round: a few hundred pixels that stand apart.
        QVERIFY2(ringPixels > 300, qPrintable(QStringLiteral("%1 pixels show the ring").arg(ringPixels)));
    }

    void theIconButtonsRingIsForTheKeys_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    // A small icon button (a card's ×, an app bar's icons) focused by the keys draws the kit's
    // ring, which stands apart from the page it sits on in either theme; focused by a click it
    // stays as it was.
    void theIconButtonsRingIsForTheKeys() {
        QFETCH(bool, dark);
        ThemedPanel panel(dark, nullptr);
        panel.resize(120, 60);
        auto* other = new QLineEdit(&panel);
        other->setGeometry(60, 10, 50, 30);
        auto* b = new IconButton(QStringLiteral("close"), &AppTokens::muted, QStringLiteral("Close"), &panel);
        b->move(15, 15);
        panel.show();
        panel.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&panel));
        other->setFocus(Qt::OtherFocusReason);
        const QImage plain = b->grab().toImage();
        const auto mostApart = [&](const QImage& shot) {
            int most = 0;
            const int y = shot.height() / 2;
            for (int x = 1; x <= 4; ++x) {
                const QColor a = shot.pixelColor(x, y), c = plain.pixelColor(x, y);
                most = std::max(most, std::abs(a.red() - c.red()) + std::abs(a.green() - c.green()) + std::abs(a.blue() - c.blue()));
            }
            return most;
        };
        // A click's focus keeps only the faint disc under the icon.
        b->setFocus(Qt::MouseFocusReason);
        QVERIFY(mostApart(b->grab().toImage()) < 60);
        other->setFocus(Qt::OtherFocusReason);
        b->setFocus(Qt::TabFocusReason);
        QVERIFY(Tappable::focusRingShown(b));
        const int ring = mostApart(b->grab().toImage());
        QVERIFY2(ring > 150, qPrintable(QStringLiteral("the ring differs from the page by %1").arg(ring)));
    }

    void aHeadersIconButtonsShowTheKitsRing_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("dark");
        QTest::newRow("back arrow, light") << "icon" << false;
        QTest::newRow("back arrow, dark") << "icon" << true;
        QTest::newRow("emoji button, light") << "emoji" << false;
        QTest::newRow("emoji button, dark") << "emoji" << true;
    }
    // The icon buttons of a page's header (the back arrow and its icon actions, the emoji
    // buttons beside them): focused by the keys they draw the kit's accent ring, which stands
    // out on the header in either theme; given the keys by the page without a key (its hand-on
    // as it shows) they look as they do without the focus: no faint disc that passes for it.
    void aHeadersIconButtonsShowTheKitsRing() {
        QFETCH(QString, kind);
        QFETCH(bool, dark);
        ThemedPanel header(dark, nullptr);
        header.resize(140, 56);
        auto* other = new QLineEdit(&header);
        other->setGeometry(80, 10, 50, 30);
        Tappable* b = kind == QLatin1String("icon")
                          ? static_cast<Tappable*>(new IconButton(QStringLiteral("arrow_back"), &AppTokens::ink, QStringLiteral("Back"), &header))
                          : new EmojiButton(QStringLiteral("⚡"), QStringLiteral("bolt"), QStringLiteral("Speed Challenge"), &header);
        b->setFixedSize(30, 30);
        b->move(13, 13);
        header.show();
        header.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&header));
        other->setFocus(Qt::OtherFocusReason);
        const QImage plain = b->grab().toImage();
        b->setFocus(Qt::OtherFocusReason);
        QVERIFY(b->hasFocus() && !Tappable::focusRingShown(b));
        QCOMPARE(b->grab().toImage(), plain);
        other->setFocus(Qt::OtherFocusReason);
        b->setFocus(Qt::TabFocusReason);
        QVERIFY(Tappable::focusRingShown(b));
        const QImage ringed = b->grab().toImage();
        const QColor accent = AppTokens::accent(b);
        const QColor ground = AppTokens::scaffold(b);
        const auto apart = [](const QColor& a, const QColor& c) {
            return std::abs(a.red() - c.red()) + std::abs(a.green() - c.green()) + std::abs(a.blue() - c.blue());
        };
        QVERIFY2(apart(accent, ground) > 150, "the accent does not stand out on the header");
        // Across the left edge at mid-height: the accent line of the ring.
        int nearest = 1000;
        for (int x = 0; x <= 5; ++x) nearest = std::min(nearest, apart(ringed.pixelColor(x, ringed.height() / 2), accent));
        QVERIFY2(nearest < 60, qPrintable(QStringLiteral("no accent ring at the button's edge (nearest %1 away)").arg(nearest)));
    }

    // A card that fills its whole rect still shows the ring: drawn inside its edge, the accent
    // line is not cut off with what lies outside it.
    void theRingOfAFullBleedCardShows() {
        QWidget host;
        host.resize(200, 120);
        auto* card = new FullBleedCard(&host);
        card->setGeometry(20, 20, 160, 80);
        auto* other = new QLineEdit(&host);
        other->setGeometry(0, 0, 10, 10);
        host.show();
        host.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&host));
        other->setFocus(Qt::OtherFocusReason);
        card->setFocus(Qt::TabFocusReason);
        QVERIFY(Tappable::focusRingShown(card));
        const QImage shot = card->grab().toImage();
        const QColor accent = AppTokens::accent(card);
        const int y = shot.height() / 2;
        int nearest = 1000;
        for (int x = 0; x <= 4; ++x) {
            const QColor c = shot.pixelColor(x, y);
            nearest = std::min(nearest, std::abs(c.red() - accent.red()) + std::abs(c.green() - accent.green()) + std::abs(c.blue() - accent.blue()));
        }
        QVERIFY2(nearest < 60, qPrintable(QStringLiteral("no accent at the card's edge (nearest %1 away)").arg(nearest)));
    }

    // The plain card hands its column back, 16 inside on every side.
    void cardFrameHoldsAColumn() {
        QWidget host;
        QVBoxLayout* column = nullptr;
        RoundedBox* card = cardFrame(&host, &column, 12);
        QVERIFY(column);
        QCOMPARE(column->parentWidget(), card);
        QCOMPARE(column->contentsMargins(), QMargins(16, 16, 16, 16));
        QCOMPARE(column->spacing(), 12);
        QCOMPARE(card->parent(), &host);
        QVERIFY(cardFrame(&host)->layout());
    }

    void badgeColours_data() {
        QTest::addColumn<QString>("hex");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<int>("alpha");
        QTest::newRow("hash and six") << "#E23B3B" << true << 255;
        QTest::newRow("six") << "33AD48" << true << 255;
        QTest::newRow("eight keeps alpha") << "800048D0" << true << 0x80;
        QTest::newRow("name") << "blue" << false << 0;
        QTest::newRow("empty") << "" << false << 0;
    }
    void badgeColours() {
        QFETCH(QString, hex);
        QFETCH(bool, readable);
        QFETCH(int, alpha);
        const auto c = PriorityBadge::parseColorHex(hex);
        QCOMPARE(c.has_value(), readable);
        if (c) QCOMPARE(c->alpha(), alpha);
        PriorityBadge badge(QStringLiteral("High"), hex);
        if (!readable) QCOMPARE(badge.color(), AppTokens::accent(&badge));
        QVERIFY(PriorityBadge(std::nullopt, hex).sizeHint().isEmpty());
    }

    void cdnAddresses() {
        CDNAssets::setBase(QStringLiteral("https://cdn.example.org/"));
        QCOMPARE(CDNAssets::url(QStringLiteral("assets/image/win.png")), QStringLiteral("https://cdn.example.org/assets/image/win.png"));
        QCOMPARE(CDNAssets::url(QStringLiteral("/assets/image/win.png")), CDNAssets::url(QStringLiteral("assets/image/win.png")));
        QCOMPARE(CDNAssets::url(QStringLiteral("https://other.org/a.png")), QStringLiteral("https://other.org/a.png"));
        CDNAssets::setBase(QString());
    }

    void cdnSwitches_data() {
        QTest::addColumn<QVariantMap>("values");
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("cdn");
        QTest::newRow("master off beats folder on") << QVariantMap{{"use_cdn_assets", false}, {"use_cdn_assets_image", true}}
                                                    << "assets/image/win.png" << false;
        QTest::newRow("folder on") << QVariantMap{{"use_cdn_assets", true}, {"use_cdn_assets_image", true}} << "assets/image/win.png" << true;
        QTest::newRow("folder off falls to master") << QVariantMap{{"use_cdn_assets", true}} << "assets/icons/x.svg" << true;
        QTest::newRow("nothing set") << QVariantMap{} << "assets/image/win.png" << false;
    }
    void cdnSwitches() {
        QFETCH(QVariantMap, values);
        QFETCH(QString, path);
        QFETCH(bool, cdn);
        RemoteConfigService::instance().setValues(values);
        QCOMPARE(RemoteConfigService::instance().shouldServeFromCdn(path), cdn);
    }

    void decodeSizes_data() {
        QTest::addColumn<int>("cacheWidth");  // −1: none
        QTest::addColumn<bool>("hasWidth");
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("decoded");     // −1: none
        QTest::newRow("30 → 80") << -1 << true << 30.0 << 80;
        QTest::newRow("500 → 1000") << -1 << true << 500.0 << 1000;
        QTest::newRow("1000 → 1600") << -1 << true << 1000.0 << 1600;
        QTest::newRow("40 is the lower bound") << -1 << true << 40.0 << 80;
        QTest::newRow("just above the lower bound") << -1 << true << 40.5 << 81;
        QTest::newRow("800 is the upper bound") << -1 << true << 800.0 << 1600;
        QTest::newRow("just below the upper bound") << -1 << true << 799.6 << 1599;
        QTest::newRow("rounded to the nearest pixel, down") << -1 << true << 100.2 << 200;
        QTest::newRow("rounded to the nearest pixel, up") << -1 << true << 100.3 << 201;
        QTest::newRow("explicit wins") << 300 << true << 1000.0 << 300;
        QTest::newRow("explicit 1 is taken as given") << 1 << true << 500.0 << 1;
        QTest::newRow("explicit 0 falls back to the width") << 0 << true << 500.0 << 1000;
        QTest::newRow("zero width") << -1 << true << 0.0 << -1;
        QTest::newRow("negative width") << -1 << true << -5.0 << -1;
        QTest::newRow("infinite width") << -1 << true << qInf() << -1;
        QTest::newRow("no width") << -1 << false << 0.0 << -1;
    }
    void decodeSizes() {
        QFETCH(int, cacheWidth);
        QFETCH(bool, hasWidth);
        QFETCH(double, width);
        QFETCH(int, decoded);
        const auto cw = cacheWidth >= 0 ? std::optional<int>(cacheWidth) : std::nullopt;
        const auto w = hasWidth ? std::optional<double>(width) : std::nullopt;
        QCOMPARE(MorventaImage::decodeWidth(cw, w).value_or(-1), decoded);
        // The height follows the same rule from the logical height, never from `cacheWidth`.
        if (cacheWidth < 0) QCOMPARE(MorventaImage::decodeSide(w).value_or(-1), decoded);
    }

    void emptyPathsNeverFail() {
        MorventaImage::Props noUrl;
        noUrl.url = QStringLiteral("   ");
        MorventaImage image(noUrl);
        QCOMPARE(image.state(), MorventaImage::State::failed);
        QString error;
        SmartAssetImage::Props empty;
        empty.errorBuilder = [&error](QWidget*, const QString& e) {
            error = e;
            return new QWidget;
        };
        SmartAssetImage asset(empty);
        QCOMPARE(error, QStringLiteral("SmartAssetImage: empty assetPath"));
        QVERIFY(asset.errorView());
        SmartAssetImage::Props blank;
        blank.width = 20;
        blank.height = 30;
        QCOMPARE(SmartAssetImage(blank).sizeHint(), QSize(20, 30));
        QVERIFY(!SmartLottieAsset(QString()).animation());
        QVERIFY(SmartLottieAsset(QStringLiteral("assets/image/loading.json")).animation());
        QVERIFY(SmartAssetImage::shippedImage(QStringLiteral("../etc/passwd")).isNull());
        QVERIFY(SmartAssetImage::shippedImageAt(QStringLiteral("assets/image/no_such.png"), 26).isNull());
    }

    void versionsCompare_data() {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("sign");
        QTest::newRow("older") << "26.0.0+72" << "26.1.0" << -1;
        QTest::newRow("build number") << "26.0.0+72" << "26.0.0+80" << -1;
        QTest::newRow("same") << "26.0" << "26.0.0" << 0;
        QTest::newRow("newer") << "27.0.0" << "26.9.9+999" << 1;
    }
    void versionsCompare() {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, sign);
        const int c = UpdateManager::compareVersions(a, b);
        QCOMPARE((c > 0) - (c < 0), sign);
    }

    void filterSheetsReturnTheTappedOption_data() {
        QTest::addColumn<bool>("window");
        QTest::newRow("bottom sheet") << false;
        QTest::newRow("window") << true;
    }
    void filterSheetsReturnTheTappedOption() {
        QFETCH(bool, window);
        QWidget host;
        testing_support::ShellKitScope shell(&host);
        host.resize(900, 700);
        host.show();
        const QStringList options{"View all", "Correct", "Incorrect", "Skipped", "Guessed"};
        std::optional<QString> result;
        bool done = false;
        auto task = keep(window ? CustomBottomSheetWindow::show(&host, options, QStringLiteral("Skipped"))
                                : CustomBottomSheet::show(&host, options, QStringLiteral("Skipped")),
                         &result, &done);
        auto* sheet = host.findChild<filter_sheets::FilterSheetBase*>();
        QVERIFY(sheet);
        // The window variant marks the applied option; the bottom sheet starts unmarked.
        QCOMPARE(sheet->tile(QStringLiteral("Skipped"))->selected(), window);
        QCOMPARE(sheet->marked().has_value(), window);
        QTest::mouseClick(sheet->tile(QStringLiteral("Skipped")), Qt::LeftButton);
        QTRY_VERIFY(done);
        QCOMPARE(result, std::optional<QString>(QStringLiteral("Skipped")));
        QCOMPARE(Overlays::openCount(&host), 0);
    }

    void filterSheetDismissedGivesNothing() {
        QWidget host;
        testing_support::ShellKitScope shell(&host);
        host.resize(900, 700);
        host.show();
        std::optional<QString> result = QStringLiteral("unchanged");
        bool done = false;
        auto task = keep(CustomBottomSheet::show(&host, {"View all", "Correct"}, QString()), &result, &done);
        auto* sheet = host.findChild<filter_sheets::FilterSheetBase*>();
        QTest::keyClick(sheet->tiles()[1], Qt::Key_Escape);
        QTRY_VERIFY(done);
        QVERIFY(!result.has_value());
    }

    void windowSheetListScrollsBeyondHalfTheWindow() {
        QWidget host;
        testing_support::ShellKitScope shell(&host);
        host.resize(900, 500);
        host.show();
        QStringList many;
        for (int i = 0; i < 12; ++i) many << QStringLiteral("Option %1").arg(i);
        auto task = CustomBottomSheetWindow::show(&host, many, QString());
        auto* sheet = host.findChild<CustomBottomSheetWindow*>();
        QVERIFY(sheet);
        QVERIFY(sheet->list()->height() <= 250);
        QVERIFY(sheet->list()->widget()->sizeHint().height() > sheet->list()->height());
        QTest::keyClick(sheet->tiles()[0], Qt::Key_Return);  // Enter picks the focused option
        QCOMPARE(Overlays::openCount(&host), 0);
    }
};

REGISTER_TEST(KitPiecesTest);

namespace custom_button_look_test {


CustomButton::Props look(const QColor& fill, bool outlined) {
    CustomButton::Props p;
    p.text = QStringLiteral("Chip");
    p.onTap = [] {};
    p.outlined = outlined;
    p.backgroundColor = kit_color::fixed(fill);
    p.borderColor = kit_color::fixed(outlined ? QColor(Qt::blue) : QColor());
    return p;
}

// The kit button's look transition: off by default (a new look shows at once); on, a new look
// is blended into from the one shown, outline included, and ends exactly on the new look.
class CustomButtonLookTest : public QObject {
    Q_OBJECT
private slots:
    void blendsIntoANewLook_data() {
        QTest::addColumn<int>("ms");
        QTest::newRow("no transition") << 0;
        QTest::newRow("160 ms") << 160;
    }
    void blendsIntoANewLook() {
        QFETCH(int, ms);
        CustomButton button(look(QColor(Qt::white), true));
        button.resize(120, 48);
        button.show();
        QVERIFY(QTest::qWaitForWindowExposed(&button));
        button.setLookTransition(ms);
        QCOMPARE(button.shownOutline(), QColor(Qt::blue));
        button.setProps(look(QColor(Qt::black), false));
        QCOMPARE(button.fillColor(), QColor(Qt::black));
        QCOMPARE(button.outlineColor(), QColor(Qt::transparent));
        if (ms == 0) {
            QVERIFY(!button.blending());
            QCOMPARE(button.shownFill(), QColor(Qt::black));
            return;
        }
        QVERIFY(button.blending());
        QCOMPARE(button.shownFill(), QColor(Qt::white));
        QCOMPARE(button.shownOutline(), QColor(Qt::blue));
        // Part way, the fill lies between the two looks.
        QTRY_VERIFY(button.shownFill() != QColor(Qt::white) || !button.blending());
        if (button.blending()) QVERIFY(button.shownFill().lightness() < 255 && button.shownFill().lightness() > 0);
        QTRY_VERIFY(!button.blending());
        QCOMPARE(button.shownFill(), QColor(Qt::black));
        QCOMPARE(button.shownOutline().alpha(), 0);
        // Setting the same look again starts nothing.
        button.setProps(look(QColor(Qt::black), false));
        QVERIFY(!button.blending());
    }
};

REGISTER_TEST(CustomButtonLookTest);

// The kit's two filled buttons wait with a spinner in the middle of their box: a button that never
// waits has none, one that waits makes it once, shows it while it waits and hides it after.
class ButtonSpinnerTest : public QObject {
    Q_OBJECT
    static void checkWaits(QWidget& button, const std::function<void(bool)>& setLoading) {
        button.resize(160, 56);
        button.show();
        QVERIFY(QTest::qWaitForWindowExposed(&button));
        QVERIFY(!button.findChild<KitSpinner*>());
        setLoading(false);
        QVERIFY(!button.findChild<KitSpinner*>());
        setLoading(true);
        auto* spinner = button.findChild<KitSpinner*>();
        QVERIFY(spinner && spinner->isVisible());
        QVERIFY(qAbs(spinner->geometry().center().x() - button.width() / 2) <= 2);
        setLoading(false);
        QVERIFY(!spinner->isVisible());
        setLoading(true);
        QCOMPARE(button.findChildren<KitSpinner*>().size(), 1);
        QVERIFY(spinner->isVisible());
    }
private slots:
    void ctaButton() {
        sheet_parts::CtaButton button(sheet_parts::CtaButton::Kind::primary, QStringLiteral("Start"), {}, [] {});
        checkWaits(button, [&](bool loading) { button.setLoading(loading); });
    }
    void customButton() {
        CustomButton button(custom_button_look_test::look(QColor(Qt::white), false));
        checkWaits(button, [&](bool loading) {
            auto props = button.props();
            props.isLoading = loading;
            button.setProps(props);
        });
    }
    // A waiting button's spinner reads on its own fill whatever the kind and theme: an app bar's
    // ghost refresh button turns into a spinner that shows.
    void spinnerReadsOnItsFill_data() {
        using Kind = sheet_parts::CtaButton::Kind;
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("dark");
        for (const bool dark : {false, true}) {
            const char* theme = dark ? "dark" : "light";
            QTest::newRow(qPrintable(QStringLiteral("ghost, %1").arg(theme))) << int(Kind::ghost) << dark;
            QTest::newRow(qPrintable(QStringLiteral("outline, %1").arg(theme))) << int(Kind::outline) << dark;
            QTest::newRow(qPrintable(QStringLiteral("primary, %1").arg(theme))) << int(Kind::primary) << dark;
            QTest::newRow(qPrintable(QStringLiteral("white on colour, %1").arg(theme))) << int(Kind::onColour) << dark;
        }
    }
    void spinnerReadsOnItsFill() {
        QFETCH(int, kind);
        QFETCH(bool, dark);
        QWidget host;
        theme_context::setDark(&host, dark);
        auto* button = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind(kind), QString(), QStringLiteral("refresh"), [] {}, 36, &host);
        button->setGeometry(0, 0, 40, 36);
        host.resize(40, 36);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        button->setLoading(true);
        auto* spinner = button->findChild<KitSpinner*>();
        QVERIFY(spinner && spinner->isVisible());
        spinner->setPhase(0.25);
        const QImage face = button->grab().toImage();
        const QColor fill = face.pixelColor(3, face.height() / 2);
        double best = 0;
        const QRect arc = spinner->geometry().intersected(face.rect());
        for (int y = arc.top(); y <= arc.bottom(); ++y)
            for (int x = arc.left(); x <= arc.right(); ++x) best = std::max(best, AppTokens::contrast(face.pixelColor(x, y), fill));
        QVERIFY2(best >= 3.0, qPrintable(QStringLiteral("the spinner's arc stands at %1:1 on its fill").arg(best)));
    }
};

REGISTER_TEST(ButtonSpinnerTest);

}  // namespace custom_button_look_test

#include "kit_pieces_test.moc"
