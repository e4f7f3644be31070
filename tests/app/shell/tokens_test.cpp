/*
 * Checks the colours, text styles, shadows, dimensions and text scale that screens draw with, by
 * comparing what the helpers return with fixed expected values. The helpers take a QObject and
 * read brightness, text scale or width through it, so plain QObjects stand for themed subtrees and
 * windows of a given size. The skin, the low-tier probe and the navigator key live outside those
 * objects and are shared by the whole process, so a test that changes one affects later tests
 * unless it is reset. Table tests come in pairs: a slot ending in _data fills the rows and its
 * namesake runs once per row.
 */
#include <QSignalSpy>
#include <QTest>
#include <cmath>

#include "app/helpers/app_skin_service.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/dimensions.h"
#include "app/helpers/navigator_key.h"
#include "app/helpers/responsive_helper.h"
#include "app/helpers/theme_context.h"
#include "app/shell/my_app.h"
#include "tests/support/test_registry.h"

namespace {

using ColourToken = QColor (*)(AppTokens::Context);

// A build context of the given brightness.
struct Context {
    // The tokens are asked with the address of this object, so a Context has to outlive the calls
    // that use it. Two with opposite brightness can exist side by side, which lets one test read
    // both themes without switching any global state.
    QObject scope;
    explicit Context(bool dark) { theme_context::setDark(&scope, dark); }
};

}  // namespace

// Qt Test finds the private slots through the meta-object. The class is defined in a .cpp file, so
// the moc include after it has to stay: it supplies the code that Q_OBJECT only declares.
class TokensTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this before every test slot and again before every data row. Without it a
    // highContrast left behind by one test would change the accent, the surfaces and the shadows
    // that the next one expects from the plain table.
    void init() {
        AppSkinService::skinNotifier().setValue(AppSkin::defaultSkin);
        // Drops the probe that lowTierTurnsShadowsOff() installs; its constant answer of true
        // would empty the shadow lists in later tests.
        AppTokens::setLowTierProbe({});
    }

    void colours_data() {
        // The token's function pointer travels as a quintptr, an integer type QVariant already
        // handles, and colours() casts it back. The colours are 0xAARRGGBB, the layout of
        // QColor::rgba(), so the leading FF also demands that the token is fully opaque.
        QTest::addColumn<quintptr>("token");
        QTest::addColumn<uint>("light");
        QTest::addColumn<uint>("dark");
        // The uint parameters matter: a value streamed into a row must have exactly the type its
        // column was declared with, and the lambda converts the literals to it.
        auto row = [](const char* name, ColourToken t, uint l, uint d) { QTest::newRow(name) << quintptr(t) << l << d; };
        row("accent", &AppTokens::accent, 0xFF0048D0, 0xFF6FA4FF);
        row("accentSoft", &AppTokens::accentSoft, 0xFFE6EEFF, 0xFF0D1B3D);
        row("surface", &AppTokens::surface, 0xFFFFFFFF, 0xFF12141A);
        row("surface2", &AppTokens::surface2, 0xFFF6F7FA, 0xFF1A1D25);
        row("surface3", &AppTokens::surface3, 0xFFEDEFF4, 0xFF24283A);
        row("scaffold", &AppTokens::scaffold, 0xFFF8F9FC, 0xFF0B0C10);
        row("border", &AppTokens::border, 0xFFE6E8EE, 0xFF1F232D);
        row("borderStrong", &AppTokens::borderStrong, 0xFFD2D6E0, 0xFF2F3444);
        row("ink", &AppTokens::ink, 0xFF0A0D14, 0xFFF5F6FA);
        row("ink2", &AppTokens::ink2, 0xFF3C4257, 0xFFB9BDCC);
        row("muted", &AppTokens::muted, 0xFF7D8398, 0xFF757A90);
        row("success", &AppTokens::success, 0xFF33AD48, 0xFF5FD476);
        row("successSoft", &AppTokens::successSoft, 0xFFE8F7EB, 0xFF0F2E17);
        row("warning", &AppTokens::warning, 0xFFE89B20, 0xFFF4B954);
        row("warningSoft", &AppTokens::warningSoft, 0xFFFDF3E0, 0xFF33260A);
        row("warningYellow", &AppTokens::warningYellow, 0xFFE0B000, 0xFFFFDB57);
        // This row and the next two expect one value for both themes, so dark mode must not shift
        // these colours.
        row("reviewBlue", &AppTokens::reviewBlue, 0xFF2196F3, 0xFF2196F3);
        row("reviewOrange", &AppTokens::reviewOrange, 0xFFFFAB40, 0xFFFFAB40);
        row("guessBrown", &AppTokens::guessBrown, 0xFF795548, 0xFF795548);
        row("danger", &AppTokens::danger, 0xFFE23B3B, 0xFFFF6E6E);
        row("dangerSoft", &AppTokens::dangerSoft, 0xFFFDECEC, 0xFF36141B);
    }
    void colours() {
        QFETCH(quintptr, token);
        QFETCH(uint, light);
        QFETCH(uint, dark);
        // The call is valid because the pointer is cast back to the same function type it had in
        // colours_data().
        auto fn = reinterpret_cast<ColourToken>(token);
        Context l(false), d(true);
        QCOMPARE(fn(&l.scope).rgba(), light);
        QCOMPARE(fn(&d.scope).rgba(), dark);
    }

    // What is written on an accent fill (the accent buttons, a selected pill, a ticked box)
    // reads at 4.5:1 or better in both themes: white on the light theme's deep blue, the deepest
    // ink on the dark theme's light blue (white there reaches only 2.5:1).
    void textOnTheAccentReads_data() {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<uint>("expected");
        QTest::newRow("light") << false << 0xFFFFFFFFu;
        QTest::newRow("dark") << true << 0xFF0B0C10u;
    }
    void textOnTheAccentReads() {
        QFETCH(bool, dark);
        QFETCH(uint, expected);
        Context c(dark);
        QCOMPARE(AppTokens::onAccent(&c.scope).rgba(), expected);
        QVERIFY(AppTokens::contrast(AppTokens::onAccent(&c.scope), AppTokens::accent(&c.scope)) >= 4.5);
        // Anchors the scale of contrast() itself: the WCAG ratio of white to black is (1.0 + 0.05)
        // / (0.0 + 0.05) = 21. Without this a wrongly scaled result could still pass the 4.5 check
        // above. The tolerance absorbs floating-point rounding.
        QVERIFY(std::abs(AppTokens::contrast(Qt::white, Qt::black) - 21.0) < 0.01);
        // 6FA4FF is the dark theme's accent from colours_data(). White falls short on it, which is
        // why onAccent cannot be the same colour in both themes.
        QVERIFY(AppTokens::contrast(Qt::white, QColor(0xFF6FA4FF)) < 4.5);
    }

    void contextWinsOverTheLegacyTheme() {
        // A dark subtree inside a light app (the gallery, a preview) still gets dark tokens.
        QObject root;
        theme_context::setDark(&root, false);
        QObject child(&root);
        theme_context::setDark(&child, true);
        // Nothing is set on this object, so its brightness has to come from the nearest ancestor
        // that has one: child, which is dark, and not root, which is light.
        QObject grandChild(&child);
        QCOMPARE(AppTokens::ink(&grandChild).rgba(), 0xFFF5F6FAu);
        QCOMPARE(AppTokens::ink(&root).rgba(), 0xFF0A0D14u);
    }

    void textStyles() {
        Context c(false);
        const TextStyle body = AppTokens::body(&c.scope);
        QCOMPARE(body.font.pixelSize(), 14);
        QCOMPARE(body.font.weight(), QFont::Medium);
        QCOMPARE(body.height, 1.45);
        // Colours are compared with other tokens instead of literals, so these checks keep holding
        // when a value in the colour table changes. Sizes, weights and spacing are pinned as
        // numbers.
        QCOMPARE(body.color, AppTokens::ink2(&c.scope));
        QCOMPARE(body.font.families(), (QStringList{QStringLiteral("Jost"), QStringLiteral("DM Sans")}));
        const TextStyle display = AppTokens::displayLg(&c.scope);
        QCOMPARE(display.font.pixelSize(), 34);
        // QFont::weight() returns an enum, so it is cast to compare with the plain number; 800 is
        // QFont::ExtraBold.
        QCOMPARE(int(display.font.weight()), 800);
        QCOMPARE(display.font.letterSpacing(), -0.5);
        QCOMPARE(AppTokens::overline(&c.scope).fontFeatures, QStringList{QStringLiteral("ss01")});
        QCOMPARE(AppTokens::numeric(&c.scope, 20).fontFeatures, QStringList{QStringLiteral("tnum")});
        QCOMPARE(AppTokens::caption(&c.scope).color, AppTokens::muted(&c.scope));
        // The text scale in force at the context multiplies every size.
        theme_context::setTextScale(&c.scope, 2.0);
        // 14 pixels at scale 1 become 14 * 2.0 = 28. The scale is set last because it applies to
        // every later read through this context, and the checks above expect unscaled sizes.
        QCOMPARE(AppTokens::body(&c.scope).font.pixelSize(), 28);
    }

    void shadowsAndDecorations() {
        Context l(false), d(true);
        const auto s2 = AppTokens::shadow2(&d.scope);
        QCOMPARE(s2.size(), 2);
        // An opacity is rounded to the nearest 8-bit alpha: 255 * 0.6 = 153 here, and 255 * 0.05 =
        // 12.75 gives 13 for the light shadow1 below. Cutting off the fraction would give 12 there
        // and fail.
        QCOMPARE(s2[0].color.alpha(), int(std::lround(255 * 0.6)));
        QCOMPARE(s2[0].offset, QPointF(0, 10));
        QCOMPARE(s2[0].blur, 28.0);
        QCOMPARE(AppTokens::shadow1(&l.scope)[0].color.alpha(), int(std::lround(255 * 0.05)));
        const BoxDecoration card = AppTokens::cardDecoration(&l.scope);
        QCOMPARE(card.radius, 16.0);
        QCOMPARE(card.borderWidth, 1.0);
        QCOMPARE(card.shadows.size(), 1);
        const InputDecoration field = AppTokens::inputDecoration(&l.scope, QStringLiteral("Hint"), QStringLiteral("Label"));
        // QMargins takes left, top, right, bottom: 14 at the sides, 13 above and below.
        QCOMPARE(field.contentPadding, QMargins(14, 13, 14, 13));
        QCOMPARE(field.focusedBorder.width, 2.0);
        QCOMPARE(field.focusedBorder.color, AppTokens::accent(&l.scope));
        QCOMPARE(field.focusedErrorBorder.color, AppTokens::danger(&l.scope));
        QCOMPARE(field.hintStyle.color, AppTokens::muted(&l.scope));
        QVERIFY(field.labelStyle.has_value());
    }

    void lowTierTurnsShadowsOff() {
        // From here the device counts as low tier. Only the shadows give way: the card keeps its
        // white fill and the radius of 16 that shadowsAndDecorations() sees without the probe.
        AppTokens::setLowTierProbe([] { return true; });
        Context l(false);
        const BoxDecoration card = AppTokens::cardDecoration(&l.scope);
        QVERIFY(card.shadows.isEmpty());
        QCOMPARE(card.fill.rgba(), 0xFFFFFFFFu);
        QCOMPARE(card.radius, 16.0);
        QVERIFY(AppTokens::shadow3(&l.scope).isEmpty());
    }

    void skinParsing_data() {
        // Outer spaces and capitals are ignored, but what remains must match an identifier
        // exactly, and text that matches none selects defaultSkin. Not every skin has a hyphenated
        // spelling: examSeason is known only with the underscore. The enum is cast to int because
        // the column is declared as int.
        QTest::addColumn<QString>("raw");
        QTest::addColumn<int>("skin");
        QTest::newRow("hyphen night reading, spaced and capitalised") << "  Night-Reading " << int(AppSkin::nightReading);
        QTest::newRow("exam_season") << "exam_season" << int(AppSkin::examSeason);
        QTest::newRow("exam-season is not accepted") << "exam-season" << int(AppSkin::defaultSkin);
        QTest::newRow("empty") << "" << int(AppSkin::defaultSkin);
        QTest::newRow("unknown") << "summer" << int(AppSkin::defaultSkin);
        QTest::newRow("default") << "default" << int(AppSkin::defaultSkin);
        QTest::newRow("high-contrast") << "high-contrast" << int(AppSkin::highContrast);
        QTest::newRow("MOCK_DAY") << "MOCK_DAY" << int(AppSkin::mockDay);
        QTest::newRow("results_day") << "results_day" << int(AppSkin::resultsDay);
    }
    void skinParsing() {
        QFETCH(QString, raw);
        QFETCH(int, skin);
        AppSkinService::syncFromRemoteConfig(raw);
        QCOMPARE(int(AppSkinService::skinNotifier().value()), skin);
    }

    // Every identifier of the skin table, in both spellings where it has two.
    void everySkinIdentifier_data() {
        QTest::addColumn<QString>("raw");
        QTest::addColumn<int>("skin");
        // The identifier doubles as the row's name, so a failure report shows which one broke.
        const auto row = [](const char* raw, AppSkin skin) { QTest::newRow(raw) << QString::fromLatin1(raw) << int(skin); };
        row("calm", AppSkin::calm);
        row("festive", AppSkin::festive);
        row("high_contrast", AppSkin::highContrast);
        row("focus", AppSkin::focus);
        row("crunch_week", AppSkin::crunchWeek);
        row("crunch-week", AppSkin::crunchWeek);
        row("night_reading", AppSkin::nightReading);
        row("diwali", AppSkin::diwali);
        row("results-day", AppSkin::resultsDay);
        row("mock_day", AppSkin::mockDay);
        row("mock-day", AppSkin::mockDay);
        // Two near misses: a known name with something appended, and a space where the separator
        // belongs. Neither may be taken for the skin it resembles.
        row("calm2", AppSkin::defaultSkin);
        row("night reading", AppSkin::defaultSkin);
    }
    void everySkinIdentifier() {
        QFETCH(QString, raw);
        QFETCH(int, skin);
        // init() has already selected defaultSkin, so rows that expect defaultSkin would pass even
        // if the second call did nothing. Starting from festive proves that an unknown identifier
        // actively resets the skin.
        AppSkinService::syncFromRemoteConfig(QStringLiteral("festive"));
        AppSkinService::syncFromRemoteConfig(raw);
        QCOMPARE(int(AppSkinService::skinNotifier().value()), skin);
    }

    // Every row of the skin palettes, through the tokens a screen reads: the five colours a skin
    // may set, light and dark (0: the skin leaves the token to the table of the tokens), and
    // whether the skin mutes the shadows.
    void everySkinPalette_data() {
        QTest::addColumn<int>("skin");
        // The position in each list is the link to the token: everySkinPalette() pairs these
        // values by index with its own list of functions, so a reordering has to be made in both
        // places.
        QTest::addColumn<QList<uint>>("light");  // accent, accentSoft, surface, scaffold, border
        QTest::addColumn<QList<uint>>("dark");
        QTest::addColumn<bool>("muted");
        using L = QList<uint>;
        const auto row = [](const char* name, AppSkin skin, L light, L dark, bool muted) {
            QTest::newRow(name) << int(skin) << light << dark << muted;
        };
        // With zeros throughout, this row asserts that selecting the default skin changes none of
        // the five tokens and leaves the shadows on.
        row("default", AppSkin::defaultSkin, L{0, 0, 0, 0, 0}, L{0, 0, 0, 0, 0}, false);
        row("exam season", AppSkin::examSeason, L{0xFFEA5A2C, 0xFFFDEDE4, 0, 0, 0}, L{0xFFFF8E5C, 0xFF3A1B0C, 0, 0, 0}, false);
        row("calm", AppSkin::calm, L{0xFF5B9A8B, 0xFFE8F2EF, 0, 0xFFF6F7F2, 0}, L{0xFF8FCFC0, 0xFF1B2825, 0, 0, 0}, false);
        row("festive", AppSkin::festive, L{0xFF0A4DDA, 0xFFFFF6D6, 0, 0, 0}, L{0xFF7CA8FF, 0xFF2E2410, 0, 0, 0}, false);
        row("high contrast", AppSkin::highContrast, L{0xFF0033A0, 0xFFFFFFFF, 0xFFFFFFFF, 0, 0xFF000000},
            L{0xFFFFE000, 0xFF000000, 0xFF000000, 0, 0xFFFFFFFF}, true);
        row("focus", AppSkin::focus, L{0xFF3A6FB3, 0xFFF1F3F7, 0, 0, 0}, L{0xFF9FB8DA, 0xFF161A22, 0, 0, 0}, true);
        row("crunch week", AppSkin::crunchWeek, L{0xFFB80F0A, 0xFFFEEAE7, 0, 0xFFFBF7F6, 0}, L{0xFFFF6B5C, 0xFF2B0E0B, 0, 0, 0}, false);
        row("night reading", AppSkin::nightReading, L{0xFF8B5A2B, 0xFFFBF1E2, 0xFFFFF8EC, 0xFFFAF4EB, 0},
            L{0xFFE5B07A, 0xFF231711, 0xFF1B1611, 0xFF14100A, 0}, true);
        row("diwali", AppSkin::diwali, L{0xFFB8420F, 0xFFFFF1D4, 0, 0xFFFFF8EC, 0}, L{0xFFFFB14E, 0xFF2A1809, 0, 0, 0}, false);
        row("results day", AppSkin::resultsDay, L{0xFFE91E63, 0xFFFFE7EE, 0, 0xFFFFF7FA, 0}, L{0xFFFF8FB1, 0xFF2D0E18, 0, 0, 0}, false);
        row("mock day", AppSkin::mockDay, L{0xFF1A2A4F, 0xFFE9ECF3, 0, 0xFFF3F4F7, 0}, L{0xFF8FA3CC, 0xFF101622, 0, 0, 0}, true);
    }
    void everySkinPalette() {
        QFETCH(int, skin);
        QFETCH(QList<uint>, light);
        QFETCH(QList<uint>, dark);
        QFETCH(bool, muted);
        const QList<ColourToken> tokens{&AppTokens::accent, &AppTokens::accentSoft, &AppTokens::surface, &AppTokens::scaffold,
                                        &AppTokens::border};
        Context l(false), d(true);
        // The values of the tokens' own table, which a skin that sets nothing leaves in place.
        QList<uint> plainLight, plainDark;
        // The plain values have to be read before the row's skin is set below; they rely on init()
        // having selected defaultSkin. Read later, they would already carry the skin, and the
        // fallback comparison would prove nothing.
        for (ColourToken t : tokens) {
            plainLight << t(&l.scope).rgba();
            plainDark << t(&d.scope).rgba();
        }
        AppSkinService::skinNotifier().setValue(AppSkin(skin));
        for (int i = 0; i < tokens.size(); ++i) {
            // Zero can mark "not set" because the real colours here are opaque and so never 0. For
            // calm the light scaffold must be 0xFFF6F7F2, while its dark entry is 0 and must equal
            // the plain dark scaffold read above.
            QCOMPARE(tokens[i](&l.scope).rgba(), light[i] ? light[i] : plainLight[i]);
            QCOMPARE(tokens[i](&d.scope).rgba(), dark[i] ? dark[i] : plainDark[i]);
        }
        QCOMPARE(AppTokens::shadow1(&l.scope).isEmpty(), muted);
        QCOMPARE(AppTokens::shadow3(&d.scope).isEmpty(), muted);
        // The tokens no skin sets keep the table's values under every skin.
        QCOMPARE(AppTokens::surface2(&d.scope).rgba(), 0xFF1A1D25u);
        QCOMPARE(AppTokens::ink(&l.scope).rgba(), 0xFF0A0D14u);
    }

    void applyingTheActiveSkinNotifiesNobody() {
        AppSkinService::syncFromRemoteConfig(QStringLiteral("calm"));
        // The spy counts from its construction, so it is created after calm is set; otherwise the
        // change from default to calm would be counted too. " CALM " parses to the skin already
        // active and must stay silent, while festive is a real change and emits once.
        QSignalSpy spy(&AppSkinService::skinNotifier(), &app_skin_service::SkinNotifier::changed);
        AppSkinService::syncFromRemoteConfig(QStringLiteral(" CALM "));
        QCOMPARE(spy.count(), 0);
        AppSkinService::syncFromRemoteConfig(QStringLiteral("festive"));
        QCOMPARE(spy.count(), 1);
    }

    void tokensUnderASkin() {
        Context l(false), d(true);
        AppSkinService::skinNotifier().setValue(AppSkin::highContrast);
        QCOMPARE(AppTokens::surface(&d.scope).rgba(), 0xFF000000u);
        QCOMPARE(AppTokens::border(&d.scope).rgba(), 0xFFFFFFFFu);
        QCOMPARE(AppTokens::surface2(&d.scope).rgba(), 0xFF1A1D25u);
        QCOMPARE(AppTokens::accent(&d.scope).rgba(), 0xFFFFE000u);
        QVERIFY(AppTokens::shadow1(&l.scope).isEmpty());

        // Goes straight from one skin to another, without the default between them: the colours
        // and the muted shadows of highContrast must not linger, so shadow1 has its one shadow
        // back below.
        AppSkinService::skinNotifier().setValue(AppSkin::calm);
        QCOMPARE(AppTokens::accent(&d.scope).rgba(), 0xFF8FCFC0u);
        QCOMPARE(AppTokens::accentSoft(&d.scope).rgba(), 0xFF1B2825u);
        QCOMPARE(AppTokens::scaffold(&d.scope).rgba(), 0xFF0B0C10u);  // calm sets only the light scaffold
        QCOMPARE(AppTokens::scaffold(&l.scope).rgba(), 0xFFF6F7F2u);
        QCOMPARE(AppTokens::shadow1(&l.scope).size(), 1);

        for (AppSkin muting : {AppSkin::focus, AppSkin::nightReading, AppSkin::mockDay}) {
            AppSkinService::skinNotifier().setValue(muting);
            QVERIFY(AppTokens::shadow2(&l.scope).isEmpty());
        }
    }

    void dimensionsFollowTheNavigatorWidth() {
        // With no navigator attached the size is 14. If a context is attached already, its width
        // is unknown here and the value is only compared with itself.
        QCOMPARE(Dimensions::fontSizeDefault(), appNavigatorKey().currentContext() ? Dimensions::fontSizeDefault() : 14.0);
        QObject navigator;
        // A dynamic property is enough to give a plain QObject a width. 1300 is the first width
        // with the larger fonts; 1299 below falls back to 14.
        navigator.setProperty("width", 1300);
        appNavigatorKey().attach(&navigator);
        QCOMPARE(Dimensions::fontSizeDefault(), 18.0);
        QCOMPARE(Dimensions::fontSizeOverLarge(), 28.0);
        navigator.setProperty("width", 1299);
        QCOMPARE(Dimensions::fontSizeDefault(), 14.0);
        QCOMPARE(Dimensions::cardSubtitle(), Dimensions::fontSizeSmall());
        // The key is shared while navigator is local to this test, so it is detached before it is
        // destroyed.
        appNavigatorKey().detach(&navigator);
        QCOMPARE(Dimensions::fontSizeDefault(), 14.0);
    }

    void responsiveBreakpoints_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("desktop");
        QTest::addColumn<bool>("tab");
        QTest::addColumn<bool>("narrow");
        QTest::addColumn<double>("padding");
        // The rows sit on the edges of the ranges: narrow ends at 359, tab starts at 600 and ends
        // at 1023, desktop starts at 1024. Width 360 is in none of the three and still has a
        // padding of its own, 12.
        QTest::newRow("359") << 359 << false << false << true << 8.0;
        QTest::newRow("360") << 360 << false << false << false << 12.0;
        QTest::newRow("600") << 600 << false << true << false << 14.0;
        QTest::newRow("1023") << 1023 << false << true << false << 14.0;
        QTest::newRow("1024") << 1024 << true << false << false << 20.0;
    }
    void responsiveBreakpoints() {
        QFETCH(int, width);
        QFETCH(bool, desktop);
        QFETCH(bool, tab);
        QFETCH(bool, narrow);
        QFETCH(double, padding);
        QObject view;
        view.setProperty("width", width);
        QCOMPARE(ResponsiveHelper::isDesktop(&view), desktop);
        QCOMPARE(ResponsiveHelper::isTab(&view), tab);
        QCOMPARE(ResponsiveHelper::isCompactNarrow(&view), narrow);
        QCOMPARE(ResponsiveHelper::horizontalPadding(&view), padding);
        // Below the tab range the content is not limited in width, which is expressed as infinity,
        // so it is tested with isinf.
        if (!desktop && !tab) QVERIFY(std::isinf(ResponsiveHelper::contentMaxWidth(&view)));
    }

    void safeBottomInsetAddsOnlyARealInset() {
        QObject view;
        const QMargins insets(1, 2, 3, 4);
        QCOMPARE(safeBottomInset(&view, insets), insets);
        view.setProperty("bottomSystemInset", 20);
        // Only the bottom margin grows, 4 + 20 = 24. Without the property, as in the check above,
        // the margins come back unchanged.
        QCOMPARE(safeBottomInset(&view, insets), QMargins(1, 2, 3, 24));
    }

    void textScaleIsClamped_data() {
        QTest::addColumn<double>("system");
        QTest::addColumn<double>("user");
        QTest::addColumn<double>("effective");
        // The two scales are multiplied first and the product is then held between 0.5 and 3: 2 *
        // 2 = 4 becomes 3, 0.8 * 0.5 = 0.4 becomes 0.5, and 1.25 * 1.2 = 1.5 passes through. A
        // system scale of 0 is replaced by 1 before multiplying, so the user's 1.3 survives.
        QTest::newRow("2 x 2 is capped at 3") << 2.0 << 2.0 << 3.0;
        QTest::newRow("0.8 x 0.5 is raised to 0.5") << 0.8 << 0.5 << 0.5;
        QTest::newRow("1.25 x 1.2") << 1.25 << 1.2 << 1.5;
        QTest::newRow("no system scale counts as 1") << 0.0 << 1.3 << 1.3;
    }
    void textScaleIsClamped() {
        QFETCH(double, system);
        QFETCH(double, user);
        QFETCH(double, effective);
        QCOMPARE(MyApp::effectiveTextScale(system, user), effective);
    }
};

REGISTER_TEST(TokensTest);
#include "tokens_test.moc"
