/*
 * Types dates into the date-of-birth field of four forms and drives the calendar behind it by
 * keys, against a fresh window and a reset server for each data row. One helper opens a form with
 * the arguments its route needs and finds the field by its accessible name, so the same two tests
 * run over all the forms. What a row expects is the text the field shows afterwards, which differs
 * by form: digits in some, the month in words in others.
 */
#include <QApplication>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QTest>
#include <memory>

#include "app/helpers/clock.h"
#include "app/models/get_user_details_model.h"
#include "app/widgets/date_picker_dialog.h"
#include "app/widgets/kit_text_field.h"
#include "tests/app/modules/auth/view/auth_views_world.h"
#include "tests/support/test_registry.h"

using auth_views_testing::AuthViewsWorld;
using auth_views_testing::SandboxRoot;

namespace {
// In words, unlike the digits the profile form writes for a new date, so a test can tell the
// stored text from a rewritten one.
const char* kStoredDate = "14 - March - 1994";

// Routes not named here open without arguments, which leaves their date field empty; only the
// profile form starts with a date.
QVariantMap routeArguments(const QString& route) {
    if (route == QLatin1String("googlesignupform"))
        return {{QStringLiteral("username"), QStringLiteral("Kavya")}, {QStringLiteral("email"), QStringLiteral("kavya@pelskora.test")}};
    if (route == QLatin1String("editprofile")) {
        const auto profile = GetUserDetailsModel::fromJson(Json{{"_id", "u-x"}, {"fullname", "Ananya"}, {"date_of_birth", kStoredDate},
                                                                {"phone", "9876500111"}, {"email", "ananya@pelskora.test"}});
        return {{QStringLiteral("userprofile"), QVariant::fromValue(profile)}};
    }
    return {};
}

// Goes by accessible name and visibility, so it does not depend on how a form is laid out. Null
// when no such field is on screen, which the tests check before typing.
QLineEdit* dateOfBirthField(QWidget* window) {
    for (auto* f : window->findChildren<KitTextField*>())
        if (f->isVisible() && f->accessibleName() == QLatin1String("Date of birth")) return f->lineEdit();
    return nullptr;
}
}  // namespace

// The date-of-birth field of every registration and profile form, by keys: a date typed in the
// form's format, or as day, month and year digits with or without separators, is taken (and
// shown in the form's format), a date that is not one or out of range is undone,
// and the calendar answers the arrows, Enter and Escape.
class DateOfBirthKeysTest : public QObject {
    Q_OBJECT
    std::unique_ptr<SandboxRoot> sandbox_;
    std::unique_ptr<AuthViewsWorld> world_;

    QLineEdit* openForm(const QString& route) {
        world_->open(route, routeArguments(route));
        AuthViewsWorld::settle();
        return dateOfBirthField(world_->window());
    }
    // Counts visible dialogs only, so a closed picker that still waits for its deletion reads as
    // none.
    DatePickerDialog* picker() const {
        for (auto* d : world_->window()->findChildren<DatePickerDialog*>())
            if (d->isVisible()) return d;
        return nullptr;
    }

private slots:
    void initTestCase() {
        sandbox_ = std::make_unique<SandboxRoot>();
        QVERIFY(sandbox_->started());
    }
    void cleanupTestCase() { sandbox_.reset(); }
    void init() {
        sandbox_->reset();
        world_ = std::make_unique<AuthViewsWorld>();
    }
    void cleanup() { world_.reset(); }

    void typedDate_data() {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("endKey");
        QTest::addColumn<QString>("shown");
        // Tomorrow is worked out from the app's clock at run time, so the row stays one day past
        // the last allowed date whenever the test runs.
        const QString future = Clock::now().date().addDays(1).toString(QStringLiteral("dd/MM/yyyy"));
        QTest::newRow("phone form, its own format") << "registration" << "14/03/1994" << int(Qt::Key_Return) << "14/03/1994";
        QTest::newRow("phone form, short digits, Tab") << "registration" << "4/3/1994" << int(Qt::Key_Tab) << "04/03/1994";
        // Without separators the digits are read as two for the day, two for the month and four
        // for the year: 15, 08, 1990.
        QTest::newRow("phone form, digits alone") << "registration" << "15081990" << int(Qt::Key_Tab) << "15/08/1990";
        QTest::newRow("phone form, dashes") << "registration" << "15-8-1990" << int(Qt::Key_Return) << "15/08/1990";
        QTest::newRow("phone form, dots") << "registration" << "15.08.1990" << int(Qt::Key_Tab) << "15/08/1990";
        QTest::newRow("mail form, digits alone shown in words") << "registrationwithpass" << "04031994" << int(Qt::Key_Return) << "04 - March - 1994";
        // One digit short of the eight that a date without separators takes, so it is undone
        // rather than guessed at.
        QTest::newRow("phone form, too few digits") << "registration" << "1508199" << int(Qt::Key_Tab) << "";
        // February 1994 had 28 days; the date must be refused, not rolled over into March.
        QTest::newRow("phone form, no such day") << "registration" << "31/02/1994" << int(Qt::Key_Return) << "";
        QTest::newRow("phone form, tomorrow") << "registration" << future << int(Qt::Key_Tab) << "";
        // The last day before the allowed range, which begins with the year 1900.
        QTest::newRow("phone form, before 1900") << "registration" << "31/12/1899" << int(Qt::Key_Return) << "";
        QTest::newRow("mail form, words") << "registrationwithpass" << "04 - March - 1994" << int(Qt::Key_Return) << "04 - March - 1994";
        QTest::newRow("mail form, digits shown in words") << "registrationwithpass" << "4/3/1994" << int(Qt::Key_Tab) << "04 - March - 1994";
        QTest::newRow("completion form, digits") << "googlesignupform" << "09/07/1993" << int(Qt::Key_Return) << "09 - July - 1993";
        QTest::newRow("completion form, not a date") << "googlesignupform" << "next week" << int(Qt::Key_Return) << "";
        QTest::newRow("profile, a new date") << "editprofile" << "09/07/1993" << int(Qt::Key_Return) << "09/07/1993";
        // Undoing goes back to what the field held before the typing: the stored text here,
        // nothing in the forms that open empty.
        QTest::newRow("profile, not a date keeps the stored text") << "editprofile" << "9 July" << int(Qt::Key_Tab) << kStoredDate;
    }
    void typedDate() {
        QFETCH(QString, route);
        QFETCH(QString, typed);
        QFETCH(int, endKey);
        QFETCH(QString, shown);
        QLineEdit* field = openForm(route);
        QVERIFY(field);
        QVERIFY(!field->isReadOnly());
        field->setFocus();
        // The profile form already holds a date; selecting it first lets the typed text replace it
        // instead of being added to it.
        QTest::keySequence(field, QKeySequence::SelectAll);
        QTest::keyClicks(field, typed);
        QTest::keyClick(field, Qt::Key(endKey));
        AuthViewsWorld::settle();
        QCOMPARE(field->text(), shown);
        QVERIFY(!picker());  // Enter on a typed date takes it rather than opening the calendar
    }

    // Enter in an untouched field opens the calendar on today, which takes the keyboard: the
    // arrows move the day, Enter picks it; Escape closes it and leaves the field as it was.
    void calendarByKeys_data() {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("format");
        QTest::newRow("phone form") << "registration" << "dd/MM/yyyy";
        // The stored date reads in words, so picking a day here also turns the field's text into
        // digits.
        QTest::newRow("profile") << "editprofile" << "dd/MM/yyyy";
        QTest::newRow("mail form") << "registrationwithpass" << "dd - MMMM - yyyy";
    }
    void calendarByKeys() {
        QFETCH(QString, route);
        QFETCH(QString, format);
        QLineEdit* field = openForm(route);
        QVERIFY(field);
        const QString before = field->text();
        field->setFocus();
        QTest::keyClick(field, Qt::Key_Return);
        QTRY_VERIFY(picker());
        // The focus sits on a widget inside the calendar, hence the ancestor check. The keys below
        // go to the focused widget, so sending them before the focus has moved would hit the form
        // instead.
        QTRY_VERIFY(picker()->calendar()->isAncestorOf(QApplication::focusWidget()));
        // Kept for the second opening: Escape changes nothing in the field, so the calendar is
        // expected to open on the same day again.
        const QDate start = picker()->calendar()->selectedDate();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!picker());
        QCOMPARE(field->text(), before);
        QTRY_VERIFY(field->hasFocus());

        QTest::keyClick(field, Qt::Key_Return);
        QTRY_VERIFY(picker());
        QTRY_VERIFY(picker()->calendar()->isAncestorOf(QApplication::focusWidget()));
        // Up goes back a week and Left one more day, eight days in all: from 20 May to 12 May.
        // Going back also keeps the date out of the future.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_VERIFY(!picker());
        // The English locale is named outright, so that "MMMM" gives "March" whatever language the
        // machine uses.
        QTRY_COMPARE(field->text(), QLocale(QLocale::English).toString(start.addDays(-8), format));
    }
};

REGISTER_TEST(DateOfBirthKeysTest);
#include "date_of_birth_keys_test.moc"
