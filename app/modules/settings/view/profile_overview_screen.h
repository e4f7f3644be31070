#pragma once
#include <QCoroTask>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>
#include <optional>

class KitText;
class OrderedBooksSection;
class QVBoxLayout;
namespace sheet_parts { class CtaButton; }

// The student's own page: who is signed in (leading to the profile form), the way into the
// ordered books with their tracking, and three device cards: the performance preset, the on-device cache with its
// clearing, and the support diagnostics copied as JSON.
class ProfileOverviewScreen : public QWidget {
    Q_OBJECT
public:
    explicit ProfileOverviewScreen(QWidget* parent = nullptr);

    QString mode() const { return mode_; }
    // A pill was chosen.
    QCoro::Task<void> setMode(QString mode);
    QCoro::Task<void> clearCache();
    QCoro::Task<void> refreshCache();
    // Puts the support report on the clipboard; the text copied.
    QString copyDiagnostics();
    QString nameShown() const;
    OrderedBooksSection* books() const { return books_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* profileCard();
    QWidget* performanceCard();
    QWidget* storageCard();
    QWidget* diagnosticsCard();
    void refreshPerformance();
    void refreshStorage();
    void refreshDiagnostics();

    QString mode_;
    std::optional<QVariantMap> cache_;
    bool clearing_ = false;
    bool started_ = false;
    KitText* name_ = nullptr;
    KitText* phone_ = nullptr;
    OrderedBooksSection* books_ = nullptr;
    QList<QPair<QString, sheet_parts::CtaButton*>> pills_;
    KitText* modeDescription_ = nullptr;
    KitText* restartNote_ = nullptr;
    KitText* cacheLine_ = nullptr;
    QWidget* bar_ = nullptr;
    sheet_parts::CtaButton* clear_ = nullptr;
    QVBoxLayout* diagRows_ = nullptr;
    sheet_parts::CtaButton* copyButton_ = nullptr;
    bool copying_ = false;
};
