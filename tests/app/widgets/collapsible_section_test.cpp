#include <QLabel>
#include <QTest>

#include "app/helpers/haptics.h"
#include "app/services/storage/preferences.h"
#include "app/widgets/collapsible_section.h"
#include "tests/support/temp_app_dirs.h"
#include "tests/support/test_registry.h"

namespace {

std::unique_ptr<CollapsibleSection> section(const QString& id, bool initiallyExpanded) {
    auto s = std::make_unique<CollapsibleSection>(
        CollapsibleSection::Config{id, QStringLiteral("Error summary"), QStringLiteral("Where the marks go"), QStringLiteral("insights"),
                                   initiallyExpanded},
        new QLabel(QStringLiteral("body")));
    s->resize(400, 200);
    s->show();
    return s;
}

QWidget* body(CollapsibleSection& s) { return s.findChild<QLabel*>(); }

}  // namespace

// The folded state per section id: the default until the saved value is read, then the saved
// value; each toggle is saved at once.
class CollapsibleSectionTest : public QObject {
    Q_OBJECT
    std::unique_ptr<testing_support::TempAppDirs> dirs_;
    QList<Haptics::Kind> haptics_;

private slots:
    void init() {
        dirs_ = std::make_unique<testing_support::TempAppDirs>();
        Preferences::instance().open(dirs_->appSupport() + QStringLiteral("/preferences.json"));
        haptics_.clear();
        Haptics::setPlayer([this](Haptics::Kind k) { haptics_ << k; });
    }
    void cleanup() {
        Haptics::setPlayer({});
        dirs_.reset();
    }

    // Never saved: hidden until the read, then as the section starts.
    void firstOpenFollowsTheDefault_data() {
        QTest::addColumn<bool>("initiallyExpanded");
        QTest::newRow("starts open") << true;
        QTest::newRow("starts closed") << false;
    }
    void firstOpenFollowsTheDefault() {
        QFETCH(bool, initiallyExpanded);
        auto s = section(QStringLiteral("fresh"), initiallyExpanded);
        QVERIFY(!s->hydrated());
        QVERIFY(!body(*s)->isVisible());
        QTRY_VERIFY(s->hydrated());
        QCOMPARE(body(*s)->isVisible(), initiallyExpanded);
    }

    // Closing "summary" saves false; a new section with that id opens closed whatever its
    // default; another id keeps its own state.
    void stateIsSavedPerId() {
        auto summary = section(QStringLiteral("summary"), true);
        QTRY_VERIFY(summary->hydrated());
        summary->header()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(summary->header(), Qt::Key_Space);
        QVERIFY(!summary->expanded());
        QCOMPARE(haptics_, QList<Haptics::Kind>{Haptics::Kind::selection});
        QCOMPARE(Preferences::instance().getBool(QStringLiteral("eb_collapsible:summary")), std::optional<bool>(false));

        auto again = section(QStringLiteral("summary"), true);
        auto other = section(QStringLiteral("insight"), true);
        QTRY_VERIFY(again->hydrated() && other->hydrated());
        QVERIFY(!again->expanded());
        QVERIFY(!body(*again)->isVisible());
        QVERIFY(other->expanded());
        QVERIFY(body(*other)->isVisible());
    }
};

REGISTER_TEST(CollapsibleSectionTest);
#include "collapsible_section_test.moc"
