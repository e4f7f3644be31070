#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include "app/helpers/app_fonts.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/theme_context.h"
#include "app/modules/attempt_engine/view/paused_exam_banner.h"
#include "app/modules/attempt_engine/view/resume_row_views.h"
#include "app/widgets/themed_panel.h"
#include "tests/support/build_paths.h"
#include "tests/support/ring_shots.h"
#include "tests/support/test_registry.h"

namespace {

// The paused-session control of `kind`, running `onTap` when pressed.
QAbstractButton* resumeControl(const QString& kind, std::function<void()> onTap, QWidget* panel) {
    if (kind == QLatin1String("resume, tinted") || kind == QLatin1String("resume, filled")) {
        auto* button = new ResumeButton(&AppTokens::accent, std::move(onTap), QStringLiteral("Resume"), QStringLiteral("play_arrow"),
                                        kind.endsWith(QLatin1String("filled")), panel);
        button->setFixedHeight(44);
        return button;
    }
    if (kind == QLatin1String("discard")) return new ResumeTextButton(QStringLiteral("Discard"), &AppTokens::danger, std::move(onTap), panel);
    auto* close = new ResumeIconButton(QStringLiteral("close"), QStringLiteral("Dismiss paused exam"), &AppTokens::muted, panel);
    close->setFixedSize(28, 28);  // as the banner's card has it
    QObject::connect(close, &QAbstractButton::clicked, close, std::move(onTap));
    return close;
}

// A panel in the theme with a field and then the control of `kind`.
struct ResumeControlPanel {
    ThemedPanel panel;
    QLineEdit* field;
    QAbstractButton* control;
    int taps = 0;
    ResumeControlPanel(const QString& kind, bool dark) : panel(dark, nullptr) {
        panel.resize(420, 240);
        auto* column = new QVBoxLayout(&panel);
        field = new QLineEdit(&panel);
        column->addWidget(field);
        control = resumeControl(kind, [this] { ++taps; }, &panel);
        column->addWidget(control, 0, kind == QLatin1String("card's close") ? Qt::AlignLeft : Qt::Alignment());
        column->addStretch(1);
        panel.show();
        panel.activateWindow();
    }
};

}  // namespace

// The buttons of the paused-session rows (the resume button, tinted or filled as on the
// banner's card, the prompt's discard and the card's close) show the kit's one ring when Tab
// reaches them, inside their box and parted from its outline; focused by a click they look as
// they do without the focus; Enter, Return and Space press them.
class ResumeControlsRingTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { AppFonts::load({build_paths::appFonts()}); }

    // A session's type pill ("MOCK", "QUIZ OF THE DAY") grows with the text size as the texts
    // around it do, its box with its label.
    void typePillsFollowTheTextSize_data() {
        QTest::addColumn<QString>("label");
        QTest::newRow("mock") << "MOCK";
        QTest::newRow("quiz of the day") << "QUIZ OF THE DAY";
    }
    void typePillsFollowTheTextSize() {
        QFETCH(QString, label);
        QSize sizes[2];
        const double scales[2] = {1.0, 1.75};
        for (int i = 0; i < 2; ++i) {
            QWidget window;
            theme_context::setTextScale(&window, scales[i]);
            ResumeTypePill pill(label, &AppTokens::accent, &window);
            sizes[i] = pill.sizeHint();
        }
        QVERIFY2(sizes[1].height() > sizes[0].height() * 1.4 && sizes[1].width() > sizes[0].width() * 1.4,
                 qPrintable(QStringLiteral("%1x%2 at 175 %, %3x%4 at 100 %")
                                .arg(sizes[1].width()).arg(sizes[1].height()).arg(sizes[0].width()).arg(sizes[0].height())));
    }

    void theKitsRingShowsByTab_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("outline");
        QTest::addColumn<int>("ringFrom");
        QTest::addColumn<int>("ringTo");
        QTest::addColumn<bool>("dark");
        struct Row {
            const char* kind;
            int outline, ringFrom, ringTo;
        };
        // The resume button's box sits 2 pixels in from its edge.
        const Row rows[] = {{"resume, tinted", 2, 4, 8}, {"resume, filled", 2, 4, 8}, {"discard", 0, 3, 6}, {"card's close", 0, 3, 6}};
        for (const Row& row : rows)
            for (const bool dark : {false, true})
                QTest::addRow("%s, %s", row.kind, dark ? "dark" : "light")
                    << QString::fromLatin1(row.kind) << row.outline << row.ringFrom << row.ringTo << dark;
    }
    void theKitsRingShowsByTab() {
        QFETCH(QString, kind);
        QFETCH(int, outline);
        QFETCH(int, ringFrom);
        QFETCH(int, ringTo);
        QFETCH(bool, dark);
        ResumeControlPanel stage(kind, dark);
        QVERIFY(QTest::qWaitForWindowActive(&stage.panel));
        const testing_support::RingShots shots = testing_support::ringShots(stage.control, stage.field);
        QVERIFY2(shots.fault.isEmpty(), qPrintable(shots.fault));
        testing_support::saveRingShot(shots.keyed, QStringLiteral("attempt_engine"),
                                      QStringLiteral("resume_ring_%1_%2")
                                          .arg(QString(kind).remove(QLatin1Char(',')).remove(QLatin1Char('\'')).replace(QLatin1Char(' '), QLatin1Char('_')),
                                               dark ? "dark" : "light"));
        const testing_support::RingPlace place{stage.control->rect(), outline, ringFrom, ringTo};
        const QString fault = testing_support::kitRingFault(shots, place, AppTokens::surface(stage.control));
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    void pressKeysPressOnce_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("key");
        for (const char* kind : {"resume, tinted", "discard", "card's close"})
            for (const auto& [name, key] : {std::pair{"Enter", Qt::Key_Enter}, {"Return", Qt::Key_Return}, {"Space", Qt::Key_Space}})
                QTest::addRow("%s, %s", kind, name) << QString::fromLatin1(kind) << int(key);
    }
    void pressKeysPressOnce() {
        QFETCH(QString, kind);
        QFETCH(int, key);
        ResumeControlPanel stage(kind, false);
        QVERIFY(QTest::qWaitForWindowActive(&stage.panel));
        stage.field->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(stage.field, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), stage.control);
        QTest::keyClick(stage.control, Qt::Key(key));
        QCOMPARE(stage.taps, 1);
    }
};

REGISTER_TEST(ResumeControlsRingTest);
#include "resume_controls_ring_test.moc"
