#include <QPushButton>
#include <QTest>

#include "app/widgets/press_scale.h"
#include "tests/support/test_registry.h"

// A held button shrinks to its pressed scale and comes back when let go or dragged off.
class PressScaleTest : public QObject {
    Q_OBJECT
private slots:
    void aPressShrinksAndALetGoOrDragOffRestores() {
        QWidget window;
        window.resize(300, 200);
        auto* button = new QPushButton(QStringLiteral("Continue"), &window);
        button->setGeometry(50, 50, 200, 54);
        PressScale* effect = PressScale::attach(button, 0.985, 110);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(button->graphicsEffect(), effect);
        QCOMPARE(effect->scale(), 1.0);

        QTest::mousePress(button, Qt::LeftButton, {}, QPoint(100, 27));
        QTRY_COMPARE(effect->scale(), 0.985);
        QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(100, 27));
        QTRY_COMPARE(effect->scale(), 1.0);

        // Given up: the pointer leaves the button while it is held.
        QTest::mousePress(button, Qt::LeftButton, {}, QPoint(100, 27));
        QTRY_COMPARE(effect->scale(), 0.985);
        QMouseEvent drag(QEvent::MouseMove, QPointF(400, 27), button->mapToGlobal(QPointF(400, 27)), Qt::NoButton, Qt::LeftButton, {});
        QCoreApplication::sendEvent(button, &drag);
        QTRY_COMPARE(effect->scale(), 1.0);
        QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(400, 27));
    }
};
REGISTER_TEST(PressScaleTest);

#include "press_scale_test.moc"
