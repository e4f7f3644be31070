/*
 * Exercises the PIN lock and the start-up gate with an in-memory secret store, a fake biometric
 * plug-in and a clock the tests move by hand. The PIN tests write a salt and hash, send guesses
 * through a new service each time, and read both the reply map and the stored keys, so whatever
 * carries over between guesses must come from the store. The gate test sets up the plug-in, the
 * switch and the PIN before it builds the services, then checks the gate's answer, its final state
 * and how often the PIN screen opened.
 */
#include <QTest>

#include "app/services/app_lock/app_lock_service.h"
#include "app/services/app_lock/biometric_auth_service.h"
#include "app/services/app_lock/pin_lock_service.h"
#include "engine/channel_error.h"
#include "engine/channel_names.h"
#include "tests/app/platform_services/platform_world.h"
#include "tests/support/fake_channels.h"
#include "tests/support/test_registry.h"

using platform_testing::MemorySecrets;
using platform_testing::PlatformWorld;
using testing_support::awaitTask;

// The PIN's state machine on a virtual clock: failures count down, the fifth locks for five
// minutes (surviving a restart), later ones lock again, the tenth wipes; and the start-up gate
// over biometric unlock and the PIN.
class AppLockTest : public QObject {
    Q_OBJECT
    std::unique_ptr<PlatformWorld> world_;
    // Plays the device's storage: it outlives the services built on it, which is what makes a new
    // service behave like a restart.
    MemorySecrets secrets_;

    // The hash must be made with the same salt that is stored, or no PIN would match. The failure
    // count and the lock time are left as they are.
    void setPin(const QString& pin, const QString& salt = QStringLiteral("s4lt")) {
        secrets_.values.insert(QStringLiteral("app_pin_salt"), salt);
        secrets_.values.insert(QStringLiteral("app_pin_hash"), PinLockService::hash(pin, salt));
    }
    QVariantMap verify(const QString& pin) {
        PinLockService service(secrets_.store());  // a fresh service each time, as after a restart
        return awaitTask(service.verify(pin));
    }
    // A local-authentication plug-in answering `available` and a prompt result.
    void biometrics(bool available, std::optional<bool> prompt) {
        // The handler runs after this function has returned, so it captures its two settings by
        // value.
        testing_support::setFakeHandler(world_->messenger(), QString::fromLatin1(engine::channels::kLocalAuth),
                                        [available, prompt](const engine::MethodCall& call) -> QVariant {
                                            if (call.method == QLatin1String("getAvailableBiometrics"))
                                                return available ? QVariant(QStringList{"fingerprint"}) : QVariant(QStringList());
                                            if (call.method == QLatin1String("authenticate")) {
                                                // An error from the plug-in is a different case from
                                                // a prompt that answers false, so it is thrown
                                                // rather than returned.
                                                if (!prompt) throw engine::ChannelError(QStringLiteral("failed"), QStringLiteral("cancelled"));
                                                return *prompt;
                                            }
                                            return available;
                                        });
    }

private slots:
    void init() {
        world_ = std::make_unique<PlatformWorld>();
        // Clears the failure count and lock time too, which would otherwise shift the next test's
        // numbers.
        secrets_ = MemorySecrets();
    }
    void cleanup() { world_.reset(); }

    void theHashIsSaltColonPin() {
        // The expected digest is computed here with Qt directly, over the text "abc:1234", and
        // written as lower-case hex.
        QCOMPARE(PinLockService::hash(QStringLiteral("1234"), QStringLiteral("abc")),
                 QString::fromLatin1(QCryptographicHash::hash("abc:1234", QCryptographicHash::Sha256).toHex()));
        // Swapping the two gives "1234:abc", so the order of the parts has to matter.
        QVERIFY(PinLockService::hash(QStringLiteral("1234"), QStringLiteral("abc")) != PinLockService::hash(QStringLiteral("abc"), QStringLiteral("1234")));
    }

    void wrongPinsCountDownThenLockThenWipe() {
        setPin(QStringLiteral("2468"));
        for (int n = 1; n <= 4; ++n) {
            const QVariantMap r = verify(QStringLiteral("0000"));
            QCOMPARE(r.value("valid").toBool(), false);
            // The first wrong PIN leaves 4 tries, the fourth leaves 1.
            QCOMPARE(r.value("remaining").toInt(), 5 - n);
            QCOMPARE(r.value("lockedSeconds").toInt(), 0);
        }
        QVariantMap r = verify(QStringLiteral("0000"));
        QCOMPARE(r.value("lockedSeconds").toInt(), 300);
        // A reply that locks gives the seconds to wait in place of the tries left.
        QVERIFY(!r.contains("remaining"));
        QVERIFY(secrets_.values.contains(QStringLiteral("app_pin_lock_until")));

        // During the lock-out even the right PIN is not compared, and nothing is counted.
        world_->clock().advance(1300);
        // 1.3 s of the 300 have passed; the 298.7 s left are reported as 298, rounded down to
        // whole seconds.
        r = verify(QStringLiteral("2468"));
        QCOMPARE(r.value("valid").toBool(), false);
        QCOMPARE(r.value("lockedSeconds").toInt(), 298);
        QCOMPARE(secrets_.values.value(QStringLiteral("app_pin_fails")), QStringLiteral("5"));

        // After it, every wrong PIN locks again; the tenth wipes everything.
        for (int n = 6; n <= 9; ++n) {
            // 301 s takes the clock past the 300 s lock. Without it the guess would be answered by
            // the lock and not counted, and the tenth failure would not be reached.
            world_->clock().advance(301'000);
            QCOMPARE(verify(QStringLiteral("1111")).value("lockedSeconds").toInt(), 300);
        }
        world_->clock().advance(301'000);
        r = verify(QStringLiteral("1111"));
        // The whole map is compared, so the wiping reply carries neither a lock time nor a count
        // of tries.
        QCOMPARE(r, (QVariantMap{{"valid", false}, {"requiresLogin", true}}));
        // The hash, salt, count and lock time all go, so the PIN then reads as not set.
        QVERIFY(secrets_.values.isEmpty());
        PinLockService service(secrets_.store());
        QVERIFY(!awaitTask(service.isSet()));
    }

    void aRightPinResetsTheCount() {
        setPin(QStringLiteral("2468"));
        verify(QStringLiteral("1"));
        verify(QStringLiteral("2"));
        QCOMPARE(verify(QStringLiteral("2468")), (QVariantMap{{"valid", true}}));
        QVERIFY(!secrets_.values.contains(QStringLiteral("app_pin_fails")));
        // Two earlier failures were erased: the answer is 4, where a count carried on would give 5
        // - 3 = 2.
        QCOMPARE(verify(QStringLiteral("3")).value("remaining").toInt(), 4);
    }

    void oddStoredValues_data() {
        QTest::addColumn<QString>("fails");
        QTest::addColumn<int>("remaining");
        // An unreadable count is taken as 0, so this failure is the first and leaves 4. A stored 3
        // becomes 4 and leaves 1.
        QTest::newRow("not a number") << "lots" << 4;
        QTest::newRow("three") << "3" << 1;
    }
    void oddStoredValues() {
        QFETCH(QString, fails);
        QFETCH(int, remaining);
        setPin(QStringLiteral("2468"));
        secrets_.values.insert(QStringLiteral("app_pin_fails"), fails);
        QCOMPARE(verify(QStringLiteral("0")).value("remaining").toInt(), remaining);
    }

    void anUpperCaseStoredHashNeverMatches() {
        setPin(QStringLiteral("2468"));
        // The same digest in capitals is refused: stored and computed hex are compared as text,
        // case included.
        secrets_.values[QStringLiteral("app_pin_hash")] = secrets_.values[QStringLiteral("app_pin_hash")].toUpper();
        QCOMPARE(verify(QStringLiteral("2468")).value("valid").toBool(), false);
    }

    // A PIN that cannot be checked is reported and counted, so the pad ends in a lock-out
    // instead of answering "wrong" for ever.
    void aPinThatCannotBeCheckedIsCountedAndReported() {
        secrets_.values.insert(QStringLiteral("app_pin_hash"), QStringLiteral("abc"));  // no salt
        PinLockService service(secrets_.store());
        // The hash alone makes a PIN count as set, even with no salt to check it against.
        QVERIFY(awaitTask(service.isSet()));
        QVariantMap r;
        // Each try goes through a new service, so reaching the lock on the fifth shows that these
        // failures are stored as well.
        for (int n = 0; n < 5; ++n) r = verify(QStringLiteral("2468"));
        QCOMPARE(r.value("error").toString(), QStringLiteral("pin_unavailable"));
        QCOMPARE(r.value("lockedSeconds").toInt(), 300);

        // With the store itself failing, the check still returns a reply with the same error and
        // does not let the PIN through.
        secrets_.failing = true;
        r = verify(QStringLiteral("2468"));
        QCOMPARE(r.value("valid").toBool(), false);
        QCOMPARE(r.value("error").toString(), QStringLiteral("pin_unavailable"));
    }

    void theStartUpGate_data() {
        QTest::addColumn<bool>("biometricsAvailable");
        QTest::addColumn<QString>("biometricSwitch");
        QTest::addColumn<int>("prompt");  // 1 passes, 0 fails, -1 the plug-in errs
        QTest::addColumn<bool>("pinSet");
        QTest::addColumn<int>("pinEntry");  // -1: the PIN screen must not open; 0/1 its answer
        QTest::addColumn<bool>("open");
        QTest::newRow("no lock") << false << "" << 0 << false << -1 << true;
        // With nothing enrolled the switch has no effect, and without a PIN the gate opens.
        QTest::newRow("switch on but nothing enrolled") << false << "true" << 0 << false << -1 << true;
        // Only the exact lower-case text "true" turns the switch on.
        QTest::newRow("switch TRUE is off") << true << "TRUE" << 0 << false << -1 << true;
        QTest::newRow("prompt passes over a PIN") << true << "true" << 1 << true << -1 << true;
        QTest::newRow("prompt fails, no PIN") << true << "true" << 0 << false << -1 << false;
        // A plug-in error counts as a failed prompt, not as a missing lock, so the gate stays
        // shut.
        QTest::newRow("prompt errs, no PIN") << true << "true" << -1 << false << -1 << false;
        // The PIN is the fallback after a failed prompt; with a PIN set, the failure alone does
        // not decide.
        QTest::newRow("prompt fails, PIN accepted") << true << "true" << 0 << true << 1 << true;
        QTest::newRow("PIN only, refused") << false << "" << 0 << true << 0 << false;
    }
    void theStartUpGate() {
        QFETCH(bool, biometricsAvailable);
        QFETCH(QString, biometricSwitch);
        QFETCH(int, prompt);
        QFETCH(bool, pinSet);
        QFETCH(int, pinEntry);
        QFETCH(bool, open);
        // Maps the column to the fake's answer: 1 to true, 0 to false, and -1 to no value, which
        // makes the fake throw.
        biometrics(biometricsAvailable, prompt < 0 ? std::nullopt : std::optional<bool>(prompt == 1));
        // An empty cell means the key is absent, not stored as an empty text.
        if (!biometricSwitch.isEmpty()) secrets_.values.insert(QStringLiteral("biometric_enabled"), biometricSwitch);
        if (pinSet) setPin(QStringLiteral("2468"));
        BiometricAuthService biometric(secrets_.store(), &world_->messenger());
        PinLockService pin(secrets_.store());
        AppLockService lock(biometric, pin);
        int entries = 0;
        // The coroutine reads its captures from the lambda object, so `screen` has to live until
        // the task is done; awaiting it below ensures that.
        AppLockService::Screen screen{[] { return true; }, [&entries, pinEntry]() -> QCoro::Task<bool> {
                                          ++entries;
                                          co_return pinEntry == 1;
                                      }};
        QCOMPARE(awaitTask(lock.runBootGate(screen)), open);
        // Where the PIN screen is expected it opens exactly once: a refused entry ends the gate
        // and is not asked for again.
        QCOMPARE(entries, pinEntry < 0 ? 0 : 1);
        QCOMPARE(lock.state(), open ? AppLockService::State::unlocked : AppLockService::State::locked);
    }
};

REGISTER_TEST(AppLockTest);
#include "app_lock_test.moc"
