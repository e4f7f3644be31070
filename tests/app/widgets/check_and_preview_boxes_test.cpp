#include <QTest>

#include "app/helpers/app_tokens.h"
#include "app/helpers/theme_context.h"
#include "app/widgets/attempt/check_box_with_label.h"
#include "app/widgets/custom_preview_box.h"
#include "tests/support/test_registry.h"


// The instructions' agreement box and the review pagers' labelled button box.
class CheckAndPreviewBoxesTest : public QObject {
    Q_OBJECT

private slots:
    // The box shows what its owner holds: a press asks for the other value, and only the owner's
    // answer changes what is shown. Click, Space and Return each ask.
    void checkBoxFollowsItsOwner_data() {
        QTest::addColumn<int>("press");  // 0 click, else a key
        QTest::newRow("click") << 0;
        QTest::newRow("space") << int(Qt::Key_Space);
        QTest::newRow("return") << int(Qt::Key_Return);
    }
    void checkBoxFollowsItsOwner() {
        QFETCH(int, press);
        QWidget window;
        QList<bool> asked;
        auto* box = new CheckBoxWithLabel(false, [](const QObject* c) { return AppTokens::body(c); },
                                          [&](bool v) { asked << v; }, &window);
        window.resize(400, 80);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        box->setFocus(Qt::TabFocusReason);
        const auto act = [&] {
            if (press == 0) QTest::mouseClick(box, Qt::LeftButton);
            else QTest::keyClick(box, Qt::Key(press));
        };
        act();
        QCOMPARE(asked, QList<bool>{true});
        QVERIFY(!box->value());
        QVERIFY(!box->isChecked());
        box->setValue(true);
        QVERIFY(box->isChecked());
        act();
        QCOMPARE(asked, (QList<bool>{true, false}));
        QVERIFY(box->value());
        QCOMPARE(box->accessibleName(), QStringLiteral("I have read the instructions."));
    }

    // A narrow row wraps the label instead of cutting it; a wide one is only as wide as its content.
    void checkBoxWrapsAndStaysNarrow() {
        CheckBoxWithLabel box(false, [](const QObject* c) { return AppTokens::body(c); }, {});
        QVERIFY(box.heightForWidth(90) > box.heightForWidth(600));
        QVERIFY(box.sizeHint().width() < 400);
        QCOMPARE(box.sizePolicy().horizontalPolicy(), QSizePolicy::Maximum);
    }

    void previewBoxColours_data() {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<bool>("grey");  // the plain grey given, else no border at all
        QTest::newRow("grey, light") << false << true;
        QTest::newRow("grey, dark") << true << true;
        QTest::newRow("absent, light") << false << false;
    }
    void previewBoxColours() {
        QFETCH(bool, dark);
        QFETCH(bool, grey);
        QWidget window;
        theme_context::setDark(&window, dark);
        CustomPreviewBox::Props props;
        props.label = QStringLiteral("Previous");
        if (grey) props.borderColor = [](const QObject*) { return QColor::fromRgba(CustomPreviewBox::kPlainGrey); };
        auto* box = new CustomPreviewBox(props, &window);
        QCOMPARE(box->outlineColor(), AppTokens::border(box));
        QCOMPARE(box->labelColor(), AppTokens::ink(box));
        QCOMPARE(box->fillColor(), AppTokens::surface(box));
        QCOMPARE(box->height(), 48);
        // Any other border, text and fill are drawn as given.
        props.borderColor = &AppTokens::accent;
        props.textColor = &AppTokens::onAccent;
        props.backgroundColor = &AppTokens::accent;
        auto* next = new CustomPreviewBox(props, &window);
        QCOMPARE(next->outlineColor(), AppTokens::accent(next));
        QCOMPARE(next->labelColor(), AppTokens::onAccent(next));
        QCOMPARE(next->fillColor(), AppTokens::accent(next));
    }

    // With an action a click or Return runs it; without one the box ignores both.
    void previewBoxTapsOnlyWithAnAction_data() {
        QTest::addColumn<bool>("hasTap");
        QTest::addColumn<int>("taps");
        QTest::newRow("with onTap") << true << 2;
        QTest::newRow("without") << false << 0;
    }
    void previewBoxTapsOnlyWithAnAction() {
        QFETCH(bool, hasTap);
        QFETCH(int, taps);
        QWidget window;
        int tapped = 0;
        CustomPreviewBox::Props props;
        props.label = QStringLiteral("Next");
        if (hasTap) props.onTap = [&] { ++tapped; };
        auto* box = new CustomPreviewBox(props, &window);
        box->resize(160, 48);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::mouseClick(box, Qt::LeftButton);
        box->setFocus(Qt::TabFocusReason);
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(tapped, taps);
        QCOMPARE(box->accessibleName(), QStringLiteral("Next"));
    }
};

REGISTER_TEST(CheckAndPreviewBoxesTest);
#include "check_and_preview_boxes_test.moc"
